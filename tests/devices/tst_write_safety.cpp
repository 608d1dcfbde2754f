// Writes never damage a device: its kind is read from the device before anything is sent,
// a profile changes only what it names (and what it names unchanged goes as its own bytes),
// and a profile is judged field by field before any port is touched.
#include "devices/AreaTrackerSession.h"
#include "devices/ConverterMemory.h"
#include "devices/DeviceProfileFile.h"
#include "devices/DeviceSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerProfileFile.h"
#include "sim/DeviceFactory.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualTracker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::devices;
using namespace quorda::sim;

namespace {

// Runs a session to its end by alternating line and clock: deliver whatever is waiting, then give
// one tick. The two callables hide which session type is driven, so converters and trackers share
// this loop. The limit of 20000 rounds makes a session that never finishes show up as a failed
// comparison instead of a hanging test.
template <typename Busy, typename Tick> void pump(SimulatedLink& line, Busy busy, Tick tick) {
    for (int i = 0; i < 20000 && busy(); ++i) {
        // The line is emptied before the tick, so a reply already on its way is not counted as
        // silence by the session's timing. The delivery itself may finish the session, which is
        // why busy() is asked again before ticking.
        while (line.deliver(1) > 0) {
        }
        if (busy())
            tick();
    }
    // The session may go idle with bytes still on the line. They are delivered here because the
    // callers compare the device's memory and its write records right after pump() returns.
    while (line.deliver(1) > 0) {
    }
}

// Each call on the same folder writes the same profile.json, so a profile must be loaded before
// the next one is written. Truncate keeps the tail of a longer earlier profile out of a shorter
// one. The QFile is destroyed on return, which closes it and puts the buffered bytes on disk
// before the caller loads the path.
QString writeJson(const QTemporaryDir& dir, const QJsonObject& root) {
    const QString path = dir.filePath(QStringLiteral("profile.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(root).toJson());
    return path;
}

// Builds a profile with named fields but no saved memory bytes. Tests of a malformed root start
// from this valid one and replace a single member, so only that member can be the cause of the
// error.
QJsonObject profileRoot(int kind, const QJsonObject& fields) {
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("quorda-device-profile");
    root[QStringLiteral("formatVersion")] = 1;
    root[QStringLiteral("kind")] = kind;
    root[QStringLiteral("fields")] = fields;
    return root;
}

// The grid rows of a profile, all cells 0.
QJsonArray zeroGrid() {
    QJsonArray rows;
    for (int r = 0; r < kGridRows; ++r)
        rows.append(QStringLiteral("0.0000 0.0000 0.0000 0.0000"));
    return rows;
}

// Loads with the loader of the profile's kind; the error text or empty.
QString load(const QString& path, int kind) {
    // The loader is chosen by the caller's number, not by the file's content. A file whose own
    // "kind" is malformed therefore still reaches the loader that has to complain about it.
    if (kind == 60 || kind == 61) {
        TrackerProfile profile;
        const auto result = TrackerProfileFile::load(path, profile);
        return result.ok() ? QString() : result.error;
    }
    DeviceProfile profile;
    const auto result = DeviceProfileFile::load(path, profile);
    return result.ok() ? QString() : result.error;
}

} // namespace

// Each test sets a virtual device or a file to known content, runs the real loader, session or
// encoder on it and compares the resulting bytes or message. Rows are independent: devices, links
// and sessions are created anew for each one, and only the temporary folder is shared.
class WriteSafetyTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the other tests and skips them all if it fails, so no test has to
    // check the folder again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --kind is never trusted: the session reads the device's kind byte first, and another
    // kind ends the run before one byte or command is written.
    void kindIsConfirmed_data() {
        // The session is built for one kind and the device for another. The last two rows have
        // equal kinds and must write; without them a session that never writes at all would pass.
        QTest::addColumn<int>("sessionKind");
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<bool>("command");
        QTest::newRow("kind-50 write to kind 30") << 50 << 30 << false;
        QTest::newRow("kind-30 write to kind 50") << 30 << 50 << false;
        QTest::newRow("kind-50 telnet to kind 30") << 50 << 30 << true;
        QTest::newRow("kind-60 write to kind 61") << 60 << 61 << false;
        QTest::newRow("kind-61 write to kind 60") << 61 << 60 << false;
        QTest::newRow("kind-50 write to kind 50") << 50 << 50 << false;
        QTest::newRow("kind-61 write to kind 61") << 61 << 61 << false;
    }
    void kindIsConfirmed() {
        QFETCH(int, sessionKind);
        QFETCH(int, deviceKind);
        QFETCH(bool, command);
        const bool refuse = sessionKind != deviceKind;
        QVector<int> refused;
        // The signal passes the kind found first and the kind expected second. A kind-50 session
        // on a kind-30 device must leave {30, 50} here, while a run with equal kinds leaves the
        // list empty.
        auto onRefused = [&](int found, int expected) { refused = {found, expected}; };
        if (sessionKind == 30 || sessionKind == 50) {
            VirtualDevice device(deviceKind, deviceFactoryVersion(deviceKind),
                                 deviceFactoryMemory(deviceKind));
            SimulatedLink line(device);
            // The memory map comes from the session's kind while the device above was built from
            // its own. This is how the mismatch gets into the run.
            DeviceSession session(*memoryMap(sessionKind), line);
            connect(&session, &DeviceSession::kindRefused, this, onRefused);
            if (command)
                session.sendOneShot(converterCommandFrame(ConverterCommand::Telnet));
            else
                session.send({{QStringLiteral("account"), QStringLiteral("1234")}});
            pump(
                line, [&] { return session.busy(); }, [&] { session.link().tick(); });
            QCOMPARE(device.writtenAddresses().isEmpty(), refuse);
            // Without a command the right side is true for either outcome: a 50 to 50 run must
            // write addresses, yet send no command frame.
            QCOMPARE(device.commandFrames().isEmpty(), refuse || !command);
        } else {
            VirtualTracker device(deviceKind);
            device.loadFactoryContent();
            SimulatedLink line(device);
            auto tick = [](TrackerLink& link) { link.tick(); };
            if (sessionKind == 61) {
                AreaTrackerSession session(line, [] { return true; });
                connect(&session, &AreaTrackerSession::kindRefused, this, onRefused);
                // send() must return true even when the device is of kind 60. The wrong kind is
                // found only while the line is pumped, and is reported by the signal, not by the
                // return value.
                QVERIFY(session.send(QStringLiteral("+3612"), CoordinateGrid{}));
                pump(
                    line, [&] { return session.busy(); }, [&] { tick(session.trackerLink()); });
            } else {
                GprsTrackerSession session(line, [] { return true; });
                connect(&session, &GprsTrackerSession::kindRefused, this, onRefused);
                // This session refuses to send until it has read the device, so a read has to run
                // to its end first. The wrong kind does not make the later send() return a
                // refusal; it starts, and the signal tells.
                session.read();
                pump(
                    line, [&] { return session.busy(); }, [&] { tick(session.trackerLink()); });
                // The settings were read from a device of another kind, so their text may not be
                // valid for these fields. Address and port are set to well-formed values,
                // otherwise a field refusal could end the send before the kind is judged.
                TrackerSettings wanted = session.settings();
                wanted.ip = QStringLiteral("010.000.000.001");
                wanted.port = QStringLiteral("05000");
                QCOMPARE(session.send(wanted), GprsTrackerSession::SendRefusal::None);
                pump(
                    line, [&] { return session.busy(); }, [&] { tick(session.trackerLink()); });
            }
            // Single bytes and whole blocks are recorded apart. A refused run must leave both
            // records empty; for an accepted one a write of either sort is enough.
            QCOMPARE(device.writtenAddresses().isEmpty() && device.writtenBlocks().isEmpty(),
                     refuse);
        }
        const QVector<int> expected =
            refuse ? QVector<int>{deviceKind, sessionKind} : QVector<int>{};
        QCOMPARE(refused, expected);
    }

    // Strict about types and values, lenient about absence; the message names the field.
    void profileFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // a part of the message; empty: loads
        auto fields = [](int kind, const QJsonObject& f) {
            return QJsonDocument(profileRoot(kind, f)).toJson();
        };
        // The number is too large for a 32-bit integer, hence the double literal, which holds it
        // exactly. The expected text includes the quotation marks, so the message must quote the
        // field's name and not merely contain the word.
        QTest::newRow("61 number given as a number")
            << 61 << fields(61, {{"notifyNumber", 36301234567.0}}) << "\"notifyNumber\"";
        QTest::newRow("61 number absent") << 61 << fields(61, {{"grid", zeroGrid()}}) << "";
        QTest::newRow("61 grid given as a text")
            << 61 << fields(61, {{"grid", "0 0 0 0"}}) << "\"grid\"";
        QTest::newRow("61 grid cell not a number")
            << 61
            << fields(61, {{"grid",
                            [] {
                                QJsonArray rows = zeroGrid();
                                // Index 3 is the fourth row and "x" its second cell. The message
                                // counts from 1, so it must say row 4, column 2.
                                rows[3] = QStringLiteral("0.0000 x 0.0000 0.0000");
                                return rows;
                            }()}})
            << "row 4, column 2";
        QTest::newRow("60 apn absent") << 60 << fields(60, {{"ip", "010.000.000.001"}}) << "";
        QTest::newRow("60 port given as a number")
            << 60 << fields(60, {{"port", 5000}}) << "\"port\"";
        QTest::newRow("60 ip without its zeros")
            << 60 << fields(60, {{"ip", "10.0.0.1"}}) << "\"ip\"";
        QTest::newRow("50 account of three digits")
            << 50 << fields(50, {{"account", "123"}}) << "\"account\"";
        QTest::newRow("50 account of four digits") << 50 << fields(50, {{"account", "1234"}}) << "";
        QTest::newRow("50 sensitivity given as a number")
            << 50 << fields(50, {{"sensitivity", 510}}) << "\"sensitivity\"";
        QTest::newRow("50 fields given as a list")
            << 50
            << QJsonDocument([] {
                   QJsonObject root = profileRoot(50, {});
                   root[QStringLiteral("fields")] = QJsonArray{1, 2};
                   return root;
               }())
                   .toJson()
            << "\"fields\"";
        QTest::newRow("30 life signal not in the list")
            << 30 << fields(30, {{"lifeSignal", "3"}}) << "\"lifeSignal\"";
        QTest::newRow("30 life signal in the list")
            << 30 << fields(30, {{"lifeSignal", "2"}}) << "";
        QTest::newRow("30 kind given as a text")
            << 30
            << QJsonDocument([] {
                   // Only the type of "kind" is wrong here. The row's own number 30 still selects
                   // the loader.
                   QJsonObject root = profileRoot(30, {});
                   root[QStringLiteral("kind")] = QStringLiteral("30");
                   return root;
               }())
                   .toJson()
            << "\"kind\"";
    }
    void profileFields() {
        QFETCH(int, kind);
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(QStringLiteral("fields.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        // Closing flushes the buffered bytes; load() opens the path on its own and could otherwise
        // see an incomplete file.
        file.close();
        const QString message = load(path, kind);
        // An empty expectation means the profile must load without a message, not that the message
        // goes unchecked. In both cases the real message is printed on failure.
        if (error.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.contains(error), qPrintable(message));
    }

    // What the tool saved of an erased device (APN bytes 0xFF, sensitivity 65535, a kind-61
    // number of 0xFF) loads again: those values are the device's own bytes.
    void erasedDevicesLoad_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("30") << 30;
        QTest::newRow("50") << 50;
        QTest::newRow("60") << 60;
        QTest::newRow("61") << 61;
    }
    void erasedDevicesLoad() {
        QFETCH(int, kind);
        const QString path = m_dir.filePath(QStringLiteral("erased.json"));
        if (kind == 30 || kind == 50) {
            DeviceProfile profile;
            profile.kind = kind;
            profile.memory = QByteArray(memoryMap(kind)->size, '\xFF');
            // The fields are decoded from the same bytes that are saved beside them, so text and
            // memory agree, as in a profile taken from a device.
            profile.fields = decodeMemory(*memoryMap(kind), profile.memory);
            QVERIFY(DeviceProfileFile::save(path, profile).ok());
        } else {
            TrackerProfile profile;
            profile.kind = kind;
            profile.named = TrackerProfileFile::trackerItems(kind, false);
            if (kind == 61) {
                const QByteArray first(kAreaFirstReadLength, '\xFF');
                const QByteArray grid(kGridBlocks * kTrackerBlockSize, '\xFF');
                decodeTracker(areaTrackerMap(), first, profile.settings);
                // The grid is one run of bytes cut into blocks of 64: block 1 is bytes 64 to 127.
                // Each call fills only its own block's part of the shared grid, so all blocks have
                // to be visited.
                for (int b = 0; b < kGridBlocks; ++b)
                    decodeGridBlock(grid.mid(64 * b, 64), b, profile.settings.grid);
                // Kind 61 is saved as two pieces, each with its start address, because the grid
                // does not follow directly on the first read. Kind 60 below needs a single piece
                // from address 0.
                profile.memory = {{0, first}, {gridBlockAddress(0), grid}};
            } else {
                const QByteArray memory(kGprsTrackerLength, '\xFF');
                decodeTracker(gprsTrackerMap(), memory, profile.settings);
                profile.memory = {{0, memory}};
            }
            QVERIFY(TrackerProfileFile::save(path, profile).ok());
        }
        const QString message = load(path, kind);
        QVERIFY2(message.isEmpty(), qPrintable(message));
    }

    // A field the profile does not name keeps the device's bytes.
    void absentFieldsKeepTheDevice_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("61 without a number") << 61;
        QTest::newRow("60 without an APN") << 60;
        QTest::newRow("50 without an APN") << 50;
    }
    void absentFieldsKeepTheDevice() {
        QFETCH(int, kind);
        if (kind == 50) {
            VirtualDevice device(50, deviceFactoryVersion(50), deviceFactoryMemory(50));
            // The copy is taken before the send, as the device's memory changes in place
            // afterwards.
            const QByteArray apn = device.memory().mid(128, 33);
            const QString path = writeJson(m_dir, profileRoot(50, {{"account", "4321"}}));
            DeviceProfile profile;
            QVERIFY(DeviceProfileFile::load(path, profile).ok());
            SimulatedLink line(device);
            DeviceSession session(converterMap(), line);
            session.send(profile.fields, profile.memory);
            pump(
                line, [&] { return session.busy(); }, [&] { session.link().tick(); });
            // The account is stored one digit per byte, so "4321" becomes 04 03 02 01 at 106 to
            // 109. This also proves that the send took place; the unchanged APN alone would hold
            // for a run that wrote nothing.
            QCOMPARE(device.memory().mid(106, 4).toHex(), QByteArray("04030201"));
            QCOMPARE(device.memory().mid(128, 33).toHex(), apn.toHex());
            return;
        }
        VirtualTracker device(kind);
        device.loadFactoryContent();
        const QByteArray before = device.memory();
        SimulatedLink line(device);
        TrackerProfile profile;
        if (kind == 61) {
            QVERIFY(TrackerProfileFile::load(
                        writeJson(m_dir, profileRoot(61, {{"grid", zeroGrid()}})), profile)
                        .ok());
            AreaTrackerSession session(line, [] { return true; });
            QVERIFY(session.send(TrackerProfileFile::areaEdits(profile)));
            pump(
                line, [&] { return session.busy(); }, [&] { session.trackerLink().tick(); });
            // The 17 bytes from 30 to 46 have room for a number of 16 characters and its closing
            // "*". They must survive although the grid, compared next, is replaced.
            QCOMPARE(device.memory().mid(30, 17), before.mid(30, 17));
            QCOMPARE(device.memory().mid(gridBlockAddress(0), 64).toHex(),
                     encodeGridBlock(CoordinateGrid{}, 0).toHex());
        } else {
            QVERIFY(TrackerProfileFile::load(
                        writeJson(m_dir, profileRoot(60, {{"ip", "010.000.000.001"}})), profile)
                        .ok());
            GprsTrackerSession session(line, [] { return true; });
            // The read supplies the bytes that the profile leaves out. The kind-61 branch above
            // sends without one.
            session.read();
            pump(
                line, [&] { return session.busy(); }, [&] { session.trackerLink().tick(); });
            QCOMPARE(session.send(profile.settings, profile.named,
                                  TrackerProfileFile::gprsSavedBytes(profile)),
                     GprsTrackerSession::SendRefusal::None);
            pump(
                line, [&] { return session.busy(); }, [&] { session.trackerLink().tick(); });
            QCOMPARE(device.memory().mid(160, 15), QByteArray("010.000.000.001"));
            // Neither the APN (128 to 159) nor the port (176 to 180) is named in the profile, so
            // both must equal the copy taken before the send, on either side of the address that
            // did change.
            QCOMPARE(device.memory().mid(128, 32).toHex(), before.mid(128, 32).toHex());
            QCOMPARE(device.memory().mid(176, 5), before.mid(176, 5));
        }
    }

