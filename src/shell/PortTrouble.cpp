#include "shell/PortTrouble.h"

#include "link/QtSerialLink.h"
#include "shell/PortDoctor.h"

#include <QFileInfo>

namespace quorda {

PortTrouble::PortTrouble(link::SerialLink& link, std::function<Language()> language,
                         QObject* parent)
    : QObject(parent), m_language(std::move(language)) {
    connect(&link, &link::SerialLink::openFailed, this, &PortTrouble::onOpenFailed);
    connect(&link, &link::SerialLink::portLost, this,
            [this](const QString& port, const QString& reason) {
                m_lost = true;
                m_lostPort = port;
                m_lostReason = reason;
                emit message(lostMessage(port, reason, m_language()));
            });
    connect(&link, &link::SerialLink::deviceChanged, this,
            [this](const QString& port, int expectedKind, int foundKind) {
                m_lost = false;
                emit message(uiText(TextId::PortOtherDevice, m_language())
                                 .arg(port)
                                 .arg(foundKind)
                                 .arg(expectedKind));
                emit otherDevice();
            });
    connect(&link, &link::SerialLink::bytesReceived, this, [this] {
        m_diagnosis.clear();
        m_diagnosedFor.clear();
        if (!m_lost)
            return;
        m_lost = false;
        emit recovered(uiText(TextId::PortBack, m_language()).arg(m_lostPort));
    });
}

void PortTrouble::onOpenFailed(const QString& port, const QString& reason) {
    // While the adapter is out, every repeated command fails to open it; the loss is the
    // message that tells what happened.
    if (m_lost)
        return;
    const QString key = port + QLatin1Char('\n') + reason;
    if (key != m_diagnosedFor) {
        m_diagnosedFor = key;
        m_diagnosis = PortDoctor::summary(PortDoctor(m_language()).examine(port));
        if (m_diagnosis.isEmpty())
            m_diagnosis = uiText(TextId::PortUnavailable, m_language()).arg(port, reason);
    }
    emit message(m_diagnosis);
}

QString PortTrouble::lostMessage(const QString& port, const QString& reason, Language language) {
    const QString why =
        reason.isEmpty() ? QString() : uiText(TextId::SystemReason, language).arg(reason);
    return uiText(TextId::PortLost, language).arg(port, why).trimmed();
}

QString PortTrouble::silenceNotice(const QString& portName, bool portOpen,
                                   TextId notAnswering) const {
    // A lost port stays lost through a stop and a new operation until bytes come again: the
    // new operation is told so too, not left to repeat in silence.
    if (m_lost)
        return lostMessage(m_lostPort, m_lostReason, m_language());
    QString text = uiText(notAnswering, m_language()).arg(portName);
    if (const QString hint = silenceHint(portName, portOpen); !hint.isEmpty())
        text += QLatin1Char(' ') + hint;
    return text;
}

QString PortTrouble::silenceHint(const QString& portName, bool portOpen) const {
    // Silent because the port never opened: the reason found then still holds.
    if (!portOpen)
        return m_diagnosis;
    // The port opened, so only what keeps an open port silent counts: a rival holder or a
    // service that takes adapters. A name that is no device here (a link of another kind)
    // has nothing the doctor could look at.
    if (!QFileInfo::exists(link::resolvePortName(portName)))
        return {};
    QList<DoctorFinding> findings = PortDoctor(m_language()).examine(portName);
    findings.removeIf(
        [](const DoctorFinding& f) { return f.check == DoctorFinding::Check::Device; });
    return PortDoctor::summary(findings);
}

} // namespace quorda
