#pragma once

#include "link/ReplyEngine.h"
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
// is open; idle, it closes the port on the next tick; busy, it opens it. Time is the sum of
// the tick periods, so a test drives every wait below exactly.
//
// Byte steps (six-byte frames, 350 ms ticks):
//   send read 00 a / write 01 a v       -> a valid frame AB op a v
//   valid frame                         -> RetryHold := 3; an acceptable one advances and the
//                                          next frame goes at once
//   tick: RetryHold > 0 -> RetryHold-1; else the pending frame again
//
// Block steps (50 ms ticks while a block step runs):
//   ReadBlock  00 40 p o                -> 65 bytes: the block and its sum
//   WriteBlock 00 80 p o + 64 + trailer -> a valid six-byte frame
//
// What counts as an answer: the trackers' rows of ReplyRules, judged by the ReplyEngine that
// also collects the six-byte answers, holds, and counts the time without an answer. A
// negative reply (byte 0 not AB) never answers: it says the device refused. A read must echo
// the asked address (byte 2), a write its data byte (byte 3): a byte taken from another
// request would land on the wrong address. Byte 1 (the operation) and the rest of the echo
// (a write's address, a block write's page and offset) are not required; a reply that has
// them names its request and is taken at once, one that lacks them only when no reply to
// another request can still be on its way (see "certain" below). A device
// that never gives an acceptable answer is asked again without end; after kNotAnsweringMs
// without progress answeringChanged(false) tells the user, who can stop the run.
//
// Block replies carry no address, so a block is taken only when it is certain that the reply
// answers this request. The rules:
//   - every request sent leaves one reply owed. Identical 65-byte replies that follow each
//     other within kQuietTicks are copies of one reply and settle one owed reply, never more:
//     a reply to a repeat looks exactly like a copy, so counting copies as answers could let
//     a late answer in after the next request;
//   - a request is repeated only after kBlockRepeatTicks ticks in which no byte arrived, so a
//     reply that is coming in is never cut off by a repeat;
//   - what arrived is judged once the line has been quiet for a tick: one reply of exactly 65
//     bytes (or copies of it) is a reading; anything else (a piece, noise with a reply) is
//     dropped after kPartialTicks quiet ticks and the request repeated;
//   - the first request of a block step goes out only when the line has been quiet for
//     kQuietTicks and no reply to an earlier request is owed: each owed reply has come, or
//     kLateMs (longer than any delay a serial device plausibly adds) has passed since the
//     last of those requests was sent, after which it is taken as lost. So while a block
//     request is out, every reply that arrives answers it;
//   - a reading whose last byte is the sum of the 64 block bytes is taken. A wrong sum is a
//     damaged reply: with checkSum the request is repeated (badSumCount); without it (the
//     kind-61 device does not promise the sum) the block is read again, once every owed
//     reply has come, and taken when two readings agree.
// Six-byte answers follow the same idea: a reply that does not name its request is taken
// only when every earlier request sent more than once went out at least kLateMs ago, and a
// write's (whose address may be missing) only kQuietTicks' worth of copy time after the last
// answer, so a copy of that answer cannot pass for it.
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
    static constexpr int kLateMs = 4000;
    static constexpr int kNotAnsweringMs = int(link::ReplyEngine::kDeviceNotAnsweringMs);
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
    int txCount() const { return m_engine.stepCount(); }
    int badSumCount() const { return m_badSums; }
    // False once a busy run has gone kNotAnsweringMs without an acceptable answer.
    bool answering() const { return m_engine.answering(); }
    // The link's own clock: the sum of the tick periods so far.
    qint64 elapsedMs() const { return m_engine.now(); }
    link::SerialLink& serialLink() { return m_link; }

signals:
    // Called before the next step starts; a handler may append steps.
    void stepDone(int index, const QByteArray& result);
    void finished();
    void progressed(int value, int maximum);
    void tickIntervalChanged(int ms);
    void txChanged(int count);
    void badSumsChanged(int count);
    void answeringChanged(bool answering);

private:
    const TrackerStep& current() const { return m_steps.at(m_index); }
    qint64 now() const { return m_engine.now(); }
    bool inBlockStep() const;
    bool certain(bool copiesMatter) const;
    void sendCurrent(bool resend);
    void onBytes(const QByteArray& bytes);
    void onShortFrame();
    QByteArray pendingRequest() const;
    void blockTick(bool heard);
    void judgeBlockBurst(bool givenUp);
    void countStaleBurst();
    int countReplies();
    void takeReading(const QByteArray& reply);
    void oweForeign(int replies);
    void oweForeignBlocks(int replies);
    void abandonPending();
    void answered();
    void advance(const QByteArray& result);
    void noteProgress();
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
    link::ReplyEngine m_engine{kHoldTicks, kNotAnsweringMs};
    qint64 m_lastSentMs = 0;
    qint64 m_lastAnswerMs = -1000000;
    int m_sends = 0; // sends of the pending request
    // Replies still owed to requests before the pending one, and until when they may come.
    int m_foreign = 0; // six-byte replies
    qint64 m_foreignUntilMs = 0;
    int m_foreignBlocks = 0; // block replies
    qint64 m_foreignBlocksUntilMs = 0;
    QByteArray m_blockRx;
    QByteArray m_lastUnit; // the last 65-byte reply seen, to tell its copies
    qint64 m_lastUnitMs = -1000000;
    QByteArray m_candidate; // a block reading without a valid sum, waiting for a second
    int m_owed = 0;         // sends of the pending block request not answered yet
    int m_silentTicks = 0;
    bool m_bytesThisTick = false;
    bool m_waitingQuiet = false;
    int m_done = 0;
    int m_total = 0;
    int m_badSums = 0;
    int m_interval = kTickMs;
};

} // namespace quorda::devices
