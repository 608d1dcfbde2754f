// quorda-soak: whole-image write and read cycles of every module kind against quorda-sim on a
// pseudo-terminal, through the same serial port code, sequencer and transfers the tool uses,
// with lost, damaged, split and delayed replies mixed. After each transfer the module's memory
// is compared with what was sent and what was read (a copy of the module replays what it
// was told, from quorda-sim's --log). Prints cycles, exchanges, resends, bytes wrong, and the
// time against a clean line of the same speed.
//
//   quorda-soak [--seconds N] [--baud B] [--kinds 70,71,80,90,100] [--seed N]
#include "gsm/ModuleSession.h"
#include "link/ImageTransfer.h"
#include "link/SequencerClock.h"
#include "sim/VirtualModule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

using namespace quorda;

namespace {

// Drives a module session against a simulator process and checks each transfer byte by byte.
// Soak::cycle starts a Sim with random memory, sends a second random image and compares the result
// with the copy Sim keeps, then reads everything back and compares again. main first runs one
// fault-free cycle per kind as the yardstick, then faulty cycles until the time is up, adding each
// result to the totals of its kind and of the whole run. Contents and fault settings both derive
// from the one seed, so their sequence repeats with the same arguments.
constexpr int kOperationLimitMs = 180000;

void fill(link::ConfigImage& image, std::mt19937& random) {
    for (auto& b : image)
        b = std::uint8_t(random());
}

// quorda-sim with a copy of its memory kept up to date from its log.
class Sim {
public:
    // The mirror and the image file get the same bytes, so both modules start equal and any later
    // difference comes from the frames.
    Sim(int kind, const link::ConfigImage& initial, const QString& imagePath) : mirror(kind, 28) {
        mirror.loadImage(
            QByteArray(reinterpret_cast<const char*>(initial.data()), link::kImageSize));
        // A local object: it is closed, and its data written out, when the constructor ends,
        // before start() launches the process that reads the file.
        QFile file(imagePath);
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(initial.data()), link::kImageSize);
        m_imagePath = imagePath;
        // Keeps the mirror following the log while an event loop runs; without one, drain() has to
        // be called by hand, as waitForClockFrames does.
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { drain(); });
    }
    // Asks the process to end, kills it after 5 s if it has not, and waits again so that it is
    // gone before QProcess is destroyed.
    ~Sim() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool start(const QString& program, int kind, const QStringList& faults) {
        m_process.start(
            program,
            QStringList{"--kind", QString::number(kind), "--image", m_imagePath, "--log"} + faults);
        if (!m_process.waitForStarted(10000))
            return false;
        // Loops because a read may bring only part of a line. It gives up after 10 s without
        // output, and then the path may stay empty, which start() reports as a failure.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        return !path.isEmpty();
    }

    // Waits until the module has logged the clock frame number `count`.
    bool waitForClockFrames(int count) {
        // No event loop runs here, so the loop pumps the process itself in steps of at most 100
        // ms, for about 10 s in total.
        QElapsedTimer waited;
        waited.start();
        while (mirror.clockFrames().size() < count && waited.elapsed() < 10000) {
            m_process.waitForReadyRead(100);
            drain();
        }
        return mirror.clockFrames().size() >= count;
    }

    QString path;
    sim::VirtualModule mirror;

private:
    void drain() {
        m_log += m_process.readAllStandardError();
        qsizetype end;
        // Only complete lines are taken; the rest of a chunk stays in m_log until its line end
        // arrives.
        while ((end = m_log.indexOf('\n')) >= 0) {
            const QByteArray line = m_log.left(end);
            m_log.remove(0, end + 1);
            // Lines starting with "< " carry a frame in hex, which the mirror executes; other log
            // lines are dropped.
            if (line.startsWith("< "))
                mirror.feed(QByteArray::fromHex(line.mid(2)));
        }
    }

    QProcess m_process;
    QString m_imagePath;
    QByteArray m_log;
};

