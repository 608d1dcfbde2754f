// Read, send and one-shot runs of the device sessions against the virtual devices, with the
// line and the device misbehaving on purpose.
#include "devices/ConverterMemory.h"
#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "sim/DeviceFactory.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualDevice.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::devices;
using namespace quorda::sim;

namespace {

// Delivers every reply (each answer may send the next request at once), then ticks; until
// the session is idle or the tick budget is spent.
void pump(DeviceSession& session, SimulatedLink& line, int maxTicks = 20000) {
    for (int i = 0; i < maxTicks && session.busy(); ++i) {
        while (line.deliver(1) > 0) {
        }
        if (session.busy())
            session.link().tick();
    }
    while (line.deliver(1) > 0) {
    }
}

QByteArray ranges(const QByteArray& memory, std::span<const AddressRange> list) {
    QByteArray bytes;
    for (const AddressRange& r : list)
        bytes += memory.mid(r.first, r.count);
    return bytes;
}

struct Fixture {
    Fixture(int kind, FaultPlan plan = {}, DeviceFaults faults = {})
        : device(kind, deviceFactoryVersion(kind), deviceFactoryMemory(kind)), line(device, plan),
          session(*memoryMap(kind), line) {
        device.setFaults(faults);
        line.setPortName(QStringLiteral("sim"));
    }
    VirtualDevice device;
    SimulatedLink line;
    DeviceSession session;
};

} // namespace

