// quorda-cli against the virtual area tracker (kind 61) over a pseudo-terminal:
// read, edit the profile, write, read back, over a line that drops, splits, delays and
// repeats replies. The grid's rows all differ, so a row taken for its neighbour shows.
#include "support/SimProcess.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 64 rows, every one different, latitude and longitude in range, some negative, some small.
QJsonArray distinctGrid(int salt) {
    QJsonArray rows;
    for (int r = 0; r < 64; ++r) {
        auto cell = [&](int c, int limit) {
            const int v = ((r + 1) * 7919 + c * 104729 + salt * 31) % limit;
            const int signedV = (r + c) % 3 == 0 ? -v : v;
            const int magnitude = signedV < 0 ? -signedV : signedV;
            return QStringLiteral("%1%2.%3")
                .arg(signedV < 0 ? "-" : "")
                .arg(magnitude / 10000)
                .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
        };
        rows.append(
            QStringList{cell(0, 900000), cell(1, 1800000), cell(2, 900000), cell(3, 1800000)}.join(
                QLatin1Char(' ')));
    }
    return rows;
}

} // namespace

class CliTrackerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void areaTracker_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        // A lost or late block reply holds the next block request for the tool's 4 s late
        // window: a few are what the rows need, and each row checks that they came.
        QTest::newRow("dropped and duplicated replies")
            << QStringList{"--drop", "0.03", "--duplicate", "0.3", "--seed", "3"};
        // Late: held back longer than the 350 ms tick, so requests are repeated meanwhile.
        QTest::newRow("split and late replies")
            << QStringList{"--chunk", "7", "--late", "0.03", "--late-ms", "450", "--seed", "5"};
    }
    void areaTracker() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "61"} + faults));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "30"};

        const CliResult probe = runCli(port + QStringList{"probe"}, settings());
        QCOMPARE(probe.out.trimmed(), QStringLiteral("61"));

        const QString first = file(QStringLiteral("area1.json"));
        CliResult read = runCli(port + QStringList{"read", first}, settings(), 120000);
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        QJsonObject profile = readJson(first);
        QJsonObject fields = profile.value("fields").toObject();
        QCOMPARE(fields.value("notifyNumber").toString(), QStringLiteral("+36301234567"));
        const QJsonArray factory = fields.value("grid").toArray();
        QCOMPARE(factory.size(), 64);
        QCOMPARE(factory.at(0).toString(), QStringLiteral("47.4000 18.9000 47.6500 19.3500"));
        // 123 stays 0.0123 (it was shown as .123 and written back as 0).
        QCOMPARE(factory.at(1).toString(), QStringLiteral("-19.5608 0.5608 0.0123 -180.0000"));
        QCOMPARE(factory.at(63).toString(), QStringLiteral("90.0000 180.0000 -90.0000 -123.4567"));

        const QJsonArray edited = distinctGrid(faults.size());
        fields["grid"] = edited;
        fields["notifyNumber"] = QStringLiteral("+363012345678901"); // 16: "*" on 46
        profile["fields"] = fields;
        const QString changed = file(QStringLiteral("area2.json"));
        QVERIFY(writeJson(changed, profile));
        CliResult write = runCli(port + QStringList{"write", changed}, settings(), 120000);
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));

        const QString back = file(QStringLiteral("area3.json"));
        read = runCli(port + QStringList{"read", back, "--kind", "61"}, settings(), 120000);
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        const QJsonObject backFields = readJson(back).value("fields").toObject();
        QCOMPARE(backFields.value("notifyNumber").toString(), QStringLiteral("+363012345678901"));
        const QJsonArray backGrid = backFields.value("grid").toArray();
        for (int r = 0; r < 64; ++r)
            QCOMPARE(backGrid.at(r).toString(), edited.at(r).toString());
        QVERIFY2(sim.faultsNotSeen(faults).isEmpty(),
                 qPrintable(sim.faultsNotSeen(faults).join(' ')));
    }

    void badGridCellIsNamed() {
        QJsonArray grid = distinctGrid(1);
        grid[4] = QStringLiteral("12.56 1.0000 2.0000 3.0000");
        const QJsonObject profile{
            {"format", "quorda-device-profile"},
            {"kind", 61},
            {"fields", QJsonObject{{"notifyNumber", "+3620"}, {"grid", grid}}}};
        const QString path = file(QStringLiteral("bad61.json"));
        QVERIFY(writeJson(path, profile));
        const CliResult write =
            runCli({"--port", "/dev/quorda-no-such-port", "write", path}, settings());
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.err.contains("row 5, column 1: GPS value error"), qPrintable(write.err));
        const CliResult dump = runCli({"dump", path}, settings());
        QCOMPARE(dump.exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(CliTrackerTest)
#include "tst_cli_tracker.moc"
