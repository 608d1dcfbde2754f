/*
 * Runs one serial command at a time through numbered states, taking time from tick() and input
 * from the SerialLink. A busy tick opens the port if needed and runs the send step once the
 * countdown is used up. Received bytes go to the ReplyEngine until the state's reply shape is
 * complete, then to that state's handler. A handler may call sendStep() from inside its reply, so
 * a chain of commands moves on without waiting for ticks. In state 0 the same countdown delays
 * closing the port.
 */
#include "link/CommandSequencer.h"

#include "link/Frame.h"
#include "link/FrameTrace.h"

namespace quorda::link {

// The name source, gate and clock get working defaults because tick() and now() call them without
// testing for an empty function.
CommandSequencer::CommandSequencer(SerialLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_portNameSource([] { return QStringLiteral("COM1"); }),
      m_portGate([] { return true; }), m_clock([] { return QDateTime::currentDateTime(); }) {
    connect(&m_link, &SerialLink::bytesReceived, this, &CommandSequencer::onBytesReceived);
}

bool CommandSequencer::registerState(int state, StateHandler handler) {
    if (!m_handlers.try_emplace(state, std::move(handler)).second) {
        qWarning("CommandSequencer: state %d is already registered; the second registration is "
                 "refused",
                 state);
        return false;
    }
    return true;
}

void CommandSequencer::addTickHook(std::function<void()> hook) {
    m_tickHooks.push_back(std::move(hook));
}

void CommandSequencer::addAbortHook(std::function<void()> hook) {
    m_abortHooks.push_back(std::move(hook));
}

void CommandSequencer::setPortNameSource(std::function<QString()> source) {
    m_portNameSource = std::move(source);
}

void CommandSequencer::setPortGate(std::function<bool()> gate) {
    m_portGate = std::move(gate);
}

void CommandSequencer::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

// The new state is stored before the signal goes out, so a slot that reads state() sees it.
// Setting the current state again emits nothing.
void CommandSequencer::setState(int state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void CommandSequencer::setTickInterval(int ms) {
    if (m_tickIntervalMs == ms)
        return;
    m_tickIntervalMs = ms;
    emit tickIntervalChanged(ms);
}

void CommandSequencer::tick() {
    emit ticked();
    if (!m_portGate())
        return;
    // Hooks run before m_state is read, so a state set by a hook is worked on in this same tick.
    for (const auto& hook : m_tickHooks)
        hook();

    if (m_state == 0) {
        if (m_engine.endWait())
            emit silenceChanged(false);
        if (m_portOpenFlag) {
            if (!m_engine.repeatDue())
                return;
            m_portOpenFlag = false;
            m_link.close();
            emit portClosed();
        }
        return;
    }

    if (!m_portOpenFlag) {
        m_portOpenFlag = true;
        const QString name = m_portNameSource();
        m_link.setPortName(name);
        m_link.setBaudRate(9600);
        m_link.open();
        emit portOpened(name);
    }
    setTickInterval(kBusyTickMs);
    // A send leaves the countdown at 5; five ticks bring it to 0 and the sixth sends again, 300 ms
    // later at 50 ms a tick.
    if (m_engine.repeatDue())
        sendStep();

    // The silence count runs in busy ticks.
    const auto handler = m_handlers.find(m_state);
    if (handler != m_handlers.end() && handler->second.silenceExpected)
        m_engine.restartWait();
    m_engine.advance(1);
    if (m_engine.checkWait())
        emit silenceChanged(true);
}

void CommandSequencer::sendStep() {
    // Set before the handler runs, so that a handler needing a longer wait can overwrite it after
    // its own send.
    setResendCountdown(kResendTicks);
    const auto it = m_handlers.find(m_state);
    if (it != m_handlers.end() && it->second.send)
        it->second.send(*this);
}

void CommandSequencer::sendFrame(const QByteArray& frame) {
    m_lastSent = frame;
    // A port that comes back during the operation is checked against this kind first.
    m_link.setExpectedKind(m_module.kind);
    m_link.write(frame);
    const bool resend = m_engine.noteSent(frame);
    traceFrame(TraceDirection::Out, frame, resend);
    emit frameSent(frame, resend);
}

bool CommandSequencer::abort() {
    if (m_state == 0)
        return false;
    // Hooks run while the state still names the operation being stopped; after setState(0) they
    // could no longer read it from there.
    for (const auto& hook : m_abortHooks)
        hook();
    m_engine.rx().clear();
    // Idle with nothing left to count down: the next tick closes the port.
    setResendCountdown(0);
    setState(0);
    reportGauge(0, 0, false);
    reportTransferControls(true);
    reportActivity(TextId::OperationStopped);
    emit aborted();
    return true;
}

void CommandSequencer::noteAccepted(unsigned sendsBefore) {
    // The state usually sends its next command from within the reply; that one is unanswered.
    if (m_engine.noteAnswer(sendsBefore))
        emit silenceChanged(false);
    emit replyAccepted();
}

void CommandSequencer::onBytesReceived(const QByteArray& bytes) {
    traceFrame(TraceDirection::In, bytes, false);
    emit frameReceived(bytes);
    m_lastChunk = bytes;

    static const StateHandler kNoRule{};
    const auto it = m_handlers.find(m_state);
    const StateHandler& handler = it != m_handlers.end() ? it->second : kNoRule;
    const unsigned sendsBefore = m_engine.sends();
    // Byte 2 of the last command is the block number in block commands. The cast keeps it in
    // 0..255 where char is signed: block 200 would otherwise become -56.
    const int block = m_lastSent.size() > 2 ? static_cast<std::uint8_t>(m_lastSent[2]) : -1;

    if (m_engine.collect(bytes, handler.shape, block) != ReplyEngine::Collected::Reply)
        return;
    // A complete short reply restarts the wait even if it is then ignored. This precedes the
    // handler so that a longer wait set by its next send stands.
    if (handler.shape == ReplyShape::ShortFrame)
        setResendCountdown(kResendTicks);
    if (handler.reply && handler.reply(*this)) {
        noteAccepted(sendsBefore);
        return;
    }
    // The handler is still that of the state the bytes arrived in, even if its reply function
    // changed m_state.
    if (handler.shape == ReplyShape::ShortFrame && !handler.keepIgnoredReply)
        m_engine.rx().clear();
}

} // namespace quorda::link
