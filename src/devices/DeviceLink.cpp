#include "devices/DeviceLink.h"

#include "link/Frame.h"
#include "link/FrameTrace.h"

namespace quorda::devices {

DeviceLink::DeviceLink(link::SerialLink& port, Timing timing, QObject* parent)
    : QObject(parent), m_port(port), m_timing(timing) {
    connect(&m_port, &link::SerialLink::bytesReceived, this, &DeviceLink::onBytesReceived);
    connect(&m_timer, &QTimer::timeout, this, [this] {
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
    m_active = active;
}

void DeviceLink::setRequest(const DeviceRequest& request, bool atOnce) {
    m_request = request;
    m_rxBytes.clear();
    if (atOnce && m_active && m_port.isOpen())
        sendStep(false);
}

void DeviceLink::clearRequest() {
    m_request.reset();
    m_rxBytes.clear();
}

void DeviceLink::tick() {
    if (!m_active) {
        if (m_port.isOpen()) {
            m_port.close();
            m_rxBytes.clear();
            emit portOpenChanged(false);
        }
        return;
    }
    if (m_gate && !m_gate())
        return;
    if (!m_port.isOpen()) {
        if (m_portName)
            m_port.setPortName(m_portName());
        if (m_port.open())
            emit portOpenChanged(true);
    }
    if (m_retryHold > 0) {
        --m_retryHold;
        return;
    }
    sendStep(true);
}

void DeviceLink::sendStep(bool fromTick) {
    ++m_tx;
    emit countersChanged(m_tx, m_rx, m_bad);
    if (!m_request)
        return;
    const QByteArray frame = m_request->frame;
    const bool resend = fromTick && frame == m_lastSent;
    m_rxBytes.clear();
    m_port.write(frame);
    m_lastSent = frame;
    link::traceFrame(link::TraceDirection::Out, frame, resend);
    emit frameSent(frame, resend);
    if (m_request->oneShot) {
        m_request.reset();
        m_lastSent.clear();
        emit oneShotSent(frame);
    }
}

int DeviceLink::expectedLength() const {
    return m_request ? m_request->replyLength : link::kShortFrameSize;
}

void DeviceLink::onBytesReceived(const QByteArray& bytes) {
    link::traceFrame(link::TraceDirection::In, bytes, false);
    m_rxBytes.append(bytes);
    const int expected = expectedLength();
    if (m_rxBytes.size() > expected) {
        // No frame boundary to be found: everything collected goes.
        m_rxBytes.clear();
        return;
    }
    if (m_rxBytes.size() < expected)
        return;
    const QByteArray reply = m_rxBytes;
    m_rxBytes.clear();
    ++m_rx;
    if (expected == link::kShortFrameSize) {
        const auto check =
            link::checkShortFrame(reinterpret_cast<const std::uint8_t*>(reply.constData()));
        if (check == link::ShortFrameCheck::BadComplement)
            ++m_bad;
        if (check != link::ShortFrameCheck::Valid) {
            emit countersChanged(m_tx, m_rx, m_bad);
            return;
        }
    }
    emit countersChanged(m_tx, m_rx, m_bad);
    if (!m_request || m_request->oneShot || (m_request->accepts && !m_request->accepts(reply))) {
        emit replyIgnored(reply);
        return;
    }
    if (m_request->holdAfterReply)
        m_retryHold = kHoldTicks;
    m_request.reset();
    m_lastSent.clear();
    emit replyAccepted(reply);
}

DeviceRequest DeviceLink::byteRead(int address) {
    DeviceRequest request;
    request.frame = link::makeReadFrame(address);
    request.accepts = [address](const QByteArray& reply) { return answersRead(reply, address); };
    return request;
}

DeviceRequest DeviceLink::byteWrite(int address, std::uint8_t value) {
    DeviceRequest request;
    request.frame = link::makeWriteFrame(address, value);
    request.accepts = [address, value](const QByteArray& reply) {
        return answersWrite(reply, address, value);
    };
    return request;
}

bool DeviceLink::answersRead(const QByteArray& reply, int address) {
    return reply.size() == link::kShortFrameSize &&
           link::answersByteRead(reinterpret_cast<const std::uint8_t*>(reply.constData()), address);
}

bool DeviceLink::answersWrite(const QByteArray& reply, int address, std::uint8_t value) {
    return answersRead(reply, address) && static_cast<std::uint8_t>(reply[3]) == value;
}

} // namespace quorda::devices
