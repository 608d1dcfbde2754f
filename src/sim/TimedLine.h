#pragma once

#include "link/SerialLink.h"
#include "sim/SimDevice.h"

#include <QVector>
#include <functional>
#include <map>

namespace quorda::sim {

// What the line does to one reply of the device.
struct ReplyFault {
    bool drop = false;
    bool damage = false; // one byte in the middle changed
    int pieces = 1;      // the reply leaves in this many pieces
    int pieceGapMs = 10; // the pause between two pieces
    int delayMs = 0;     // before its first byte leaves
    int copies = 0;      // sent again this many times, back to back
    int copyGapMs = 20;
    QByteArray noise; // bytes that arrive just before the reply
};

// An in-process line to a virtual device on a clock of its own, advanced by the one who
// drives it (a test or a benchmark), so delays of seconds take no time and every run is the
// same. Replies leave one after the other at the byte time of the line speed; a delayed reply
// or a copy does not hold the line for the replies behind it.
class TimedLine : public link::SerialLink {
    Q_OBJECT
public:
    explicit TimedLine(SimDevice& device, int baud = 9600, QObject* parent = nullptr);

    void setPortName(const QString& name) override { m_name = name; }
    QString portName() const override { return m_name; }
    void setBaudRate(int) override {}
    bool open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override;

    // Moves the clock on and hands over every chunk that has arrived by then.
    void advanceTo(qint64 ms);
    qint64 nowMs() const { return m_nowMicros / 1000; }
    // When the next chunk arrives (rounded up to a millisecond), or -1 when none is coming.
    qint64 nextArrivalMs() const {
        return m_queue.empty() ? -1 : (m_queue.begin()->first.first + 999) / 1000;
    }

    // The fault of the n-th reply (0-based, counted over the whole run).
    std::function<ReplyFault(int n, const QByteArray& reply)> faultOf;

    QVector<QByteArray> written;
    int replies() const { return m_replies; }

private:
    void queue(qint64 startMicros, const QByteArray& bytes);

    SimDevice& m_device;
    QString m_name;
    bool m_open = false;
    qint64 m_byteMicros;
    qint64 m_nowMicros = 0;
    qint64 m_lineFreeMicros = 0;
    int m_replies = 0;
    int m_seq = 0;
    std::map<std::pair<qint64, int>, QByteArray> m_queue;
};

// Drives a link that takes its time from ticks (tick() and tickIntervalMs()) over a TimedLine,
// as its timer and the port would: a tick every period of the link, and between the ticks
// each chunk handed over at the moment it has arrived.
template <typename Link>
bool runTicks(TimedLine& line, Link& link, const std::function<bool()>& done,
              int maxTicks = 40000) {
    qint64 nextTick = line.nowMs() + link.tickIntervalMs();
    for (int ticks = 0; ticks < maxTicks && !done();) {
        const qint64 arrival = line.nextArrivalMs();
        if (arrival >= 0 && arrival < nextTick) {
            line.advanceTo(arrival);
            continue;
        }
        line.advanceTo(nextTick);
        link.tick();
        ++ticks;
        nextTick += link.tickIntervalMs();
    }
    return done();
}

} // namespace quorda::sim
