// quorda-cli status, log and chart against quorda-sim over a pseudo-terminal.
#include "gsm/EventRecord.h"
#include "gsm/StatusRecord.h"
#include "sim/VirtualDiagnostics.h"
#include "support/SimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace quorda;
using quorda::sim::VirtualDiagnostics;

namespace {

// The cycle of the virtual module whose status area a printed cycle shows, or -1.
int matchingCycle(QJsonObject printed, int kind, int version) {
    // The number is the CLI's own count and not part of the decoded record, so leaving it in would
    // prevent any match. The object is passed by value, so the caller's copy keeps it.
    printed.remove(QStringLiteral("cycle"));
    // Tries the cycles in ascending order and returns the first match. A module that has run
    // beyond cycle 399 would give -1, so tests that wait longer need a higher bound.
    for (int k = 0; k < 400; ++k) {
        const auto view =
            gsm::decodeStatus(VirtualDiagnostics::statusFor(k), kind, version, Language::English);
        // Whole objects are compared, so a record pieced together from two different cycles
        // matches neither of them.
        if (gsm::statusJson(view) == printed)
            return k;
    }
    return -1;
}

// Expects one JSON object per line. Empty parts, such as the one after the last line end, are
// dropped, but a line that is not JSON becomes an empty object and still counts, so damaged output
// fails the checks instead of vanishing.
QList<QJsonObject> jsonLines(const QString& out) {
    QList<QJsonObject> objects;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        objects.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return objects;
}

} // namespace

