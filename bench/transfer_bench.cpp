// Transfer figures: a whole basic-area read against the virtual module over a pseudo-terminal
// at emulated 9600 baud and over an instant line, and the core alone over an in-process link.
#include "gsm/ModuleSession.h"
#include "link/QtSerialLink.h"
#include "link/SequencerClock.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace quorda;

namespace {

struct Figures {
    double seconds = 0;
    int exchanges = 0;
    bool done = false;
};

Figures timeRead(std::unique_ptr<link::SerialLink> serial, const QString& port, int kind) {
    gsm::ModuleSession session(std::move(serial));
    auto& seq = session.sequencer();
    seq.deviceKind = kind;
    seq.setPortNameSource([port] { return port; });
    link::SequencerClock clock(seq);
    Figures f;
    QEventLoop loop;
    QObject::connect(&seq, &link::CommandSequencer::frameSent, [&] { ++f.exchanges; });
    QObject::connect(&seq, &link::CommandSequencer::finished, [&](link::Outcome o) {
        if (o == link::Outcome::ReadAll) {
            f.done = true;
            loop.quit();
        }
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    session.transfer().readAll();
    seq.tick(); // opens the port and sends the first command
    clock.start();
    loop.exec();
    f.seconds = timer.nsecsElapsed() / 1e9;
    return f;
}

Figures overPty(int baud, int kind) {
    sim::VirtualModule module(kind, 28);
    sim::FaultPlan plan;
    plan.baud = baud;
    sim::PtyServer server(module, plan);
    if (!server.start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(server.errorString()));
        return {};
    }
    return timeRead(std::make_unique<link::QtSerialLink>(), server.devicePath(), kind);
}

Figures inProcess(int kind) {
    sim::VirtualModule module(kind, 28);
    auto serial = std::make_unique<sim::SimulatedLink>(module);
    serial->setAutoDeliver(true);
    return timeRead(std::move(serial), QStringLiteral("sim"), kind);
}

void print(const char* name, const Figures& f, double wireSeconds) {
    if (!f.done) {
        std::printf("%-44s did not finish\n", name);
        return;
    }
    std::printf("%-44s %8.3f s  %9.0f exchanges/s", name, f.seconds, f.exchanges / f.seconds);
    if (wireSeconds > 0)
        std::printf("  %.2f x wire limit (%.2f s)", f.seconds / wireSeconds, wireSeconds);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Basic area: 1024 exchanges of a six-byte command and a six-byte reply, 10 bits a byte.
    const double wire9600 = 1024.0 * 12 * 10 / 9600;
    // Kind 100: 256 block reads of a six-byte command and a 39-byte reply.
    const double wireBlocks9600 = 256.0 * 45 * 10 / 9600;
    print("read 1024 bytes, pty at 9600 baud", overPty(9600, 71), wire9600);
    print("read 1024 bytes, pty instant", overPty(0, 71), 0);
    print("read 8192 bytes (blocks), pty at 9600 baud", overPty(9600, 100), wireBlocks9600);
    print("read 1024 bytes, in-process link", inProcess(71), 0);
    print("read 8192 bytes (blocks), in-process link", inProcess(100), 0);
    return 0;
}
