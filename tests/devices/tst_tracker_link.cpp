#include "devices/AreaTrackerSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "link/Frame.h"
#include "sim/VirtualTracker.h"
#include "support/FakeLink.h"

#include <QTest>
#include <map>

using namespace quorda;
using namespace quorda::devices;
using quorda::sim::VirtualTracker;

namespace {

// What the line does to the n-th reply of the device (0-based).
enum class LineFault { None, Drop, Split, Delay, Duplicate, LateDuplicate, Garbage };

// A virtual tracker behind a fake port, on a clock the test advances one link tick at a time.
// Replies are queued with the time they arrive and handed to the link between ticks.
class TrackerLine : public FakeLink {
public:
    explicit TrackerLine(VirtualTracker& device) : m_device(device) {}

    void write(const QByteArray& bytes) override {
        FakeLink::write(bytes);
        if (!isOpen())
            return;
        const QByteArray reply = m_device.feed(bytes);
        if (reply.isEmpty())
            return;
        const int n = m_replies++;
        const LineFault fault = faultOf ? faultOf(n) : LineFault::None;
        switch (fault) {
        case LineFault::None:
            queue(m_now, reply);
            break;
        case LineFault::Drop:
            ++dropped;
            break;
        case LineFault::Split:
            // Pieces of 7 bytes, 30 ms apart: a block reply takes more than one tick.
            for (int i = 0; i * 7 < reply.size(); ++i)
                queue(m_now + 30 * i, reply.mid(i * 7, 7));
            break;
        case LineFault::Delay:
            queue(m_now + 500, reply);
            break;
        case LineFault::Duplicate:
            queue(m_now, reply);
            queue(m_now + 20, reply);
            break;
        case LineFault::LateDuplicate:
            queue(m_now, reply);
            queue(m_now + 80, reply);
            break;
        case LineFault::Garbage:
            queue(m_now, QByteArray::fromHex("13") + reply);
            break;
        }
    }

    // Hands over what is due, then runs one tick; returns the milliseconds that passed.
    void step(TrackerLink& link) {
        deliverDue();
        link.tick();
        m_now += link.tickIntervalMs();
        deliverDue();
    }
    bool runUntil(TrackerLink& link, const std::function<bool()>& done, int maxTicks = 20000) {
        for (int i = 0; i < maxTicks && !done(); ++i)
            step(link);
        return done();
    }

    std::function<LineFault(int)> faultOf;
    int dropped = 0;

private:
    void queue(qint64 at, const QByteArray& bytes) {
        m_queue.emplace(std::make_pair(at, m_seq++), bytes);
    }
    void deliverDue() {
        while (!m_queue.empty() && m_queue.begin()->first.first <= m_now) {
            const QByteArray bytes = m_queue.begin()->second;
            m_queue.erase(m_queue.begin());
            inject(bytes);
        }
    }

    VirtualTracker& m_device;
    std::map<std::pair<qint64, int>, QByteArray> m_queue;
    qint64 m_now = 0;
    int m_seq = 0;
    int m_replies = 0;
};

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
        line.inject(QByteArray(64, 'B') + 'x');
        link.tick();
        link.tick();
        QVERIFY(!link.busy());
        QCOMPARE(link.results().at(1), QByteArray(64, 'B'));
    }

    void byteRepliesMustMatch_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("taken");
        QTest::newRow("right") << link::makeFrame(0xAB, 0x01, 0x22, 0x5A) << true;
        QTest::newRow("wrong value echoed") << link::makeFrame(0xAB, 0x01, 0x22, 0x5B) << false;
        QTest::newRow("other address") << link::makeFrame(0xAB, 0x01, 0x21, 0x5A) << false;
        QTest::newRow("no 0xAB") << link::makeFrame(0x00, 0x01, 0x22, 0x5A) << false;
        QTest::newRow("a read's reply") << link::makeFrame(0xAB, 0x00, 0x22, 0x5A) << false;
    }
    void byteRepliesMustMatch() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, taken);
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::writeBytes(0x22, QByteArray("\x5A"))});
        link.tick();
        QCOMPARE(line.written.size(), 1);
        line.inject(reply);
        QCOMPARE(!link.busy(), taken);
    }

    void blockWriteNeedsPositiveReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("taken");
        QTest::newRow("positive") << link::makeFrame(0xAB, 0x80, 114, 64) << true;
        QTest::newRow("negative") << link::makeFrame(0x00, 0x80, 114, 64) << false;
        QTest::newRow("another block") << link::makeFrame(0xAB, 0x80, 114, 0) << false;
        QTest::newRow("any valid frame") << link::makeFrame(0xAB, 0x00, 0xFE, 0x0C) << false;
    }
    void blockWriteNeedsPositiveReply() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, taken);
        FakeLink line;
        TrackerLink link(line, [] { return true; });
        link.run({TrackerStep::writeBlock(114, 64, QByteArray(64, '\x01'), 0)});
        for (int i = 0; i < TrackerLink::kQuietTicks; ++i)
            link.tick();
        QCOMPARE(line.written.size(), 1);
        QCOMPARE(line.written.first().size(), 71);
        line.inject(reply);
        QCOMPARE(!link.busy(), taken);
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
