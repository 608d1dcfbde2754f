#pragma once

// The tool's side of a transfer row: a module session on the serial port, driven by its
// real-time clock and started from idle as a button or the CLI starts it, with every frame it
// sends recorded so the minimal client can replay the same ones.
#include "BenchLine.h"
#include "SimChild.h"
#include "gsm/ModuleSession.h"
#include "link/SequencerClock.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace quorda::bench {

struct ToolRun {
    Timing timing;
    QVector<QByteArray> frames; // first sendings only
    int resends = 0;
};

class ToolSession {
public:
    ToolSession(std::unique_ptr<link::SerialLink> serial, const QString& port, int kind)
        : session(std::move(serial)), m_clock(session.sequencer()) {
        link::CommandSequencer& seq = session.sequencer();
        seq.setDeviceKind(kind);
        seq.setModuleSoftwareVersion(28);
        seq.setPortNameSource([port] { return port; });
        m_clock.start();
        QObject::connect(&seq, &link::CommandSequencer::frameSent,
                         [this](const QByteArray& frame, bool resend) {
                             if (resend) {
                                 ++run.resends;
                                 return;
                             }
                             run.frames << frame;
                             m_sentAt << m_timer.nsecsElapsed();
                             if (isByteWrite(frame))
                                 lastByteWriteAt = m_timer.nsecsElapsed();
                         });
    }
    link::CommandSequencer& seq() { return session.sequencer(); }

    // The moment the operation starts: times count from here.
    void start() { m_timer.start(); }
    // Ends the run (its time and median exchange; the port closed) and returns its end in
    // nanoseconds from start().
    qint64 stop() {
        const qint64 end = m_timer.nsecsElapsed();
        run.timing.seconds = end / 1e9;
        run.timing.medianExchangeMs = medianGapMs(m_sentAt);
        m_clock.stop();
        session.serialLink().close();
        return end;
    }

    gsm::ModuleSession session;
    ToolRun run;
    qint64 lastByteWriteAt = -1; // from start(), of the last first-sent byte write

private:
    link::SequencerClock m_clock;
    QElapsedTimer m_timer;
    QVector<qint64> m_sentAt;
};

// Best of `repeat` runs of each side, alternately, each against a fresh quorda-sim of the
// kind: the tool (runTool on the simulator's path), then the minimal client replaying the
// frames the tool sent. False when a side failed, with the reason printed after the row's name
// (in a column `width` wide).
inline bool bestOfRuns(const char* name, int width, int kind, int repeat,
                       const std::function<ToolRun(const QString& port)>& runTool, ToolRun& tool,
                       Timing& minimal) {
    for (int r = 0; r < repeat; ++r) {
        ToolRun run;
        {
            SimChild sim;
            if (!sim.start(kind, kBaud)) {
                std::printf("%-*s quorda-sim did not start\n", width, name);
                return false;
            }
            run = runTool(sim.path());
        }
        if (!run.timing.done) {
            std::printf("%-*s the tool did not finish\n", width, name);
            return false;
        }
        if (better(run.timing, tool.timing))
            tool = run;
        SimChild sim;
        if (!sim.start(kind, kBaud)) {
            std::printf("%-*s quorda-sim did not start\n", width, name);
            return false;
        }
        const Timing replay = runMinimal(sim.path(), run.frames, kind);
        if (!replay.done) {
            std::printf("%-*s the minimal client got no complete reply\n", width, name);
            return false;
        }
        if (better(replay, minimal))
            minimal = replay;
    }
    return true;
}

} // namespace quorda::bench