struct Totals {
    int cycles = 0;
    // Counts frames sent, so a resent frame is in here as well as in resends.
    qint64 exchanges = 0;
    qint64 resends = 0;
    qint64 wrong = 0;
    int failures = 0;
    double seconds = 0;
    // The clean-line time of the successful cycles' kinds, the divisor of the "vs clean" column.
    double cleanSeconds = 0;
};

struct CycleResult {
    bool ok = true;
    double writeSeconds = 0;
    double readSeconds = 0;
    qint64 exchanges = 0;
    qint64 resends = 0;
    qint64 wrong = 0;
};

class Soak {
public:
    Soak(QString simProgram, int baud, std::uint32_t seed)
        : m_simProgram(std::move(simProgram)), m_baud(baud), m_random(seed) {}

    // Runs version read, full send and full read in one session. A phase that gives no result ends
    // the cycle with ok false, and the times of the phases not reached stay 0. Differences found
    // in the data only raise wrong and leave ok true, so callers have to check both.
    CycleResult cycle(int kind, const QStringList& faults, bool companyFlag) {
        CycleResult result;
        link::ConfigImage initial{};
        fill(initial, m_random);
        // Random starting memory lets the check below notice a byte that was overwritten though it
        // should have been kept.
        Sim sim(kind, initial, m_dir.filePath(QStringLiteral("module.img")));
        QStringList options = faults;
        if (m_baud > 0)
            options += {"--baud", QString::number(m_baud)};
        // The simulator's own seed is drawn from the same stream, so it repeats with --seed too.
        options += {"--seed", QString::number(m_random() % 100000)};
        if (!sim.start(m_simProgram, kind, options)) {
            std::fprintf(stderr, "quorda-soak: quorda-sim did not start\n");
            result.ok = false;
            return result;
        }

        // Declared after sim, so it is destroyed first; the port name source below holds a
        // reference to sim.
        gsm::ModuleSession session;
        auto& seq = session.sequencer();
        seq.setPortNameSource([&sim] { return sim.path; });
        seq.setDeviceKind(kind);
        session.transfer().setCompanyFlag(companyFlag);
        link::SequencerClock clock(seq);
        QObject::connect(&seq, &link::CommandSequencer::frameSent,
                         [&result](const QByteArray&, bool resend) {
                             ++result.exchanges;
                             if (resend)
                                 ++result.resends;
                         });
        clock.start();

        // As the tool does on opening the window: the version first.
        session.commands().activate();
        // activate() has already begun the version read, so there is no start function to pass and
        // run() only waits for the outcome.
        if (!run(seq, link::Outcome::VersionRead, nullptr)) {
            result.ok = false;
            return result;
        }

        link::ConfigImage sent{};
        fill(sent, m_random);
        // A separate copy is kept for the comparison because seq.image() is cleared before the
        // read.
        seq.image() = sent;
        QElapsedTimer timer;
        timer.start();
        if (!run(seq, link::Outcome::SendAll, [&] { session.transfer().sendAll(); })) {
            result.ok = false;
            return result;
        }
        result.writeSeconds = timer.elapsed() / 1000.0;
        // The log travels through its own pipe and can lag behind the end of the send, so the
        // comparison waits until the mirror has seen a clock frame.
        if (!sim.waitForClockFrames(1)) {
            std::fprintf(stderr, "quorda-soak: the module's log misses the clock frame\n");
            result.ok = false;
            return result;
        }
        // Only the extended kind is compared over the whole image; the others stop at the end of
        // the basic area.
        const int end =
            kind == link::ImageTransfer::kExtendedKind ? link::kImageSize : link::kBasicAreaSize;
        const auto& memory = sim.mirror.memory();
        for (int p = 0; p < end; ++p) {
            const bool written =
                p >= link::kBasicAreaSize || !link::ImageTransfer::isProtected(p, companyFlag);
            // A protected byte must still hold its initial value. If it was 0x12 and the image
            // sent has 0x34 there, finding 0x34 counts as wrong.
            const std::uint8_t expected = written ? sent[std::size_t(p)] : initial[std::size_t(p)];
            // Version and kind are the module's own.
            if (p == link::kVersionAddress || p == link::kKindAddress)
                continue;
            if (memory[std::size_t(p)] != expected)
                ++result.wrong;
        }

        // Clears what was sent; otherwise a byte the read never delivered would still match from
        // the write.
        seq.image().fill(0);
        timer.restart();
        if (!run(seq, link::Outcome::ReadAll, [&] { session.transfer().readAll(); })) {
            result.ok = false;
            return result;
        }
        result.readSeconds = timer.elapsed() / 1000.0;
        for (int p = 0; p < end; ++p) {
            // Version and kind are compared here, unlike after the write, because the read should
            // return the module's own values. A position can be counted once in each comparison.
            if (seq.image()[std::size_t(p)] != memory[std::size_t(p)])
                ++result.wrong;
        }
        clock.stop();
        return result;
    }

private:
    // Starts an operation and runs the event loop until it reports `outcome`.
    static bool run(link::CommandSequencer& seq, link::Outcome outcome,
                    const std::function<void()>& start) {
        QEventLoop loop;
        bool done = false;
        const auto connection =
            QObject::connect(&seq, &link::CommandSequencer::finished, [&](link::Outcome o) {
                // Other outcomes are ignored, so an operation that ends differently is reported
                // only when the time limit runs out.
                if (o == outcome) {
                    done = true;
                    loop.quit();
                }
            });
        // Tied to the loop, so the timer dies with it and cannot fire into a later operation.
        QTimer::singleShot(kOperationLimitMs, &loop, &QEventLoop::quit);
        // Deferred into the running loop: if the operation finished at once, a quit() before
        // exec() would have no effect and the wait would last the full limit.
        if (start)
            QTimer::singleShot(0, start);
        loop.exec();
        // The handler refers to locals of this call while the sequencer lives on, so it must be
        // gone before returning.
        QObject::disconnect(connection);
        if (!done)
            std::fprintf(stderr, "quorda-soak: no result within %d s\n", kOperationLimitMs / 1000);
        return done;
    }

