// The device link loop: port hand-over, RetryHold, and which replies answer a request.
#include "devices/DeviceLink.h"
#include "link/Frame.h"
#include "support/FakeLink.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::devices;

namespace {

QByteArray frame(int b0, int b1, int b2, int b3) {
    return link::makeFrame(std::uint8_t(b0), std::uint8_t(b1), std::uint8_t(b2), std::uint8_t(b3));
}

} // namespace

class DeviceLinkTest : public QObject {
    Q_OBJECT
private slots:
    void portFollowsGateAndActivity() {
        FakeLink port;
        DeviceLink link(port, DeviceLink::kDeviceWindowTiming);
        bool released = false;
        link.setPortGate([&] { return released; });
        link.setPortNameSource([] { return QStringLiteral("/dev/ttyUSB3"); });
        link.setActive(true);
        link.setRequest(DeviceLink::byteRead(254), true);
        link.tick();
        QVERIFY(!port.isOpen()); // the main window still holds the port
        QVERIFY(port.written.isEmpty());
        released = true;
        link.tick();
        QVERIFY(port.isOpen());
        QCOMPARE(port.portName(), QStringLiteral("/dev/ttyUSB3"));
        QCOMPARE(port.written.size(), 1);
        QCOMPARE(port.lastWritten().toHex(' '), QByteArray("00 00 fe 00 02 fd"));
        // Idle: the next tick lets the port go, also while the gate is shut.
        link.setActive(false);
        released = false;
        link.tick();
        QVERIFY(!port.isOpen());
    }

    void holdsThreeTicksAfterAnAnswer() {
        FakeLink port;
        DeviceLink link(port, DeviceLink::kMainWindowTiming);
        link.setActive(true);
        link.tick(); // opens and sends nothing (no request)
        link.setRequest(DeviceLink::byteRead(5), true);
        QCOMPARE(port.written.size(), 1);
        port.inject(frame(0xAB, 0, 5, 9));
        QCOMPARE(link.retryHold(), 3);
        link.setRequest(DeviceLink::byteRead(6), true);
        QCOMPARE(port.written.size(), 2);
        link.tick();
        link.tick();
        link.tick();
        QCOMPARE(port.written.size(), 2);
        link.tick(); // the first repeat on the fourth tick
        QCOMPARE(port.written.size(), 3);
        QCOMPARE(port.written.last(), link::makeReadFrame(6));
        link.tick();
        QCOMPARE(port.written.size(), 4);
    }

