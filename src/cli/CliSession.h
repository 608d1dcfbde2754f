#pragma once

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "link/SerialLink.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>

namespace quorda::cli {

// The event loop of one command-line run against a port, whatever speaks on it: the give-up
// timer none of the links has, Ctrl+C, the progress bar, the trace, and what the user is told
// when the adapter is pulled out, comes back, or comes back with another device. The module's
// sequencer and operations are ModuleRun's; the device and tracker runs use this alone.
class CliSession : public QObject {
    Q_OBJECT
public:
    explicit CliSession(const CommandContext& context, QObject* parent = nullptr);

    QString portName() const { return m_portName; }

    // The port the run drives: its loss and its return are reported, what it receives is
    // traced, and it is closed when the run ends. expectedKind >= 0: a port that comes back
    // is confirmed against that kind, and another device there ends the run.
    void watchPort(link::SerialLink& port, int expectedKind = -1);

    // Runs the event loop until finish() is called or no reply was accepted for the timeout.
    // start is called once the loop runs.
    int run(const std::function<void()>& start);
    // Ends run() with this exit code after the port had time to send what is queued.
    void finish(int exitCode);
    // Asked first when no reply came for the timeout: true when it has ended the silence
    // its own way (the run then goes on with a fresh timeout), false for the usual "no
    // reply" end.
    void setSilenceHandler(std::function<bool()> handler) { m_onSilence = std::move(handler); }
    // Starts the give-up time again: called for each accepted reply.
    void armTimeout();

    // Turns Ctrl+C into an event of the running session: the operation is stopped, the port
    // closed, a message printed and the run ends with kExitInterrupted. A second Ctrl+C ends
    // the program at once. Called once by main before the first session.
    static void installInterruptHandler();
    // Asked first on Ctrl+C: true when it has ended what the user wanted ended its own way
    // (the run goes on), false for the usual stop.
    void setInterruptHandler(std::function<bool()> handler) { m_onInterrupt = std::move(handler); }
    // Ctrl+C was pressed during this program run; later sessions do not start.
    static bool interrupted();

    QTextStream& err() { return m_err; }
    QTextStream& out() { return m_out; }

    // A progress bar on stderr for transfers, drawn only when stderr is a terminal.
    void showProgress(int value, int maximum);
    // Ends the bar's line; when no bar was drawn (stderr is a file or a pipe), prints summary
    // as the transfer's one line instead.
    void endProgress(const QString& summary);
    static bool stderrIsTerminal();

    // A frame sent, on stderr with --trace (what arrives on the watched port is traced by
    // the run itself).
    void traceOut(const QByteArray& bytes, bool resend);

protected:
    // The operation's stop, on Ctrl+C and when another device answers: the notice of what
    // was stopped, empty when nothing was running.
    virtual QString stopOperation() { return {}; }
    // Before the loop runs, and right after start: for an operation with a clock of its own.
    virtual void starting() {}
    virtual void started() {}
    // finish() was called; the port closes a moment later.
    virtual void ending() {}

private:
    void onInterrupt();
    void traceIn(const QByteArray& bytes);
    void onDeviceChanged(const QString& port, int expectedKind, int foundKind);
    // A message of the run's own between bar redraws starts on a line of its own.
    void breakProgressLine();

    QString m_portName;
    int m_timeoutSeconds;
    bool m_trace;
    bool m_drawProgress;
    link::SerialLink* m_port = nullptr;
    QTimer m_timeout;
    std::function<bool()> m_onSilence;
    std::function<bool()> m_onInterrupt;
    std::unique_ptr<QSocketNotifier> m_interruptNotifier;
    QTextStream m_out;
    QTextStream m_err;
    QString m_lastOpenError;
    QString m_lostPort; // set while an adapter is out
    int m_exitCode = kExitOk;
    bool m_progressShown = false;
    int m_lastFilled = -1;
};

// Detection probe on a port of its own; prints nothing, returns the kind or -1 after the
// timeout. bauds: the line speeds to try, a whole round of the probe (probe A and B) at each
// in turn (kind 60 listens at 4800).
int probeKind(const CommandContext& context, const QList<int>& bauds = {9600});

} // namespace quorda::cli
