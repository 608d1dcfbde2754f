// quorda-cli against quorda-sim over a pseudo-terminal, through the real serial port code.
#include "link/Frame.h"
#include "support/SimProcess.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// Every command and how many arguments it takes after its name: the registry's check must
// refuse one fewer and one more, before any port or file is touched.
struct Arity {
    const char* name;
    // Inclusive. With 0 here, as for "sites", no "too few" row is made, since there is no smaller
    // count to try.
    int min;
    // Inclusive: max + 1 arguments must already be refused. For "sites" (0 to 1) that means two.
    int max;
};

// A command added to or removed from quorda-cli needs the same change here, or
// usageRowsCoverEveryCommand fails. The order is free, because that test sorts both lists before
// comparing them.
constexpr Arity kArities[] = {
    {"assign", 2, 2},    {"backups", 0, 0},    {"bundle", 1, 1},    {"call", 1, 1},
    {"chart", 0, 0},     {"clock", 0, 0},      {"diff", 2, 2},      {"doctor", 0, 0},
    {"dump", 1, 1},      {"fast-write", 1, 1}, {"gsm-route", 0, 0}, {"history", 1, 1},
    {"imei", 0, 0},      {"log", 0, 0},        {"monitor", 0, 0},   {"new", 1, 1},
    {"phonebook", 1, 2}, {"pin-off", 1, 1},    {"probe", 0, 0},     {"pstn", 1, 1},
    {"read", 1, 1},      {"report", 2, 2},     {"restart", 0, 0},   {"setting", 1, 2},
    {"sites", 0, 1},     {"sms", 1, 1},        {"snapshot", 1, 1},  {"status", 0, 0},
    {"telnet", 0, 0},    {"upload", 1, 1},     {"version", 0, 0},   {"voice", 2, 2},
    {"wav-check", 1, 1}, {"write", 1, 1},
};

} // namespace

