#pragma once

#include "gsm/ModuleSession.h"
#include "link/CommandSequencer.h"
#include "link/SequencerClock.h"
#include "shell/DetectionProbe.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>

namespace quorda::cli {

// Exit codes of quorda-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoReply = 3;
// Ctrl+C (SIGINT) stopped the run; the shells' code for a command ended by SIGINT.
inline constexpr int kExitInterrupted = 130;

// One run of the command-line front end against a port: the same link, sequencer and
// operations the desktop window uses, plus a give-up timer the sequencer itself does not have.
class CliSession : public QObject {
    Q_OBJECT
public:
    CliSession(QString portName, int timeoutSeconds, bool trace, QObject* parent = nullptr);

    gsm::ModuleSession& session() { return m_session; }
    link::CommandSequencer& sequencer() { return m_session.sequencer(); }
    gsm::ModuleCommands& commands() { return m_session.commands(); }
    link::ImageTransfer& transfer() { return m_session.transfer(); }
    link::SerialLink& serialLink() { return m_session.serialLink(); }
    QString portName() const { return m_portName; }

    // Runs the event loop until finish() is called or no reply was accepted for the timeout.
    // start is called once the loop runs.
    int run(const std::function<void()>& start);
    // Reads the version first, as the window does on activation (the clock frame's date and
    // the version gates depend on it), then runs start; ends with done's exit code when the
    // sequencer reports `until`.
    int runAfterVersion(const std::function<void()>& start, link::Outcome until,
                        const std::function<int()>& done);
    // Detection probe; prints nothing, returns the kind or -1 after the timeout.
    // bauds: the line speeds to try, a whole round of the probe (probe A and B) at each in
    // turn (kind 60 listens at 4800).
    int probe(const QList<int>& bauds = {9600});
    // Ends run() with this exit code after the port had time to send what is queued.
    void finish(int exitCode);
    // Asked first when no reply came for the timeout: true when it has ended the silence
    // its own way (the run then goes on with a fresh timeout), false for the usual "no
    // reply" end.
    void setSilenceHandler(std::function<bool()> handler) { m_onSilence = std::move(handler); }

    // Turns Ctrl+C into an event of the running session: the sequencer is stopped, the port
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

    // A front end with its own link (the device kinds): a port that comes back is confirmed
    // against kind, and another device there ends the run as for the module's own link.
    void guardPort(link::SerialLink& port, int kind);

    // Starts the give-up time again: a front end with its own link (the device kinds) calls
    // it for each accepted reply.
    void armTimeout();

private:
    void onInterrupt();
    void traceOut(const QByteArray& bytes, bool resend);
    void traceIn(const QByteArray& bytes);
    void onDeviceChanged(const QString& port, int expectedKind, int foundKind);

    QString m_portName;
    int m_timeoutSeconds;
    bool m_trace;
    bool m_drawProgress;
    gsm::ModuleSession m_session;
    link::SequencerClock m_clock;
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

} // namespace quorda::cli
