// The tracker link against a faulty line and a faulty device: whatever happens on the way, a
// read that completes holds exactly the device's bytes and a write that completes left
// exactly the bytes intended. The common fault script of every link runs in
// tests/link/tst_reply_engine_faults.cpp; here are the trackers' own cases.
#include "devices/AreaTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "link/Frame.h"
#include "sim/TimedLine.h"
#include "sim/VirtualTracker.h"
#include "support/FaultScript.h"

#include <QTest>

using namespace quorda;
using namespace quorda::devices;
using quorda::sim::DeviceFaults;
using quorda::sim::ReplyFault;
using quorda::sim::runTicks;
using quorda::sim::SimDevice;
using quorda::sim::TimedLine;
using quorda::sim::VirtualTracker;

namespace {

using quorda::testing::pattern;

using quorda::testing::blockAddress;
using quorda::testing::blockOffset;
using quorda::testing::blockPage;
using quorda::testing::kBlocks;
using quorda::testing::kByteAddress;
using quorda::testing::kBytes;

// A tracker that answers in a way the devices may: valid frames that do not echo everything
// the tool sent, block replies without the sum, or refusals only.
class OtherAnswers : public SimDevice {
public:
    enum class Way {
        AsIs,
        NoOperationEcho,
        NoWriteAddressEcho,
        BlockWriteNamesNothing,
        NoBlockSum,
        AlwaysNegative
    };
    OtherAnswers(VirtualTracker& device, Way way) : m_device(device), m_way(way) {}
    void setWay(Way way) { m_way = way; }

    QByteArray feed(const QByteArray& bytes) override {
        const QByteArray reply = m_device.feed(bytes);
        const auto op = static_cast<std::uint8_t>(bytes.at(1));
        if (reply.size() == kTrackerBlockReplySize)
            return m_way == Way::NoBlockSum ? reply.left(kTrackerBlockSize) + '\0' : reply;
        if (reply.size() != link::kShortFrameSize)
            return reply;
        const auto* f = reinterpret_cast<const std::uint8_t*>(reply.constData());
        switch (m_way) {
        case Way::NoOperationEcho:
            return link::makeFrame(f[0], 0x55, f[2], f[3]);
        case Way::NoWriteAddressEcho:
            return op == link::op::kWriteByte ? link::makeFrame(f[0], f[1], 0, f[3]) : reply;
        case Way::BlockWriteNamesNothing:
            return op == link::op::kWriteBlock ? link::makeFrame(f[0], 0, 0, 0) : reply;
        case Way::AlwaysNegative:
            return link::makeFrame(0xEE, f[1], f[2], f[3]);
        case Way::AsIs:
        case Way::NoBlockSum:
            break;
        }
        return reply;
    }

private:
    VirtualTracker& m_device;
    Way m_way;
};

} // namespace

Q_DECLARE_METATYPE(OtherAnswers::Way)

class TrackerFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Block replies carry no address: late ones, split ones and copies must never put a block
    // into another row of the grid.
    void gridReadKeepsRows_data() {
        QTest::addColumn<int>("scenario");
        QTest::newRow("400 ms late, in four pieces, every second twice") << 0;
        QTest::newRow("one held back 2.5 s") << 1;
        QTest::newRow("every fifth 2.5 s late") << 2;
        QTest::newRow("every second twice, every third 3 s late") << 3;
        QTest::newRow("700 ms late, in four pieces 30 ms apart, every second twice") << 4;
    }
    void gridReadKeepsRows() {
        QFETCH(int, scenario);
        VirtualTracker device(61);
        device.loadFactoryContent();
        device.memory().replace(gridBlockAddress(0), 64 * kGridBlocks,
                                pattern(64 * kGridBlocks, 9));
        TimedLine line(device);
        // The replies of the grid are those after the 51 byte replies (version and 0..49).
        line.faultOf = [scenario](int n, const QByteArray& reply) {
            ReplyFault f;
            if (reply.size() != kTrackerBlockReplySize)
                return f;
            const int block = n - 51;
            switch (scenario) {
            case 0:
                f.delayMs = 400;
                f.pieces = 4;
                f.copies = block % 2;
                break;
            case 1:
                f.delayMs = block == 2 ? 2500 : 0;
                break;
            case 2:
                f.delayMs = block % 5 == 4 ? 2500 : 0;
                break;
            case 3:
                f.copies = block % 2;
                f.delayMs = block % 3 == 2 ? 3000 : 0;
                break;
            case 4:
                f.delayMs = 700;
                f.pieces = 4;
                f.pieceGapMs = 30;
                f.copies = block % 2;
                break;
            }
            return f;
        };
        AreaTrackerSession session(line, [] { return true; });
        bool done = false;
        connect(&session, &AreaTrackerSession::versionRead, this, [&] { session.read(); });
        connect(&session, &AreaTrackerSession::readDone, this, [&] { done = true; });
        session.queryVersion();
        QVERIFY(runTicks(line, session.trackerLink(), [&] { return done; }));
        // Every scenario has replies later than the repeat period: requests went again.
        QVERIFY(session.trackerLink().txCount() > 1 + kAreaFirstReadLength + kGridBlocks);
        QCOMPARE(session.rawFirst().toHex(), device.memory().left(kAreaFirstReadLength).toHex());
        for (int b = 0; b < kGridBlocks; ++b)
            QCOMPARE(session.rawGrid().mid(64 * b, 64).toHex(),
                     device.memory().mid(gridBlockAddress(b), 64).toHex());
    }

    // Answers the devices may give without every echo the tool asks for are taken, also when
    // the line copies and holds back replies, and never shift or lose a byte.
    void otherAnswersTaken_data() {
        QTest::addColumn<OtherAnswers::Way>("way");
        QTest::addColumn<bool>("lineFaults");
        QTest::addColumn<bool>("refusals");
        const std::pair<OtherAnswers::Way, const char*> ways[] = {
            {OtherAnswers::Way::NoOperationEcho, "no operation echo"},
            {OtherAnswers::Way::NoWriteAddressEcho, "no address echo on writes"},
            {OtherAnswers::Way::BlockWriteNamesNothing, "block write answer names no block"},
            {OtherAnswers::Way::NoBlockSum, "block reply without its sum"}};
        for (const auto& [way, name] : ways) {
            QTest::addRow("%s, clean line", name) << way << false << false;
            QTest::addRow("%s, copies and late replies", name) << way << true << false;
            // A refused write followed by a copy of the last answer must not pass as written.
            QTest::addRow("%s, refusals and copies", name) << way << true << true;
        }
    }
    void otherAnswersTaken() {
        QFETCH(OtherAnswers::Way, way);
        QFETCH(bool, lineFaults);
        QFETCH(bool, refusals);
        VirtualTracker tracker(61);
        tracker.memory().replace(kByteAddress, kBytes, pattern(kBytes, 1));
        tracker.memory().replace(blockAddress(0), 64 * kBlocks, pattern(64 * kBlocks, 2));
        OtherAnswers device(tracker, way);
        DeviceFaults faults;
        faults.negativeShare = refusals ? 0.3 : 0.0;
        tracker.setFaults(faults);
        TimedLine line(device);
        if (lineFaults) {
            line.faultOf = [](int n, const QByteArray&) {
                ReplyFault f;
                f.copies = n % 2;
                f.delayMs = n % 7 == 3 ? 1500 : 0;
                return f;
            };
        }
        TrackerLink link(line, [] { return true; });
        // With refusals every byte and every block written is alike, so a copy of the last
        // answer looks like the answer to the next write.
        const QByteArray bytesWanted = refusals ? QByteArray(kBytes, '\x5A') : pattern(kBytes, 3);
        QByteArray blocksWanted = pattern(64 * kBlocks, 4);
        if (refusals) {
            for (int b = 0; b < kBlocks; ++b)
                blocksWanted.replace(64 * b, 64, QByteArray(64, static_cast<char>(0x30 + b)));
        }
        QVector<TrackerStep> steps{TrackerStep::readBytes(kByteAddress, kBytes)};
        for (int b = 0; b < kBlocks; ++b)
            steps << TrackerStep::readBlock(blockPage(b), blockOffset(b), false);
        steps << TrackerStep::writeBytes(kByteAddress, bytesWanted);
        for (int b = 0; b < kBlocks; ++b)
            steps << TrackerStep::writeBlock(blockPage(b), blockOffset(b),
                                             blocksWanted.mid(64 * b, 64), 0);
        const QByteArray before = tracker.memory();
        link.run(steps);
        QVERIFY(runTicks(line, link, [&] { return !link.busy(); }));
        QCOMPARE(link.results().first().toHex(), before.mid(kByteAddress, kBytes).toHex());
        for (int b = 0; b < kBlocks; ++b)
            QCOMPARE(link.results().at(1 + b).toHex(), before.mid(blockAddress(b), 64).toHex());
        QByteArray expected = before;
        expected.replace(kByteAddress, kBytes, bytesWanted);
        expected.replace(blockAddress(0), 64 * kBlocks, blocksWanted);
        QCOMPARE(tracker.memory().toHex(), expected.toHex());
    }

    // A device that never gives an acceptable answer is asked again, and after a while the
    // user is told; when answers come again the run goes on and the note goes away.
    void notAnswering() {
        VirtualTracker tracker(61);
        tracker.memory().replace(0, 2, "\x11\x22");
        OtherAnswers device(tracker, OtherAnswers::Way::AlwaysNegative);
        TimedLine line(device);
        TrackerLink link(line, [] { return true; });
        QVector<bool> told;
        connect(&link, &TrackerLink::answeringChanged, this, [&](bool on) { told << on; });
        link.run({TrackerStep::readBytes(0, 2)});
        runTicks(
            line, link, [&] { return !told.isEmpty(); }, 1000);
        QCOMPARE(told, QVector<bool>{false});
        QVERIFY(!link.answering());
        QVERIFY(link.busy());
        QVERIFY(link.elapsedMs() >= TrackerLink::kNotAnsweringMs);
        QVERIFY(link.elapsedMs() < TrackerLink::kNotAnsweringMs + 2 * TrackerLink::kTickMs);
        QVERIFY(link.txCount() > 5);
        device.setWay(OtherAnswers::Way::AsIs);
        QVERIFY(runTicks(line, link, [&] { return !link.busy(); }));
        QCOMPARE(told, (QVector<bool>{false, true}));
        QCOMPARE(link.results().first(), QByteArray("\x11\x22"));

        // Stopped while not answering: the next run starts without the note.
        device.setWay(OtherAnswers::Way::AlwaysNegative);
        told.clear();
        link.run({TrackerStep::readBytes(0, 2)});
        runTicks(
            line, link, [&] { return !told.isEmpty(); }, 1000);
        QCOMPARE(told, QVector<bool>{false});
        link.stop();
        QCOMPARE(told, (QVector<bool>{false, true}));
        QVERIFY(link.answering());
    }
};

QTEST_GUILESS_MAIN(TrackerFaultsTest)
#include "tst_tracker_faults.moc"
