#include "shell/PortProbe.h"

#include "link/Frame.h"
#include "shell/DetectionProbe.h"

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
        m_engine.noteSent(DetectionProbe::probeA());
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
    if (m_engine.collect(bytes, link::ReplyShape::ShortFrame) !=
        link::ReplyEngine::Collected::Reply)
        return;
    // The same rule as the detection probe: only an answer to the probe names a kind.
    const auto rule = link::replyRule(link::LinkFamily::Any, link::RequestType::KindProbe);
    if (m_engine.judge(rule, DetectionProbe::probeA()) != link::ReplyVerdict::NotAnswer &&
        isPlausibleKind(m_engine.rx().at(3)))
        m_found = true;
}

} // namespace quorda
