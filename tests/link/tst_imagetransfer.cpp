#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"

#include <QSignalSpy>
#include <QTest>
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
        session.sequencer().deviceKind = kind;
        session.sequencer().setPortNameSource([] { return QStringLiteral("sim"); });
    }
    CommandSequencer& seq() { return session.sequencer(); }

    // Ticks and delivers replies until the outcome arrives; false after the tick limit.
    bool runUntil(Outcome outcome, int tickLimit = 200000) {
        for (int i = 0; i < tickLimit; ++i) {
            for (const auto& args : std::as_const(finished))
                if (args.at(0).value<Outcome>() == outcome)
                    return true;
            seq().tick();
            link->deliver();
        }
        return false;
    }
};

void fillRandom(ConfigImage& image, unsigned seed) {
    std::mt19937 random(seed);
    for (auto& b : image)
        b = std::uint8_t(random());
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
        QCOMPARE(activity.last().at(0).toString(),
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
        b.seq().companyFlag = companyFlag;
        QSignalSpy activity(&b.seq(), &CommandSequencer::activity);
        b.session.transfer().sendAll();
        QVERIFY(b.runUntil(Outcome::SendAll));
        QCOMPARE(b.seq().state(), 0);
        QCOMPARE(activity.last().at(0).toString(), QStringLiteral("Adatküldés sikeres!"));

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

    void blockReadIgnoresWrongBlockAndTakesSplitReply() {
        Bench b(100);
        b.link->setAutoDeliver(false);
        b.session.transfer().readAll();
        b.seq().tick(); // opens and sends block 0
        QCOMPARE(b.link->written().last(), makeFrame(0, 0x40, 0, 0));
        b.link->deliver(1); // block 0 accepted, block 1 requested at once
        QCOMPARE(b.link->written().last(), makeFrame(0, 0x40, 1, 0));
        b.link->deliver(1); // the reply to block 1, whole
        QCOMPARE(b.seq().transferIndex, 2);

        // A reply for another block, then the right one byte by byte.
        QByteArray wrong = makeFrame(0xAB, 0x40, 7, 0) + QByteArray(32, char(1));
        wrong.append(char(32));
        b.seq().onBytesReceived(wrong);
        QCOMPARE(b.seq().transferIndex, 2);
        b.seq().rx().restart(); // the resend restarts the count
        QByteArray right = makeFrame(0xAB, 0x40, 2, 0) + QByteArray(32, char(2));
        right.append(char(64));
        for (char c : right)
            b.seq().onBytesReceived(QByteArray(1, c));
        QCOMPARE(b.seq().transferIndex, 3);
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
        QCOMPARE(b.seq().transferIndex, 0);
    }
};

QTEST_GUILESS_MAIN(ImageTransferTest)
#include "tst_imagetransfer.moc"