    // Only a reply that answers the pending request counts; anything else is ignored and the
    // request is repeated.
    void replyMatching_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("bad");
        QTest::newRow("read answered") << false << frame(0xAB, 0, 0x13, 7) << true << 0;
        // A late or repeated reply for the address before: not this request.
        QTest::newRow("read, reply for another address")
            << false << frame(0xAB, 0, 0x12, 7) << false << 0;
        QTest::newRow("read, negative reply") << false << frame(0xEE, 0, 0x13, 7) << false << 0;
        QTest::newRow("read, zero byte 0") << false << frame(0x00, 0, 0x13, 7) << false << 0;
        QTest::newRow("write echoed") << true << frame(0xAB, 1, 0x13, 0x42) << true << 0;
        QTest::newRow("write, wrong echo") << true << frame(0xAB, 1, 0x13, 0x43) << false << 0;
        QTest::newRow("write, negative reply") << true << frame(0xEE, 1, 0x13, 0x42) << false << 0;
        QTest::newRow("write, other address") << true << frame(0xAB, 1, 0x14, 0x42) << false << 0;
        QByteArray badCheck = frame(0xAB, 0, 0x13, 7);
        badCheck[5] = char(badCheck[5] + 1);
        QTest::newRow("wrong byte 5 dropped") << false << badCheck << false << 0;
        QByteArray badComplement = frame(0xAB, 0, 0x13, 7);
        badComplement[4] = char(badComplement[4] + 1);
        QTest::newRow("wrong byte 4 counted") << false << badComplement << false << 1;
        QTest::newRow("seven bytes dropped")
            << false << frame(0xAB, 0, 0x13, 7) + 'x' << false << 0;
    }
    void replyMatching() {
        QFETCH(bool, write);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(int, bad);
        FakeLink port;
        DeviceLink link(port, DeviceLink::kDeviceWindowTiming);
        QSignalSpy accepts(&link, &DeviceLink::replyAccepted);
        link.setActive(true);
        link.tick();
        const int address = 256 + 0x13; // the high byte is not in the reply
        link.setRequest(
            write ? DeviceLink::byteWrite(address, 0x42) : DeviceLink::byteRead(address), true);
        port.inject(reply);
        QCOMPARE(accepts.size(), accepted ? 1 : 0);
        QCOMPARE(link.badCount(), bad);
        QCOMPARE(link.hasRequest(), !accepted);
        if (!accepted) {
            // Still pending: the timer sends it again, and the right reply is taken.
            link.tick();
            QCOMPARE(port.written.size(), 2);
            port.inject(frame(0xAB, write ? 1 : 0, 0x13, write ? 0x42 : 7));
            QCOMPARE(accepts.size(), 1);
        }
    }

    void splitReplyIsCollected() {
        FakeLink port;
        DeviceLink link(port, DeviceLink::kDeviceWindowTiming);
        QSignalSpy accepts(&link, &DeviceLink::replyAccepted);
        link.setActive(true);
        link.tick();
        link.setRequest(DeviceLink::byteRead(3), true);
        const QByteArray reply = frame(0xAB, 0, 3, 1);
        for (char c : reply)
            port.inject(QByteArray(1, c));
        QCOMPARE(accepts.size(), 1);
    }

    // A device that never answers is asked again without end; after kNotAnsweringMs of ticks
    // the user is told, and an answer takes the note back.
    void notAnsweringAfterItsTime() {
        FakeLink port;
        DeviceLink link(port, DeviceLink::kDeviceWindowTiming);
        QList<bool> told;
        connect(&link, &DeviceLink::answeringChanged, this, [&](bool on) { told << on; });
        link.setActive(true);
        link.setRequest(DeviceLink::byteRead(7), true);
        const int tickMs = DeviceLink::kDeviceWindowTiming.tickMs;
        const int ticks = (DeviceLink::kNotAnsweringMs + tickMs - 1) / tickMs;
        for (int i = 0; i < ticks - 1; ++i) {
            link.tick();
            port.inject(frame(0xEE, 0, 7, 0)); // refused: no answer
        }
        QVERIFY(told.isEmpty());
        QVERIFY(link.answering());
        link.tick();
        QCOMPARE(told, QList<bool>{false});
        QVERIFY(!link.answering());
        QCOMPARE(port.written.size(), ticks);
        port.inject(frame(0xAB, 0, 7, 1));
        QCOMPARE(told, (QList<bool>{false, true}));
        // An idle link waits for nothing.
        link.setActive(false);
        link.setActive(true);
        for (int i = 0; i < 2 * ticks; ++i)
            link.tick();
        QCOMPARE(told.size(), 2);
    }

    void oneShotGoesOutOnce() {
        FakeLink port;
        DeviceLink link(port, DeviceLink::kDeviceWindowTiming);
        QSignalSpy sent(&link, &DeviceLink::oneShotSent);
        link.setActive(true);
        DeviceRequest command;
        command.frame = frame(0x00, 0xFF, 0xAA, 0x00);
        command.oneShot = true;
        link.setRequest(command, true); // port still shut: the tick sends it
        QVERIFY(port.written.isEmpty());
        for (int i = 0; i < 6; ++i)
            link.tick();
        QCOMPARE(port.written.size(), 1);
        QCOMPARE(sent.size(), 1);
        QVERIFY(!link.hasRequest());
    }
};

QTEST_GUILESS_MAIN(DeviceLinkTest)
#include "tst_device_link.moc"
