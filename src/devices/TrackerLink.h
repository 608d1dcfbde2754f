#pragma once

#include "link/RxBuffer.h"
#include "link/SerialLink.h"

#include <QByteArray>
#include <QObject>
#include <QVector>
#include <functional>

namespace quorda::devices {

// One step of a tracker run.
struct TrackerStep {
    enum class Kind { ReadBytes, WriteBytes, ReadBlock, WriteBlock };
    Kind kind = Kind::ReadBytes;
    int address = 0;          // byte steps: first address
    int count = 0;            // ReadBytes: how many
    QByteArray data;          // WriteBytes: the bytes; WriteBlock: the 64 block bytes
    int page = 0;             // block steps
    int offset = 0;           // block steps
    std::uint8_t trailer = 0; // WriteBlock: the byte after the block
    bool checkSum = false;    // ReadBlock: byte 64 must be the sum of bytes 0..63

    static TrackerStep readBytes(int address, int count);
    static TrackerStep writeBytes(int address, const QByteArray& bytes);
    static TrackerStep readBlock(int page, int offset, bool checkSum);
    static TrackerStep writeBlock(int page, int offset, const QByteArray& block64,
                                  std::uint8_t trailer);
    int units() const; // gauge units: one per byte, one per block
};

// The GPS trackers' link: a run is a list of steps taken in order, driven by ticks and by the
// bytes the SerialLink delivers. It acts only while the gate (the main window's PortReleased)
// is open; idle, it closes the port on the next tick; busy, it opens it.
//
// Byte steps (six-byte frames, 350 ms ticks):
//   send read 00 a / write 01 a v       -> reply AB op a v; a read must echo the asked
//                                          address low byte, a write also the value
//   valid frame                         -> RetryHold := 3; a matching one advances and the
//                                          next frame goes at once
//   tick: RetryHold > 0 -> RetryHold-1; else the pending frame again
//
// Block steps (50 ms ticks while a block step runs):
//   ReadBlock  00 40 p o                -> 65 bytes; with checkSum, byte 64 = sum(0..63)
//   WriteBlock 00 80 p o + 64 + trailer -> AB 80 p o (a positive reply that names the block)
//   A block reply carries no address, so these rules keep rows in place:
//   - a request is repeated only after kBlockRepeatTicks ticks in which no byte arrived, so
//     a reply that is coming in is never cut off by a repeat;
//   - what arrived is judged once the line has been quiet for a tick: one reply of exactly
//     65 bytes (or the same reply several times over) is taken; anything else (a piece, noise
//     with a reply) is dropped after kPartialTicks quiet ticks and the request repeated;
//   - every request sent leaves one reply owed; once a block is taken, the 65 bytes of each
//     reply still owed are dropped as they come;
//   - after a block is taken the next request waits for kQuietTicks quiet ticks, so a reply
//     the device sent twice is dropped, not taken as the next block; while replies are still
//     owed it also waits until they came or kStaleTicks quiet ticks (1 s) say they are lost.
class TrackerLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstTickMs = 1000;
    static constexpr int kTickMs = 350;
    static constexpr int kBlockTickMs = 50;
    static constexpr int kHoldTicks = 3;
    static constexpr int kBlockRepeatTicks = 7; // 350 ms without a byte
    static constexpr int kQuietTicks = 2;
    static constexpr int kPartialTicks = 4;
    static constexpr int kStaleTicks = 20;
    static constexpr int kBlockBurstLimit = 8 * 65;

    using Gate = std::function<bool()>;
    TrackerLink(link::SerialLink& link, Gate portGate, QObject* parent = nullptr);

    // Starts a run (a running one is dropped). The first frame goes on the next tick.
    void run(const QVector<TrackerStep>& steps);
    // Adds a step to the running run (from a stepDone handler).
    void append(const TrackerStep& step);
    // Ends the run; the next tick closes the port.
    void stop();
    bool busy() const { return m_busy; }

    void tick();
    int tickIntervalMs() const;

    // Results of the finished steps, in order: the bytes read (a block: its 64 bytes), empty
    // for writes.
    const QVector<QByteArray>& results() const { return m_results; }
    int progress() const { return m_done; }
    int progressMaximum() const { return m_total; }
    int txCount() const { return m_tx; }
    int badSumCount() const { return m_badSums; }
    link::SerialLink& serialLink() { return m_link; }

signals:
    // Called before the next step starts; a handler may append steps.
    void stepDone(int index, const QByteArray& result);
    void finished();
    void progressed(int value, int maximum);
    void tickIntervalChanged(int ms);
    void txChanged(int count);
    void badSumsChanged(int count);

private:
    const TrackerStep& current() const { return m_steps.at(m_index); }
    bool inBlockStep() const;
    void sendCurrent(bool resend);
    void onBytes(const QByteArray& bytes);
    void onShortFrame(const std::uint8_t* frame);
    void judgeBlockBurst(bool givenUp);
    void advance(const QByteArray& result);
    void startStep();
    void updateInterval();
    QByteArray byteFrame() const;

    link::SerialLink& m_link;
    Gate m_gate;
    QVector<TrackerStep> m_steps;
    QVector<QByteArray> m_results;
    QByteArray m_collected; // ReadBytes: bytes read so far
    int m_index = 0;
    int m_byteIndex = 0;
    bool m_busy = false;
    int m_retryHold = 0;
    link::ShortRxBuffer m_rx;
    QByteArray m_blockRx;
    qint64 m_staleBytes = 0; // bytes of owed replies still to drop
    int m_owed = 0;          // requests of the current block not answered yet
    int m_silentTicks = 0;
    bool m_bytesThisTick = false;
    bool m_waitingQuiet = false;
    int m_done = 0;
    int m_total = 0;
    int m_tx = 0;
    int m_badSums = 0;
    int m_interval = kTickMs;
};

} // namespace quorda::devices
