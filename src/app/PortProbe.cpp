#include "app/PortProbe.h"

#include "app/DetectionProbe.h"
#include "link/Frame.h"

namespace quorda {

PortProbe::PortProbe(link::SerialLink& link, QStringList candidates, QObject* parent)
    : QObject(parent), m_link(link), m_candidates(std::move(candidates)) {
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &PortProbe::tick);
    connect(&m_link, &link::SerialLink::bytesReceived, this, &PortProbe::onBytesReceived);
}

void PortProbe::setCandidates(const QStringList& candidates) {
    stop();
    m_candidates = candidates;
}

void PortProbe::start() {
    if (m_candidates.isEmpty())
        return;
    m_index = 0;
    m_phase = 0;
    m_found = false;
    m_timer.start();
}

void PortProbe::stop() {
    m_timer.stop();
    m_link.close();
    m_phase = 0;
}

void PortProbe::tick() {
    if (m_candidates.isEmpty())
        return;
    switch (m_phase) {
    case 0:
        m_phase = 1;
        m_link.setPortName(m_candidates.at(m_index));
        m_link.setBaudRate(kBaud);
        emit portSelected(m_index);
        // A port that cannot be opened is tried anyway: nothing arrives and the search
        // moves on after its three ticks.
        m_link.open();
        break;
    case 1:
        m_phase = 2;
        m_link.write(DetectionProbe::probeA());
        m_rx.restart();
        break;
    default:
        m_phase = 0;
        m_link.close();
        if (m_found) {
            m_timer.stop();
            emit portFound(m_index, m_candidates.at(m_index));
            return;
        }
        m_index = (m_index + 1) % static_cast<int>(m_candidates.size());
        break;
    }
}

void PortProbe::onBytesReceived(const QByteArray& bytes) {
    // Only answers to our own probe count; a port opened for another purpose is not ours.
    if (!m_timer.isActive())
        return;
    m_rx.append(bytes);
    if (m_rx.count() > link::kShortFrameSize) {
        m_rx.restart();
        return;
    }
    if (m_rx.count() < link::kShortFrameSize)
        return;
    if (!link::isValidShortFrame(m_rx.data())) {
        m_rx.restart();
        return;
    }
    // The same rule as the detection probe: only an answer to the probe names a kind.
    if (isPlausibleKind(link::probeAnswerKind(m_rx.data())))
        m_found = true;
}

} // namespace quorda
