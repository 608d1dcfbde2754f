#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"
#include "support/FakeLink.h"
#include "support/SequencerBench.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <random>

using namespace quorda;
using namespace quorda::link;

Q_DECLARE_METATYPE(quorda::link::Outcome)

namespace {

// A module configurator session wired to an in-process virtual module.
struct Bench {
    sim::VirtualModule module;
    sim::SimulatedLink* link;
    gsm::ModuleSession session;
    QSignalSpy finished;

    Bench(int kind, sim::FaultPlan plan = {})
        : module(kind, 28), link(new sim::SimulatedLink(module, plan)),
          session(std::unique_ptr<SerialLink>(link)),
          finished(&session.sequencer(), &CommandSequencer::finished) {
        session.sequencer().setDeviceKind(kind);
        session.sequencer().setPortNameSource([] { return QStringLiteral("sim"); });
    }
    CommandSequencer& seq() { return session.sequencer(); }

    // Ticks, each followed by every reply the module has (each accepted reply sends the next
    // command at once), until the outcome arrives; the number of ticks it took, -1 if never.
    int ticksUntil(Outcome outcome, int tickLimit = 10000) {
        const auto arrived = [this, outcome] {
            return std::any_of(finished.cbegin(), finished.cend(), [outcome](const auto& args) {
                return args.at(0).template value<Outcome>() == outcome;
            });
        };
        return ::ticksUntil(seq(), arrived, tickLimit, [this] { link->deliver(); });
    }

    // Starts the operation a test row names: "read", "send", "pstn" (the transfers), "clock"
    // or "version".
    void start(const QString& operation) {
        if (operation == QLatin1String("read"))
            session.transfer().readAll();
        else if (operation == QLatin1String("send"))
            session.transfer().sendAll();
        else if (operation == QLatin1String("pstn"))
            session.transfer().pstnSend();
        else if (operation == QLatin1String("clock"))
            session.commands().syncClock();
        else
            session.commands().queryVersion();
    }

    // Ticks and delivers replies until the outcome arrives; false after the tick limit.
    bool runUntil(Outcome outcome, int tickLimit = 200000) {
        return ticksUntil(outcome, tickLimit) >= 0;
    }
};

// One row for each of the three transfers.
void transferRows() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("read") << QStringLiteral("read");
    QTest::newRow("send") << QStringLiteral("send");
    QTest::newRow("pstn") << QStringLiteral("pstn");
}

void fillRandom(ConfigImage& image, unsigned seed) {
    std::mt19937 random(seed);
    for (auto& b : image)
        b = std::uint8_t(random());
}

const QDateTime kFixedNow(QDate(2026, 12, 14), QTime(9, 30, 5));

// What a whole send must put on the wire, worked out from the rules rather than from the code
// that sends: every position of the basic area except 75, 254, 255 (and the brand label
// 384..399 unless the company text is the user's own), blocks 32..255 for kind 100, then the
// clock frame.
QVector<QByteArray> expectedSendFrames(int kind, bool companyFlag, const ConfigImage& image,
                                       int version) {
    QVector<QByteArray> frames;
    for (int p = 0; p < kBasicAreaSize; ++p) {
        const bool brand = p >= 384 && p <= 399;
        if (p == 75 || p == 254 || p == 255 || (brand && !companyFlag))
            continue;
        frames << makeWriteFrame(p, image[std::size_t(p)]);
    }
    if (kind == 100) {
        for (int b = 32; b < 256; ++b)
            frames << makeBlockWriteFrame(b, image.data() + b * kBlockDataSize);
    }
    frames << makeClockFrame(kFixedNow, version);
    return frames;
}

} // namespace

