/*
 * Looks for a device on a serial port by sending two probe frames in alternating phases, paced by
 * calls to tick(). start() opens the port and enters the first phase; from then on a tick either
 * counts down a hold or runs one send step. Received bytes gather in m_rx until they make one
 * short frame, and a usable answer to the first probe is reported as the device kind. States other
 * than zero and the two probe phases are left to the two hooks, which share the same ticks, hold
 * and counters.
 */
#include "app/DetectionProbe.h"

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

void DetectionProbe::setStateHooks(std::function<void(int)> send,
                                   std::function<void(int, const quint8*)> frame) {
    m_sendHook = std::move(send);
    m_frameHook = std::move(frame);
}

void DetectionProbe::start(const QString& portName, int baud) {
    // Detection asks which device is there: no earlier kind is expected of it.
    m_link.setExpectedKind(0);
    m_link.setPortName(portName);
    m_link.setBaudRate(baud);
    m_link.open();
    // start() has just opened the port itself, so clearing the flag keeps the next tick from
    // opening it a second time.
    if (m_portReleased) {
        m_portReleased = false;
        emit portReleasedChanged(false);
    }
    m_state = kProbeAState;
}

void DetectionProbe::tick() {
    // State 0 gives the port up once; later ticks return early until the state changes, and then
    // the port is reopened before anything is sent.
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
    // A hold of 3 is counted down by three ticks, and the fourth sends again.
    if (m_retryHold > 0)
        --m_retryHold;
    else
        sendStep();
}

void DetectionProbe::sendFrame(const QByteArray& frame) {
    m_link.write(frame);
    // Bytes left from an earlier answer would push the next one past the frame length and get it
    // discarded.
    m_rx.restart();
    link::traceFrame(link::TraceDirection::Out, frame, false);
    emit frameSent(frame);
}

void DetectionProbe::sendStep() {
    // Counts steps, not frames: it also rises when a phase changes or no hook is set.
    ++m_tx;
    emit countersChanged(m_tx, m_rxCount, m_bad);
    if (m_state == kProbeAState || m_state == kProbeBState) {
        // The step that reaches the limit only switches the phase, so with a limit of 4 three
        // probes go out and the fourth step is silent.
        if (++m_probeRepeat == kStepsPerPhase) {
            m_probeRepeat = 0;
            m_state = m_state == kProbeAState ? kProbeBState : kProbeAState;
            return;
        }
        sendFrame(m_state == kProbeAState ? probeA() : probeB());
        return;
    }
    if (m_state != 0 && m_sendHook)
        m_sendHook(m_state);
}

void DetectionProbe::onBytesReceived(const QByteArray& bytes) {
    link::traceFrame(link::TraceDirection::In, bytes, false);
    m_rx.append(bytes);
    // Surplus bytes discard the whole buffer, even if a valid frame stands at its front.
    if (m_rx.count() > link::kShortFrameSize) {
        m_rx.restart();
        return;
    }
    if (m_rx.count() < link::kShortFrameSize)
        return;
    ++m_rxCount;
    const auto check = link::checkShortFrame(m_rx.data());
    if (check == link::ShortFrameCheck::BadCheck) {
        // A frame failing this check counts as received but not as bad; only a wrong complement
        // raises m_bad.
        m_rx.restart();
        emit countersChanged(m_tx, m_rxCount, m_bad);
        return;
    }
    if (check == link::ShortFrameCheck::BadComplement) {
        m_rx.restart();
        ++m_bad;
        emit countersChanged(m_tx, m_rxCount, m_bad);
        return;
    }
    emit countersChanged(m_tx, m_rxCount, m_bad);
    quint8 frame[link::kShortFrameSize];
    for (int i = 0; i < link::kShortFrameSize; ++i)
        frame[i] = m_rx.at(i);
    if (m_state == kProbeAState) {
        // Only the answer to the probe names the kind. A negative reply, a reply to another
        // address or one left over from an earlier exchange is not held for: the probe goes
        // out again on the next tick.
        const int kind = link::probeAnswerKind(frame);
        if (kind < 0)
            return;
        m_retryHold = kHoldTicks;
        m_detectedKind = kind;
        emit kindAnswered(m_detectedKind);
        return;
    }
    m_retryHold = kHoldTicks;
    if (m_state != kProbeBState && m_state != 0 && m_frameHook) {
        // The hook gets a pointer to a local copy, valid only during the call.
        m_frameHook(m_state, frame);
    }
}

} // namespace quorda
