/*
 * Builds a plain top-level window from a large bold device label above a fixed note; the label
 * widget holds the only copy of the device text, which callers set and read back.
 */
#include "app/ui/DeviceWindowPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorda::ui {

DeviceWindowPlaceholder::DeviceWindowPlaceholder(const QString& objectName, const QString& title,
                                                 QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(objectName);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("deviceLabel"));
    // Starts from the label's own font, so the heading follows the application's size: 9 points
    // becomes 13.
    QFont font = m_label->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    m_label->setFont(font);
    layout->addWidget(m_label);
    auto* note = new QLabel(QStringLiteral("This device's settings window is not available in "
                                           "this build."),
                            this);
    layout->addWidget(note);
    // Only a starting size; the user can still resize the window.
    resize(420, 160);
}

void DeviceWindowPlaceholder::setDeviceLabel(const QString& text) {
    m_label->setText(text);
}

QString DeviceWindowPlaceholder::deviceLabel() const {
    return m_label->text();
}

} // namespace quorda::ui
