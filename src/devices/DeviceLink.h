#pragma once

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
    // Bytes of the reply. Six-byte replies must pass the frame check before `accepts` sees
    // them; longer replies (tracker blocks) are handed over raw once exactly this many came.
    int replyLength = 6;
    // Whether a collected reply answers this request; empty: any valid reply does.
    std::function<bool(const QByteArray& reply)> accepts;
    // An accepted reply holds the next repeat for kHoldTicks ticks (block replies do not).
    bool holdAfterReply = true;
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
//   bytes: collected up to the pending request's reply length; more than that drops all;
//          a six-byte reply with a wrong byte 5 is dropped, with a wrong byte 4 counted BAD;
//          a reply that answers the request (DeviceRequest::accepts) ends it and holds the
//          next repeat; any other reply is ignored, so a late, repeated, negative or
//          wrongly echoed reply never counts for the request that is pending.
//
// The caller sends the next request at once from replyAccepted. There is no retry limit;
// a front end that wants a time-out watches replyAccepted.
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

    int retryHold() const { return m_retryHold; }
    int txCount() const { return m_tx; }
    int rxCount() const { return m_rx; }
    int badCount() const { return m_bad; }
    link::SerialLink& port() { return m_port; }

    // Byte access frames and their strict reply rules: 0xAB in byte 0, the address low byte
    // in byte 2, and for a write the written value echoed in byte 3.
    static DeviceRequest byteRead(int address);
    static DeviceRequest byteWrite(int address, std::uint8_t value);
    static bool answersRead(const QByteArray& reply, int address);
    static bool answersWrite(const QByteArray& reply, int address, std::uint8_t value);

signals:
    void replyAccepted(const QByteArray& reply);
    // A reply that passed the frame check but answers nothing pending.
    void replyIgnored(const QByteArray& reply);
    void oneShotSent(const QByteArray& frame);
    void frameSent(const QByteArray& frame, bool resend);
    void countersChanged(int tx, int rx, int bad);
    void portOpenChanged(bool open);

private:
    void sendStep(bool fromTick);
    int expectedLength() const;

    link::SerialLink& m_port;
    Timing m_timing;
    QTimer m_timer;
    std::function<bool()> m_gate;
    std::function<QString()> m_portName;
    std::optional<DeviceRequest> m_request;
    QByteArray m_rxBytes;
    QByteArray m_lastSent;
    bool m_active = false;
    int m_retryHold = 0;
    int m_tx = 0;
    int m_rx = 0;
    int m_bad = 0;
};

} // namespace quorda::devices
