// Tracker figures: a whole kind-61 read (bytes 0..49, then the 32 grid blocks), the way the
// window and the CLI run it. The pty rows run it on the real serial port code and clock
// against quorda-sim at an emulated 9600 baud (best of --repeat runs); the in-process rows on
// the in-process line at 9600 baud on the link's own clock, so their seconds are those a real
// line of that speed would take, the same on every run and on any load. Each compares a clean
// line with lines that copy or hold back block replies, and checks the grid read.
#include "SimChild.h"
#include "devices/AreaTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerClock.h"
#include "link/QtSerialLink.h"
#include "sim/TimedLine.h"
#include "sim/VirtualTracker.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace quorda;

namespace {

struct TrackerRead {
    bool exact = false; // the grid read is the device's
    double seconds = 0;
    int frames = 0;
};

TrackerRead readArea(const std::function<sim::ReplyFault(int block)>& blockFault) {
    sim::VirtualTracker device(61);
    device.loadFactoryContent();
    for (int b = 0; b < devices::kGridBlocks; ++b)
        for (int i = 0; i < devices::kTrackerBlockSize; ++i)
            device.memory()[devices::gridBlockAddress(b) + i] = static_cast<char>(b * 7 + i);
    sim::TimedLine line(device);
    int blockReplies = 0;
    line.faultOf = [&](int, const QByteArray& reply) {
        return reply.size() == devices::kTrackerBlockReplySize ? blockFault(blockReplies++)
                                                               : sim::ReplyFault{};
    };
    devices::AreaTrackerSession session(line, [] { return true; });
    devices::TrackerLink& link = session.trackerLink();
    bool done = false;
    QObject::connect(&session, &devices::AreaTrackerSession::readDone, [&] { done = true; });
    const qint64 start = line.nowMs();
    session.read();
    TrackerRead result;
    if (!sim::runTicks(line, link, [&] { return done; }))
        return result;
    result.seconds = (line.nowMs() - start) / 1000.0;
    result.frames = link.txCount();
    result.exact =
        session.rawGrid() == device.memory().mid(devices::gridBlockAddress(0),
                                                 devices::kGridBlocks * devices::kTrackerBlockSize);
    return result;
}

// The grid quorda-sim --kind 61 starts with.
QByteArray factoryGrid() {
    sim::VirtualTracker device(61);
    device.loadFactoryContent();
    return device.memory().mid(devices::gridBlockAddress(0),
                               devices::kGridBlocks * devices::kTrackerBlockSize);
}

TrackerRead readAreaOnPty(const QStringList& faults) {
    TrackerRead result;
    SimChild sim;
    if (!sim.start(61, 9600, faults))
        return result;
    link::QtSerialLink port;
    port.setPortName(sim.path());
    port.setBaudRate(9600);
    devices::AreaTrackerSession session(port, [] { return true; });
    devices::TrackerClock clock(session.trackerLink());
    QEventLoop loop;
    bool done = false;
    QObject::connect(&session, &devices::AreaTrackerSession::readDone, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    session.read();
    clock.start(0);
    loop.exec();
    result.seconds = timer.nsecsElapsed() / 1e9;
    clock.stop();
    port.close();
    if (!done)
        return result;
    result.frames = session.trackerLink().txCount();
    result.exact = session.rawGrid() == factoryGrid();
    return result;
}

TrackerRead bestOnPty(const QStringList& faults, int repeat) {
    TrackerRead best;
    for (int r = 0; r < repeat; ++r) {
        const TrackerRead run = readAreaOnPty(faults);
        if (run.frames > 0 && (best.frames == 0 || run.seconds < best.seconds))
            best = run;
    }
    return best;
}

void row(const char* name, const TrackerRead& read, const TrackerRead& clean) {
    std::printf("%-52s %8.2f s %7.2fx %6d frames %s\n", name, read.seconds,
                read.seconds / clean.seconds, read.frames,
                read.exact ? "grid exact" : "GRID WRONG");
}

} // namespace

void trackerRows(const QString& filter, int repeat) {
    if (!QStringLiteral("tracker").contains(filter) && !filter.contains(QStringLiteral("tracker")))
        return;
    std::printf("\nkind-61 read (50 bytes, 32 blocks), quorda-sim on a pty at 9600 baud, best of "
                "%d\n",
                repeat);
    const TrackerRead ptyClean = bestOnPty({}, repeat);
    if (ptyClean.frames == 0) {
        std::printf("the clean read did not finish\n");
    } else {
        row("clean line", ptyClean, ptyClean);
        row("every second block reply twice, back to back",
            bestOnPty({QStringLiteral("--duplicate-every"), QStringLiteral("2"),
                       QStringLiteral("--duplicate-size"), QStringLiteral("65")},
                      repeat),
            ptyClean);
    }
    std::printf("\nkind-61 read (50 bytes, 32 blocks), in-process line at 9600 baud, link clock\n");
    const TrackerRead clean = readArea([](int) { return sim::ReplyFault{}; });
    row("clean line", clean, clean);
    row("every second block reply twice, back to back", readArea([](int n) {
            sim::ReplyFault f;
            f.copies = n % 2;
            return f;
        }),
        clean);
    row("every block reply twice, back to back", readArea([](int) {
            sim::ReplyFault f;
            f.copies = 1;
            return f;
        }),
        clean);
    row("block replies 400 ms late, in four pieces, every second twice", readArea([](int n) {
            sim::ReplyFault f;
            f.delayMs = 400;
            f.pieces = 4;
            f.copies = n % 2;
            return f;
        }),
        clean);
    row("every fifth block reply 2.5 s late", readArea([](int n) {
            sim::ReplyFault f;
            f.delayMs = n % 5 == 4 ? 2500 : 0;
            return f;
        }),
        clean);
    std::fflush(stdout);
}
