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
#include "ToolSession.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"

#include <QCoreApplication>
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
    ToolSession tool(std::move(serial), port, kind);
    auto& seq = tool.seq();
    QEventLoop loop;
    const link::Outcome awaited =
        operation == Operation::Read ? link::Outcome::ReadAll : link::Outcome::SendAll;
    QObject::connect(&seq, &link::CommandSequencer::finished, [&](link::Outcome outcome) {
        if (outcome == awaited) {
            tool.run.timing.done = true;
            loop.quit();
        }
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    if (operation == Operation::Send)
        seq.image() = sampleImage();

    tool.start();
    if (operation == Operation::Read)
        tool.session.transfer().readAll();
    else
        tool.session.transfer().sendAll();
    loop.exec();
    const qint64 end = tool.stop();
    if (kind == link::ImageTransfer::kExtendedKind && operation == Operation::Send)
        tool.run.timing.tailSeconds = (end - tool.lastByteWriteAt) / 1e9;
    return tool.run;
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
    const auto runOnce = [&](const QString& port) {
        return runTool(std::make_unique<link::QtSerialLink>(), port, kind, operation);
    };
    if (!bestOfRuns(name, 38, kind, repeat, runOnce, tool, minimal))
        return;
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
