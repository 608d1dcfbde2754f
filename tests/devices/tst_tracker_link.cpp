#include "devices/AreaTrackerSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "link/Frame.h"
#include "sim/TimedLine.h"
#include "sim/VirtualTracker.h"
#include "support/FakeLink.h"

#include <QTest>

using namespace quorda;
using namespace quorda::devices;
using quorda::sim::ReplyFault;
using quorda::sim::runTicks;
using quorda::sim::TimedLine;
using quorda::sim::VirtualTracker;

namespace {

// What the line does to the n-th reply of the device (0-based).
enum class LineFault { None, Drop, Split, Delay, Duplicate, LateDuplicate, Garbage };

ReplyFault replyFault(LineFault fault) {
    ReplyFault f;
    switch (fault) {
    case LineFault::None:
        break;
    case LineFault::Drop:
        f.drop = true;
        break;
    case LineFault::Split:
        // Pieces 30 ms apart: a block reply takes more than one tick.
        f.pieces = 10;
        f.pieceGapMs = 30;
        break;
    case LineFault::Delay:
        f.delayMs = 500;
        break;
    case LineFault::Duplicate:
        f.copies = 1;
        break;
    case LineFault::LateDuplicate:
        f.copies = 1;
        f.copyGapMs = 80;
        break;
    case LineFault::Garbage:
        f.noise = QByteArray::fromHex("13");
        break;
    }
    return f;
}

// A virtual tracker behind a line on a clock the test advances one link tick at a time.
class TrackerLine : public TimedLine {
public:
    explicit TrackerLine(VirtualTracker& device) : TimedLine(device) {
        TimedLine::faultOf = [this](int n, const QByteArray&) {
            return replyFault(faultOf ? faultOf(n) : LineFault::None);
        };
    }
    bool runUntil(TrackerLink& link, const std::function<bool()>& done, int maxTicks = 40000) {
        return runTicks(*this, link, done, maxTicks);
    }
    std::function<LineFault(int)> faultOf;
};

// A reply to a write, and whether it is taken as the answer on its own and right after an
// answer to an earlier request (when a copy of that one may still come).
void replyColumns() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("takenAlone");
    QTest::addColumn<bool>("takenAfterAnswer");
}

CoordinateGrid sampleGrid(int salt) {
    CoordinateGrid grid{};
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            grid[r][c] = (r * 4 + c + salt) * ((r + c) % 2 ? -1 : 1) * 1013 % 900000;
    return grid;
}

} // namespace

Q_DECLARE_METATYPE(LineFault)

class TrackerLinkTest : public QObject {
    Q_OBJECT
private slots:
    void areaTrackerRoundTrip_data() {
        QTest::addColumn<LineFault>("fault");
        QTest::addColumn<int>("every");
        QTest::newRow("clean line") << LineFault::None << 1;
        QTest::newRow("every third reply dropped") << LineFault::Drop << 3;
        QTest::newRow("every reply split") << LineFault::Split << 1;
        QTest::newRow("every reply later than the tick") << LineFault::Delay << 1;
        QTest::newRow("every second reply delayed") << LineFault::Delay << 2;
        QTest::newRow("every reply twice") << LineFault::Duplicate << 1;
        QTest::newRow("every third reply twice, 80 ms apart") << LineFault::LateDuplicate << 3;
        QTest::newRow("noise before every fifth reply") << LineFault::Garbage << 5;
    }
    // Read, edit, send, read back: the device holds the grid sent, the window the device's
    // rows in their places, whatever the line does to the replies.
    void areaTrackerRoundTrip() {
        QFETCH(LineFault, fault);
        QFETCH(int, every);
        VirtualTracker device(61);
        device.loadFactoryContent();
        // Every block different, so a shifted row cannot pass unseen.
        const CoordinateGrid original = sampleGrid(7);
        for (int b = 0; b < kGridBlocks; ++b)
            device.memory().replace(gridBlockAddress(b), 64, encodeGridBlock(original, b));
        TrackerLine line(device);
        line.faultOf = [&](int n) { return n % every == every - 1 ? fault : LineFault::None; };
        AreaTrackerSession session(line, [] { return true; });

        bool done = false;
        connect(&session, &AreaTrackerSession::readDone, this, [&] { done = true; });
        session.read();
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        QCOMPARE(session.settings().notifyNumber, QStringLiteral("+36301234567"));
        for (int r = 0; r < kGridRows; ++r)
            QCOMPARE(session.settings().grid[r], original[r]);

        const CoordinateGrid edited = sampleGrid(11);
        done = false;
        connect(&session, &AreaTrackerSession::sendDone, this, [&] { done = true; });
        QVERIFY(session.send(QStringLiteral("+363012345678901"), edited));
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        for (int b = 0; b < kGridBlocks; ++b)
            QCOMPARE(device.memory().mid(gridBlockAddress(b), 64).toHex(),
                     encodeGridBlock(edited, b).toHex());
        // 16 characters: the "*" lands on 46.
        QCOMPARE(device.memory().mid(30, 17), QByteArray("+363012345678901*"));

        done = false;
        session.read();
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        QCOMPARE(session.settings().notifyNumber, QStringLiteral("+363012345678901"));
        for (int r = 0; r < kGridRows; ++r)
            QCOMPARE(session.settings().grid[r], edited[r]);
    }

