#include "ui/devices/DeviceRunNotice.h"

#include "devices/DeviceSession.h"
#include "shell/PortTrouble.h"
#include "ui/common/MessageFit.h"

#include <QLabel>
#include <QPushButton>

namespace quorda::devices::ui {

DeviceRunNotice::DeviceRunNotice(DeviceSession& session, QLabel* line, QPushButton* stop,
                                 std::function<Language()> language, QObject* parent)
    : QObject(parent), m_session(session), m_line(line), m_stop(stop),
      m_language(std::move(language)) {
    config::ui::keepMessageWhole(m_line);
    m_stop->setEnabled(false);
    m_trouble = new PortTrouble(session.link().port(), m_language, this);
    connect(m_trouble, &PortTrouble::message, this, [this](const QString& text) {
        if (m_session.busy())
            show(text);
    });
    connect(m_trouble, &PortTrouble::recovered, this,
            [this](const QString& text) { show(text + QLatin1Char(' ') + runningText()); });
    connect(&session, &DeviceSession::busyChanged, this, &DeviceRunNotice::onBusy);
    connect(&session.link(), &DeviceLink::frameSent, this,
            [this](const QByteArray&, bool resend) { onFrameSent(resend); });
    connect(&session.link(), &DeviceLink::replyAccepted, this, [this] {
        if (silent() && !m_trouble->lost())
            show(runningText());
        m_resends = 0;
    });
    connect(&session, &DeviceSession::readFinished, this,
            [this] { show(uiText(TextId::ReadDone, m_language())); });
    connect(&session, &DeviceSession::sendFinished, this,
            [this] { show(uiText(TextId::SendDone, m_language())); });
    connect(m_stop, &QPushButton::clicked, this, &DeviceRunNotice::stop);
}

bool DeviceRunNotice::stop() {
    if (!m_session.busy())
        return false;
    m_session.stop();
    show(uiText(TextId::OperationStopped, m_language()));
    return true;
}

void DeviceRunNotice::show(const QString& text) {
    m_line->setText(text);
    m_line->setVisible(!text.isEmpty());
}

QString DeviceRunNotice::runningText() const {
    switch (m_session.run()) {
    case DeviceSession::Run::Read:
        return uiText(TextId::ReadRunning, m_language());
    case DeviceSession::Run::Send:
    case DeviceSession::Run::OneShot:
        return uiText(TextId::SendRunning, m_language());
    case DeviceSession::Run::Version: // its answer shows as the version; nothing to say
    case DeviceSession::Run::None:
        break;
    }
    return {};
}

void DeviceRunNotice::onBusy(bool busy) {
    m_stop->setEnabled(busy);
    m_resends = 0;
    if (busy)
        show(runningText());
}

void DeviceRunNotice::onFrameSent(bool resend) {
    if (!m_session.busy())
        return;
    if (!resend) {
        m_resends = 0;
        return;
    }
    if (++m_resends != kSilentResends)
        return;
    link::SerialLink& port = m_session.link().port();
    show(m_trouble->silenceNotice(port.portName(), port.isOpen()));
}

} // namespace quorda::devices::ui
