#pragma once

#include <QColor>
#include <QWidget>

namespace quorda::ui {

// A small round lamp beside a language flag.
class IndicatorLed : public QWidget {
    Q_OBJECT
public:
    explicit IndicatorLed(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return m_colour; }
    void setLit(bool lit);
    bool isLit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour = Qt::red;
    bool m_lit = false;
};

} // namespace quorda::ui