class DeviceSessionTest : public QObject {
    Q_OBJECT
private slots:
    void readAndSend_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("drop");
        QTest::addColumn<double>("duplicate");
        QTest::addColumn<double>("late");
        QTest::addColumn<double>("negative");
        QTest::addColumn<double>("wrongEcho");
        QTest::addColumn<int>("chunk");
        for (int kind : {30, 50}) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow(k + " clean line") << kind << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0;
            QTest::newRow(k + " dropped") << kind << 0.2 << 0.0 << 0.0 << 0.0 << 0.0 << 0;
            QTest::newRow(k + " duplicated") << kind << 0.0 << 0.3 << 0.0 << 0.0 << 0.0 << 0;
            QTest::newRow(k + " late") << kind << 0.0 << 0.0 << 0.2 << 0.0 << 0.0 << 0;
            QTest::newRow(k + " negative") << kind << 0.0 << 0.0 << 0.0 << 0.2 << 0.0 << 0;
            QTest::newRow(k + " wrong echo") << kind << 0.0 << 0.0 << 0.0 << 0.0 << 0.3 << 0;
            QTest::newRow(k + " split") << kind << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 2;
            QTest::newRow(k + " everything") << kind << 0.1 << 0.1 << 0.1 << 0.1 << 0.1 << 3;
        }
    }
    void readAndSend() {
        QFETCH(int, kind);
        QFETCH(double, drop);
        QFETCH(double, duplicate);
        QFETCH(double, late);
        QFETCH(double, negative);
        QFETCH(double, wrongEcho);
        QFETCH(int, chunk);
        FaultPlan plan;
        plan.dropShare = drop;
        plan.duplicateShare = duplicate;
        plan.lateShare = late;
        plan.chunkSize = chunk;
        plan.seed = 7;
        DeviceFaults faults;
        faults.negativeShare = negative;
        faults.wrongEchoShare = wrongEcho;
        faults.seed = 11;
        Fixture f(kind, plan, faults);
        const MemoryMap& map = f.session.map();

        QSignalSpy read(&f.session, &DeviceSession::readFinished);
        f.session.read();
        pump(f.session, f.line);
        QCOMPARE(read.size(), 1);
        // Never a shifted byte: the read ranges hold exactly the device's bytes.
        QCOMPARE(ranges(f.session.memory(), map.readRanges).toHex(),
                 ranges(f.device.memory(), map.readRanges).toHex());

        // Edit and send; the device then holds exactly what the encoder made of the read.
        DeviceValues edited = f.session.values();
        edited[QStringLiteral("account")] = QStringLiteral("9ABC");
        edited[QStringLiteral("lineSimulator")] = QStringLiteral("1");
        const QString message =
            kind == 30 ? QStringLiteral("tamperAlarm") : QStringLiteral("serverLost");
        edited[message] = QStringLiteral("18113AA1AA1");
        edited[message + QStringLiteral("On")] = QStringLiteral("0");
        if (kind == 50)
            edited[QStringLiteral("apn")] = QStringLiteral("apn.example");
        QByteArray expected = f.session.memory();
        encodeMemory(map, edited, expected);
        QSignalSpy sent(&f.session, &DeviceSession::sendFinished);
        f.session.send(edited);
        pump(f.session, f.line);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(ranges(f.device.memory(), map.writeRanges).toHex(),
                 ranges(expected, map.writeRanges).toHex());

        // A fresh session reads back the same values.
        Fixture back(kind);
        back.device.memory() = f.device.memory();
        back.session.read();
        pump(back.session, back.line);
        const DeviceValues values = back.session.values();
        for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
            if (findField(map, it.key())->readOnly)
                continue;
            QCOMPARE(values.value(it.key()), it.value());
        }
    }

    // Without a read in this session, a send reads the device first: nothing the window does
    // not show is written as zeros.
    void sendReadsFirst_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("30") << 30;
        QTest::newRow("50") << 50;
    }
    void sendReadsFirst() {
        QFETCH(int, kind);
        Fixture f(kind);
        const MemoryMap& map = f.session.map();
        // Bytes no field holds: slots 16 and 17 of kind 30, 11-21 and 44-105 of kind 50.
        const int unused = kind == 30 ? gprsCidSlotAddress(16) : 11;
        const int width = kind == 30 ? 22 : 11;
        for (int i = 0; i < width; ++i)
            f.device.memory()[unused + i] = char(0x30 + i);
        const QByteArray before = f.device.memory().mid(unused, width);
        QSignalSpy progress(&f.session, &DeviceSession::progressChanged);
        f.session.send({{QStringLiteral("account"), QStringLiteral("4321")}});
        pump(f.session, f.line);
        QVERIFY(!f.session.busy());
        QCOMPARE(f.device.memory().mid(unused, width).toHex(), before.toHex());
        QCOMPARE(f.session.values().value(QStringLiteral("account")), QStringLiteral("4321"));
        // The kind byte, the read and the write.
        QCOMPARE(progress.last().at(1).toInt(),
                 1 + rangeBytes(map.readRanges) + rangeBytes(map.writeRanges));
        // Reads came before the first write.
        QVERIFY(!f.device.readAddresses().isEmpty());
        QCOMPARE(f.device.writtenAddresses().size(), rangeBytes(map.writeRanges));
    }

    // A 300 s period shown as "10 perces" and a manual mode stored as 2 go back as read.
    void unchangedBytesStay() {
        Fixture f(30);
        f.device.memory()[0] = char(0x01);
        f.device.memory()[1] = char(0x2C);
        f.device.memory()[3] = char(0x02);
        f.session.read();
        pump(f.session, f.line);
        f.session.send(f.session.values());
        pump(f.session, f.line);
        QCOMPARE(f.device.memory().left(4).toHex(), QByteArray("012c0102"));
    }

    void stopDropsAHalfRead() {
        Fixture f(50);
        f.session.read();
        for (int i = 0; i < 40; ++i)
            f.line.deliver(1);
        QVERIFY(f.session.busy());
        f.session.stop();
        QVERIFY(!f.session.busy());
        QVERIFY(!f.session.hasCompleteRead());
        QCOMPARE(f.session.memory(), QByteArray(253, '\0'));
    }

    void versionQuery() {
        Fixture f(50);
        QSignalSpy version(&f.session, &DeviceSession::versionRead);
        f.session.queryVersion();
        pump(f.session, f.line);
        QCOMPARE(version.size(), 1);
        QCOMPARE(version.first().first().toInt(), deviceFactoryVersion(50));
    }

    void oneShotArrivesOnce_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("restart") << int(ConverterCommand::Restart);
        QTest::newRow("telnet") << int(ConverterCommand::Telnet);
        QTest::newRow("gsm route") << int(ConverterCommand::GsmRoute);
    }
    void oneShotArrivesOnce() {
        QFETCH(int, command);
        Fixture f(50);
        const QByteArray frame = converterCommandFrame(ConverterCommand(command));
        f.session.read(); // a command chosen during a run ends it
        f.line.deliver(1);
        f.session.link().tick();
        QSignalSpy sent(&f.session, &DeviceSession::oneShotSent);
        f.session.sendOneShot(frame);
        pump(f.session, f.line);
        for (int i = 0; i < 10; ++i)
            f.session.link().tick();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.device.commandFrames(), QVector<QByteArray>{frame});
        QVERIFY(!f.session.busy());
        QVERIFY(!f.line.isOpen()); // idle again: the port is let go
    }
};

QTEST_GUILESS_MAIN(DeviceSessionTest)
#include "tst_device_session.moc"