// Expected values mostly come from VirtualDiagnostics, run through the same gsm decoders in this
// process, and are compared with what the CLI printed. The temporary directory serves only for the
// settings path; each test has its own simulator.
class CliDiagnosticsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private slots:
    void status_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        // The seed fixes which answers suffer, so a failure of this row can be repeated.
        QTest::newRow("15% dropped, 10% damaged")
            << QStringList{"--drop", "0.15", "--corrupt", "0.1", "--seed", "3"};
        QTest::newRow("split replies") << QStringList{"--chunk", "2"};
    }
    // Checks two independent numberings: the CLI's own count, which must be 1, 2, 3, and the
    // module's cycle behind each record, found by matchingCycle.
    void status() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "30"} + faults));
        const CliResult r = runCli(
            {"--port", sim.devicePath(), "--timeout", "20", "status", "--cycles", "3", "--json"},
            settings());
        QCOMPARE(r.exitCode, 0);
        const auto cycles = jsonLines(r.out);
        QCOMPARE(cycles.size(), 3);
        // Starts below the lowest cycle so that the first record may come from cycle 0.
        int previous = -1;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(cycles[i].value(QStringLiteral("cycle")).toInt(), i + 1);
            const int k = matchingCycle(cycles[i], 71, 30);
            QVERIFY2(k >= 0, qPrintable(QJsonDocument(cycles[i]).toJson()));
            // The module's cycles must rise but need not be adjacent: 0, 2, 3 passes, since a lost
            // reply may cost a cycle, while 0, 0, 1 fails because one record was printed twice.
            QVERIFY(k > previous);
            previous = k;
        }
    }

    // --watch polls until Ctrl+C, one object per cycle, each a whole record of the module.
    void statusWatchUntilInterrupted() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--version", "30"}));
        QProcess cli;
        // startCli leaves the process running, which is needed here because --watch does not end
        // by itself.
        startCli(cli, {"--port", sim.devicePath(), "--kind", "71", "status", "--watch", "--json"},
                 settings());
        QVERIFY(cli.waitForStarted(10000));
        QByteArray out;
        // The expression is evaluated anew on each try, and each read takes away what has arrived,
        // so the pieces must be collected in out. Counting line ends means waiting for three
        // complete objects.
        QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).count('\n') >= 3, 30000);
        QVERIFY(::kill(pid_t(cli.processId()), SIGINT) == 0);
        QVERIFY(cli.waitForFinished(10000));
        // 130 is the usual code for a program ended by Ctrl+C: 128 plus 2, the number of SIGINT.
        // The CLI has to return it itself, as exitCode() is meaningful only after a normal exit.
        QCOMPARE(cli.exitCode(), 130);
        // Lines printed between the last poll and the exit are still in the process buffer;
        // without this read the final object could be cut in the middle.
        out += cli.readAllStandardOutput();
        const auto cycles = jsonLines(QString::fromUtf8(out));
        // More than three are fine, because further cycles may be printed before the signal takes
        // effect.
        QVERIFY(cycles.size() >= 3);
        for (int i = 0; i < cycles.size(); ++i) {
            // Numbering must have no gaps, and since an incomplete line parses to an empty object,
            // its number would be 0 and fail here.
            QCOMPARE(cycles[i].value(QStringLiteral("cycle")).toInt(), i + 1);
            QVERIFY(matchingCycle(cycles[i], 71, 30) >= 0);
        }
    }

    // Covers the plain text form. Lines are searched for, not compared as a whole, so the output
    // may hold other fields too.
    void statusText() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "70", "--version", "18"}));
        const CliResult r = runCli({"--port", sim.devicePath(), "status"}, settings());
        QCOMPARE(r.exitCode, 0);
        // The first cycle of the module: status area of cycle 0.
        QVERIFY2(r.out.contains(QStringLiteral("signal: 12 (blue)")), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("registration: 1 Registered on home network")));
        QVERIFY(r.out.contains(QStringLiteral("clock: 10:00")));
        QVERIFY(r.out.contains(QStringLiteral("temperature: 20")));
    }

    // Kind 100 from version 2.5: the first cycle reads 16 bytes, the next 32 with the
    // ContactID message.
    void statusContactId() {
        SimProcess sim;
        // The simulator takes versions without the point, so 25 is version 2.5, the lowest one
        // with the ContactID message.
        QVERIFY(sim.start({"--kind", "100", "--version", "25"}));
        const CliResult r =
            runCli({"--port", sim.devicePath(), "status", "--cycles", "2", "--json"}, settings());
        QCOMPARE(r.exitCode, 0);
        const auto cycles = jsonLines(r.out);
        QCOMPARE(cycles.size(), 2);
        const auto first = cycles[0].value(QStringLiteral("contactId")).toObject();
        // The short first read cannot hold the message, so this text is what the CLI shows before
        // the longer read.
        QCOMPARE(first.value(QStringLiteral("text")).toString(), QStringLiteral("Not"));
        const auto second = cycles[1].value(QStringLiteral("contactId")).toObject();
        // The 16 digits split as 2468, 18, 1, 130, 01, 001 and 5: account, message type,
        // qualifier, event code, partition, zone and check digit. Qualifier 1 with code 130 gives
        // "E130", and partition and zone together give "01001".
        QCOMPARE(second.value(QStringLiteral("text")).toString(),
                 QStringLiteral("2468181130010015"));
        QCOMPARE(second.value(QStringLiteral("account")).toString(), QStringLiteral("2468"));
        QCOMPARE(second.value(QStringLiteral("event")).toString(), QStringLiteral("E130"));
        QCOMPARE(second.value(QStringLiteral("partitionZone")).toString(), QStringLiteral("01001"));
        // The longer record of this kind carries no clock, so the key must be absent, not present
        // with an empty or zero time.
        QVERIFY(!cycles[1].contains(QStringLiteral("clock")));
    }

    void log_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        QTest::newRow("20% dropped, 10% damaged")
            << QStringList{"--drop", "0.2", "--corrupt", "0.1", "--seed", "5"};
        QTest::newRow("split replies") << QStringList{"--chunk", "7"};
    }
    // Rebuilds each record as the module would send it, decodes it here and compares it with the
    // row the CLI printed, so loss or damage on the line must leave no trace in the log.
    void log() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "30"} + faults));
        const CliResult r =
            runCli({"--port", sim.devicePath(), "--timeout", "20", "log", "--json"}, settings());
        QCOMPARE(r.exitCode, 0);
        // Unlike status, which prints one object per line, log prints a single array, so the
        // output is parsed as one document.
        const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(rows.size(), 9);
        // Records are numbered from 1 and array positions from 0, hence n - 1 below.
        for (int n = 1; n <= 9; ++n) {
            QByteArray record = VirtualDiagnostics::eventRecord(n);
            // The record comes without its checksum, which is the sum of its bytes modulo 256:
            // 0xF0 and 0x20 add up to 0x110 and leave 0x10. The inner cast keeps bytes above 0x7F
            // positive where char is signed.
            std::uint8_t sum = 0;
            for (char c : record)
                sum = std::uint8_t(sum + std::uint8_t(c));
            // The decoder is given a length of 65, which includes this last byte.
            record.append(char(sum));
            const auto expected =
                gsm::decodeEventRecord(n, reinterpret_cast<const std::uint8_t*>(record.constData()),
                                       65, Language::English);
            // The decoder may return nothing, so this has to come before the result is
            // dereferenced.
            QVERIFY(expected);
            QCOMPARE(rows.at(n - 1).toObject(), gsm::eventRowJson(*expected));
        }
        // The loop compares decoder output with decoder output; this literal pins one value that
        // does not depend on the decoder.
        QCOMPARE(rows.at(8).toObject().value(QStringLiteral("source")).toString(),
                 QStringLiteral("Unknown"));
    }

    void logCsv() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "90", "--version", "31"}));
        const CliResult r = runCli({"--port", sim.devicePath(), "log", "--csv"}, settings());
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line and nine records. With the header at index 0, record 3 is at index 3,
        // which the next check relies on.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(3), QStringLiteral("3;9;Tamper;08:21;13;9"));
    }

    void chart_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("samples");
        QTest::newRow("300 samples") << QStringList{"--ring-samples", "300"} << 300;
        QTest::newRow("300, 20% dropped, 10% damaged")
            << QStringList{"--ring-samples", "300", "--drop", "0.2",
                           "--corrupt",      "0.1", "--seed", "9"}
            << 300;
        // The smallest chart that is not empty; a ring with no samples is covered by chartNoData.
        QTest::newRow("one sample") << QStringList{"--ring-samples", "1"} << 1;
        // The newest sample in the ring's last units: blocks 126 and 127 are real pointers.
        QTest::newRow("newest in unit 127")
            << QStringList{"--ring-samples", "4070", "--ring-units", "128"} << 4070;
        // Ten samples fewer than the row above puts the newest one on the other side of the border
        // between units 126 and 127.
        QTest::newRow("newest in unit 126")
            << QStringList{"--ring-samples", "4060", "--ring-units", "128"} << 4060;
        // More samples are recorded than the ring holds, so the oldest are gone and the chart is
        // as long as the ring, not 4100 points.
        QTest::newRow("ring overwritten, no end marker")
            << QStringList{"--ring-samples", "4100"} << VirtualDiagnostics::kRingSamples;
    }
    void chart() {
        QFETCH(QStringList, options);
        QFETCH(int, samples);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "30"} + options));
        const CliResult r = runCli(
            {"--port", sim.devicePath(), "--timeout", "20", "chart", "--json"}, settings(), 120000);
        QCOMPARE(r.exitCode, 0);
        const QJsonArray points = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(points.size(), samples);
        // Reads the value after the first option, so each row has to begin with --ring-samples and
        // its number. It differs from samples once the ring is overwritten.
        const int recorded = options.at(1).toInt();
        for (int i = 0; i < samples; ++i) {
            const QJsonObject p = points.at(i).toObject();
            // Points run from the newest sample back, with labels in steps of 2. With 300
            // recorded, point 0 has label 0 and shows sample 299, and point 299 has label 598 and
            // shows sample 0.
            QCOMPARE(p.value(QStringLiteral("label")).toInt(), 2 * i);
            QCOMPARE(p.value(QStringLiteral("value")).toInt(),
                     VirtualDiagnostics::sampleValue(recorded - 1 - i));
        }
    }

    void chartNoData_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        // The two pointer rows expect the rejected pair in the message, so the user can see what
        // the module held.
        QTest::newRow("erased ring") << QStringList{"--ring-erased"}
                                     << "No recorded data (the ring pointer 255/255 is not valid).";
        QTest::newRow("damaged pointer")
            << QStringList{"--ring-pointer", "70,3"}
            << "No recorded data (the ring pointer 70/3 is not valid).";
        // The full stop matters: the invalid-pointer messages go on with a bracket after "data",
        // so they would not satisfy this row.
        QTest::newRow("nothing recorded")
            << QStringList{"--ring-samples", "0"} << "No recorded data.";
    }
    void chartNoData() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "30"} + options));
        const CliResult r = runCli({"--port", sim.devicePath(), "chart", "--json"}, settings());
        // A module without data is not an error: the exit code is 0, the output holds no points,
        // and the reason goes to the error stream.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).array().size(), 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No block was asked for after an impossible pointer.
        if (message.contains(QStringLiteral("not valid")))
            QVERIFY(!sim.received().contains(QByteArray::fromHex("0040")));
    }

    void gate_data() {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("message");
        // Version 29 is printed as 2.9, just below the required 3.0. The CLI is not told the
        // version, so it must have asked the module for it.
        QTest::newRow("log 2.9") << "log" << 71 << 29
                                 << "log: This needs module software version 3.0 or later (the "
                                    "module has 2.9).";
        QTest::newRow("chart 2.8") << "chart" << 80 << 28
                                   << "chart: This needs module software version 3.0 or later "
                                      "(the module has 2.8).";
        // The version is high enough here, so the kind alone is the reason for the refusal.
        QTest::newRow("chart kind 100")
            << "chart" << 100 << 30 << "chart: Modules of kind 100 do not offer this.";
    }
    void gate() {
        QFETCH(QString, verb);
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(QString, message);
        SimProcess sim;
        QVERIFY(
            sim.start({"--kind", QString::number(kind), "--version", QString::number(version)}));
        const CliResult r = runCli({"--port", sim.devicePath(), verb}, settings());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused verb prints nothing on standard output, so a caller reading it gets no partial
        // result.
        QVERIFY(r.out.isEmpty());
        const QByteArray received = sim.received();
        // The version query means some bytes do arrive, so the test cannot ask for silence.
        // Instead it searches all received bytes as one run, which forbids these sequences even
        // across a frame border.
        QVERIFY(!received.contains(QByteArray::fromHex("0008")));
        QVERIFY(!received.contains(QByteArray::fromHex("00005A")));
    }
};

QTEST_GUILESS_MAIN(CliDiagnosticsTest)
#include "tst_cli_diagnostics.moc"