// Runs quorda-cli as a separate process for each command and judges it by exit code, output and
// the bytes the simulator logged. The exit codes checked are 0 for success, 2 for a usage error, 3
// when the port cannot be opened or nothing replies, and 130 after Ctrl+C. Slots that need a
// module start their own simulator, but they all share one temporary directory, so files and
// stored settings outlive a single test.
class CliModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One settings file for the whole class: what one test stores, the tests declared after it
    // read.
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private slots:
    void commands_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        QTest::newRow("10% dropped, 5% corrupted")
            << QStringList{"--drop", "0.1", "--corrupt", "0.05", "--seed", "7"};
        // Replies come in pieces here, so taking the first bytes to arrive for a whole reply would
        // fail this row.
        QTest::newRow("split replies, 9600 baud") << QStringList{"--chunk", "1", "--baud", "9600"};
    }
    // Sends four commands in turn to one simulator, each from a new quorda-cli process, so each
    // has to open the port that the one before it let go. The results must be the same on the
    // clean line and on the faulty ones.
    void commands() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "28"} + faults));
        // The limit has to leave room for resends and for the slow line; silentDeviceTimesOut can
        // use 1 because it expects to fail.
        const QStringList port{"--port", sim.devicePath(), "--timeout", "20"};

        // No --kind is given, so the 71 printed has to come from the module.
        CliResult probe = runCli(port + QStringList{"probe"}, settings());
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QStringLiteral("71"));

        CliResult version = runCli(port + QStringList{"version"}, settings());
        QCOMPARE(version.exitCode, 0);
        // The simulator's version 28 is printed with a point, as 2.8; adapterPluggedInLaterIsFound
        // expects 2.7 from 27 in the same way.
        QCOMPARE(version.out.trimmed(), QStringLiteral("2.8"));

        sim.received(); // reset nothing, but flush the log so far
        // Taken before the command runs, so that a change of day during the run can be noticed
        // below.
        const QDate today = QDate::currentDate();
        CliResult clock = runCli(port + QStringList{"clock"}, settings());
        QCOMPARE(clock.exitCode, 0);
        const QByteArray received = sim.received();
        const QByteArray header = quorda::link::makeFrame(0, 0xFC, 0, 0);
        // The log keeps growing over the simulator's life, and a faulty line can make a frame go
        // out more than once, so the last match is the one to examine.
        const int at = received.lastIndexOf(header);
        QVERIFY2(at >= 0, "the module never got a clock frame");
        // 18 bytes are the 6 of the header and 12 digits, yyMMddHHmmss. mid() returns fewer when
        // the log ends early, which the size check catches.
        const QByteArray frame = received.mid(at, 18);
        QCOMPARE(frame.size(), 18);
        const QByteArray digits = frame.mid(6);
        for (char c : digits)
            QVERIFY(c >= '0' && c <= '9');
        // Past midnight the digits may rightly hold either day, so the date is compared only when
        // the day is the same before and after.
        if (QDate::currentDate() == today)
            QCOMPARE(digits.left(6), today.toString(QStringLiteral("yyMMdd")).toLatin1());
        // The time is checked for form only, as the exact second of sending is not known: 235959
        // parses, 240000 does not.
        const QTime sent =
            QTime::fromString(QString::fromLatin1(digits.mid(6)), QStringLiteral("HHmmss"));
        QVERIFY(sent.isValid());

        CliResult restart = runCli(port + QStringList{"restart"}, settings());
        QCOMPARE(restart.exitCode, 0);
        // Polled rather than checked once, as the simulator may log the last bytes only after
        // quorda-cli has exited.
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(QByteArray::fromHex("00FFAA0057A8")),
                                 5000);
    }

    // Kind 80 with version 27 must get 111111 in place of the date, where commands() expects
    // today's date for kind 71 with version 28. The time digits that follow are not checked.
    void oldModuleGetsDateOnes() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "80", "--version", "27"}));
        CliResult clock = runCli({"--port", sim.devicePath(), "clock"}, settings());
        QCOMPARE(clock.exitCode, 0);
        const QByteArray received = sim.received();
        const int at = received.lastIndexOf(quorda::link::makeFrame(0, 0xFC, 0, 0));
        QVERIFY(at >= 0);
        // Skips the 6 header bytes and takes the 6 date digits.
        QCOMPARE(received.mid(at + 6, 6), QByteArray("111111"));
    }

    void silentDeviceTimesOut() {
        SimProcess sim;
        // A drop rate of 1 loses everything, so the port opens but no answer ever comes.
        QVERIFY(sim.start({"--drop", "1"}));
        CliResult version =
            runCli({"--port", sim.devicePath(), "--timeout", "1", "version"}, settings());
        QCOMPARE(version.exitCode, 3);
        QVERIFY2(version.err.contains(QStringLiteral("no reply")), qPrintable(version.err));
    }

    void missingPortIsNamed() {
        CliResult version =
            runCli({"--port", "/dev/quorda-no-such-port", "--timeout", "1", "version"}, settings());
        // The same exit code as for a silent device; only the message tells the two failures
        // apart.
        QCOMPARE(version.exitCode, 3);
        QVERIFY2(version.err.contains(QStringLiteral("could not be opened")),
                 qPrintable(version.err));
        // The port doctor's reason and where to look further.
        QVERIFY2(version.err.contains(QStringLiteral("/dev/quorda-no-such-port does not exist: is "
                                                     "the adapter plugged in?")),
                 qPrintable(version.err));
        QVERIFY(version.err.contains(
            QStringLiteral("\"quorda-cli --port /dev/quorda-no-such-port doctor\"")));
    }

    // quorda-cli starts before its port exists and must keep trying to open it until the link
    // appears, then finish the command as usual.
    void adapterPluggedInLaterIsFound() {
        // The port name is a link that points nowhere until the "adapter" appears.
        const QString port = m_dir.filePath(QStringLiteral("ttyLATER"));
        QFile::remove(port);
        QProcess cli;
        startCli(cli, {"--port", port, "--timeout", "30", "version"}, settings());
        QVERIFY(cli.waitForStarted());
        QVERIFY(!cli.waitForFinished(1500)); // still repeating, no port yet
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--version", "27"}));
        // The simulator is already running when the link is made, so the name never leads to a
        // device that cannot answer yet.
        QVERIFY(QFile::link(sim.devicePath(), port));
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()).trimmed(), QStringLiteral("2.7"));
    }

    // Ctrl+C during a transfer on a slow line: the sequencer stops, the port is let go, a
    // message says so, the exit code is 130 (not death by the signal) and no profile is
    // written.
    void interruptStopsATransfer_data() {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QString>("command");
        QTest::newRow("read, 9600 baud") << QStringList{"--baud", "9600"} << "read";
        QTest::newRow("read, replies delayed") << QStringList{"--delay", "30"} << "read";
    }
    void interruptStopsATransfer() {
        QFETCH(QStringList, line);
        QFETCH(QString, command);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + line));
        const QString profile = m_dir.filePath(QStringLiteral("interrupted.dat"));
        // The rows share this file name; a file left by an earlier one would make the last check
        // fail.
        QFile::remove(profile);
        QProcess cli;
        startCli(cli, {"--port", sim.devicePath(), "--kind", "71", command, profile}, settings());
        QVERIFY(cli.waitForStarted());
        // Well into the read: the module has been asked for address 20.
        const QByteArray asked = quorda::link::makeReadFrame(20);
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(asked), 20000);
        // If the read had already finished, the signal would hit nothing and the checks below
        // would judge a completed transfer.
        QCOMPARE(cli.state(), QProcess::Running);
        QVERIFY(::kill(pid_t(cli.processId()), SIGINT) == 0);
        QVERIFY(cli.waitForFinished(10000));
        // A process killed by the signal would give CrashExit. NormalExit shows that quorda-cli
        // handled it and ended by itself, with 130 = 128 + 2, the number of SIGINT.
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 130);
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("interrupted by Ctrl+C: Operation stopped.")),
                 qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("Closing ") + sim.devicePath()), qPrintable(err));
        QVERIFY(!QFile::exists(profile));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("missing setting name") << QStringList{"setting"};
        QTest::newRow("bad timeout") << QStringList{"--timeout", "x", "version"};
        QTest::newRow("unknown option") << QStringList{"--bogus", "version"};
        QTest::newRow("option without its value") << QStringList{"version", "--port"};
    }
    // No port is passed and no simulator runs: the command line alone must lead to exit code 2.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QCOMPARE(runCli(arguments, settings()).exitCode, 2);
    }

    // Wrong argument counts of every command and arguments of the wrong form: usage errors
    // (exit code 2) with the usage named, nothing printed on standard output. Without the
    // registry's check a command would run against the missing port (exit code 3), store a
    // setting or read a file instead.
    void commandUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // For "phonebook" (1 to 2) this makes a row with three arguments and one with none; for
        // "clock" (0 to 0) just the row with one.
        for (const Arity& command : kArities) {
            const QString name = QString::fromLatin1(command.name);
            // Only the start of the usage line, which is enough because the test looks for it
            // anywhere in standard error.
            const QString usage = QStringLiteral("usage: quorda-cli ") + name;
            QTest::addRow("%s, one argument too many", command.name)
                << QStringList{name} + QStringList(command.max + 1, QStringLiteral("x")) << usage;
            if (command.min > 0)
                QTest::addRow("%s, one argument too few", command.name)
                    << QStringList{name} + QStringList(command.min - 1, QStringLiteral("x"))
                    << usage;
        }
        QTest::newRow("phonebook, no such mode")
            << QStringList{"phonebook", "erase"}
            << "usage: quorda-cli phonebook read [FILE.sim] | phonebook write FILE.sim";
        // One argument is within the 1 to 2 allowed for "phonebook", so the count check lets it
        // pass and the mode itself has to ask for its file.
        QTest::newRow("phonebook write without its file")
            << QStringList{"phonebook", "write"} << "usage: quorda-cli phonebook write FILE.sim";
        // The count is right in this row and the next; it is the form of an argument that must be
        // refused.
        QTest::newRow("voice to no slot")
            << QStringList{"voice", "5", "x.wav"} << "voice takes 1, 2, 3, 4 or siren";
        QTest::newRow("assign of no number")
            << QStringList{"assign", "x", "1"} << "usage: quorda-cli assign SNAPSHOT SITE";
        QTest::newRow("restart of no kind")
            << QStringList{"restart", "--kind", "x"} << "--kind must be 70, 71, 80, 90, 100";
        QTest::newRow("restart of an unknown kind")
            << QStringList{"restart", "--kind", "999"} << "--kind must be 70, 71, 80, 90, 100";
    }
    void commandUsageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliResult result =
            runCli(QStringList{"--port", "/dev/quorda-no-such-port", "--timeout", "1"} + arguments,
                   settings());
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    // The table above names every command --help lists, and no other.
    void usageRowsCoverEveryCommand() {
        const CliResult help = runCli({"--help"}, settings());
        QCOMPARE(help.exitCode, 0);
        // Cuts off the options, whose lines could otherwise be taken for commands. Without that
        // heading indexOf gives -1 and left(-1) keeps the whole text.
        const QString commandsPart = help.out.left(help.out.indexOf(QStringLiteral("\nOptions:")));
        // A command line has exactly two spaces before its name: "  phonebook read" gives
        // "phonebook", while a deeper indented line does not match. MultilineOption lets ^ and $
        // match at each line.
        static const QRegularExpression usageLine(QStringLiteral("^  ([a-z][a-z-]*)(?: |$)"),
                                                  QRegularExpression::MultilineOption);
        QStringList listed;
        for (auto match = usageLine.globalMatch(commandsPart); match.hasNext();)
            listed.append(match.next().captured(1));
        // Duplicates are kept, so a command listed twice in the help fails the comparison as well.
        listed.sort();
        QStringList covered;
        for (const Arity& command : kArities)
            covered.append(QString::fromLatin1(command.name));
        covered.sort();
        QCOMPARE(listed, covered);
    }

    // Has to stay ahead of portComesFromSetting, which stores "comport" in the same file: Qt Test
    // runs the slots in declaration order, and the first check needs the setting still unset.
    void settingReadWrite() {
        QCOMPARE(runCli({"setting", "comport"}, settings()).out.trimmed(), QString());
        QCOMPARE(runCli({"setting", "comport", "COM4"}, settings()).exitCode, 0);
        QCOMPARE(runCli({"setting", "comport"}, settings()).out.trimmed(), QStringLiteral("COM4"));
        // Edition 50 keeps its own key.
        QCOMPARE(runCli({"--edition", "50", "setting", "comport"}, settings()).out.trimmed(),
                 QString());
    }

    void portComesFromSetting() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "90"}));
        QCOMPARE(runCli({"setting", "comport", sim.devicePath()}, settings()).exitCode, 0);
        // Without --port, the stored name is the only way to the simulator, and the 90 printed
        // shows that it was reached.
        CliResult probe = runCli({"probe"}, settings());
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QStringLiteral("90"));
    }

    // At a drop rate of 0.5 the command must still succeed, and the trace must show both
    // directions on standard error: ">" before a frame sent, "<" before bytes received.
    void traceShowsFramesAndResends() {
        SimProcess sim;
        QVERIFY(sim.start({"--drop", "0.5", "--seed", "3"}));
        CliResult version = runCli({"--port", sim.devicePath(), "--trace", "version"}, settings());
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.err.contains(QStringLiteral("> 00 00 FE 00 02 FD")));
        QVERIFY(version.err.contains(QStringLiteral("< AB")));
    }
};

QTEST_GUILESS_MAIN(CliModuleTest)
#include "tst_cli_module.moc"
