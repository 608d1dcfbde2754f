/*
 * Runs the probe loop on ticks from outside: tick opens or closes the port to suit m_state and,
 * when the engine says a repeat is due, calls sendStep. Received bytes go through the same engine,
 * which collects them into a reply and holds the next repeats back. The state therefore decides
 * both which probe goes out and how a reply is treated.
 */
#include "shell/DetectionProbe.h"

#include "link/Frame.h"
#include "link/FrameTrace.h"

namespace quorda {

DetectionProbe::DetectionProbe(link::SerialLink& link, QObject* parent)
    : QObject(parent), m_link(link) {
    connect(&m_link, &link::SerialLink::bytesReceived, this, &DetectionProbe::onBytesReceived);
}

QByteArray DetectionProbe::probeA() {
    return link::makeReadFrame(link::kKindAddressForProbe);
}

QByteArray DetectionProbe::probeB() {
    return link::makeFrame(0xA0, 0xFE, 0x00, 0x00);
}

void DetectionProbe::start(const QString& portName, int baud) {
    // Detection asks which device is there: no earlier kind is expected of it.
    m_link.setExpectedKind(0);
    m_link.setPortName(portName);
    m_link.setBaudRate(baud);
    m_link.open();
    // The port was just opened here; with the flag left set, the next tick would open it a second
    // time.
    if (m_portReleased) {
        m_portReleased = false;
        emit portReleasedChanged(false);
    }
    m_state = link::state::kProbeA;
}

void DetectionProbe::tick() {
    // The first tick in state 0 closes the port and later ones return at once, so the release is
    // announced once.
    if (m_state == 0) {
        if (m_portReleased)
            return;
        m_link.close();
        m_portReleased = true;
        emit portReleasedChanged(true);
    } else if (m_portReleased) {
        m_link.open();
        m_portReleased = false;
        emit portReleasedChanged(false);
    }
    if (m_engine.repeatDue())
        sendStep();
}

void DetectionProbe::sendFrame(const QByteArray& frame) {
    m_link.write(frame);
    m_engine.noteSent(frame);
    link::traceFrame(link::TraceDirection::Out, frame, false);
    emit frameSent(frame);
}

void DetectionProbe::emitCounters() {
    emit countersChanged(txCount(), rxCount(), badCount());
}

void DetectionProbe::sendStep() {
    // Counted before the state is looked at, so a step that sends nothing counts too.
    m_engine.countStep();
    emitCounters();
    if (m_state != link::state::kProbeA && m_state != link::state::kProbeB)
        return;
    if (++m_probeRepeat == kStepsPerPhase) {
        m_probeRepeat = 0;
        m_state = m_state == link::state::kProbeA ? link::state::kProbeB : link::state::kProbeA;
        return;
    }
    sendFrame(m_state == link::state::kProbeA ? probeA() : probeB());
}

void DetectionProbe::onBytesReceived(const QByteArray& bytes) {
    link::traceFrame(link::TraceDirection::In, bytes, false);
    using Collected = link::ReplyEngine::Collected;
    const Collected collected = m_engine.collect(bytes, link::ReplyShape::ShortFrame);
    if (collected == Collected::Damaged || collected == Collected::Reply)
        emitCounters();
    if (collected != Collected::Reply)
        return;
    if (m_state == link::state::kProbeA) {
        // Only the answer to the probe names the kind. A negative reply, a reply to another
        // address or one left over from an earlier exchange is not held for: the probe goes
        // out again on the next tick.
        const auto rule = link::replyRule(link::LinkFamily::Any, link::RequestType::KindProbe);
        if (m_engine.judge(rule, probeA()) == link::ReplyVerdict::NotAnswer)
            return;
        m_engine.holdAfterReply();
        m_engine.noteAnswer();
        m_detectedKind = m_engine.rx().at(3);
        emit kindAnswered(m_detectedKind);
        return;
    }
    // Outside state 10 the reply is not judged: a complete frame only starts the hold, and
    // m_detectedKind stays as it was.
    m_engine.holdAfterReply();
}

} // namespace quorda
