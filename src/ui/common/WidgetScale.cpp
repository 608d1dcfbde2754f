#include "ui/common/WidgetScale.h"

#include <QLayout>
#include <QWidget>
#include <cmath>

namespace quorda::config::ui {
namespace {

int scaled(int value, int num, int den) {
    return static_cast<int>(std::lround(static_cast<double>(value) * num / den));
}

void scaleFont(QWidget* widget, int num, int den) {
    QFont font = widget->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * num / den);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), num, den)));
    widget->setFont(font);
}

// A size the control was given (0 and the unlimited maximum are nobody's choice).
QSize scaledLimit(QSize size, int num, int den, int untouched) {
    if (size.width() != untouched)
        size.setWidth(scaled(size.width(), num, den));
    if (size.height() != untouched)
        size.setHeight(scaled(size.height(), num, den));
    return size;
}

} // namespace

void scaleWidgetTree(QWidget* window, int num, int den) {
    if (num == den || num <= 0 || den <= 0)
        return;
    const QList<QWidget*> descendants = window->findChildren<QWidget*>();
    // Controls that set their own font size do not follow the window's font, and popups
    // (menus) are windows of their own, which do not inherit it either.
    QList<QWidget*> ownFont;
    for (QWidget* widget : descendants) {
        const bool sizeSet = widget->testAttribute(Qt::WA_SetFont) &&
                             (widget->font().resolveMask() & QFont::SizeResolved);
        if (sizeSet || widget->isWindow())
            ownFont << widget;
    }
    scaleFont(window, num, den);
    for (QWidget* widget : ownFont)
        scaleFont(widget, num, den);

    for (QWidget* widget : descendants) {
        if (widget->isWindow())
            continue;
        QSize minimum = scaledLimit(widget->minimumSize(), num, den, 0);
        QSize maximum = scaledLimit(widget->maximumSize(), num, den, QWIDGETSIZE_MAX);
        // A control of fixed size cannot grow to fit what it draws: shrinking stops where
        // its content (at the new font) would be cut.
        if (num < den && widget->minimumSize() == widget->maximumSize()) {
            const QSize needed = widget->sizeHint().boundedTo(widget->minimumSize());
            minimum = minimum.expandedTo(needed);
            maximum = maximum.expandedTo(minimum);
        }
        if (minimum != widget->minimumSize())
            widget->setMinimumSize(minimum);
        if (maximum != widget->maximumSize())
            widget->setMaximumSize(maximum);
    }
    for (QLayout* layout : window->findChildren<QLayout*>()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(scaled(m.left(), num, den), scaled(m.top(), num, den),
                                   scaled(m.right(), num, den), scaled(m.bottom(), num, den));
        if (layout->spacing() > 0)
            layout->setSpacing(scaled(layout->spacing(), num, den));
    }
}

} // namespace quorda::config::ui
