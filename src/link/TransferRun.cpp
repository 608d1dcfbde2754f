/*
 * Carries the gauge and the end of a transfer for the classes derived from it, while the sequencer
 * does the sending and reporting. The constructor ties onStateChanged to the sequencer, so a state
 * change during an active run is tested against m_ownStates. A run ends either in finishRead or
 * there, when a foreign state shows up.
 */
#include "link/TransferRun.h"

namespace quorda::link {

TransferRun::TransferRun(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                         OwnStates ownStates, QObject* parent)
    : QObject(parent), m_seq(sequencer), m_cursor(cursor), m_clock(clock), m_ownStates(ownStates) {
    connect(&m_seq, &CommandSequencer::stateChanged, this, &TransferRun::onStateChanged);
}

void TransferRun::startGauge(int maximum) {
    m_gaugeValue = 0;
    m_gaugeMaximum = maximum;
    m_seq.reportGauge(0, maximum, true);
}

void TransferRun::advanceGauge() {
    if (m_gaugeValue < m_gaugeMaximum)
        ++m_gaugeValue;
    m_seq.reportGauge(m_gaugeValue, m_gaugeMaximum, true);
}

void TransferRun::sendFirst(bool atOnce) {
    if (atOnce) {
        m_seq.sendStep();
        return;
    }
    m_seq.setResendCountdown(0);
    m_seq.requestPromptTick();
}

void TransferRun::finishRead(Outcome outcome) {
    // Cleared before setState, so that onStateChanged does not take the change to idle for a
    // replacement, which would reset the gauge to 0 of 0.
    m_active = false;
    m_seq.setState(state::kIdle);
    m_seq.reportActivity(TextId::ReadDone);
    m_seq.reportTransferControls(true);
    m_seq.reportGauge(m_gaugeValue, m_gaugeMaximum, false);
    m_seq.reportFinished(outcome);
}

void TransferRun::onStateChanged(int state) {
    const int previous = m_lastState;
    m_lastState = state;
    if (!m_active || m_ownStates(state) || state == state::kClock)
        return;
    m_active = false;
    // This send's own clock step ended it: its acknowledgement reports the send done.
    if (previous == state::kClock && state == state::kIdle && m_clock.heldBy(this))
        return;
    // Replaced by another command: the transfer is over, its buttons come back.
    m_seq.reportGauge(0, 0, false);
    m_seq.reportTransferControls(true);
}

} // namespace quorda::link
