// Transfer figures. Each row runs one whole operation of the tool (ModuleSession on the real
// serial port code, driven by its real-time clock, started from idle as a button or the CLI
// starts it) against quorda-sim on a pseudo-terminal at an emulated 9600 baud, then replays the
// very frames the tool sent with a minimal client: plain write() and read() on the same kind
// of pseudo-terminal against a fresh quorda-sim, one frame after the reply to the previous
// one, nothing else. The ratio tool / minimal client is what the tool itself costs; the ratio
// to the wire limit (every byte of every frame and reply at 10 bits a byte) shows what the
// line costs. A few in-process rows show the core alone.
//
// Other load on the machine only ever adds time, so each side is run --repeat times (default
// 2), alternately, and the best run of each is compared.
#include "SimChild.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "link/SequencerClock.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <random>
#include <termios.h>
#include <unistd.h>

using namespace quorda;

namespace {

constexpr int kBaud = 9600;

enum class Operation { Read, Send };

// What one run took; the tail is the part from the last byte write on (the block phase of a
// kind-100 send with the step into it), zero when there is none.
struct Timing {
    bool done = false;
    double seconds = 0;
    double tailSeconds = 0;
    // The typical time from one command to the next, which load spikes hardly move.
    double medianExchangeMs = 0;
};

double medianGapMs(QVector<qint64> sentAt) {
    QVector<qint64> gaps;
    for (int i = 1; i < sentAt.size(); ++i)
        gaps << sentAt[i] - sentAt[i - 1];
    if (gaps.isEmpty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2] / 1e6;
}

struct ToolRun {
    Timing timing;
    QVector<QByteArray> frames; // first sendings only
    int resends = 0;
};

int replySize(const QByteArray& frame) {
    return std::uint8_t(frame[1]) == link::op::kReadBlock ? link::kBlockReplySize
                                                          : link::kShortFrameSize;
}

bool isByteWrite(const QByteArray& frame) {
    return frame.size() == link::kShortFrameSize && std::uint8_t(frame[1]) == link::op::kWriteByte;
}

// The time the frames and their replies take on the line alone.
double wireSeconds(const QVector<QByteArray>& frames) {
    qint64 bytes = 0;
    for (const QByteArray& frame : frames)
        bytes += frame.size() + replySize(frame);
    return bytes * 10.0 / kBaud;
}

link::ConfigImage sampleImage() {
    link::ConfigImage image{};
    std::mt19937 random(7);
    for (auto& b : image)
        b = std::uint8_t(random());
    return image;
}

// The tool: from the button press (sequencer idle, port closed) to the finished report.
ToolRun runTool(std::unique_ptr<link::SerialLink> serial, const QString& port, int kind,
                Operation operation) {
    gsm::ModuleSession session(std::move(serial));
    auto& seq = session.sequencer();
    seq.deviceKind = kind;
    seq.moduleSoftwareVersion = 28;
    seq.setPortNameSource([port] { return port; });
    link::SequencerClock clock(seq);
    clock.start();

    ToolRun run;
    QElapsedTimer timer;
    qint64 lastByteWriteAt = -1;
    QVector<qint64> sentAt;
    QEventLoop loop;
    QObject::connect(&seq, &link::CommandSequencer::frameSent,
                     [&](const QByteArray& frame, bool resend) {
                         if (resend) {
                             ++run.resends;
                             return;
                         }
                         run.frames << frame;
                         sentAt << timer.nsecsElapsed();
                         if (isByteWrite(frame))
                             lastByteWriteAt = timer.nsecsElapsed();
                     });
    const link::Outcome awaited =
        operation == Operation::Read ? link::Outcome::ReadAll : link::Outcome::SendAll;
    QObject::connect(&seq, &link::CommandSequencer::finished, [&](link::Outcome outcome) {
        if (outcome == awaited) {
            run.timing.done = true;
            loop.quit();
        }
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    if (operation == Operation::Send)
        seq.image() = sampleImage();

    timer.start();
    if (operation == Operation::Read)
        session.transfer().readAll();
    else
        session.transfer().sendAll();
    loop.exec();
    const qint64 end = timer.nsecsElapsed();
    run.timing.seconds = end / 1e9;
    run.timing.medianExchangeMs = medianGapMs(sentAt);
    if (kind == link::ImageTransfer::kExtendedKind && operation == Operation::Send)
        run.timing.tailSeconds = (end - lastByteWriteAt) / 1e9;
    clock.stop();
    session.serialLink().close();
    return run;
}

bool readExactly(int fd, int count) {
    char buffer[256];
    int got = 0;
    while (got < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        got += int(n);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& frame) {
    const char* p = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// The minimal client: open, then for each frame one write and reads until its reply is
// complete. Its time, like the tool's, includes opening the port.
Timing runMinimal(const QString& port, const QVector<QByteArray>& frames, int kind) {
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return timing;
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(fd, TCSANOW, &tio);
    int lastByteWrite = -1;
    for (int i = 0; i < frames.size(); ++i)
        if (isByteWrite(frames[i]))
            lastByteWrite = i;
    qint64 tailFrom = -1;
    QVector<qint64> sentAt;
    bool ok = true;
    for (int i = 0; ok && i < frames.size(); ++i) {
        sentAt << timer.nsecsElapsed();
        if (i == lastByteWrite)
            tailFrom = sentAt.last();
        ok = writeAll(fd, frames[i]) && readExactly(fd, replySize(frames[i]));
    }
    const qint64 end = timer.nsecsElapsed();
    ::close(fd);
    timing.done = ok;
    timing.seconds = end / 1e9;
    timing.medianExchangeMs = medianGapMs(sentAt);
    if (kind == link::ImageTransfer::kExtendedKind && tailFrom >= 0)
        timing.tailSeconds = (end - tailFrom) / 1e9;
    return timing;
}

void printHeader() {
    std::printf("%-42s %9s %9s %8s %9s %9s %9s %7s  %s\n", "9600 baud, quorda-sim on a pty",
                "tool s", "minimal s", "ratio", "wire s", "tool/wire", "min/wire", "resends",
                "median exchange ms tool/minimal");
}

void printRow(const char* name, double tool, double minimal, double wire, int resends,
              const Timing* toolTiming = nullptr, const Timing* minimalTiming = nullptr) {
    std::printf("%-42s %9.3f %9.3f %7.4fx %9.3f %8.4fx %8.4fx %7d", name, tool, minimal,
                tool / minimal, wire, tool / wire, minimal / wire, resends);
    if (toolTiming && minimalTiming)
        std::printf("  %.3f/%.3f", toolTiming->medianExchangeMs, minimalTiming->medianExchangeMs);
    std::printf("\n");
}

bool better(const Timing& candidate, const Timing& best) {
    return candidate.done && (!best.done || candidate.seconds < best.seconds);
}

// Rows whose name contains --row TEXT (all when not given).
QString g_rowFilter;

void compare(const char* name, int kind, Operation operation, int repeat) {
    if (!QString::fromLatin1(name).contains(g_rowFilter))
        return;
    ToolRun tool;
    Timing minimal;
    for (int r = 0; r < repeat; ++r) {
        ToolRun run;
        {
            SimChild sim;
            if (!sim.start(kind, kBaud)) {
                std::printf("%-38s quorda-sim did not start\n", name);
                return;
            }
            run = runTool(std::make_unique<link::QtSerialLink>(), sim.path(), kind, operation);
        }
        if (!run.timing.done) {
            std::printf("%-38s the tool did not finish\n", name);
            return;
        }
        if (better(run.timing, tool.timing))
            tool = run;
        SimChild sim;
        if (!sim.start(kind, kBaud)) {
            std::printf("%-38s quorda-sim did not start\n", name);
            return;
        }
        const Timing replay = runMinimal(sim.path(), run.frames, kind);
        if (!replay.done) {
            std::printf("%-38s the minimal client got no complete reply\n", name);
            return;
        }
        if (better(replay, minimal))
            minimal = replay;
    }
    printRow(name, tool.timing.seconds, minimal.seconds, wireSeconds(tool.frames), tool.resends,
             &tool.timing, &minimal);
    if (tool.timing.tailSeconds > 0) {
        int last = 0;
        for (int i = 0; i < tool.frames.size(); ++i)
            if (isByteWrite(tool.frames[i]))
                last = i;
        printRow("  of it: last byte, blocks 32..255, clock", tool.timing.tailSeconds,
                 minimal.tailSeconds, wireSeconds(tool.frames.mid(last)), 0);
    }
    std::fflush(stdout);
}

void inProcess(const char* name, int kind) {
    sim::VirtualModule module(kind, 28);
    auto serial = std::make_unique<sim::SimulatedLink>(module);
    serial->setAutoDeliver(true);
    const ToolRun run = runTool(std::move(serial), QStringLiteral("sim"), kind, Operation::Read);
    if (!run.timing.done) {
        std::printf("%-38s did not finish\n", name);
        return;
    }
    std::printf("%-38s %9.3f ms %9.0f exchanges/s\n", name, run.timing.seconds * 1000,
                run.frames.size() / run.timing.seconds);
}

} // namespace

// bench/tracker_rows.cpp
void trackerRows(const QString& filter, int repeat);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int repeat = 2;
    const QStringList args = QCoreApplication::arguments();
    if (const int at = args.indexOf(QStringLiteral("--repeat")); at > 0 && at + 1 < args.size())
        repeat = std::max(1, args.at(at + 1).toInt());
    if (const int at = args.indexOf(QStringLiteral("--row")); at > 0 && at + 1 < args.size())
        g_rowFilter = args.at(at + 1);
    printHeader();
    std::printf("(best of %d runs each; ratio = tool / minimal client)\n", repeat);
    compare("read-all, kind 71 (1024 bytes)", 71, Operation::Read, repeat);
    compare("send-all, kind 71 (1005 bytes, clock)", 71, Operation::Send, repeat);
    compare("read-all, kind 100 (256 blocks)", 100, Operation::Read, repeat);
    compare("send-all, kind 100 (bytes, blocks)", 100, Operation::Send, repeat);
    std::printf("\nthe core alone, in-process link\n");
    inProcess("read-all, kind 71", 71);
    inProcess("read-all, kind 100 (blocks)", 100);
    trackerRows(g_rowFilter, repeat);
    return 0;
}
