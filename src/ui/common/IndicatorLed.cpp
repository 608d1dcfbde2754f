/*
 * Paints a fixed-size round lamp from a colour and a lit flag; the setters store a value and
 * request a repaint only when it differs.
 */
#include "ui/common/IndicatorLed.h"

#include <QPainter>

namespace quorda::ui {

IndicatorLed::IndicatorLed(QWidget* parent) : QWidget(parent) {
    setFixedSize(14, 14);
}

void IndicatorLed::setColour(const QColor& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void IndicatorLed::setLit(bool lit) {
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void IndicatorLed::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Unlit keeps the hue at a third of its brightness, so the lamp's colour stays recognisable.
    const QColor fill = m_lit ? m_colour : m_colour.darker(300);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    QRadialGradient gradient(QPointF(width() * 0.35, height() * 0.35), width() * 0.6);
    gradient.setColorAt(0, fill.lighter(m_lit ? 160 : 110));
    gradient.setColorAt(1, fill);
    painter.setBrush(gradient);
    // The one-pixel inset keeps the outline inside the widget.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

} // namespace quorda::ui
