// quorda-cli with the GPRS communicator (kind 30) and the converter (kind 50) played by
// quorda-sim over a pseudo-terminal: read, edit, write, read back; with a bad line and a
// device that answers wrongly; the converter's one-shot commands.
#include "devices/ConverterMemory.h"
#include "link/Frame.h"
#include "support/DeviceFaults.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Joins the hex strings of the profile's memory blocks in array order. The result is hex text, not
// decoded bytes, and block boundaries are lost, so two profiles compare equal when their joined
// text does. A profile without "memory" gives an empty array.
QByteArray memoryOf(const QJsonObject& profile) {
    QByteArray bytes;
    for (const QJsonValue& block : profile.value(QStringLiteral("memory")).toArray())
        bytes += block.toObject().value(QStringLiteral("hex")).toString().toLatin1();
    return bytes;
}

// The edits of each kind, as a profile's "fields" would hold them.
QJsonObject edits(int kind) {
    // Any kind other than 30 gets the second set, so a new kind needs its own branch here. The
    // values are strings, numbers included, because the read-back compares them with toString().
    if (kind == 30)
        return {{"account", "9ABC"},    {"accountAutomatic", "0"},
                {"lineSimulator", "3"}, {"tamperAlarm", "18113AA1AA1"},
                {"tamperAlarmOn", "0"}, {"inputRestore4", ""}};
    return {{"account", "4321"},           {"apn", "apn.example.net"},
            {"sensitivity", "5000"},       {"externalCommunication", "2"},
            {"serverLost", "18113AA1AA1"}, {"serverLostOn", "0"}};
}

} // namespace

class CliDevicesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Two kinds times three rows gives six runs. An empty fault list does more than keep the line
    // clean: it also makes the test leave out --kind, so just the first row of each kind goes
    // through detection.
    void readEditWriteReadBack_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("faults");
        for (int kind : {30, 50}) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow(k + " clean line, detected") << kind << QStringList{};
            QTest::newRow(k + " dropped, duplicated, late, negative, wrong echo")
                << kind << deviceLineFaults(kind);
            // The replies are only cut into pieces here, but the list is not empty, so this row
            // names the kind as well.
            QTest::newRow(k + " split replies") << kind << QStringList{"--chunk", "1"};
        }
    }
    // Two simulators take part. The first, without faults, supplies the reference memory; the
    // second takes the read, the write and the read back, so the last read shows what the device
    // kept and not what the file said.
    void readEditWriteReadBack() {
        QFETCH(int, kind);
        QFETCH(QStringList, faults);
        const QString k = QString::number(kind);
        // What a clean line reads: the device's factory memory.
        QByteArray factory;
        {
            // Lives in its own scope, so it is gone before the simulator under test starts, and
            // nothing done to one can reach the other.
            SimProcess clean;
            QVERIFY(clean.start({"--kind", k}));
            const QStringList port{"--port", clean.devicePath(), "--timeout", "20"};
            QCOMPARE(runCli(port + QStringList{"read", file("factory.json")}, settings()).exitCode,
                     0);
            factory = memoryOf(readJson(file("factory.json")));
            // Without this check two profiles that both lack memory would compare equal further
            // down, and the test would pass on nothing.
            QVERIFY(!factory.isEmpty());
        }

        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", k} + faults));
        // Detection on a clean line; a bad line names the kind (a probe takes any reply).
        QStringList port{"--port", sim.devicePath(), "--timeout", "30"};
        if (!faults.isEmpty())
            port << "--kind" << k;

        const CliResult read = runCli(port + QStringList{"read", file("a.json")}, settings());
        QCOMPARE(read.exitCode, 0);
        QVERIFY2(read.out.contains(QStringLiteral("saved")), qPrintable(read.err));
        QJsonObject profile = readJson(file("a.json"));
        QCOMPARE(profile.value(QStringLiteral("kind")).toInt(), kind);
        // Never a shifted byte.
        QCOMPARE(memoryOf(profile), factory);

        // Works on the saved file alone, with no --port. Both kinds start with account 1234, and
        // the edits change it to 9ABC or 4321, so a write that did nothing cannot pass the read
        // back.
        const CliResult dump = runCli({"dump", file("a.json")}, settings());
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(dump.out.contains(QStringLiteral("account = 1234")));

        const QJsonObject wanted = edits(kind);
        // Replaces the whole "fields" object, so e.json names just the edited fields while
        // "memory" stays as it was read. The fields left out must survive the write, which the
        // last loop of the test checks.
        profile[QStringLiteral("fields")] = wanted;
        QVERIFY(writeJson(file("e.json"), profile));
        const CliResult write = runCli(port + QStringList{"write", file("e.json")}, settings());
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        // "sent", then where the site register filed the send's snapshot.
        const QStringList written = write.out.trimmed().split(QLatin1Char('\n'));
        // trimmed() has taken off the final line end; otherwise the split would add an empty third
        // entry.
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.first(), QStringLiteral("sent"));
        QVERIFY2(written.last().startsWith(QStringLiteral("snapshot ")) &&
                     written.last().contains(QStringLiteral(" filed unassigned")),
                 qPrintable(write.out));

        const CliResult back = runCli(port + QStringList{"read", file("b.json")}, settings());
        QCOMPARE(back.exitCode, 0);
        const QJsonObject fields =
            readJson(file("b.json")).value(QStringLiteral("fields")).toObject();
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            QCOMPARE(fields.value(it.key()).toString(), it.value().toString());
        // The line did misbehave.
        QVERIFY2(sim.faultsNotSeen(faults).isEmpty(),
                 qPrintable(sim.faultsNotSeen(faults).join(' ')));
        // The device's other fields stay as they were.
        const QJsonObject before =
            readJson(file("a.json")).value(QStringLiteral("fields")).toObject();
        // The old values come from a.json on disk, because the profile in memory lost them when
        // its fields were replaced. Edited keys are skipped, since the loop above has already
        // compared them.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!wanted.contains(it.key()))
                QCOMPARE(fields.value(it.key()).toString(), it.value().toString());
        }
    }

    // The first answer to the probe is a refusal naming kind 187, an answer to another read,
    // or garbled: detection asks again and names the device's own kind.
    void detectionAfterAWrongFirstAnswer_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("negative") << QStringLiteral("negative");
        QTest::newRow("stale") << QStringLiteral("stale");
        QTest::newRow("damaged") << QStringLiteral("damaged");
    }
    // No --kind is given, so the printed 30 can only come from asking the device.
    void detectionAfterAWrongFirstAnswer() {
        QFETCH(QString, fault);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "30", "--first-probe", fault}));
        const CliResult probe =
            runCli({"--port", sim.devicePath(), "--timeout", "20", "probe"}, settings());
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QStringLiteral("30"));
        // Counts the probe frames that reached the simulator. A single one would mean that the
        // wrong first answer had been accepted; there is no upper limit, as detection may ask more
        // than twice.
        QVERIFY(sim.received().count(quorda::link::makeReadFrame(255)) >= 2);
    }

    // All three commands go to one simulator, so its log shows their order as well as their
    // number.
    void converterCommandsArriveOnce() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "50"}));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "20"};
        const CliResult restart = runCli(port + QStringList{"restart", "--kind", "50"}, settings());
        QCOMPARE(restart.exitCode, 0);
        QCOMPARE(restart.out.trimmed(), QStringLiteral("restart sent"));
        const CliResult telnet = runCli(port + QStringList{"telnet"}, settings()); // detected
        QCOMPARE(telnet.exitCode, 0);
        const CliResult route = runCli(port + QStringList{"gsm-route", "--kind", "50"}, settings());
        QCOMPARE(route.exitCode, 0);
        // The tool may exit before the simulator has logged the last frame, so this polls instead
        // of checking once.
        QTRY_COMPARE(sim.commandFrames().size(), 3);
        // Compares the full list, so a repeated, swapped or altered frame fails. The detection
        // done for telnet must not show up here as a command.
        QCOMPARE(
            sim.commandFrames(),
            (QList<QByteArray>{
                quorda::devices::converterCommandFrame(quorda::devices::ConverterCommand::Restart),
                quorda::devices::converterCommandFrame(quorda::devices::ConverterCommand::Telnet),
                quorda::devices::converterCommandFrame(
                    quorda::devices::ConverterCommand::GsmRoute)}));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("telnet to kind 30")
            << QStringList{"telnet", "--kind", "30"} << 2 << "only the converter";
        QTest::newRow("unknown kind")
            << QStringList{"read", "x.json", "--kind", "31"} << 2 << "--kind must be";
    }
    // No simulator is started and the port path stands for no device, so the expected message has
    // to come from checking the arguments, not from an exchange with a device.
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CliResult result = runCli(QStringList{"--port", "/dev/null-none"} + args, settings());
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    // --kind is not trusted: the device's own kind byte is read first, and another kind is
    // refused with both kinds named, before anything is written or commanded. A file that
    // is no profile is refused before the port is opened.
    void wrongKindRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The file and the flag agree with each other here, so only the device's answer can show
        // the mismatch. In the next row they contradict each other.
        QTest::newRow("kind-50 profile with --kind 50 to kind 30")
            << QStringList{"write", "{profile50}", "--kind", "50"} << 2
            << "is kind 30, not kind 50";
        QTest::newRow("kind-50 profile with --kind 30")
            << QStringList{"write", "{profile50}", "--kind", "30"} << 2
            << "is a profile of device kind 50, not 30";
        QTest::newRow("telnet --kind 50 to kind 30")
            << QStringList{"telnet", "--kind", "50"} << 2 << "is kind 30, not kind 50";
        QTest::newRow("a file that is no profile")
            << QStringList{"write", "{random}"} << 2 << "is not a module profile";
    }
    // The simulator is kind 30 in every row. The names in braces are placeholders, swapped for
    // real paths once the files have been written.
    void wrongKindRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(
            writeJson(file("p50.json"), QJsonObject{{"format", "quorda-device-profile"},
                                                    {"formatVersion", 1},
                                                    {"kind", 50},
                                                    {"fields", QJsonObject{{"account", "4321"}}}}));
        QFile random(file("random.bin"));
        QVERIFY(random.open(QIODevice::WriteOnly));
        random.write(QByteArray::fromHex("8e1f00c27b33a9d1505f"));
        random.close();
        args.replaceInStrings(QStringLiteral("{profile50}"), file("p50.json"));
        args.replaceInStrings(QStringLiteral("{random}"), file("random.bin"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "30"}));
        const QByteArray before = sim.received();
        const CliResult result =
            runCli(QStringList{"--port", sim.devicePath(), "--timeout", "10"} + args, settings());
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        const QByteArray received = sim.received();
        if (exitCode == 1)
            QCOMPARE(received, before); // not even a probe frame
        // Walks the received bytes in steps of six, one frame at a time from offset 0, and fails
        // on a frame whose second byte is not zero. With 14 bytes it checks the frames at 0 and 6
        // and leaves the last two bytes alone; with none it does nothing.
        for (qsizetype i = 0; i + 6 <= received.size(); i += 6)
            QVERIFY2(quint8(received[i + 1]) == 0x00, qPrintable(received.mid(i, 6).toHex()));
        QVERIFY(sim.commandFrames().isEmpty());
    }

    // A profile that cannot be stored is refused before the port is touched.
    void badProfiles_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("apn accent") << "apn" << QString::fromUtf8("wéb") << "printable ASCII";
        // One character over the limit of 32, so a check that is off by one shows up.
        QTest::newRow("apn 33") << "apn" << QString(33, QLatin1Char('a')) << "at most 32";
        // Has the right length, so only the 0 can be the reason for the refusal. The row "account
        // of three digits" is the reverse: valid digits, wrong length.
        QTest::newRow("account zero") << "account"
                                      << "1204"
                                      << "digits 1-9 and A-F";
        QTest::newRow("unknown field") << "colour"
                                       << "red"
                                       << "no field";
        QTest::newRow("sensitivity") << "sensitivity"
                                     << "9000"
                                     << "from 1 to 5000";
        QTest::newRow("account of three digits") << "account"
                                                 << "123"
                                                 << "exactly 4 digits";
    }
    // Each profile holds a single field and its kind matches the simulator, so nothing but that
    // field can cause the refusal.
    void badProfiles() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QJsonObject profile{{"format", "quorda-device-profile"},
                            {"formatVersion", 1},
                            {"kind", 50},
                            {"fields", QJsonObject{{field, value}}}};
        QVERIFY(writeJson(file("bad.json"), profile));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "50"}));
        const CliResult result = runCli(
            {"--port", sim.devicePath(), "--timeout", "5", "write", file("bad.json")}, settings());
        // A bad field value ends with 1, while the refusals over kinds and arguments in the tests
        // above end with 2.
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // The command names no --kind, so even an attempt at detection would have left bytes here.
        QVERIFY(sim.received().isEmpty());
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include has to stay below the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(CliDevicesTest)
#include "tst_cli_devices.moc"
