/*
 * Builds a small window with a device label, a code field and send, read and quit buttons, and
 * reports its activation and closing as signals. The code field and the transfer buttons start
 * disabled; enableTransferButtons() releases the two buttons only. event() and showEvent() share
 * m_everActivated, so that activated() also goes out after the first showing where the platform
 * sends no activation.
 */
#include "app/ui/GprsCommunicatorWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace quorda::ui {

GprsCommunicatorWindow::GprsCommunicatorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("GprsCommunicatorWindow"));
    setWindowTitle(QStringLiteral("Quorda_GPRS konfigurátor"));
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    m_deviceLabel = new QLabel(QStringLiteral("Quorda nem található"), central);
    m_deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    QFont font = m_deviceLabel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    m_deviceLabel->setFont(font);
    grid->addWidget(m_deviceLabel, 0, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("4 jegyű Ügyfélkód:"), central), 1, 0);
    m_clientCode = new QLineEdit(central);
    m_clientCode->setObjectName(QStringLiteral("clientCode"));
    m_clientCode->setMaxLength(4);
    m_clientCode->clear();
    m_clientCode->setEnabled(false);
    grid->addWidget(m_clientCode, 1, 1);

    m_send = new QPushButton(QStringLiteral("Elküldés"), central);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setEnabled(false);
    m_read = new QPushButton(QStringLiteral("Olvasás"), central);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_read->setEnabled(false);
    auto* quit = new QPushButton(QStringLiteral("Kilépés"), central);
    quit->setObjectName(QStringLiteral("quitButton"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    grid->addWidget(m_send, 2, 0);
    grid->addWidget(m_read, 2, 1);
    grid->addWidget(quit, 2, 2);
    setCentralWidget(central);
    resize(460, 160);
}

void GprsCommunicatorWindow::setDeviceLabel(const QString& text) {
    m_deviceLabel->setText(text);
}

QString GprsCommunicatorWindow::deviceLabel() const {
    return m_deviceLabel->text();
}

void GprsCommunicatorWindow::enableTransferButtons() {
    m_send->setEnabled(true);
    m_read->setEnabled(true);
}

bool GprsCommunicatorWindow::event(QEvent* event) {
    // The signal goes out on each activation, not just the first, so receivers must cope with
    // repeats.
    if (event->type() == QEvent::WindowActivate) {
        m_everActivated = true;
        emit activated();
    }
    return QMainWindow::event(event);
}

void GprsCommunicatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window that was active before needs no fallback when it is shown again.
    if (m_everActivated)
        return;
    // Without a window manager a new window may never become active; the probe must start
    // all the same, so the first showing counts as an activation then.
    activateWindow();
    // The zero timer fires after control returns to the event loop, so a WindowActivate delivered
    // before then sets the flag and suppresses the extra signal. With this window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!m_everActivated) {
            m_everActivated = true;
            emit activated();
        }
    });
}

void GprsCommunicatorWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // The quit button gets here too, through close(); receivers run after the base class has
    // handled the event.
    emit closed();
}

} // namespace quorda::ui
