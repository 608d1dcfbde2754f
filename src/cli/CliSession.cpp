/*
 * Drives one command against a port inside the Qt event loop and settles when, and with which exit
 * code, it ends. run() arms the give-up timer and lets the loop call start; silence, another
 * device on the port and Ctrl+C then end the run through finish(), which closes the watched port
 * just before the loop exits. The Ctrl+C flag is shared by all sessions, so one interrupted run
 * keeps later ones from starting. probeKind() is such a run around a detection probe.
 */
#include "cli/CliSession.h"

#include "link/FrameTrace.h"
#include "link/QtSerialLink.h"
#include "shell/DetectionProbe.h"
#include "shell/PortDoctor.h"
#include "shell/PortTrouble.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <csignal>
#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quorda::cli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

#ifdef Q_OS_UNIX
// Self-pipe: the signal handler only writes a byte; the session reads it in its event loop.
int g_interruptPipe[2] = {-1, -1};

extern "C" void onSigint(int) {
    g_interrupted = 1;
    const char byte = 1;
    // write() is among the few calls allowed in a signal handler. The pipe does not block, and a
    // write that fails because it is full loses nothing: the unread bytes already wake the
    // session.
    const ssize_t written = ::write(g_interruptPipe[1], &byte, 1);
    (void)written;
}
#else
extern "C" void onSigint(int) {
    g_interrupted = 1;
}
#endif

} // namespace

void CliSession::installInterruptHandler() {
#ifdef Q_OS_UNIX
    // A second call finds the pipe open and leaves. When the pipe cannot be made, no handler is
    // installed and Ctrl+C keeps the effect it had.
    if (g_interruptPipe[0] >= 0 || ::pipe2(g_interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
#else
    std::signal(SIGINT, onSigint);
#endif
}

bool CliSession::interrupted() {
    return g_interrupted != 0;
}

CliSession::CliSession(const CommandContext& context, QObject* parent)
    : QObject(parent), m_portName(context.port), m_timeoutSeconds(context.timeoutSeconds),
      m_trace(context.trace), m_drawProgress(stderrIsTerminal()), m_out(stdout), m_err(stderr) {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_onSilence) {
            armTimeout(); // a handler that ends the run stops it again
            if (m_onSilence())
                return;
            m_timeout.stop();
        }
        m_err << "quorda-cli: no reply from the device on " << m_portName << " within "
              << m_timeoutSeconds << " s";
        if (!m_lastOpenError.isEmpty())
            m_err << " (the port could not be opened: " << m_lastOpenError << ")";
        m_err << Qt::endl;
        // What the port doctor sees, and where to look further.
        if (const QString why =
                PortDoctor::summary(PortDoctor(Language::English).examine(m_portName));
            !why.isEmpty())
            m_err << "quorda-cli: " << why << Qt::endl
                  << "quorda-cli: \"quorda-cli --port " << m_portName << " doctor\" checks the port"
                  << Qt::endl;
        finish(kExitNoReply);
    });
#ifdef Q_OS_UNIX
    // Without an earlier installInterruptHandler() there is no pipe to watch, and this session
    // gets no Ctrl+C event.
    if (g_interruptPipe[0] >= 0) {
        m_interruptNotifier =
            std::make_unique<QSocketNotifier>(g_interruptPipe[0], QSocketNotifier::Read);
        connect(m_interruptNotifier.get(), &QSocketNotifier::activated, this,
                &CliSession::onInterrupt);
    }
#else
    // The handler runs on a thread of its own here; the flag is looked at from the loop.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (interrupted()) {
            // The usual stop leaves the flag set, so the timer has to stop first, or later ticks
            // would handle the same Ctrl+C again.
            poll->stop();
            onInterrupt();
        }
    });
    poll->start(100);
#endif
}

// Keeps a bare pointer: the port must live until the delayed close in finish() has run.
void CliSession::watchPort(link::SerialLink& port, int expectedKind) {
    m_port = &port;
    if (expectedKind >= 0)
        port.setExpectedKind(expectedKind);
    connect(&port, &link::SerialLink::openFailed, this,
            [this](const QString&, const QString& reason) { m_lastOpenError = reason; });
    connect(&port, &link::SerialLink::portLost, this,
            [this](const QString& name, const QString& reason) {
                m_lastOpenError = reason;
                m_lostPort = name;
                breakProgressLine();
                m_err << "quorda-cli: " << PortTrouble::lostMessage(name, reason, Language::English)
                      << Qt::endl;
            });
    connect(&port, &link::SerialLink::deviceChanged, this, &CliSession::onDeviceChanged);
    // The first bytes after a loss: the adapter is back, and the user who saw the loss
    // learns that the operation goes on.
    connect(&port, &link::SerialLink::bytesReceived, this, [this] {
        if (m_lostPort.isEmpty())
            return;
        breakProgressLine();
        m_err << "quorda-cli: " << uiText(TextId::PortBack, Language::English).arg(m_lostPort)
              << Qt::endl;
        m_lostPort.clear();
    });
    // Connected after the handler above, and slots run in the order of connection, so the notice
    // of the return is printed before the trace of the bytes that prove it.
    connect(&port, &link::SerialLink::bytesReceived, this, &CliSession::traceIn);
}

void CliSession::onDeviceChanged(const QString& port, int expectedKind, int foundKind) {
    breakProgressLine();
    m_err << "quorda-cli: "
          << uiText(TextId::PortOtherDevice, Language::English)
                 .arg(port)
                 .arg(foundKind)
                 .arg(expectedKind)
          << Qt::endl;
    stopOperation();
    finish(kExitFailure);
}

