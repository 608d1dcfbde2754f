// The tracker link against a faulty line and a faulty device: whatever happens on the way, a
// read that completes holds exactly the device's bytes and a write that completes left
// exactly the bytes intended.
#include "devices/AreaTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "link/Frame.h"
#include "sim/TimedLine.h"
#include "sim/VirtualTracker.h"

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

enum class Request { ByteRead, ByteWrite, BlockRead, BlockWrite };
enum class Fault {
    Dropped,
    Damaged,
    Split,
    Delayed,
    Duplicated,
    LateAfterRepeat,
    Negative,
    WrongEcho
};

constexpr int kBytes = 40;
constexpr int kByteAddress = 0x20;
constexpr int kBlocks = 8;
constexpr int kFirstPage = 114;

int blockPage(int b) {
    return kFirstPage + b / 4;
}
int blockOffset(int b) {
    return 64 * (b % 4);
}
int blockAddress(int b) {
    return blockPage(b) * 256 + blockOffset(b);
}

// Content in which no two blocks and no two neighbouring bytes are alike, so a byte or a
// block in the wrong place cannot pass unseen.
QByteArray pattern(int size, int salt) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + salt * 101 + (i / 64) * 13) & 0xFF);
    return bytes;
}

// The fault a line applies to reply n.
ReplyFault lineFault(Fault fault, int n) {
    ReplyFault f;
    switch (fault) {
    case Fault::Dropped:
        f.drop = n % 3 == 1;
        break;
    case Fault::Damaged:
        f.damage = n % 3 == 1;
        break;
    case Fault::Split:
        f.pieces = 4;
        f.pieceGapMs = 15;
        break;
    case Fault::Delayed:
        // Up to 3 s, different for each reply.
        f.delayMs = n % 2 == 1 ? (n * 397) % 3001 : 0;
        break;
    case Fault::Duplicated:
        f.copies = n % 2;
        break;
    case Fault::LateAfterRepeat:
        // Longer than the repeat period: the request goes again, then the reply comes.
        f.delayMs = n % 3 == 1 ? 2500 : 0;
        break;
    case Fault::Negative:
    case Fault::WrongEcho:
        break;
    }
    return f;
}

struct Case {
    int kind = 61;
    Request request = Request::ByteRead;
    Fault fault = Fault::Dropped;
};

} // namespace

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Fault)

class TrackerFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // One fault script against every request type of both tracker kinds.
    void faultScript_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Request>("request");
        QTest::addColumn<Fault>("fault");
        const std::pair<Request, const char*> requests[] = {{Request::ByteRead, "byte read"},
                                                            {Request::ByteWrite, "byte write"},
                                                            {Request::BlockRead, "block read"},
                                                            {Request::BlockWrite, "block write"}};
        const std::pair<Fault, const char*> faults[] = {
            {Fault::Dropped, "dropped"},       {Fault::Damaged, "damaged"},
            {Fault::Split, "split"},           {Fault::Delayed, "delayed up to 3 s"},
            {Fault::Duplicated, "duplicated"}, {Fault::LateAfterRepeat, "late after a repeat"},
            {Fault::Negative, "negative"},     {Fault::WrongEcho, "wrong echo"}};
        for (int kind : {61, 60})
            for (const auto& [request, requestName] : requests)
                for (const auto& [fault, faultName] : faults)
                    QTest::addRow("kind %d, %s, %s", kind, requestName, faultName)
                        << kind << request << fault;
    }
    void faultScript() {
        QFETCH(int, kind);
        QFETCH(Request, request);
        QFETCH(Fault, fault);
        VirtualTracker device(kind);
        device.memory().replace(kByteAddress, kBytes, pattern(kBytes, 1));
        device.memory().replace(blockAddress(0), 64 * kBlocks, pattern(64 * kBlocks, 2));
        DeviceFaults faults;
        faults.seed = 5;
        if (fault == Fault::Negative)
            faults.negativeShare = 0.3;
        if (fault == Fault::WrongEcho)
            faults.wrongEchoShare = 0.3;
        device.setFaults(faults);
        TimedLine line(device, kind == 60 ? 4800 : 9600);
        line.faultOf = [fault](int n, const QByteArray&) { return lineFault(fault, n); };
        TrackerLink link(line, [] { return true; });

        const QByteArray bytesWanted = pattern(kBytes, 3);
        const QByteArray blocksWanted = pattern(64 * kBlocks, 4);
        QVector<TrackerStep> steps;
        switch (request) {
        case Request::ByteRead:
            steps << TrackerStep::readBytes(kByteAddress, kBytes);
            break;
        case Request::ByteWrite:
            steps << TrackerStep::writeBytes(kByteAddress, bytesWanted);
            break;
        case Request::BlockRead:
            for (int b = 0; b < kBlocks; ++b)
                steps << TrackerStep::readBlock(blockPage(b), blockOffset(b), kind == 60);
            break;
        case Request::BlockWrite:
            for (int b = 0; b < kBlocks; ++b) {
                const QByteArray block = blocksWanted.mid(64 * b, 64);
                // The kind-60 device takes a block only with the sum as its trailer.
                steps << TrackerStep::writeBlock(blockPage(b), blockOffset(b), block,
                                                 kind == 60 ? blockSum(block) : 0);
            }
            break;
        }
        const QByteArray before = device.memory();
        link.run(steps);
        QVERIFY(runTicks(line, link, [&] { return !link.busy(); }));
        QCOMPARE(link.results().size(), steps.size());
        // The fault really struck: requests went again.
        const bool struck = fault != Fault::Split && fault != Fault::Duplicated &&
                            (fault != Fault::Negative || request != Request::BlockRead) &&
                            (fault != Fault::WrongEcho || request == Request::ByteWrite);
        if (struck)
            QVERIFY(
                link.txCount() >
                (request == Request::ByteRead || request == Request::ByteWrite ? kBytes : kBlocks));

        switch (request) {
        case Request::ByteRead:
            QCOMPARE(link.results().first().toHex(),
                     device.memory().mid(kByteAddress, kBytes).toHex());
            break;
        case Request::ByteWrite: {
            QByteArray expected = before;
            expected.replace(kByteAddress, kBytes, bytesWanted);
            QCOMPARE(device.memory().toHex(), expected.toHex());
            break;
        }
        case Request::BlockRead:
            for (int b = 0; b < kBlocks; ++b)
                QCOMPARE(link.results().at(b).toHex(),
                         device.memory().mid(blockAddress(b), 64).toHex());
            break;
        case Request::BlockWrite: {
            QByteArray expected = before;
            expected.replace(blockAddress(0), 64 * kBlocks, blocksWanted);
            QCOMPARE(device.memory().toHex(), expected.toHex());
            break;
        }
        }
    }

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
};

QTEST_GUILESS_MAIN(TrackerFaultsTest)
#include "tst_tracker_faults.moc"
