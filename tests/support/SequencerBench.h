#pragma once

// The tests' one way of driving a command sequencer: tick by tick, with what the line has
// after each tick, until what the test waits for has happened.
#include "link/CommandSequencer.h"
#include "support/FakeLink.h"

#include <QSignalSpy>
#include <functional>

// Ticks seq until done() holds, calling afterTick (the line delivering its replies) after each
// tick; done() is asked before the first tick and after every one. Returns the ticks it took,
// or -1 when done() still fails after limit ticks.
inline int ticksUntil(quorda::link::CommandSequencer& seq, const std::function<bool()>& done,
                      int limit, const std::function<void()>& afterTick = {}) {
    for (int ticks = 0;; ++ticks) {
        if (done())
            return ticks;
        if (ticks == limit)
            return -1;
        seq.tick();
        if (afterTick)
            afterTick();
    }
}

// Ticks seq until it is idle; false after limit ticks.
inline bool runUntilIdle(quorda::link::CommandSequencer& seq, int limit,
                         const std::function<void()>& afterTick = {}) {
    return ticksUntil(
               seq, [&seq] { return !seq.isBusy(); }, limit, afterTick) >= 0;
}

// A sequencer on a port the test answers by hand.
struct SequencerBench {
    FakeLink port;
    quorda::link::CommandSequencer seq{port};

    // Ticks until something is written; the number of ticks it took, -1 after limit.
    int ticksUntilWrite(int limit = 100) {
        const auto before = port.written.size();
        return ticksUntil(
            seq, [&] { return port.written.size() > before; }, limit);
    }
};

// The words of the last activity a spy on CommandSequencer::activity caught, in the
// sequencer's language (the link reports codes; whoever shows them words them).
inline QString lastActivityText(const QSignalSpy& activity,
                                const quorda::link::CommandSequencer& seq) {
    return quorda::uiText(activity.last().at(0).value<quorda::TextId>(), seq.language());
}
