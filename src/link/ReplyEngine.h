#pragma once

#include "link/ReplyRules.h"
#include "link/RxBuffer.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorda::link {

// How a reply is collected before it is judged.
enum class ReplyShape {
    ShortFrame, // six bytes with a valid check; more than six collected are discarded
    Block39,    // exactly 39 bytes, block echoed in byte 2, data sum in byte 38
    Record65,   // exactly 65 bytes, data sum in byte 64
    Raw,        // the owner looks at whatever has been collected (modem text, uploads)
};

// The reply engine every device link runs on (the module sequencer, the device link, the
// tracker link, the detection probe and the port search). It does the parts all of them
// share, each in one place:
//
//   collect  bytes ─► receive buffer ─► complete reply of the pending request's shape?
//            six bytes: check bytes 4 and 5 (a wrong byte 4 counts BAD), more than six
//            drop everything (no frame boundary to be found)
//   judge    a checked six-byte reply against the request by the ReplyRules table
//   pace     a request goes out on a tick when nothing holds it; a reply holds the next
//            repeat for the owner's number of ticks; repeats of an unanswered frame are
//            marked as resends
//   answer   time without an answer counts on the owner's clock (ticks or milliseconds);
//            after notAnsweringAfter of it the link is "not answering" until an answer
//
// The owner keeps what is its own: its states or steps, when it sends, the tracker's owed
// block replies. Time comes only from advance(), bytes only from collect(), so tests drive
// every owner exactly.
class ReplyEngine {
public:
    enum class Collected {
        Waiting, // not complete yet
        Dropped, // more than a reply's worth without a boundary: all of it went
        Damaged, // six bytes whose check bytes are wrong: dropped
        Reply,   // a complete reply of the shape is in rx()
    };

    // holdTicks: ticks an answer holds the next repeat; notAnsweringAfter: clock units
    // without an answer before answering() turns false (0: never).
    // How long the device links (the configurators of kinds 30 to 61) wait for an answer before
    // the window and the CLI tell that the device does not answer.
    static constexpr qint64 kDeviceNotAnsweringMs = 10000;

    explicit ReplyEngine(int holdTicks, qint64 notAnsweringAfter = 0)
        : m_holdTicks(holdTicks), m_notAnsweringAfter(notAnsweringAfter) {}

    // ---- collecting and judging
    RxBuffer& rx() { return m_rx; }
    const RxBuffer& rx() const { return m_rx; }
    // Appends and tells whether the reply is complete; block: the block a Block39 reply
    // must echo.
    Collected collect(const QByteArray& bytes, ReplyShape shape, int block = -1);
    // The collected six-byte reply judged as an answer to `request` (at least four bytes).
    ReplyVerdict judge(const ReplyRule& rule, const QByteArray& request) const;
    QByteArray shortReply() const { return m_rx.contents().left(6); }
    int rxCount() const { return m_rxCount; }
    int badCount() const { return m_badCount; }

    // ---- sending
    // A frame goes to the port: the receive count restarts. True when it repeats the last
    // frame and no answer came in between.
    bool noteSent(const QByteArray& frame);
    // A send step, also one that sends nothing (the window's TX counter counts those).
    void countStep() { ++m_steps; }
    int stepCount() const { return m_steps; }
    // After this, the next frame is never a repeat (a new run).
    void forgetLastSent() { m_lastSent.clear(); }
    unsigned sends() const { return m_sends; }

    // ---- pacing
    // Ticks before the pending request goes out (again).
    int hold = 0;
    void holdAfterReply() { hold = m_holdTicks; }
    // On a tick: true when the request is due, else one tick of the hold passes.
    bool repeatDue() {
        if (hold > 0) {
            --hold;
            return false;
        }
        return true;
    }

    // ---- answering
    // The pending request was answered. sendsBefore: sends() before the owner handled the
    // reply; a frame the owner sent from within it is still unanswered.
    // Returns true when answering() changed.
    bool noteAnswer(unsigned sendsBefore);
    bool noteAnswer() { return noteAnswer(m_sends); }
    // The owner's clock moves on.
    void advance(qint64 units) { m_now += units; }
    // Whether the wait has gone on too long; true when answering() changed by it.
    bool checkWait();
    // The wait starts afresh without counting as an answer (silence is expected, a new run).
    void restartWait() { m_lastAnswer = m_now; }
    // Nothing is awaited any more (idle, a stopped run): the wait starts afresh and the link
    // counts as answering. True when answering() changed.
    bool endWait();
    bool answering() const { return m_answering; }
    qint64 now() const { return m_now; }

private:
    RxBuffer m_rx;
    int m_holdTicks;
    qint64 m_notAnsweringAfter;
    int m_rxCount = 0;
    int m_badCount = 0;
    int m_steps = 0;
    unsigned m_sends = 0; // wraps harmlessly; only compared for change
    QByteArray m_lastSent;
    bool m_answeredSinceSend = true;
    qint64 m_now = 0;
    qint64 m_lastAnswer = 0;
    bool m_answering = true;
};

} // namespace quorda::link
