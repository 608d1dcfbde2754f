/*
 * Runs a request and reply loop over a serial port. The timer's tick opens or closes the port and
 * repeats the pending request, while bytesReceived feeds the ReplyEngine, which holds the receive
 * buffer, the counters and the repeat hold. One request at a time is pending, in m_request, and
 * setRequest replaces it.
 */
#include "devices/DeviceLink.h"

#include "link/Frame.h"
#include "link/FrameTrace.h"

namespace quorda::devices {

DeviceLink::DeviceLink(link::SerialLink& port, Timing timing, QObject* parent)
    : QObject(parent), m_port(port), m_timing(timing) {
    connect(&m_port, &link::SerialLink::bytesReceived, this, &DeviceLink::onBytesReceived);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The timer starts with the first delay and takes its regular period from the first
        // timeout on, such as 3000 ms and then 150 ms for kMainWindowTiming.
        m_timer.setInterval(m_timing.tickMs);
        tick();
    });
}

void DeviceLink::setBaudRate(int baud) {
    m_port.setBaudRate(baud);
}

void DeviceLink::startTimer() {
    m_timer.start(m_timing.firstTickMs);
}

void DeviceLink::stopTimer() {
    m_timer.stop();
}

void DeviceLink::setActive(bool active) {
    if (active != m_active && m_engine.endWait())
        emit answeringChanged(true);
    m_active = active;
}

void DeviceLink::setRequest(const DeviceRequest& request, bool atOnce) {
    m_request = request;
    // Bytes left from the previous exchange must not become the start of the reply to this
    // request.
    m_engine.rx().clear();
    if (atOnce && m_active && m_port.isOpen())
        sendStep(false);
}

void DeviceLink::clearRequest() {
    m_request.reset();
    m_engine.rx().clear();
}

void DeviceLink::emitCounters() {
    emit countersChanged(txCount(), rxCount(), badCount());
}

void DeviceLink::tick() {
    if (!m_active) {
        if (m_port.isOpen()) {
            m_port.close();
            m_engine.rx().clear();
            emit portOpenChanged(false);
        }
        return;
    }
    if (m_gate && !m_gate())
        return;
    // Time is counted in ticks, so an idle link or a shut gate, which return above, adds nothing
    // to the wait.
    m_engine.advance(m_timing.tickMs);
    if (m_request && m_engine.checkWait())
        emit answeringChanged(false);
    if (!m_port.isOpen()) {
        if (m_portName)
            m_port.setPortName(m_portName());
        if (m_port.open())
            emit portOpenChanged(true);
    }
    if (m_engine.repeatDue())
        sendStep(true);
}

void DeviceLink::sendStep(bool fromTick) {
    // The step is counted even with nothing pending, so this count can exceed the number of frames
    // written.
    m_engine.countStep();
    emitCounters();
    if (!m_request)
        return;
    // This is a copy, since oneShotSent still needs the frame after m_request is reset.
    const QByteArray frame = m_request->frame;
    // Only the timer repeats; a send step run by a reply or a button starts afresh.
    if (!fromTick)
        m_engine.forgetLastSent();
    m_port.write(frame);
    const bool resend = m_engine.noteSent(frame);
    link::traceFrame(link::TraceDirection::Out, frame, resend);
    emit frameSent(frame, resend);
    if (m_request->oneShot) {
        m_request.reset();
        m_engine.forgetLastSent();
        emit oneShotSent(frame);
    }
}

void DeviceLink::onBytesReceived(const QByteArray& bytes) {
    link::traceFrame(link::TraceDirection::In, bytes, false);
    using Collected = link::ReplyEngine::Collected;
    const Collected collected = m_engine.collect(bytes, link::ReplyShape::ShortFrame);
    if (collected == Collected::Damaged)
        emitCounters();
    if (collected != Collected::Reply)
        return;
    emitCounters();
    const QByteArray reply = m_engine.shortReply();
    const bool answers = m_request && !m_request->oneShot &&
                         m_engine.judge(link::replyRule(link::LinkFamily::Device, m_request->type),
                                        m_request->frame) != link::ReplyVerdict::NotAnswer;
    m_engine.rx().clear();
    if (!answers) {
        emit replyIgnored(reply);
        return;
    }
    // The request is finished before replyAccepted goes out, since its slot may set the next one
    // at once; resetting m_request afterwards would throw that one away.
    m_engine.holdAfterReply();
    m_request.reset();
    m_engine.forgetLastSent();
    if (m_engine.noteAnswer())
        emit answeringChanged(true);
    emit replyAccepted(reply);
}

DeviceRequest DeviceLink::byteRead(int address) {
    return {link::makeReadFrame(address), link::RequestType::ByteRead, false};
}

DeviceRequest DeviceLink::byteWrite(int address, std::uint8_t value) {
    return {link::makeWriteFrame(address, value), link::RequestType::ByteWrite, false};
}

} // namespace quorda::devices