    QString m_simProgram;
    int m_baud;
    std::mt19937 m_random;
    QTemporaryDir m_dir;
};

// The faults of one cycle: the mixes take turns, their strength varies.
QStringList faultsFor(int cycle, std::mt19937& random) {
    // Gives a whole percentage as a fraction: share(3) yields 0.01, 0.02 or 0.03, never zero.
    const auto share = [&random](int maxPercent) {
        return QString::number((1 + random() % maxPercent) / 100.0, 'f', 2);
    };
    const QString chunk = QString::number(1 + random() % 7);
    switch (cycle % 4) {
    case 0:
        return {"--drop", share(3), "--corrupt", share(3)};
    case 1:
        return {"--chunk", chunk, "--drop", share(2)};
    case 2:
        // A delay of 2 to 12 here, against 0 to 9 in the last mix.
        return {"--delay", QString::number(2 + random() % 11), "--corrupt", share(3), "--chunk",
                chunk};
    default:
        return {"--drop",  share(2), "--corrupt", share(2),
                "--chunk", chunk,    "--delay",   QString::number(random() % 10)};
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Whole-image write and read cycles against quorda-sim with faults on the line."));
    parser.addHelpOption();
    const QCommandLineOption secondsOpt("seconds", "Run for about S seconds (default 600).", "S",
                                        "600");
    const QCommandLineOption baudOpt("baud", "Emulate the byte time of this line speed.", "BAUD",
                                     "0");
    const QCommandLineOption kindsOpt("kinds", "Module kinds to cycle through.", "LIST",
                                      "70,71,80,90,100");
    const QCommandLineOption seedOpt("seed", "Random seed.", "N", "1");
    parser.addOptions({secondsOpt, baudOpt, kindsOpt, seedOpt});
    parser.process(app);

    const int seconds = parser.value(secondsOpt).toInt();
    const int baud = parser.value(baudOpt).toInt();
    QList<int> kinds;
    for (const QString& k : parser.value(kindsOpt).split(',', Qt::SkipEmptyParts))
        kinds.append(k.toInt());
    if (seconds <= 0 || kinds.isEmpty()) {
        std::fprintf(stderr, "quorda-soak: --seconds must be positive and --kinds not empty\n");
        return 2;
    }
    // The simulator has to lie in the same directory as this program.
    const QString simProgram = QCoreApplication::applicationDirPath() + "/quorda-sim";
    const std::uint32_t seed = parser.value(seedOpt).toUInt();
    Soak soak(simProgram, baud, seed);
    std::mt19937 random(seed);

    // The same cycle on a clean line first, per kind: the time everything is measured against.
    std::map<int, double> cleanSeconds;
    // A failure or a wrong byte without faults ends the program, since no later figure could then
    // be blamed on the faults.
    for (int kind : kinds) {
        const CycleResult clean = soak.cycle(kind, {}, false);
        if (!clean.ok || clean.wrong != 0) {
            std::fprintf(stderr, "quorda-soak: the clean cycle of kind %d failed (%lld wrong)\n",
                         kind, static_cast<long long>(clean.wrong));
            return 1;
        }
        cleanSeconds[kind] = clean.writeSeconds + clean.readSeconds;
        std::printf("clean kind %3d: write %.2f s, read %.2f s, %lld exchanges\n", kind,
                    clean.writeSeconds, clean.readSeconds, static_cast<long long>(clean.exchanges));
        std::fflush(stdout);
    }

    std::map<int, Totals> perKind;
    Totals all;
    QElapsedTimer elapsed;
    elapsed.start();
    // The time is checked only between cycles, so at least one runs and the last may overrun the
    // limit. The clean cycles are not part of it.
    for (int cycle = 0; elapsed.elapsed() < qint64(seconds) * 1000; ++cycle) {
        const int kind = kinds.at(cycle % kinds.size());
        // Divided by the number of kinds so that each kind meets the same mix before the next one:
        // with five kinds, cycles 0 to 4 use mix 0 and 5 to 9 mix 1. The company flag changes with
        // the same rounds.
        const QStringList faults = faultsFor(cycle / int(kinds.size()), random);
        const bool companyFlag = (cycle / kinds.size()) % 2 == 1;
        const CycleResult r = soak.cycle(kind, faults, companyFlag);
        // Indexing the map creates a zeroed entry the first time a kind appears.
        for (Totals* t : {&perKind[kind], &all}) {
            ++t->cycles;
            t->exchanges += r.exchanges;
            t->resends += r.resends;
            t->wrong += r.wrong;
            t->failures += r.ok ? 0 : 1;
            t->seconds += r.writeSeconds + r.readSeconds;
            t->cleanSeconds += r.ok ? cleanSeconds[kind] : 0;
        }
        std::printf("cycle %4d kind %3d %-58s write %6.2f s read %6.2f s exchanges %5lld "
                    "resends %4lld wrong %lld%s\n",
                    cycle + 1, kind, qPrintable(faults.join(' ')), r.writeSeconds, r.readSeconds,
                    static_cast<long long>(r.exchanges), static_cast<long long>(r.resends),
                    static_cast<long long>(r.wrong), r.ok ? "" : "  FAILED");
        std::fflush(stdout);
    }

    std::printf("\n%-6s %7s %10s %8s %11s %9s %10s\n", "kind", "cycles", "exchanges", "resends",
                "bytes wrong", "failures", "vs clean");
    const auto row = [](const QString& name, const Totals& t) {
        std::printf("%-6s %7d %10lld %8lld %11lld %9d %9.2fx\n", qPrintable(name), t.cycles,
                    static_cast<long long>(t.exchanges), static_cast<long long>(t.resends),
                    static_cast<long long>(t.wrong), t.failures,
                    t.cleanSeconds > 0 ? t.seconds / t.cleanSeconds : 0.0);
    };
    for (const auto& [kind, t] : perKind)
        row(QString::number(kind), t);
    row(QStringLiteral("all"), all);
    std::printf("line: %s, %.0f s\n",
                baud > 0 ? qPrintable(QStringLiteral("%1 baud").arg(baud))
                         : "pseudo-terminal speed",
                elapsed.elapsed() / 1000.0);
    // Resends alone do not fail the run; wrong bytes or failed cycles give 1, while bad arguments
    // gave 2 above.
    return all.wrong == 0 && all.failures == 0 ? 0 : 1;
}
