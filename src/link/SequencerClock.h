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
    }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

private:
    CommandSequencer& m_sequencer;
    QTimer m_timer;
};

} // namespace quorda::link