    // Kind 30: a changed life signal is written; an unchanged odd period stays as it is.
    void lifeSignal_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        // The period is two bytes in seconds, high byte first: 0e10 is 3600, 003c is 60 and 012c
        // is 300.
        QTest::newRow("changed to 1 h") << "2" << QByteArray("0e10");
        QTest::newRow("changed to 1 min") << "0" << QByteArray("003c");
        QTest::newRow("unchanged 300 s") << "1" << QByteArray("012c");
    }
    void lifeSignal() {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        VirtualDevice device(30, deviceFactoryVersion(30), deviceFactoryMemory(30));
        // 0x012C is 1 * 256 + 44 = 300 s, set before the session starts. All rows begin from it,
        // so value "1" must be recognised as no change and leave these two bytes alone.
        device.memory()[0] = char(0x01);
        device.memory()[1] = char(0x2C);
        DeviceProfile profile;
        QVERIFY(DeviceProfileFile::load(writeJson(m_dir, profileRoot(30, {{"lifeSignal", value}})),
                                        profile)
                    .ok());
        SimulatedLink line(device);
        DeviceSession session(*memoryMap(30), line);
        session.send(profile.fields, profile.memory);
        pump(
            line, [&] { return session.busy(); }, [&] { session.link().tick(); });
        QCOMPARE(device.memory().left(2).toHex(), bytes);
    }

    // An exact clone: a message whose bytes hold a filler in the middle reaches the target
    // as the profile's own bytes, never decoded and encoded again one position off.
    void exactClone_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::newRow("50 module-lost message") << 50 << 0;
        QTest::newRow("30 tamper alarm") << 30 << 458;
    }
    void exactClone() {
        QFETCH(int, kind);
        QFETCH(int, address);
        const QByteArray message = QByteArray::fromHex("0108010305"
                                                       "58"
                                                       "0A010A0A02");
        QByteArray source(memoryMap(kind)->size, '\0');
        source.replace(address, message.size(), message);
        DeviceProfile saved;
        saved.kind = kind;
        saved.memory = source;
        // Fields and raw bytes describe the same message. The send gets both, and the raw bytes
        // are what lets an unchanged field go out exactly as it was saved.
        saved.fields = decodeMemory(*memoryMap(kind), source);
        const QString path = m_dir.filePath(QStringLiteral("clone.json"));
        QVERIFY(DeviceProfileFile::save(path, saved).ok());
        DeviceProfile profile;
        QVERIFY(DeviceProfileFile::load(path, profile).ok());

        VirtualDevice device(kind, deviceFactoryVersion(kind), deviceFactoryMemory(kind));
        SimulatedLink line(device);
        DeviceSession session(*memoryMap(kind), line);
        // The target starts from factory content, not from a copy of the source, so the message
        // has to travel through the file and the session to get there.
        session.send(profile.fields, profile.memory);
        pump(
            line, [&] { return session.busy(); }, [&] { session.link().tick(); });
        QCOMPARE(device.memory().mid(address, 11).toHex(), message.toHex());
    }

    // Only a switch changed: the digits stay byte for byte, filler included.
    void switchAloneKeepsTheDigits() {
        const QByteArray message = QByteArray::fromHex("0108010305"
                                                       "58"
                                                       "0A010A0A02");
        QByteArray memory(converterMap().size, '\0');
        memory.replace(0, message.size(), message);
        // No device or file is involved: the values are applied straight to the buffer, which is
        // changed in place. Only the switch is named, so the digits must not be encoded again.
        applyValues(converterMap(), {{QStringLiteral("moduleLostOn"), QStringLiteral("0")}}, {},
                    memory);
        // Switching off sets the top bit of the first byte, 01 becoming 81. The other ten bytes
        // are the same as before.
        QCOMPARE(memory.left(11).toHex(), QByteArray("8108010305580a010a0a02"));
    }

private:
    // The folder and its files are removed when the test object is destroyed. Tests reuse file
    // names in it, so each one writes its file before loading it.
    QTemporaryDir m_dir;
};

// The sessions need Qt's core application but no window, so the test also runs where there is no
// display.
QTEST_GUILESS_MAIN(WriteSafetyTest)
#include "tst_write_safety.moc"