    // A block request is not repeated while its reply is coming in, and the next request
    // waits for a quiet line.
    void noRequestWhileReplyArrives() {
        VirtualTracker device(61);
        TrackerLine line(device);
        line.faultOf = [](int) { return LineFault::Split; };
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::readBlock(114, 0, false), TrackerStep::readBlock(114, 64, false)});
        QVERIFY(line.runUntil(link, [&] { return !link.busy(); }));
        QCOMPARE(line.written.size(), 2);
        QCOMPARE(line.written.at(0), makeBlockReadRequest(114, 0));
        QCOMPARE(line.written.at(1), makeBlockReadRequest(114, 64));
    }

    // The reply to a repeated request is dropped, not taken as the next block.
    void ownedRepliesDropped() {
        VirtualTracker device(61);
        device.memory().replace(114 * 256, 64, QByteArray(64, 'A'));
        device.memory().replace(114 * 256 + 64, 64, QByteArray(64, 'B'));
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::readBlock(114, 0, false), TrackerStep::readBlock(114, 64, false)});
        for (int i = 0; i < TrackerLink::kQuietTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 1);
        for (int i = 0; i < TrackerLink::kBlockRepeatTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 2); // repeated after a silent 350 ms
        const QByteArray replyA = QByteArray(64, 'A') + char(blockSum(QByteArray(64, 'A')));
        line.inject(replyA);
        link.tick(); // bytes heard
        QCOMPARE(link.results().size(), 0);
        link.tick(); // a quiet tick: the reply is judged
        QCOMPARE(link.results().size(), 1);
        // The repeat's reply is still owed: no request until it came (or 1 s passed).
        for (int i = 0; i < TrackerLink::kQuietTicks + 2; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 2);
        line.inject(replyA); // the repeat's reply, late: dropped
        for (int i = 0; i < TrackerLink::kQuietTicks + 1; ++i)
            link.tick();
        QCOMPARE(link.results().size(), 1);
        QCOMPARE(line.written.size(), 3);
        QCOMPARE(line.written.last(), makeBlockReadRequest(114, 64));
        // A last byte that is not the sum: damaged, or a device that does not send it. The
        // block is read again and taken when two readings agree.
        line.inject(QByteArray(64, 'B') + 'x');
        link.tick();
        link.tick();
        QVERIFY(link.busy());
        for (int i = 0; i < TrackerLink::kQuietTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 4);
        QCOMPARE(line.written.last(), makeBlockReadRequest(114, 64));
        line.inject(QByteArray(64, 'B') + 'y');
        link.tick();
        link.tick();
        QVERIFY(!link.busy());
        QCOMPARE(link.results().at(1), QByteArray(64, 'B'));
    }

    // A reply that names its request is taken at once. One that the device may send but that
    // does not name the request (no operation echo, another address on a write, another
    // block on a block write) is taken only when nothing else can be on its way: not while a
    // copy of the last answer may still come.
    void byteRepliesMustMatch_data() {
        replyColumns();
        QTest::newRow("right") << link::makeFrame(0xAB, 0x01, 0x22, 0x5A) << true << true;
        QTest::newRow("wrong value echoed")
            << link::makeFrame(0xAB, 0x01, 0x22, 0x5B) << false << false;
        QTest::newRow("other address") << link::makeFrame(0xAB, 0x01, 0x21, 0x5A) << true << false;
        QTest::newRow("negative") << link::makeFrame(0xEE, 0x01, 0x22, 0x5A) << false << false;
        QTest::newRow("no 0xAB") << link::makeFrame(0x00, 0x01, 0x22, 0x5A) << false << false;
        QTest::newRow("other operation")
            << link::makeFrame(0xAB, 0x00, 0x22, 0x5A) << true << false;
    }
    void byteRepliesMustMatch() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, takenAlone);
        QFETCH(bool, takenAfterAnswer);
        {
            FakeLink line;
            TrackerLink link(line, [] { return true; });
            link.run({TrackerStep::writeBytes(0x22, QByteArray("\x5A"))});
            link.tick();
            QCOMPARE(line.written.size(), 1);
            line.inject(reply);
            QCOMPARE(!link.busy(), takenAlone);
        }
        // Right after the answer for 0x21 (same value): a copy of it could look like this.
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::writeBytes(0x21, QByteArray("\x5A\x5A"))});
        link.tick();
        line.inject(link::makeFrame(0xAB, 0x01, 0x21, 0x5A));
        QCOMPARE(line.written.size(), 2);
        line.inject(reply);
        QCOMPARE(!link.busy(), takenAfterAnswer);
    }

    // A read must echo the address; without the operation echo it is taken once no reply to
    // an earlier request that was sent twice can still come.
    void byteReadEcho() {
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::readBytes(0x10, 2)});
        link.tick();
        link.tick(); // no answer: 0x10 goes again
        QCOMPARE(line.written.size(), 2);
        line.inject(link::makeFrame(0xAB, 0x00, 0x10, 0x33));
        line.inject(link::makeFrame(0xAB, 0x00, 0x12, 0x44)); // another address
        line.inject(link::makeFrame(0xEE, 0x00, 0x11, 0x44)); // refused
        QVERIFY(link.busy());
        // 0x10 went twice: its second reply may still come, so a reply without the operation
        // echo is not taken yet...
        line.inject(link::makeFrame(0xAB, 0x55, 0x11, 0x44));
        QVERIFY(link.busy());
        // ...until the late time has passed.
        for (int i = 0; i * TrackerLink::kTickMs <= TrackerLink::kLateMs; ++i)
            link.tick();
        line.inject(link::makeFrame(0xAB, 0x55, 0x11, 0x44));
        QVERIFY(!link.busy());
        QCOMPARE(link.results().first(), QByteArray("\x33\x44"));
    }

    void blockWriteAnswer_data() {
        replyColumns();
        QTest::newRow("names the block") << link::makeFrame(0xAB, 0x80, 114, 64) << true << true;
        QTest::newRow("negative") << link::makeFrame(0xEE, 0x80, 114, 64) << false << false;
        QTest::newRow("another block") << link::makeFrame(0xAB, 0x80, 114, 0) << true << false;
        QTest::newRow("any valid frame")
            << link::makeFrame(0xAB, 0x00, 0xFE, 0x0C) << true << false;
    }
    void blockWriteAnswer() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, takenAlone);
        QFETCH(bool, takenAfterAnswer);
        {
            FakeLink line;
            TrackerLink link(line, [] { return true; });
            link.run({TrackerStep::writeBlock(114, 64, QByteArray(64, '\x01'), 0)});
            for (int i = 0; i < TrackerLink::kQuietTicks; ++i)
                link.tick();
            QCOMPARE(line.written.size(), 1);
            QCOMPARE(line.written.first().size(), 71);
            line.inject(reply);
            QCOMPARE(!link.busy(), takenAlone);
        }
        // Block 0 went twice and one answer came: the other may still be on its way.
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::writeBlock(114, 0, QByteArray(64, '\x01'), 0),
                  TrackerStep::writeBlock(114, 64, QByteArray(64, '\x01'), 0)});
        for (int i = 0; i < TrackerLink::kQuietTicks + TrackerLink::kBlockRepeatTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 2);
        line.inject(link::makeFrame(0xAB, 0x80, 114, 0));
        QCOMPARE(link.results().size(), 1);
        for (int i = 0; i <= TrackerLink::kQuietTicks; ++i) // the tick that heard it, then quiet
            link.tick();
        QCOMPARE(line.written.size(), 3);
        line.inject(reply);
        QCOMPARE(!link.busy(), takenAfterAnswer);
    }

    void gateAndPort() {
        FakeLink line;
        bool released = false;
        TrackerLink link(line, [&] { return released; });
        link.run({TrackerStep::readBytes(254, 1)});
        link.tick();
        QVERIFY(!line.isOpen());
        QVERIFY(line.written.isEmpty());
        released = true;
        link.tick();
        QVERIFY(line.isOpen());
        QCOMPARE(line.written.size(), 1);
        line.inject(link::makeFrame(0xAB, 0, 0xFE, 12));
        QVERIFY(!link.busy());
        link.tick();
        QVERIFY(!line.isOpen()); // idle: the port goes back
    }

    void badSumRepeated() {
        VirtualTracker device(60, VirtualTracker::Variant::Old);
        device.loadFactoryContent();
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::readBlock(98, 0, true)});
        for (int i = 0; i < TrackerLink::kQuietTicks; ++i)
            link.tick();
        QByteArray reply = device.feed(line.written.last());
        reply[64] = static_cast<char>(reply.at(64) + 1);
        line.inject(reply);
        link.tick();
        link.tick();
        QVERIFY(link.busy());
        QCOMPARE(link.badSumCount(), 1);
        for (int i = 0; i < TrackerLink::kBlockRepeatTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 2);
        line.inject(device.feed(line.written.last()));
        link.tick();
        link.tick();
        QVERIFY(!link.busy());
        QCOMPARE(link.results().first(), device.memory().mid(98 * 256, 64));
    }

    void gprsTrackerNew() {
        VirtualTracker device(60);
        device.loadFactoryContent();
        device.memory()[15] = 2;
        TrackerLine line(device);
        line.faultOf = [](int n) { return n % 4 == 1 ? LineFault::Drop : LineFault::None; };
        GprsTrackerSession session(line, [] { return true; });
        TrackerSettings wanted;
        wanted.ip = QStringLiteral("010.000.000.001");
        wanted.port = QStringLiteral("12345");
        wanted.apn = QStringLiteral("apn");
        // Nothing read yet: the bytes the window does not show are unknown.
        QCOMPARE(session.send(wanted), GprsTrackerSession::SendRefusal::NotRead);
        QVERIFY(!session.busy());
        bool done = false;
        connect(&session, &GprsTrackerSession::readDone, this, [&] { done = true; });
        connect(&session, &GprsTrackerSession::sendDone, this, [&] { done = true; });
        session.read();
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        QCOMPARE(session.settings().ip, QStringLiteral("195.056.077.120"));
        QCOMPARE(session.settings().port, QStringLiteral("05000"));
        QCOMPARE(session.settings().apn, QStringLiteral("internet.telekom"));
        QVERIFY(session.settings().gSensorOff);
        const QByteArray before = device.memory().left(255);

        wanted.apn = QString(32, QLatin1Char('a'));
        QCOMPARE(session.send(wanted), GprsTrackerSession::SendRefusal::Field);
        QCOMPARE(session.fieldError(), TrackerFieldError::ApnTooLong);
        wanted.apn = QString(31, QLatin1Char('a'));
        wanted.gSensorOff = true;
        done = false;
        QCOMPARE(session.send(wanted), GprsTrackerSession::SendRefusal::None);
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        QByteArray expected = before;
        expected[15] = 1;
        expected.replace(128, 31, QByteArray(31, 'a'));
        expected[159] = '\xFF';
        expected.replace(160, 15, "010.000.000.001");
        expected.replace(176, 5, "12345");
        QCOMPARE(device.memory().left(255).toHex(), expected.toHex());
    }

    void gprsTrackerOld() {
        VirtualTracker device(60, VirtualTracker::Variant::Old);
        device.loadFactoryContent();
        TrackerLine line(device);
        line.faultOf = [](int n) { return n == 0 ? LineFault::Duplicate : LineFault::Split; };
        GprsTrackerSession session(line, [] { return true; });
        session.setVariant(GprsTrackerSession::Variant::Old);
        bool done = false;
        connect(&session, &GprsTrackerSession::readDone, this, [&] { done = true; });
        connect(&session, &GprsTrackerSession::sendDone, this, [&] { done = true; });
        session.read();
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        QCOMPARE(session.settings().ip, QStringLiteral("195.056.077.120"));
        const QByteArray before = device.memory().mid(98 * 256, 64);
        TrackerSettings wanted;
        wanted.ip = QStringLiteral("091.082.007.120");
        done = false;
        QCOMPARE(session.send(wanted), GprsTrackerSession::SendRefusal::None);
        QVERIFY(line.runUntil(session.trackerLink(), [&] { return done; }));
        // The device refuses a block whose last byte is not the sum of the bytes sent.
        QCOMPARE(device.refusedBlocks(), 0);
        const QByteArray last = line.written.last();
        QCOMPARE(static_cast<std::uint8_t>(last.at(70)), blockSum(last.mid(6, 64)));
        QByteArray expected = before;
        for (int i = 0; i < 15; ++i)
            expected[18 + 2 * i] = wanted.ip.at(i).toLatin1();
        QCOMPARE(device.memory().mid(98 * 256, 64).toHex(), expected.toHex());
    }
};

QTEST_GUILESS_MAIN(TrackerLinkTest)
#include "tst_tracker_link.moc"
