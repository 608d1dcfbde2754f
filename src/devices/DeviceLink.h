#pragma once

#include "link/ReplyEngine.h"
#include "link/SerialLink.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorda::devices {

// One frame the link sends and repeats until a reply answers it.
struct DeviceRequest {
    QByteArray frame; // written to the port in one call
    // Which reply answers it: the ReplyRules row of the devices for this request type.
    link::RequestType type = link::RequestType::ByteRead;
    // Sent once and forgotten: no reply is awaited (the converter's restart, telnet, route).
    bool oneShot = false;
};

// The byte-access link loop of the device windows (GPRS communicator, converter, trackers):
//
//   tick:  idle (not active)  -> the port is closed if open; nothing is sent
//          gate shut          -> nothing (the main window still holds the COM port)
//          active, port shut  -> open it under the name of the moment
//          RetryHold > 0      -> RetryHold - 1
//          otherwise          -> the pending request goes out (again)
//   bytes: collected and judged by the ReplyEngine: more than six drop all; a reply with a
//          wrong byte 5 is dropped, with a wrong byte 4 counted BAD; a reply that answers the
//          request by the devices' ReplyRules rows ends it and holds the next repeat; any
//          other reply is ignored, so a late, repeated, negative or wrongly echoed reply
//          never counts for the request that is pending.
//
// The caller sends the next request at once from replyAccepted. There is no retry limit:
// after kNotAnsweringMs of an active link without an answer answeringChanged(false) tells
// the user, who can stop (a front end with its own time-out watches replyAccepted).
class DeviceLink : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int firstTickMs;
        int tickMs;
    };
    // The main window's loop (kind 30) and the other device windows' loop.
    static constexpr Timing kMainWindowTiming{3000, 150};
    static constexpr Timing kDeviceWindowTiming{1000, 350};
    static constexpr int kHoldTicks = 3;
    static constexpr int kNotAnsweringMs = int(link::ReplyEngine::kDeviceNotAnsweringMs);

    DeviceLink(link::SerialLink& port, Timing timing, QObject* parent = nullptr);

    // The port is touched only while the gate is open (the main window's PortReleased);
    // no gate: always. An idle link lets go of the port even while the gate is shut.
    void setPortGate(std::function<bool()> gate) { m_gate = std::move(gate); }
    // The port name, asked at every opening (the port the main window used).
    void setPortNameSource(std::function<QString()> source) { m_portName = std::move(source); }
    void setBaudRate(int baud);

    // The real timer: first tick after Timing::firstTickMs, then every Timing::tickMs.
    // Tests call tick() themselves instead.
    void startTimer();
    void stopTimer();
    const Timing& timing() const { return m_timing; }

    // Active: the link wants the port (a run is going). Idle: the next tick closes it.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The request to send and repeat. atOnce: it leaves now if the port is open (the send
    // step run by a reply or by a starting button); otherwise the next tick sends it.
    void setRequest(const DeviceRequest& request, bool atOnce);
    void clearRequest();
    bool hasRequest() const { return m_request.has_value(); }

    void tick();
    void onBytesReceived(const QByteArray& bytes);

    int retryHold() const { return m_engine.hold; }
    int txCount() const { return m_engine.stepCount(); }
    int rxCount() const { return m_engine.rxCount(); }
    int badCount() const { return m_engine.badCount(); }
    // False once an active link has gone kNotAnsweringMs without an answer.
    bool answering() const { return m_engine.answering(); }
    link::SerialLink& port() { return m_port; }

    // Byte access frames; their replies are judged by the devices' ReplyRules rows.
    static DeviceRequest byteRead(int address);
    static DeviceRequest byteWrite(int address, std::uint8_t value);

signals:
    void replyAccepted(const QByteArray& reply);
    // A reply that passed the frame check but answers nothing pending.
    void replyIgnored(const QByteArray& reply);
    void oneShotSent(const QByteArray& frame);
    void frameSent(const QByteArray& frame, bool resend);
    void countersChanged(int tx, int rx, int bad);
    void portOpenChanged(bool open);
    void answeringChanged(bool answering);

private:
    void sendStep(bool fromTick);
    void emitCounters();

    link::SerialLink& m_port;
    Timing m_timing;
    QTimer m_timer;
    std::function<bool()> m_gate;
    std::function<QString()> m_portName;
    std::optional<DeviceRequest> m_request;
    link::ReplyEngine m_engine{kHoldTicks, kNotAnsweringMs};
    bool m_active = false;
};

} // namespace quorda::devices
