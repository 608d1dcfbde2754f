// The automatic port search and the list of ports it walks, on a fake port that answers only
// under one name.
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "shell/PortCatalog.h"
#include "shell/PortProbe.h"
#include "support/FakeLink.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using link::makeFrame;

namespace {

// The bytes are spelled out here and not taken from the code under test, so a changed probe makes
// runSearch() recognise nothing and the search for COM5 fails.
const QByteArray kProbe = QByteArray::fromHex("0000FF0001FE");

// The list index is the port number minus one: COM1 is 0, COM5 is 4. The index checks below depend
// on this order, and the catalog tests expect the same eight names.
QStringList comNames() {
    QStringList names;
    for (int n = 1; n <= 8; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

// Ticks the search; whenever the probe goes out on `where` (and the port is open), the module
// there answers with `reply`. Returns the ticks used until the search stopped, or -1.
int runSearch(PortProbe& probe, FakeLink& port, const QString& where, const QByteArray& reply,
              int maxTicks) {
    // Ticks are counted from 1, so the result compares directly with three ticks per port. The
    // limit ends a search that keeps wrapping round the list.
    for (int tick = 1; tick <= maxTicks; ++tick) {
        // The write count before the tick shows whether this very tick sent something.
        // lastWritten() alone would still hold the probe of an earlier tick and trigger a second
        // answer.
        const int before = port.written.size();
        probe.tick();
        const bool probed = port.written.size() > before && port.lastWritten() == kProbe;
        // The reply goes in after tick() has returned, so it arrives between two ticks. The search
        // then stops on the following tick, not on the one that sent the probe.
        if (probed && port.isOpen() && port.portName() == where)
            port.inject(reply);
        if (!probe.isRunning())
            return tick;
    }
    // A count starts at 1, so -1 cannot be mistaken for one. The helper reports failure by value
    // because QVERIFY returns without a value and so does not fit a function that returns int.
    return -1;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in `_data` fills the rows for the slot of
// the same name. The tests build what they need as locals, so no search state passes from one to
// the next.
class PortProbeTest : public QObject {
    Q_OBJECT
private slots:
    void findsTheModuleOnTheFifthPort() {
        FakeLink port;
        PortProbe probe(port, comNames());
        // A spy records only what is emitted after it is made, so both are set up before start().
        QSignalSpy selected(&probe, &PortProbe::portSelected);
        QSignalSpy found(&probe, &PortProbe::portFound);
        probe.start();
        // The interval is only read. A timer needs a running event loop to fire, and this test
        // runs none, so the search moves only by the direct calls to tick().
        QCOMPARE(probe.timer().interval(), 80);
        const int ticks =
            runSearch(probe, port, QStringLiteral("COM5"), makeFrame(0xAB, 0, 0xFF, 71), 100);
        // Three ticks per port: open, probe, close.
        QCOMPARE(ticks, 15);
        // A hit is announced once, with the list index first and the port name second: the fifth
        // name has index 4.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).at(0).toInt(), 4);
        QCOMPARE(found.at(0).at(1).toString(), QStringLiteral("COM5"));
        QList<int> order;
        for (const auto& args : selected)
            order << args.at(0).toInt();
        // Ports are taken in list order with one signal each, and the search ends at the hit, so
        // indexes 5 to 7 do not appear.
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
        // The last of the fifteen ticks closes the port, so a finished search does not keep it
        // occupied. The fake still shows the speed it was opened with.
        QVERIFY(!port.isOpen());
        QCOMPARE(port.baud_, 9600);
    }

    void refusedAnswersKeepSearching_data() {
        QTest::addColumn<QByteArray>("reply");
        QByteArray badCheck = makeFrame(0xAB, 0, 0xFF, 71);
        // XOR with 1 flips one bit, so the byte differs from the correct one whatever its value
        // was.
        badCheck[5] = char(badCheck[5] ^ 1);
        QByteArray badComplement = makeFrame(0xAB, 0, 0xFF, 71);
        badComplement[4] = char(badComplement[4] ^ 1);
        QTest::newRow("kind 255, unprogrammed") << makeFrame(0xAB, 0, 0xFF, 255);
        QTest::newRow("kind 254") << makeFrame(0xAB, 0, 0xFF, 254);
        QTest::newRow("kind 10") << makeFrame(0xAB, 0, 0xFF, 10);
        QTest::newRow("wrong check") << badCheck;
        QTest::newRow("wrong complement") << badComplement;
        // The first six bytes are a valid answer, yet the extra byte in the same delivery makes
        // the search refuse it.
        QTest::newRow("seven bytes") << makeFrame(0xAB, 0, 0xFF, 71) + QByteArray(1, '\0');
        // The detection probe's rule: only the answer to the probe (positive, 255 echoed).
        QTest::newRow("negative naming a kind") << makeFrame(0xEE, 0, 0xFF, 71);
        QTest::newRow("reply to another address") << makeFrame(0xAB, 0, 0x10, 71);
    }
    void refusedAnswersKeepSearching() {
        QFETCH(QByteArray, reply);
        FakeLink port;
        PortProbe probe(port, comNames());
        QSignalSpy selected(&probe, &PortProbe::portSelected);
        probe.start();
        // Two full passes: the search wraps after COM8 and goes on.
        QCOMPARE(runSearch(probe, port, QStringLiteral("COM3"), reply, 48), -1);
        QVERIFY(probe.isRunning());
        QVERIFY(!probe.found());
        // 48 ticks at three per port open 16 ports, which is the list of eight taken twice. Entry
        // 8 is the first of the second pass and must be index 0 again.
        QCOMPARE(selected.size(), 16);
        QCOMPARE(selected.at(8).at(0).toInt(), 0);
    }

    // An answer may arrive in pieces: here two, three and one byte, which must be joined before
    // the frame is checked. found() turns true as soon as the last byte is in, while the search
    // itself ends on the next tick.
    void splitAnswerCounts() {
        FakeLink port;
        PortProbe probe(port, comNames());
        probe.start();
        probe.tick(); // open COM1
        probe.tick(); // probe
        const QByteArray reply = makeFrame(0xAB, 0, 0xFF, 80);
        port.inject(reply.left(2));
        port.inject(reply.mid(2, 3));
        port.inject(reply.mid(5));
        QVERIFY(probe.found());
        probe.tick();
        QVERIFY(!probe.isRunning());
    }

    // Without start() a valid answer must not count, or bytes arriving before a search would end
    // it at once.
    void answersOutsideTheSearchAreIgnored() {
        FakeLink port;
        PortProbe probe(port, comNames());
        port.inject(makeFrame(0xAB, 0, 0xFF, 71));
        QVERIFY(!probe.found());
    }

    void catalogChoices() {
        const PortCatalog catalog(
            {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")},
             {QStringLiteral("COM3"), QString()}},
            QStringLiteral("/dev/pts/7"), PortCatalog::Naming::ComNames);
        // The eight COM items come first, then the system ports, then the extra path. A listed
        // device therefore starts at index 8 and keeps its description there.
        const QStringList names = catalog.names();
        QCOMPARE(names.mid(0, 8), comNames());
        // A system port named like a COM item is not listed twice.
        QCOMPARE(names.mid(8), (QStringList{"/dev/ttyUSB0", "/dev/pts/7"}));
        QCOMPARE(catalog.choices().at(8).description, QStringLiteral("FT232R USB UART"));
    }

    void storedNameSelects_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("COM1") << "COM1" << 0;
        QTest::newRow("COM8") << "COM8" << 7;
        // Numbers above 8 that still select something fall back to the last COM item, index 7.
        // COM16 is the highest number that does so, as the next row shows.
        QTest::newRow("COM12 selects COM8") << "COM12" << 7;
        QTest::newRow("COM16 selects COM8") << "COM16" << 7;
        QTest::newRow("COM17 matches nothing") << "COM17" << -1;
        QTest::newRow("lower case matches nothing") << "com2" << -1;
        QTest::newRow("COM0 matches nothing") << "COM0" << -1;
        // Names that are not COM items are matched against the listed ports, which follow the
        // eight COM items, hence index 8.
        QTest::newRow("listed device path") << "/dev/ttyUSB0" << 8;
        QTest::newRow("unknown device path") << "/dev/ttyACM3" << -1;
    }
    void storedNameSelects() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        const PortCatalog catalog({{QStringLiteral("/dev/ttyUSB0"), QString()}}, QString(),
                                  PortCatalog::Naming::ComNames);
        QCOMPARE(catalog.indexForStored(stored), index);
    }

    // Where COM names are aliases, the list holds the devices and a choice is stored by the
    // adapter's stable name.
    void deviceCatalogChoices() {
        const QString byId = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9X1-if00");
        const PortCatalog catalog(
            {{QStringLiteral("/dev/ttyS0"), QString()},
             {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), byId}},
            QStringLiteral("/dev/pts/7"), PortCatalog::Naming::DevicePaths,
            QStringLiteral("COM12"));
        // Only the first three entries are compared, because the stored COM12 adds an entry of its
        // own, which is looked up by name further down.
        QCOMPARE(catalog.names().mid(0, 3),
                 (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7"}));
        QVERIFY(!catalog.names().contains(QStringLiteral("COM1")));
        // storedName() prefers the stable name and falls back to the device path when there is
        // none, as for /dev/pts/7 below.
        QCOMPARE(catalog.choices().at(1).storedName(), byId);
        // The label joins path, description and the last part of the stable name. Parts that are
        // missing leave no trace, so /dev/ttyS0 is shown as the bare path.
        QCOMPARE(catalog.choices().at(1).label(),
                 QStringLiteral("/dev/ttyUSB0 — FT232R USB UART "
                                "(usb-FTDI_FT232R_USB_UART_A9X1-if00)"));
        QCOMPARE(catalog.choices().at(0).label(), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(catalog.choices().at(2).storedName(), QStringLiteral("/dev/pts/7"));
        // A stored alias lists the device it stands for, so that the device gets stored.
        const int alias = catalog.indexForStored(QStringLiteral("COM12"));
        // This check must come before the at() calls, as an index of -1 would be out of range
        // there.
        QVERIFY(alias >= 0);
        // The expected path comes from resolvePortName() and not from a literal, so the test
        // follows whatever that function makes of COM12.
        QCOMPARE(catalog.choices().at(alias).name, link::resolvePortName(QStringLiteral("COM12")));
        QCOMPARE(catalog.choices().at(alias).description, QStringLiteral("COM12"));
        QCOMPARE(catalog.choices().at(alias).storedName(),
                 link::resolvePortName(QStringLiteral("COM12")));
    }

    void deviceStoredNameSelects_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("device") << "/dev/ttyUSB0" << 1;
        // The device path and the stable name of one adapter lead to the same entry, so either
        // form of a stored setting finds it.
        QTest::newRow("stable name") << "/dev/serial/by-id/usb-A-if00" << 1;
        QTest::newRow("other device") << "/dev/ttyS0" << 0;
        // A stable name that is not in the list gives -1 and does not fall back to another
        // adapter.
        QTest::newRow("unplugged adapter") << "/dev/serial/by-id/usb-B-if00" << -1;
        QTest::newRow("unknown device") << "/dev/ttyACM3" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void deviceStoredNameSelects() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        const PortCatalog catalog({{QStringLiteral("/dev/ttyS0"), QString()},
                                   {QStringLiteral("/dev/ttyUSB0"), QString(),
                                    QStringLiteral("/dev/serial/by-id/usb-A-if00")}},
                                  QString(), PortCatalog::Naming::DevicePaths);
        QCOMPARE(catalog.indexForStored(stored), index);
    }

    // The stable names come from the links of a folder; here a folder of our own stands in
    // for the system's by-id folder and plain files for the devices.
    void stableNamesFollowTheLinks() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("by-id")));
        // The files must exist, or the links made below would dangle. Each is created by opening
        // it for writing and closes when `file` goes out of scope.
        for (const char* device : {"ttyUSB0", "ttyUSB1", "ttyACM0"}) {
            QFile file(dir.filePath(QLatin1String(device)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString byId = dir.filePath(QStringLiteral("by-id"));
        // Relative links, as the system makes them; the second adapter has two interfaces.
        QVERIFY(QFile::link(QStringLiteral("../ttyUSB1"),
                            byId + QStringLiteral("/usb-FTDI_FT232R_A9X1-if00-port0")));
        // The link for if02 is made before the one for if00, so a result that merely took the
        // first link created would fail the check for if00 below.
        QVERIFY(QFile::link(QStringLiteral("../ttyACM0"),
                            byId + QStringLiteral("/usb-Prolific_B7-if02")));
        QVERIFY(QFile::link(QStringLiteral("../ttyACM0"),
                            byId + QStringLiteral("/usb-Prolific_B7-if00")));
        QVERIFY(QFile::link(QStringLiteral("../gone"), byId + QStringLiteral("/usb-Gone-if00")));

        // The ports are given in an order unlike that of the links, and the result must keep the
        // order and descriptions of this list.
        const QList<PortChoice> ports = PortCatalog::withStableNames(
            {{dir.filePath(QStringLiteral("ttyACM0")), QStringLiteral("Modem")},
             {dir.filePath(QStringLiteral("ttyUSB0")), QString()},
             {dir.filePath(QStringLiteral("ttyUSB1")), QStringLiteral("FT232R USB UART")}},
            byId);
        QCOMPARE(ports.at(0).stableName, byId + QStringLiteral("/usb-Prolific_B7-if00"));
        // ttyUSB0 exists but no link points to it, so its stable name stays empty and its path is
        // what gets stored.
        QCOMPARE(ports.at(1).stableName, QString());
        QCOMPARE(ports.at(1).storedName(), dir.filePath(QStringLiteral("ttyUSB0")));
        QCOMPARE(ports.at(2).stableName, byId + QStringLiteral("/usb-FTDI_FT232R_A9X1-if00-port0"));
        QCOMPARE(ports.at(2).description, QStringLiteral("FT232R USB UART"));
        // Four links leave two entries: both ttyACM0 links count as one device, and ttyUSB1 is the
        // other.
        QCOMPARE(PortCatalog::stableNames(byId).size(), 2); // the dangling link names nothing
        // No such folder (no USB adapter plugged in): no stable names, nothing lost.
        const QList<PortChoice> plain =
            PortCatalog::withStableNames(ports.mid(1, 1), dir.filePath(QStringLiteral("none")));
        QCOMPARE(plain.size(), 1);
        QCOMPARE(plain.at(0).name, dir.filePath(QStringLiteral("ttyUSB0")));
    }
};

// The guiless form creates a QCoreApplication, so the test needs no display. The moc include below
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(PortProbeTest)
#include "tst_port_probe.moc"
