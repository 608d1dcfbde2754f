// quorda-cli against the virtual kind-60 tracker (new and old link variant) over a
// pseudo-terminal: read, edit the profile, write, read back, over lines that drop, split,
// delay, repeat and damage replies; bad profiles are refused before the port is touched.
#include "support/SimProcess.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

// Reads the tracker's profile into a JSON file, changes some fields in it, writes it and reads it
// back into a second file, then compares the two reads field by field and byte by byte. That round
// trip starts a simulator of its own in each data row, and the first read serves both as the base
// of the edit and as the reference for the bytes that must not move. The refusal test needs no
// simulator, since the port it names does not exist. Both tests put their files under fixed names
// in the shared temporary directory, so each row overwrites those of the row before.
class CliTracker60Test : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void gprsTracker_data() {
        // The fault options go unchanged to the simulator's command line and, at the end of the
        // test, to faultsNotSeen, so an option added here has to make sense to both.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("new, clean line") << "new" << QStringList{};
        // Every refused or lost byte costs the held ticks (1.4 s), every copy of a write's
        // answer the copy time after it: a few of each are enough, and the row checks that
        // they came.
        QTest::newRow("new, dropped, duplicated and late replies")
            << "new" << QStringList{"--drop", "0.0025",    "--duplicate", "0.03",   "--late",
                                    "0.0025", "--late-ms", "800",         "--seed", "9"};
        QTest::newRow("new, negative replies and wrong echoes")
            << "new" << QStringList{"--negative", "0.005", "--wrong-echo", "0.005", "--seed", "4"};
        QTest::newRow("old, clean line") << "old" << QStringList{};
        QTest::newRow("old, split and delayed beyond the tick")
            << "old" << QStringList{"--chunk", "5", "--delay", "450"};
        QTest::newRow("old, dropped, duplicated and damaged replies")
            << "old" << QStringList{"--drop",    "0.3", "--duplicate", "0.3",
                                    "--corrupt", "0.2", "--seed",      "2"};
    }
    void gprsTracker() {
        QFETCH(QString, variant);
        QFETCH(QStringList, faults);
        SimProcess sim;
        // No byte times: the 4800 baud line would make the test slow, not different.
        QVERIFY(
            sim.start(QStringList{"--kind", "60", "--variant", variant, "--baud", "0"} + faults));
        // These options stand before the subcommand, the kind and variant after it; the calls
        // below join the lists in that order.
        const QStringList port{"--port", sim.devicePath(), "--timeout", "30"};
        const QStringList kind{"--kind", "60", "--variant", variant};

        const QString first = file(QStringLiteral("talvo1.json"));
        CliResult read = runCli(port + QStringList{"read", first} + kind, settings(), 120000);
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        QJsonObject profile = readJson(first);
        QCOMPARE(profile.value("variant").toString(), variant);
        QJsonObject fields = profile.value("fields").toObject();
        QCOMPARE(fields.value("ip").toString(), QStringLiteral("195.056.077.120"));
        // Only the new variant's profile is checked for port, APN and G-sensor, and only there are
        // they edited. On the old one the IP address is the single change.
        if (variant == QLatin1String("new")) {
            QCOMPARE(fields.value("port").toString(), QStringLiteral("05000"));
            QCOMPARE(fields.value("apn").toString(), QStringLiteral("internet.telekom"));
            QCOMPARE(fields.value("gSensorOff").toString(), QStringLiteral("0"));
            fields["port"] = QStringLiteral("12345");
            // 31 characters is the longest APN that is accepted; the refusal rows below try 32.
            fields["apn"] = QString(31, QLatin1Char('q'));
            fields["gSensorOff"] = QStringLiteral("1");
        }
        fields["ip"] = QStringLiteral("091.082.007.120");
        profile["fields"] = fields;
        const QString changed = file(QStringLiteral("talvo2.json"));
        QVERIFY(writeJson(changed, profile));
        // No --variant here, unlike in both reads: the profile carries it in its "variant" entry,
        // checked above.
        CliResult write =
            runCli(port + QStringList{"write", changed, "--kind", "60"}, settings(), 120000);
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));

        const QString back = file(QStringLiteral("talvo3.json"));
        read = runCli(port + QStringList{"read", back} + kind, settings(), 120000);
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        const QJsonObject backFields = readJson(back).value("fields").toObject();
        // Whole objects are compared, so a field that was not edited but came back different,
        // missing or added fails as well.
        QCOMPARE(backFields, fields);
        // Everything else the device held is as it was.
        const QJsonArray before = readJson(first).value("memory").toArray();
        const QJsonArray after = readJson(back).value("memory").toArray();
        QCOMPARE(before.size(), 1);
        QCOMPARE(after.size(), 1);
        // The first read's file still holds the memory from before the write, because the edited
        // profile went to another file. Decoded from hex, index i is the offset of a byte in that
        // memory.
        const QByteArray a = QByteArray::fromHex(before.at(0)["hex"].toString().toLatin1());
        const QByteArray b = QByteArray::fromHex(after.at(0)["hex"].toString().toLatin1());
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            // Offsets that the edit may change. In the new variant these are byte 15 and bytes 128
            // to 180; in the old one the even offsets from 18 to 46, which makes 15 bytes, one for
            // each character of the IP address. The odd offsets between them must stay as they
            // were.
            const bool field = variant == QLatin1String("new") ? (i == 15 || (i >= 128 && i < 181))
                                                               : (i >= 18 && i <= 46 && i % 2 == 0);
            if (!field)
                QVERIFY2(a.at(i) == b.at(i), qPrintable(QStringLiteral("byte %1").arg(i)));
        }
        // Checked last, after all three runs had their chance to meet the faults. A row whose
        // faults never occurred would otherwise pass without having tested them.
        QVERIFY2(sim.faultsNotSeen(faults).isEmpty(),
                 qPrintable(sim.faultsNotSeen(faults).join(' ')));
    }

    void badProfilesAreRefusedBeforeThePort_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        // Every row spoils one field and names a part of the message that only the matching check
        // should give.
        QTest::newRow("APN of 32") << "apn" << QJsonValue(QString(32, 'a')) << "at most 31";
        QTest::newRow("IP without zeros") << "ip" << QJsonValue("10.0.0.1") << "wrong length";
        QTest::newRow("port of 4") << "port" << QJsonValue("5000") << "wrong length";
        QTest::newRow("G-sensor 2") << "gSensorOff" << QJsonValue("2") << "1 or 0";
    }
    void badProfilesAreRefusedBeforeThePort() {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        // A complete set of acceptable values for the new variant. The row then replaces one of
        // them, so the refusal can only come from that field.
        QJsonObject fields{
            {"ip", "195.056.077.120"}, {"port", "05000"}, {"apn", "internet"}, {"gSensorOff", "0"}};
        fields[field] = value;
        const QJsonObject profile{{"format", "quorda-device-profile"},
                                  {"formatVersion", 1},
                                  {"kind", 60},
                                  {"variant", "new"},
                                  {"fields", fields}};
        const QString path = file(QStringLiteral("bad60.json"));
        QVERIFY(writeJson(path, profile));
        const CliResult write =
            runCli({"--port", "/dev/quorda-no-such-port", "write", path}, settings());
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.err.contains(message), qPrintable(write.err));
        // The port's name in the error would mean that the tool tried to open it before it had
        // checked the profile.
        QVERIFY(!write.err.contains("no-such-port"));
    }
};

QTEST_GUILESS_MAIN(CliTracker60Test)
#include "tst_cli_tracker60.moc"
