#include "ui/common/MessageFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace quorda::config::ui {
namespace {

// Height the wrapped text needs at the label's present width.
int neededHeight(const QLabel* label) {
    const QMargins m = label->contentsMargins();
    const int width =
        label->width() - m.left() - m.right() - 2 * label->margin() - 2 * label->frameWidth();
    if (width <= 0 || label->text().isEmpty())
        return label->fontMetrics().height();
    const QRect need = label->fontMetrics().boundingRect(
        QRect(0, 0, width, 100000), Qt::TextWordWrap | label->alignment(), label->text());
    return need.height() + m.top() + m.bottom() + 2 * label->margin() + 2 * label->frameWidth();
}

// A label's text changes without an event of its own; its parent's layout request follows
// every change, and a resize changes the wrapping.
class MessageFitter : public QObject {
public:
    explicit MessageFitter(QLabel* label) : QObject(label), m_label(label) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new text is painted before anything else notices it: the paint is the one event
        // every change brings.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize ||
            event->type() == QEvent::Show || (event->type() == QEvent::Paint && watched == m_label))
            fit();
        return QObject::eventFilter(watched, event);
    }

    void fit() {
        if (m_label->toolTip() != m_label->text())
            m_label->setToolTip(m_label->text());
        const int height = neededHeight(m_label);
        if (height != m_label->minimumHeight())
            m_label->setMinimumHeight(height);
    }

private:
    QLabel* m_label;
};

} // namespace

void keepMessageWhole(QLabel* label) {
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    auto* fitter = new MessageFitter(label);
    label->installEventFilter(fitter);
    if (label->parentWidget())
        label->parentWidget()->installEventFilter(fitter);
    fitter->fit();
}

bool messageShownWhole(const QLabel* label) {
    return label->isVisible() && label->wordWrap() && neededHeight(label) <= label->height() &&
           label->mapTo(label->window(), QPoint(label->width(), 0)).x() <= label->window()->width();
}

} // namespace quorda::config::ui

namespace quorda::config::ui {

void showPortName(QLabel* label, const QString& name, int maxWidth) {
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideMiddle, maxWidth));
    label->setToolTip(name);
}

} // namespace quorda::config::ui
