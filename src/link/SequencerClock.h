#pragma once

#include "link/CommandSequencer.h"
#include "link/TickSource.h"

#include <QTimer>
#include <memory>

namespace quorda::link {

// Drives a CommandSequencer from a tick source (a real timer unless one is given), following
// the period it asks for.
class SequencerClock : public QObject {
    Q_OBJECT
public:
    explicit SequencerClock(CommandSequencer& sequencer, std::unique_ptr<TickSource> source = {},
                            QObject* parent = nullptr)
        : QObject(parent), m_sequencer(sequencer),
          m_source(source ? std::move(source) : std::make_unique<TimerTickSource>()) {
        m_source->setInterval(sequencer.tickIntervalMs());
        connect(m_source.get(), &TickSource::ticked, &m_sequencer, &CommandSequencer::tick);
        connect(&m_sequencer, &CommandSequencer::tickIntervalChanged, m_source.get(),
                [this](int ms) { m_source->setInterval(ms); });
        connect(&m_sequencer, &CommandSequencer::ticked, this, [this] { ++m_ticks; });
        connect(&m_sequencer, &CommandSequencer::promptTickWanted, this, &SequencerClock::tickSoon);
    }
    void start() { m_source->start(); }
    void stop() { m_source->stop(); }
    bool isRunning() const { return m_source->isActive(); }

private:
    // The early tick runs once the caller's handler has finished setting up its operation,
    // and only if no tick came in between; the period then counts from it, so a lost first
    // command is repeated after the usual number of ticks.
    void tickSoon() {
        if (!m_source->isActive() || !m_source->keepsTime())
            return;
        QTimer::singleShot(0, this, [this, ticks = m_ticks] {
            if (ticks != m_ticks || !m_source->isActive())
                return;
            m_source->start();
            m_sequencer.tick();
        });
    }

    CommandSequencer& m_sequencer;
    std::unique_ptr<TickSource> m_source;
    quint64 m_ticks = 0;
};

} // namespace quorda::link
