#pragma once

#include "link/CommandSequencer.h"

#include <QTimer>

namespace quorda::link {

// Drives a CommandSequencer from a real timer, following the period it asks for.
class SequencerClock : public QObject {
    Q_OBJECT
public:
    explicit SequencerClock(CommandSequencer& sequencer, QObject* parent = nullptr)
        : QObject(parent), m_sequencer(sequencer) {
        m_timer.setInterval(sequencer.tickIntervalMs());
        connect(&m_timer, &QTimer::timeout, &m_sequencer, &CommandSequencer::tick);
        connect(&m_sequencer, &CommandSequencer::tickIntervalChanged, &m_timer,
                [this](int ms) { m_timer.setInterval(ms); });
        connect(&m_sequencer, &CommandSequencer::ticked, this, [this] { ++m_ticks; });
        connect(&m_sequencer, &CommandSequencer::promptTickWanted, this, &SequencerClock::tickSoon);
    }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

private:
    // The early tick runs once the caller's handler has finished setting up its operation,
    // and only if no tick came in between; the period then counts from it, so a lost first
    // command is repeated after the usual number of ticks.
    void tickSoon() {
        if (!m_timer.isActive())
            return;
        QTimer::singleShot(0, this, [this, ticks = m_ticks] {
            if (ticks != m_ticks || !m_timer.isActive())
                return;
            m_timer.start();
            m_sequencer.tick();
        });
    }

    CommandSequencer& m_sequencer;
    QTimer m_timer;
    quint64 m_ticks = 0;
};

} // namespace quorda::link
