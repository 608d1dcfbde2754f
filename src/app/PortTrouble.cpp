/*
 * Turns link failures into user messages and notes when a lost port answers again. m_lost spans
 * the time from portLost to the next received bytes and silences open failures meanwhile; outside
 * it, onOpenFailed() reuses one stored diagnosis for as long as port and reason stay the same.
 */
#include "app/PortTrouble.h"

#include "app/PortDoctor.h"

namespace quorda {

PortTrouble::PortTrouble(link::SerialLink& link, std::function<Language()> language,
                         QObject* parent)
    : QObject(parent), m_language(std::move(language)) {
    connect(&link, &link::SerialLink::openFailed, this, &PortTrouble::onOpenFailed);
    connect(&link, &link::SerialLink::portLost, this,
            [this](const QString& port, const QString& reason) {
                m_lost = true;
                emit message(uiText(TextId::PortLost, m_language()).arg(port, reason));
            });
    connect(&link, &link::SerialLink::bytesReceived, this, [this] {
        if (!m_lost)
            return;
        m_lost = false;
        // Clearing the key makes the next open failure examined afresh, even with the same port
        // and reason.
        m_diagnosedFor.clear();
        emit recovered();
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
        // The examination scans the process list, so repeated failures must not rerun it; when it
        // finds nothing, the link's own reason is shown.
        m_diagnosis = PortDoctor::summary(PortDoctor(m_language()).examine(port));
        if (m_diagnosis.isEmpty())
            m_diagnosis = uiText(TextId::PortUnavailable, m_language()).arg(port, reason);
    }
    emit message(m_diagnosis);
}

QString PortTrouble::silenceHint(const QString& portName) const {
    return PortDoctor::summary(PortDoctor(m_language()).examine(portName));
}

} // namespace quorda