void CliSession::breakProgressLine() {
    if (m_progressShown) {
        m_err << Qt::endl;
        m_progressShown = false;
    }
}

void CliSession::onInterrupt() {
#ifdef Q_OS_UNIX
    char bytes[16];
    // The pipe outlives the session, so a byte left in it would wake the notifier of the next one.
    // The read end does not block: read() returns -1 once the pipe is empty.
    while (::read(g_interruptPipe[0], bytes, sizeof bytes) > 0) {
    }
    m_interruptNotifier->setEnabled(false);
#endif
    // A second Ctrl+C is not caught any more.
    std::signal(SIGINT, SIG_DFL);
    // When the handler returns true this run goes on, and the cleared flag lets later sessions
    // start, since run() looks at it first.
    if (m_onInterrupt && m_onInterrupt()) {
        // Ended as the user wanted: no interrupted run.
        g_interrupted = 0;
        return;
    }
    const QString stopped = stopOperation();
    breakProgressLine();
    m_err << "quorda-cli: interrupted by Ctrl+C: ";
    if (!stopped.isEmpty())
        m_err << stopped << ' ';
    m_err << "Closing " << m_portName << '.' << Qt::endl;
    finish(kExitInterrupted);
}

void CliSession::traceOut(const QByteArray& bytes, bool resend) {
    if (m_trace)
        m_err << link::formatTraceLine(link::TraceDirection::Out, bytes, resend) << Qt::endl;
}

void CliSession::traceIn(const QByteArray& bytes) {
    if (m_trace)
        m_err << link::formatTraceLine(link::TraceDirection::In, bytes, false) << Qt::endl;
}

void CliSession::armTimeout() {
    m_timeout.start(m_timeoutSeconds * 1000);
}

bool CliSession::stderrIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

void CliSession::showProgress(int value, int maximum) {
    // A log or a pipe gets the one line of endProgress instead of a bar redrawn in place.
    if (maximum <= 0 || !m_drawProgress)
        return;
    constexpr int kWidth = 40;
    // Whole division: 30 of 120 gives 30 * 40 / 120 = 10 hashes and 30 dots. 31 and 32 also give
    // 10, so they are not redrawn; 0 and the maximum are drawn even when the bar has not moved.
    const int filled = value * kWidth / maximum;
    // Redraw only when the bar moves.
    if (m_progressShown && filled == m_lastFilled && value != maximum && value != 0)
        return;
    m_lastFilled = filled;
    m_err << '\r' << '[' << QString(filled, QLatin1Char('#'))
          << QString(kWidth - filled, QLatin1Char('.')) << "] " << value << '/' << maximum;
    m_err.flush();
    m_progressShown = true;
}

void CliSession::endProgress(const QString& summary) {
    if (m_progressShown)
        breakProgressLine();
    else if (!m_drawProgress)
        m_err << summary << Qt::endl;
}

int CliSession::run(const std::function<void()>& start) {
    if (interrupted())
        return kExitInterrupted;
    armTimeout();
    starting();
    QTimer::singleShot(0, this, [this, start] {
        start();
        started();
    });
    m_exitCode = QCoreApplication::exec();
    if (m_progressShown)
        m_err << Qt::endl;
    return m_exitCode;
}

void CliSession::finish(int exitCode) {
    m_exitCode = exitCode;
    // Stopped at once, so that no no-reply message can appear during the 150 ms in which the port
    // stays open.
    m_timeout.stop();
    ending();
    // Let the last command leave before the port closes.
    QTimer::singleShot(150, this, [this, exitCode] {
        if (m_port)
            m_port->close();
        QCoreApplication::exit(exitCode);
    });
}

int probeKind(const CommandContext& context, const QList<int>& bauds) {
    const QList<int> speeds = bauds.isEmpty() ? QList<int>{9600} : bauds;
    const int baud = speeds.first();
    CliSession run(context);
    link::QtSerialLink port;
    run.watchPort(port);
    DetectionProbe probe(port);
    QObject::connect(&probe, &DetectionProbe::frameSent, &run,
                     [&run](const QByteArray& bytes) { run.traceOut(bytes, false); });
    int kind = -1;
    QTimer ticks;
    ticks.setInterval(DetectionProbe::kTickMs);
    // One round of probe A and probe B at each speed in turn.
    int tickCount = 0;
    QObject::connect(&ticks, &QTimer::timeout, &probe, [&] {
        constexpr int kRoundTicks = 2 * DetectionProbe::kStepsPerPhase + DetectionProbe::kHoldTicks;
        // With two speeds and rounds of N ticks, tick N gives 1 % 2 and switches to the second
        // speed, tick 2N gives 2 % 2 and returns to the first. The switch comes before tick(), so
        // the round begins at its new speed. With a single speed the ticks are not even counted.
        if (speeds.size() > 1 && ++tickCount % kRoundTicks == 0)
            port.setBaudRate(speeds.at(tickCount / kRoundTicks % speeds.size()));
        probe.tick();
    });
    QObject::connect(&probe, &DetectionProbe::kindAnswered, &run, [&](int answered) {
        kind = answered;
        ticks.stop();
        run.finish(kExitOk);
    });
    // run() blocks until the loop ends, so the handlers above can use the locals by reference.
    // Nothing here arms the timeout again: all rounds share the one started by run().
    const int code = run.run([&] {
        probe.start(context.port, baud);
        ticks.start();
    });
    return code == kExitOk ? kind : -1;
}

} // namespace quorda::cli
