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
#include "BenchLine.h"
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
using namespace quorda::bench;

namespace {

enum class Operation { Read, Send };

struct ToolRun {
    Timing timing;
    QVector<QByteArray> frames; // first sendings only
    int resends = 0;
};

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

void printHeader() {
    std::printf("%-42s %9s %9s %8s %9s %9s %9s %7s  %s\n", "9600 baud, quorda-sim on a pty",
                "tool s", "minimal s", "ratio", "wire s", "tool/wire", "min/wire", "resends",
                "median exchange ms tool/minimal");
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
// bench/selective_rows.cpp
void selectiveRows(const QString& filter, int repeat);
// bench/register_rows.cpp
void registerRows(const QString& filter);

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
    selectiveRows(g_rowFilter, repeat);
    trackerRows(g_rowFilter, repeat);
    registerRows(g_rowFilter);
    return 0;
}
