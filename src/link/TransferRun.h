#pragma once

#include "link/ClockStep.h"
#include "link/CommandSequencer.h"
#include "link/TransferCursor.h"

#include <QObject>

namespace quorda::link {

// What the whole-image and the planned transfer share: the sequencer, cursor and clock step
// they drive, the gauge that counts their steps, how the first command leaves, how a read
// ends, and the rule that a transfer replaced by another command is over once the sequencer
// leaves the transfer's own states (the clock step counts as its own: a send ends with it).
class TransferRun : public QObject {
    Q_OBJECT
protected:
    using OwnStates = bool (*)(int state);
    TransferRun(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                OwnStates ownStates, QObject* parent);

    void startGauge(int maximum);
    void advanceGauge();
    // The first command: at once when the sequencer is already running (its port is open),
    // else on the next tick, asked for early: the idle countdown only delays closing the port.
    void sendFirst(bool atOnce);
    // A read has its last reply: the sequencer goes idle, "read done", the gauge stops where
    // it stands, the transfer buttons come back, and outcome is reported.
    void finishRead(Outcome outcome);

    CommandSequencer& m_seq;
    TransferCursor& m_cursor;
    ClockStep& m_clock;
    // A transfer is running (started, not yet ended, stopped or replaced).
    bool m_active = false;
    int m_gaugeValue = 0;
    int m_gaugeMaximum = 0;

private:
    void onStateChanged(int state);

    OwnStates m_ownStates;
    int m_lastState = 0;
};

} // namespace quorda::link