class ImageTransferTest : public QObject {
    Q_OBJECT
private slots:
    void readAll_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("drop");
        QTest::addColumn<int>("bytes");
        QTest::newRow("70") << 70 << 0.0 << 1024;
        QTest::newRow("71") << 71 << 0.0 << 1024;
        QTest::newRow("80 with 10% lost") << 80 << 0.1 << 1024;
        QTest::newRow("90") << 90 << 0.0 << 1024;
        QTest::newRow("100 blocks") << 100 << 0.0 << 8192;
        QTest::newRow("100 blocks with 10% lost") << 100 << 0.1 << 8192;
    }
    void readAll() {
        QFETCH(int, kind);
        QFETCH(double, drop);
        QFETCH(int, bytes);
        sim::FaultPlan plan;
        plan.dropShare = drop;
        plan.corruptShare = drop / 2;
        Bench b(kind, plan);
        fillRandom(b.module.memory(), 11);
        QSignalSpy activity(&b.seq(), &CommandSequencer::activity);
        QSignalSpy controls(&b.seq(), &CommandSequencer::transferControlsEnabled);
        b.session.transfer().readAll();
        QCOMPARE(b.seq().state(), kind == 100 ? 103 : 100);
        QVERIFY(b.runUntil(Outcome::ReadAll));
        QCOMPARE(b.seq().state(), 0);
        for (int i = 0; i < bytes; ++i)
            QCOMPARE(b.seq().image()[std::size_t(i)], b.module.memory()[std::size_t(i)]);
        if (bytes == 1024)
            QCOMPARE(b.seq().image()[1024], std::uint8_t(0)); // basic kinds stop at 1024
        QCOMPARE(lastActivityText(activity, b.seq()),
                 QStringLiteral("Összes adat kiolvasása sikeres!"));
        QCOMPARE(controls.first().at(0).toBool(), false);
        QCOMPARE(controls.last().at(0).toBool(), true);
    }

    void readFromIdleWaitsForTickFromBusySendsAtOnce() {
        Bench idle(71);
        idle.session.transfer().readAll();
        QVERIFY(idle.link->written().isEmpty());
        idle.seq().tick();
        QCOMPARE(idle.link->written().size(), 1);
        QCOMPARE(idle.link->written().first(), makeReadFrame(0));

        Bench busy(71);
        busy.session.commands().activate(); // version query keeps it busy
        busy.seq().tick();
        busy.session.transfer().readAll();
        QCOMPARE(busy.link->written().last(), makeReadFrame(0));
    }

    void sendAll_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("companyFlag");
        QTest::addColumn<double>("drop");
        QTest::addColumn<int>("bytesWritten");
        QTest::newRow("70") << 70 << false << 0.0 << 1005;
        QTest::newRow("71 company") << 71 << true << 0.0 << 1021;
        QTest::newRow("80 10% lost") << 80 << false << 0.1 << 1005;
        QTest::newRow("90 company 10% lost") << 90 << true << 0.1 << 1021;
        QTest::newRow("100") << 100 << false << 0.0 << 1005;
        QTest::newRow("100 10% lost") << 100 << false << 0.1 << 1005;
    }
    void sendAll() {
        QFETCH(int, kind);
        QFETCH(bool, companyFlag);
        QFETCH(double, drop);
        QFETCH(int, bytesWritten);
        sim::FaultPlan plan;
        plan.dropShare = drop;
        Bench b(kind, plan);
        const ConfigImage before = b.module.memory();
        fillRandom(b.seq().image(), 5);
        b.session.transfer().setCompanyFlag(companyFlag);
        QSignalSpy activity(&b.seq(), &CommandSequencer::activity);
        b.session.transfer().sendAll();
        QVERIFY(b.runUntil(Outcome::SendAll));
        QCOMPARE(b.seq().state(), 0);
        QCOMPARE(lastActivityText(activity, b.seq()), QStringLiteral("Adatküldés sikeres!"));

        // Each position once (resends of lost replies write the same address again).
        QVector<int> addresses = b.module.writtenAddresses();
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        QCOMPARE(addresses.size(), bytesWritten);
        for (int p = 0; p < 1024; ++p) {
            const bool skipped = ImageTransfer::isProtected(p, companyFlag);
            QCOMPARE(addresses.contains(p), !skipped);
            const auto expected =
                skipped ? before[std::size_t(p)] : b.seq().image()[std::size_t(p)];
            QCOMPARE(b.module.memory()[std::size_t(p)], expected);
        }
        QVector<int> blocks = b.module.writtenBlocks();
        blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
        if (kind == 100) {
            QCOMPARE(blocks.size(), 224);
            QCOMPARE(blocks.first(), 32);
            QCOMPARE(blocks.last(), 255);
            for (int i = 1024; i < 8192; ++i)
                QCOMPARE(b.module.memory()[std::size_t(i)], b.seq().image()[std::size_t(i)]);
        } else {
            QVERIFY(blocks.isEmpty());
        }
        QVERIFY(!b.module.clockFrames().isEmpty());
        // The clock frame comes after every data write.
        const QByteArray lastFrame = b.link->written().last();
        QCOMPARE(lastFrame.left(6), makeFrame(0, 0xFC, 0, 0));
    }

    void pstnSendWritesOnlyTheGains() {
        Bench b(100);
        fillRandom(b.seq().image(), 9);
        b.session.transfer().pstnSend();
        QVERIFY(b.runUntil(Outcome::SendAll));
        QCOMPARE(b.module.writtenAddresses(), (QVector<int>{94, 95}));
        QVERIFY(b.module.writtenBlocks().isEmpty());
        QCOMPARE(b.module.clockFrames().size(), 1);
        QCOMPARE(b.module.memory()[94], b.seq().image()[94]);
        QCOMPARE(b.module.memory()[95], b.seq().image()[95]);
        QVERIFY(!b.session.transfer().pstnSendFlag());
    }

    // A run of protected positions costs no tick: after the first tick (port open, first
    // write) every step follows the previous reply at once, up to "send done".
    void sendSpendsNoTickBetweenReplies_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("companyFlag");
        QTest::newRow("70") << 70 << false;
        QTest::newRow("71 company") << 71 << true;
        QTest::newRow("90") << 90 << false;
        QTest::newRow("100 with blocks") << 100 << false;
    }
    void sendSpendsNoTickBetweenReplies() {
        QFETCH(int, kind);
        QFETCH(bool, companyFlag);
        Bench b(kind);
        b.seq().setClock([] { return kFixedNow; });
        b.seq().setModuleSoftwareVersion(28);
        b.session.transfer().setCompanyFlag(companyFlag);
        fillRandom(b.seq().image(), 21);
        b.session.transfer().sendAll();
        QCOMPARE(b.ticksUntil(Outcome::SendAll), 1);
        QCOMPARE(b.seq().state(), 0);
        QCOMPARE(b.link->written(), expectedSendFrames(kind, companyFlag, b.seq().image(), 28));
    }

    void pstnSendSpendsNoTickBetweenReplies() {
        Bench b(100);
        b.seq().setClock([] { return kFixedNow; });
        fillRandom(b.seq().image(), 22);
        b.session.transfer().pstnSend();
        QCOMPARE(b.ticksUntil(Outcome::SendAll), 1);
        QCOMPARE(b.link->written(), (QVector<QByteArray>{makeWriteFrame(94, b.seq().image()[94]),
                                                         makeWriteFrame(95, b.seq().image()[95]),
                                                         makeClockFrame(kFixedNow, 0)}));
    }

    // Right after a version query the port is still open and the idle countdown runs; a
    // transfer started then sends on the very next tick and asks for that tick to come early.
    void transferAfterVersionQueryStartsOnNextTick_data() { transferRows(); }
    void transferAfterVersionQueryStartsOnNextTick() {
        QFETCH(QString, operation);
        Bench b(71);
        b.session.commands().activate();
        QCOMPARE(b.ticksUntil(Outcome::VersionRead), 1);
        QVERIFY(b.seq().resendCountdown() > 0);
        QSignalSpy prompt(&b.seq(), &CommandSequencer::promptTickWanted);
        const int before = b.link->written().size();
        b.start(operation);
        QCOMPARE(prompt.size(), 1);
        QCOMPARE(b.link->written().size(), before);
        b.seq().tick();
        QCOMPARE(b.link->written().size(), before + 1);
    }

    // Flags of a run that never ended must not steer the next transfer.
    void flagsOfAnAbandonedRunAreCleared_data() {
        QTest::addColumn<QString>("abandoned");
        QTest::addColumn<QString>("next");
        QTest::newRow("PSTN send abandoned, then send") << "pstn"
                                                        << "send";
        QTest::newRow("PSTN send abandoned, then read") << "pstn"
                                                        << "read";
        QTest::newRow("clock sync abandoned, then PSTN send") << "clock"
                                                              << "pstn";
        QTest::newRow("clock sync abandoned, then read") << "clock"
                                                         << "read";
        QTest::newRow("clock sync abandoned, then send") << "clock"
                                                         << "send";
    }
    void flagsOfAnAbandonedRunAreCleared() {
        QFETCH(QString, abandoned);
        QFETCH(QString, next);
        Bench b(100);
        fillRandom(b.seq().image(), 31);
        if (abandoned == QLatin1String("pstn")) {
            b.session.transfer().pstnSend();
            b.seq().tick();                 // the first gain goes out, its reply is never delivered
            b.session.commands().restart(); // the user restarts the module instead
            for (int i = 0; i < 10 && b.seq().isBusy(); ++i)
                b.seq().tick();
            QCOMPARE(b.seq().state(), 0);
            b.link->deliver();
        } else {
            // The clock frame goes out; the transfer replaces it before the acknowledgement.
            b.session.commands().syncClock();
            b.seq().tick();
        }
        b.module.clearLog();
        QSignalSpy activity(&b.seq(), &CommandSequencer::activity);
        b.start(next);
        if (next == QLatin1String("read")) {
            QVERIFY(b.ticksUntil(Outcome::ReadAll) > 0);
        } else {
            QVERIFY(b.ticksUntil(Outcome::SendAll) > 0);
            QCOMPARE(lastActivityText(activity, b.seq()), QStringLiteral("Adatküldés sikeres!"));
            QVector<int> blocks = b.module.writtenBlocks();
            blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
            QCOMPARE(blocks.size(), next == QLatin1String("send") ? 224 : 0);
        }
        QVERIFY(!b.session.transfer().pstnSendFlag());
        QVERIFY(!b.session.clockStep().pending());
    }

    // A transfer replaced by another command ends there: its buttons come back and its gauge
    // goes, though it never reported success.
    void replacedTransferGivesTheButtonsBack_data() { transferRows(); }
    void replacedTransferGivesTheButtonsBack() {
        QFETCH(QString, operation);
        Bench b(100);
        QSignalSpy controls(&b.seq(), &CommandSequencer::transferControlsEnabled);
        QSignalSpy gauge(&b.seq(), &CommandSequencer::gauge);
        b.start(operation);
        b.seq().tick();
        QCOMPARE(controls.last().at(0).toBool(), false);
        b.session.commands().queryVersion();
        QCOMPARE(controls.last().at(0).toBool(), true);
        QCOMPARE(gauge.last().at(2).toBool(), false);
        QVERIFY(b.ticksUntil(Outcome::VersionRead) > 0);
        QCOMPARE(controls.last().at(0).toBool(), true);
    }

    // Stop in the middle of a byte read: the image is as it was before "Olvasás", the
    // sequencer idle, the port closed on the next tick, the buttons back; the next read works.
    void abortMidReadRestoresTheImage() {
        auto* port = new FakeLink;
        gsm::ModuleSession session{std::unique_ptr<SerialLink>(port)};
        CommandSequencer& seq = session.sequencer();
        seq.setDeviceKind(71);
        seq.image().fill(0x5A);
        const ConfigImage before = seq.image();
        QSignalSpy controls(&seq, &CommandSequencer::transferControlsEnabled);
        QSignalSpy activity(&seq, &CommandSequencer::activity);
        QSignalSpy aborted(&seq, &CommandSequencer::aborted);
        QSignalSpy finished(&seq, &CommandSequencer::finished);

        session.transfer().readAll();
        seq.tick();
        for (int a = 0; a < 10; ++a) {
            QCOMPARE(port->lastWritten(), makeReadFrame(a));
            port->inject(makeFrame(0xAB, 0, std::uint8_t(a), 0x11));
        }
        QCOMPARE(seq.image()[9], std::uint8_t(0x11));
        QCOMPARE(controls.last().at(0).toBool(), false);

        QVERIFY(session.abort());
        QCOMPARE(seq.state(), 0);
        QVERIFY(seq.image() == before);
        QCOMPARE(controls.last().at(0).toBool(), true);
        QCOMPARE(lastActivityText(activity, seq), QStringLiteral("Művelet leállítva."));
        QCOMPARE(aborted.size(), 1);
        QVERIFY(finished.isEmpty());
        const int written = port->written.size();
        seq.tick();
        QVERIFY(!port->isOpen());
        QCOMPARE(port->written.size(), written);
        port->inject(makeFrame(0xAB, 0, 10, 0x11)); // a late reply changes nothing
        QVERIFY(seq.image() == before);
        QVERIFY(!session.abort()); // nothing left to stop

        session.transfer().readAll();
        seq.tick();
        QCOMPARE(port->opens, 2);
        for (int a = 0; a < kBasicAreaSize; ++a) {
            QCOMPARE(port->lastWritten(), makeReadFrame(a));
            port->inject(makeFrame(0xAB, 0, std::uint8_t(a), std::uint8_t(a * 7)));
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(seq.state(), 0);
        for (int a = 0; a < kBasicAreaSize; ++a)
            QCOMPARE(seq.image()[std::size_t(a)], std::uint8_t(a * 7));
        QCOMPARE(controls.last().at(0).toBool(), true);
    }

    // Stop at any point of any operation leaves the sequencer idle, the image as it was
    // before the operation, the flags cleared and the buttons back; the port closes next tick.
    void abortAnyOperation_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("minTicks"); // ticks with replies at least, before the stop
        QTest::addColumn<int>("stopIn");   // then more until the sequencer is in this state
        QTest::newRow("byte read") << 71 << "read" << 3 << 100;
        QTest::newRow("block read") << 100 << "read" << 3 << 103;
        QTest::newRow("byte write") << 71 << "send" << 3 << 101;
        QTest::newRow("block write") << 100 << "send" << 1 << 102;
        QTest::newRow("clock step of a send") << 90 << "send" << 1 << 210;
        QTest::newRow("pstn send") << 100 << "pstn" << 0 << 101;
        QTest::newRow("clock sync") << 71 << "clock" << 0 << 210;
        QTest::newRow("version query") << 71 << "version" << 0 << 99;
    }
    void abortAnyOperation() {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        QFETCH(int, minTicks);
        QFETCH(int, stopIn);
        sim::FaultPlan plan;
        plan.dropShare = 0.3; // so that the run pauses on the way and a stop finds it there
        Bench b(kind, plan);
        fillRandom(b.module.memory(), 41);
        fillRandom(b.seq().image(), 42);
        const ConfigImage before = b.seq().image();
        QSignalSpy controls(&b.seq(), &CommandSequencer::transferControlsEnabled);
        b.start(operation);
        for (int i = 1; i <= 20000 && (i <= minTicks || b.seq().state() != stopIn); ++i) {
            b.seq().tick();
            while (b.link->pendingChunks() > 0 && (i < minTicks || b.seq().state() != stopIn))
                b.link->deliver(1);
        }
        QCOMPARE(b.seq().state(), stopIn);
        QVERIFY(b.session.abort());
        QCOMPARE(b.seq().state(), 0);
        QVERIFY(b.seq().image() == before);
        QVERIFY(!b.session.transfer().pstnSendFlag());
        QVERIFY(!b.session.clockStep().pending());
        QCOMPARE(b.session.commands().versionMessageState, 0);
        QVERIFY(controls.isEmpty() || controls.last().at(0).toBool());
        b.link->deliver(); // late replies change nothing
        QCOMPARE(b.seq().state(), 0);
        QVERIFY(b.seq().image() == before);
        const int written = b.link->written().size();
        for (int i = 0; i <= CommandSequencer::kResendTicks && b.link->isOpen(); ++i)
            b.seq().tick();
        QVERIFY(!b.link->isOpen());
        QCOMPARE(b.link->written().size(), written);
    }

    void blockReadIgnoresWrongBlockAndTakesSplitReply() {
        Bench b(100);
        b.link->setAutoDeliver(false);
        b.session.transfer().readAll();
        b.seq().tick(); // opens and sends block 0
        QCOMPARE(b.link->written().last(), makeFrame(0, 0x40, 0, 0));
        b.link->deliver(1); // block 0 accepted, block 1 requested at once
        QCOMPARE(b.link->written().last(), makeFrame(0, 0x40, 1, 0));
        b.link->deliver(1); // the reply to block 1, whole
        QCOMPARE(b.session.transferCursor().index, 2);

        // A reply for another block, then the right one byte by byte.
        QByteArray wrong = makeFrame(0xAB, 0x40, 7, 0) + QByteArray(32, char(1));
        wrong.append(char(32));
        b.seq().onBytesReceived(wrong);
        QCOMPARE(b.session.transferCursor().index, 2);
        b.seq().rx().restart(); // the resend restarts the count
        QByteArray right = makeFrame(0xAB, 0x40, 2, 0) + QByteArray(32, char(2));
        right.append(char(64));
        for (char c : right)
            b.seq().onBytesReceived(QByteArray(1, c));
        QCOMPARE(b.session.transferCursor().index, 3);
        QCOMPARE(b.seq().image()[64], std::uint8_t(2));
    }

    void writeRejectsEchoOfAnotherValue() {
        Bench b(71);
        b.seq().image().fill(0x11);
        b.session.transfer().sendAll();
        b.seq().tick();
        QCOMPARE(b.link->written().last(), makeWriteFrame(0, 0x11));
        QCOMPARE(b.link->pendingChunks(), 1); // the true echo, held back
        // The module claims to have stored something else: not accepted, repeated later.
        b.seq().rx().restart();
        b.seq().onBytesReceived(makeFrame(0xAB, 1, 0, 0x12));
        QCOMPARE(b.session.transferCursor().index, 0);
    }
};

QTEST_GUILESS_MAIN(ImageTransferTest)
#include "tst_imagetransfer.moc"
