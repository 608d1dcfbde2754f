// quorda-cli against quorda-sim over a pseudo-terminal, through the real serial port code.
#include "link/Frame.h"
#include "support/SimProcess.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// Starts the tool as a child process and judges it by exit code, printed text and the bytes that
// reach a simulated module. A typical test starts a SimProcess, passes its devicePath() as --port
// and searches sim.received() for the expected frame; runCli returns the finished result, while
// startCli leaves the tool running so the test can act meanwhile. The runs share a settings file
// in m_dir that no slot clears, so a value stored by one slot is still there for the slots after
// it.
class CliModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private slots:
    void commands_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        QTest::newRow("10% dropped, 5% corrupted")
            << QStringList{"--drop", "0.1", "--corrupt", "0.05", "--seed", "7"};
        QTest::newRow("split replies, 9600 baud") << QStringList{"--chunk", "1", "--baud", "9600"};
    }
    void commands() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--version", "28"} + faults));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "20"};

        CliResult probe = runCli(port + QStringList{"probe"}, settings());
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QStringLiteral("71"));

        CliResult version = runCli(port + QStringList{"version"}, settings());
        QCOMPARE(version.exitCode, 0);
        // The simulator was started with version 28 and the tool prints it as 2.8; 27 likewise
        // becomes 2.7 in adapterPluggedInLaterIsFound.
        QCOMPARE(version.out.trimmed(), QStringLiteral("2.8"));

        sim.received(); // reset nothing, but flush the log so far
        // Taken before the tool runs, so that the check below can tell whether midnight passed in
        // between; if it did, the date digits are not compared.
        const QDate today = QDate::currentDate();
        CliResult clock = runCli(port + QStringList{"clock"}, settings());
        QCOMPARE(clock.exitCode, 0);
        const QByteArray received = sim.received();
        const QByteArray header = quorda::link::makeFrame(0, 0xFC, 0, 0);
        // A frame that was sent again stands in the log more than once, so the search takes the
        // last copy.
        const int at = received.lastIndexOf(header);
        QVERIFY2(at >= 0, "the module never got a clock frame");
        // Six header bytes and twelve digits. mid() returns fewer bytes when the log ends early,
        // which the size check catches.
        const QByteArray frame = received.mid(at, 18);
        QCOMPARE(frame.size(), 18);
        // The digits are laid out as yyMMddHHmmss: in 240309140530, left(6) gives the date 240309
        // and mid(6) the time 140530.
        const QByteArray digits = frame.mid(6);
        for (char c : digits)
            QVERIFY(c >= '0' && c <= '9');
        if (QDate::currentDate() == today)
            QCOMPARE(digits.left(6), today.toString(QStringLiteral("yyMMdd")).toLatin1());
        const QTime sent =
            QTime::fromString(QString::fromLatin1(digits.mid(6)), QStringLiteral("HHmmss"));
        QVERIFY(sent.isValid());

        CliResult restart = runCli(port + QStringList{"restart"}, settings());
        QCOMPARE(restart.exitCode, 0);
        // The log may trail the tool's exit, so it is polled for up to five seconds instead of
        // being read once.
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(QByteArray::fromHex("00FFAA0057A8")),
                                 5000);
    }

    // Kind 80 with version 27 gets six ones in place of the date, while the version 28 module in
    // commands() gets the real one.
    void oldModuleGetsDateOnes() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "80", "--version", "27"}));
        CliResult clock = runCli({"--port", sim.devicePath(), "clock"}, settings());
        QCOMPARE(clock.exitCode, 0);
        const QByteArray received = sim.received();
        const int at = received.lastIndexOf(quorda::link::makeFrame(0, 0xFC, 0, 0));
        QVERIFY(at >= 0);
        QCOMPARE(received.mid(at + 6, 6), QByteArray("111111"));
    }

    void silentDeviceTimesOut() {
        SimProcess sim;
        // A drop rate of 1 loses everything, where 0.1 in commands_data loses a tenth, so no retry
        // can succeed.
        QVERIFY(sim.start({"--drop", "1"}));
        CliResult version =
            runCli({"--port", sim.devicePath(), "--timeout", "1", "version"}, settings());
        QCOMPARE(version.exitCode, 3);
        QVERIFY2(version.err.contains(QStringLiteral("no reply")), qPrintable(version.err));
    }

    void missingPortIsNamed() {
        CliResult version =
            runCli({"--port", "/dev/quorda-no-such-port", "--timeout", "1", "version"}, settings());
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

    void adapterPluggedInLaterIsFound() {
        // The port name is a link that points nowhere until the "adapter" appears.
        const QString port = m_dir.filePath(QStringLiteral("ttyLATER"));
        QFile::remove(port);
        QProcess cli;
        startCli(cli, {"--port", port, "--timeout", "30", "version"}, settings());
        QVERIFY(cli.waitForStarted());
        // False here means that the 1.5 seconds ran out; a tool that gave up on the absent port
        // would finish and fail the test.
        QVERIFY(!cli.waitForFinished(1500)); // still repeating, no port yet
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--version", "27"}));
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
        // Both rows use this file name; a leftover would make the final exists() check fail for
        // the wrong reason.
        QFile::remove(profile);
        QProcess cli;
        startCli(cli, {"--port", sim.devicePath(), "--kind", "71", command, profile}, settings());
        QVERIFY(cli.waitForStarted());
        // Well into the read: the module has been asked for address 20.
        const QByteArray asked = quorda::link::makeReadFrame(20);
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(asked), 20000);
        // Had the read already ended, the signal would prove nothing about stopping a transfer.
        QCOMPARE(cli.state(), QProcess::Running);
        QVERIFY(::kill(pid_t(cli.processId()), SIGINT) == 0);
        QVERIFY(cli.waitForFinished(10000));
        // QProcess reports CrashExit for a process killed by a signal, so NormalExit shows that
        // SIGINT was handled; 130 follows the shell convention of 128 plus signal number 2.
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
    // No simulator is started, and the expected code 2 differs from the 3 of a failed link, so the
    // arguments themselves must be refused.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QCOMPARE(runCli(arguments, settings()).exitCode, 2);
    }

    void settingReadWrite() {
        // Relies on no earlier slot having stored comport, since the settings file is shared; an
        // unset value prints as blank output.
        QCOMPARE(runCli({"setting", "comport"}, settings()).out.trimmed(), QString());
        QCOMPARE(runCli({"setting", "comport", "COM4"}, settings()).exitCode, 0);
        QCOMPARE(runCli({"setting", "comport"}, settings()).out.trimmed(), QStringLiteral("COM4"));
        // Edition 50 keeps its own key.
        QCOMPARE(runCli({"--edition", "50", "setting", "comport"}, settings()).out.trimmed(),
                 QString());
    }

    // The first run stores the path in the settings file, replacing the COM4 left by
    // settingReadWrite, and the second, a new process without --port, has to find it there.
    void portComesFromSetting() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "90"}));
        QCOMPARE(runCli({"setting", "comport", sim.devicePath()}, settings()).exitCode, 0);
        CliResult probe = runCli({"probe"}, settings());
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.out.trimmed(), QStringLiteral("90"));
    }

    void traceShowsFramesAndResends() {
        SimProcess sim;
        QVERIFY(sim.start({"--drop", "0.5", "--seed", "3"}));
        CliResult version = runCli({"--port", sim.devicePath(), "--trace", "version"}, settings());
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.err.contains(QStringLiteral("> 00 00 FE 00 02 FD")));
        QVERIFY(version.err.contains(QStringLiteral("< AB")));
    }
};

// Creates a QCoreApplication, so the tests need no display. The .moc include follows because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CliModuleTest)
#include "tst_cli_module.moc"
