/*
 * Sends the module a clock frame as one sequencer state and runs the caller's callback when the
 * acknowledgement arrives. An abort, or a change to another state from elsewhere, drops owner and
 * callback without running it.
 */
#include "link/ClockStep.h"

#include "link/Frame.h"

#include <utility>

namespace quorda::link {

ClockStep::ClockStep(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    StateHandler clock;
    clock.send = [](CommandSequencer& s) {
        s.sendFrame(makeClockFrame(s.now(), s.moduleSoftwareVersion()));
        s.setResendCountdown(kResendTicks);
    };
    clock.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (rx.at(0) != kPositiveReply || rx.at(1) != 0xAA || rx.at(2) != 0 || rx.at(3) != 0)
            return false;
        s.rx().clear();
        // Moved out now and run last, so a callback that calls start() again does not have its new
        // owner and callback wiped.
        const std::function<void()> done = std::exchange(m_done, {});
        // Keeps the stateChanged slot from treating our own change to idle as an interruption.
        m_acknowledging = true;
        s.setState(state::kIdle);
        m_acknowledging = false;
        m_owner = nullptr;
        if (done)
            done();
        return true;
    };
    m_seq.registerState(state::kClock, clock);
    m_seq.addAbortHook([this] { forget(); });
    connect(&m_seq, &CommandSequencer::stateChanged, this, [this](int now) {
        if (now != state::kClock && !m_acknowledging)
            forget();
    });
}

void ClockStep::forget() {
    m_owner = nullptr;
    m_done = {};
}

void ClockStep::start(const void* owner, std::function<void()> done) {
    m_owner = owner;
    m_done = std::move(done);
    m_seq.setState(state::kClock);
}

} // namespace quorda::link
