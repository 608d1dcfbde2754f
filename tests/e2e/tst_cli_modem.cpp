// quorda-cli's modem verbs against quorda-sim over a pseudo-terminal, through the real serial
// port code: PIN off, IMEI, test SMS and calls, and the SIM phonebook read, written and read
// back, on a clean line, with split replies and with dropped replies.
#include "link/Frame.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {

const QByteArray kRestart = quorda::link::makeFrame(0, 0xFF, 0xAA, 0);

// A .sim file: the row count, then number and name of rows 1 to 250.
QByteArray simFile(int rowCount, const QMap<int, QPair<QByteArray, QByteArray>>& rows) {
    QByteArray out = QByteArray::number(rowCount) + "\r\n";
    for (int r = 1; r <= 250; ++r)
        out += rows.value(r).first + "\r\n" + rows.value(r).second + "\r\n";
    return out;
}

} // namespace

class CliModemTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void modemVerbs_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("smsConfirmed");
        QTest::newRow("clean line") << QStringList{} << true;
        QTest::newRow("split at every byte") << QStringList{"--chunk", "1"} << true;
        // The seed keeps the PIN answers: a lost one leaves the PIN unknown and is never
        // repeated (lostAndLateAnswers).
        QTest::newRow("15% dropped") << QStringList{"--drop", "0.15", "--seed", "13"} << true;
    }
    void modemVerbs() {
        QFETCH(QStringList, faults);
        QFETCH(bool, smsConfirmed);
        // A SIM with locations 3 and 5 used and its PIN lock on.
        QVERIFY(writeFile(path("start.sim"), simFile(6, {{3, {"+36301111111", "Anna"}},
                                                         {5, {"0612222222", "Bela"}}})));
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--pin", "1234", "--imei", "490154203237518",
                                      "--phonebook", path("start.sim")} +
                          faults));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "20"};
        int modemCommands = 0;

        CliResult wrong = runCli(port + QStringList{"pin-off", "9999"}, settings());
        ++modemCommands;
        QCOMPARE(wrong.exitCode, 1);
        QVERIFY2(wrong.err.contains(QStringLiteral("PIN CODE ERROR")), qPrintable(wrong.err));

        CliResult pin = runCli(port + QStringList{"pin-off", "1234"}, settings());
        ++modemCommands;
        QVERIFY2(pin.exitCode == 0, qPrintable(pin.err));
        QCOMPARE(pin.out.trimmed(), QStringLiteral("PIN CODE OFF"));
        QByteArray received = sim.received();
        QVERIFY(received.contains("AT+CPIN=\"9999\"\r"));
        QVERIFY(received.contains("AT+CLCK=\"SC\",0,\"1234\"\r"));
        QVERIFY(!received.contains("AT+CLCK=\"SC\",0,\"9999\"\r"));

        CliResult imei = runCli(port + QStringList{"imei"}, settings());
        ++modemCommands;
        QVERIFY2(imei.exitCode == 0, qPrintable(imei.err));
        QCOMPARE(imei.out.trimmed(), QStringLiteral("490154203237518"));

        // A lost SMS result is reported as unconfirmed after --timeout, never repeated; the
        // seed fixes whether the result of this row is lost.
        CliResult sms = runCli({"--port", sim.devicePath(), "--timeout", "3", "sms", "+36209876543",
                                "--text", "Hello 42"},
                               settings());
        ++modemCommands;
        received = sim.received();
        const auto start = received.indexOf("AT+CMGS=\"+36209876543\"\r");
        QVERIFY(start >= 0);
        QVERIFY(received.indexOf("Hello 42\x1A") > start);
        QCOMPARE(received.count("Hello 42\x1A"), 1);
        QCOMPARE(sim.messages(), QList<QByteArray>{"+36209876543 Hello 42"});
        QCOMPARE(sim.delivered("+CMGS:"), smsConfirmed);
        if (smsConfirmed) {
            QVERIFY2(sms.exitCode == 0, qPrintable(sms.err));
            QCOMPARE(sms.out.trimmed(), QStringLiteral("Test SMS sent (+CMGS: 1)"));
        } else {
            QCOMPARE(sms.exitCode, 3);
            QVERIFY2(sms.err.contains(QStringLiteral("did not confirm the test SMS")),
                     qPrintable(sms.err));
        }
        QCOMPARE(runCli(port + QStringList{"call", "+3611", "--hold", "0"}, settings()).exitCode,
                 0);
        QCOMPARE(runCli(port + QStringList{"call", "+3622", "--data", "--hold", "0"}, settings())
                     .exitCode,
                 0);
        modemCommands += 2;
        received = sim.received();
        QVERIFY(received.contains("ATD+3611;\r"));
        QVERIFY(received.contains("ATD+3622\r"));

        CliResult read =
            runCli(port + QStringList{"phonebook", "read", path("read.sim")}, settings());
        ++modemCommands;
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        QCOMPARE(read.out, QStringLiteral("3\t+36301111111\tAnna\n5\t0612222222\tBela\n"));
        QFile saved(path("read.sim"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = saved.readAll();
        QCOMPARE(savedBytes.count("\r\n"), 501);
        QVERIFY(savedBytes.startsWith("3\r\n+36301111111\r\nAnna\r\n0612222222\r\nBela\r\n"));

        // Edit: Anna's number changes, Bela goes, a caller without name comes in row 4.
        QVERIFY(writeFile(path("edited.sim"),
                          simFile(5, {{1, {"+36303333333", "Anna"}}, {4, {"+3644", ""}}})));
        CliResult write =
            runCli(port + QStringList{"phonebook", "write", path("edited.sim")}, settings());
        ++modemCommands;
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        QCOMPARE(write.out.trimmed(), QStringLiteral("Phonebook write OK"));

        CliResult back = runCli(port + QStringList{"phonebook", "read"}, settings());
        ++modemCommands;
        QVERIFY2(back.exitCode == 0, qPrintable(back.err));
        // The SIM equals the grid: no duplicates, Bela and the old locations are gone.
        QCOMPARE(back.out, QStringLiteral("1\t+36303333333\tAnna\n4\t+3644\tSIM4\n"));

        // Every command left the module out of modem mode.
        QCOMPARE(sim.received().count(kRestart), modemCommands);
    }

    // The text of a test SMS reaches the modem at most once, whatever the line loses; the
    // tool says "sent" exactly when the modem's result reached it. Half the answers are
    // dropped; the drops follow the seed answer by answer, so each row's course is fixed:
    // which prompts are lost (the AT+CMGS line is repeated, cancelling an unseen prompt with
    // ESC) and whether the result is.
    void smsOnLossyLine_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("startLines");
        QTest::addColumn<QString>("outcome");
        const QString sent = QStringLiteral("sent");
        const QString unconfirmed = QStringLiteral("unconfirmed");
        const QString silent = QStringLiteral("no answer");
        QTest::newRow("clean line") << QStringList{} << 1 << sent;
        QTest::newRow("split at every byte") << QStringList{"--chunk", "1"} << 1 << sent;
        QTest::newRow("answers dropped, none of the SMS")
            << QStringList{"--drop", "0.5", "--seed", "4"} << 1 << sent;
        QTest::newRow("prompt dropped") << QStringList{"--drop", "0.5", "--seed", "6"} << 2 << sent;
        QTest::newRow("prompt dropped, split")
            << QStringList{"--drop", "0.5", "--seed", "6", "--chunk", "3"} << 2 << sent;
        QTest::newRow("result dropped")
            << QStringList{"--drop", "0.5", "--seed", "8"} << 1 << unconfirmed;
        QTest::newRow("prompt and result dropped, split")
            << QStringList{"--drop", "0.5", "--seed", "1", "--chunk", "2"} << 2 << unconfirmed;
        QTest::newRow("every prompt dropped")
            << QStringList{"--drop", "0.5", "--seed", "2"} << 3 << silent;
    }
    void smsOnLossyLine() {
        QFETCH(QStringList, faults);
        QFETCH(int, startLines);
        QFETCH(QString, outcome);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + faults));
        // A short patience: the lost result is given up after it.
        CliResult sms = runCli({"--port", sim.devicePath(), "--timeout", "3", "sms", "+36209876543",
                                "--text", "Hello 42"},
                               settings());
        const QByteArray received = sim.received();
        QCOMPARE(received.count("AT+CMGS=\"+36209876543\"\r"), startLines);
        QCOMPARE(received.count("\x1B"
                                "AT+CMGS=\"+36209876543\"\r"),
                 startLines - 1);
        QCOMPARE(received.count(kRestart), 1);

        // Each answer and whether it reached the tool, as the module logged it.
        int lostPrompts = 0;
        int results = 0;
        bool resultArrived = false;
        for (const SimProcess::Answer& answer : sim.answers()) {
            if (answer.bytes.contains("AT+CMGS=") && answer.dropped)
                ++lostPrompts;
            if (answer.bytes.contains("+CMGS:")) {
                ++results;
                resultArrived = !answer.dropped;
            }
        }
        QCOMPARE(lostPrompts, outcome == QLatin1String("no answer") ? startLines : startLines - 1);

        if (outcome == QLatin1String("no answer")) {
            // The text never went out: it surely was not sent.
            QCOMPARE(sms.exitCode, 3);
            QCOMPARE(sms.err.trimmed(),
                     QStringLiteral("quorda-cli: Test SMS not sent: no answer from the modem"));
            QVERIFY(!received.contains("Hello 42"));
            QVERIFY(sim.messages().isEmpty());
            QCOMPARE(results, 0);
            return;
        }
        // The text reached the modem exactly once, and the modem sent exactly one message.
        QCOMPARE(received.count("Hello 42\x1A"), 1);
        QCOMPARE(sim.messages(), QList<QByteArray>{"+36209876543 Hello 42"});
        QCOMPARE(results, 1);
        QCOMPARE(resultArrived, outcome == QLatin1String("sent"));
        if (resultArrived) {
            QVERIFY2(sms.exitCode == 0, qPrintable(sms.err));
            QCOMPARE(sms.out.trimmed(), QStringLiteral("Test SMS sent (+CMGS: 1)"));
        } else {
            QCOMPARE(sms.exitCode, 3);
            QVERIFY(sms.out.isEmpty());
            QCOMPARE(sms.err.trimmed(),
                     QStringLiteral("quorda-cli: The modem did not confirm the test SMS: it may "
                                    "or may not have been sent. Check the receiving phone "
                                    "before sending it again."));
        }
    }

    // Answers the tool must not repeat its way past: a PIN or lock line goes out once and a
    // lost answer leaves the result unknown; a lost mode answer is found by asking the modem;
    // a late SMS prompt is waited for, no ESC and repeat sent into it.
    void lostAndLateAnswers_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("lineCount");
        const QString unknown = QStringLiteral("whether the SIM took it is unknown");
        QTest::newRow("wrong PIN, answer lost")
            << QStringList{"--pin", "1234", "--modem-lose", "AT+CPIN"}
            << QStringList{"pin-off", "1111"} << 3 << unknown << QByteArray("AT+CPIN=\"1111\"\r")
            << 1;
        QTest::newRow("lock line, answer lost")
            << QStringList{"--pin", "1234", "--modem-lose", "AT+CLCK"}
            << QStringList{"pin-off", "1234"} << 3 << unknown
            << QByteArray("AT+CLCK=\"SC\",0,\"1234\"\r") << 1;
        QTest::newRow("mode answer lost")
            << QStringList{"--mode-answer-lost"} << QStringList{"imei"} << 0 << "356938035643809"
            << QByteArray("AT+CGSN\r") << 1;
        QTest::newRow("malformed IMEI answer")
            << QStringList{"--modem-refuse", "AT+CGSN", "--modem-error", "35693803564380X"}
            << QStringList{"imei"} << 1 << "The modem's IMEI answer is malformed: 35693803564380X"
            << QByteArray("AT+CGSN\r") << 1;
        QTest::newRow("phonebook locations refused")
            << QStringList{"--modem-refuse", "AT+CPBR=007", "--modem-refuse", "AT+CPBR=042"}
            << QStringList{"phonebook", "read"} << 0
            << "the SIM refused these locations: 7, 42 (ERROR)" << QByteArray("AT+CPBR=007\r") << 1;
        QTest::newRow("SMS prompt after 0.5 s")
            << QStringList{"--prompt-delay", "500"} << QStringList{"sms", "123", "--text", "Hi"}
            << 0 << "Test SMS sent (+CMGS: 1)" << QByteArray("\x1B") << 0;
    }
    void lostAndLateAnswers() {
        QFETCH(QStringList, faults);
        QFETCH(QStringList, command);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFETCH(QByteArray, line);
        QFETCH(int, lineCount);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + faults));
        const CliResult r =
            runCli(QStringList{"--port", sim.devicePath(), "--timeout", "5"} + command, settings());
        QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
        QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
        QCOMPARE(sim.received().count(line), lineCount);
        QCOMPARE(sim.received().count(kRestart), 1);
    }

    // A test call is kept up until its time is over or Ctrl+C, then the module restarts.
    void callIsHeldUntilCtrlC() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        QProcess cli;
        startCli(cli,
                 {"--port", sim.devicePath(), "--timeout", "2", "call", "+3611", "--hold", "600"},
                 settings());
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += cli.readAllStandardError()).contains("holding the call"),
                                 20000);
        QVERIFY(sim.received().contains("ATD+3611;\r"));
        // Held past --timeout without a word from the module, and not restarted.
        QVERIFY(!cli.waitForFinished(2500));
        QVERIFY(!sim.received().contains(kRestart));
        ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(kRestart), 5000);
    }

    void stayKeepsModemMode() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "80"}));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "10"};
        CliResult first = runCli(port + QStringList{"imei", "--stay"}, settings());
        QCOMPARE(first.exitCode, 0);
        // The next command finds the modem at once; the module answers no version meanwhile.
        CliResult second = runCli(port + QStringList{"imei"}, settings());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out.trimmed(), QStringLiteral("356938035643809"));
        QCOMPARE(sim.received().count(kRestart), 1);
        CliResult version = runCli(port + QStringList{"version"}, settings());
        QCOMPARE(version.out.trimmed(), QStringLiteral("2.8"));
    }

    void refusedRowEndsTheWrite_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("lossy");
        QTest::newRow("ERROR") << QStringList{"--modem-refuse", "AT+CPBW=002"} << false;
        QTest::newRow("CME ERROR, split")
            << QStringList{"--modem-refuse", "AT+CPBW=002", "--modem-error",
                           "+CME ERROR: 21", "--chunk",     "2"}
            << false;
        QTest::newRow("ERROR, 20% dropped")
            << QStringList{"--modem-refuse", "AT+CPBW=002", "--drop", "0.2", "--seed", "9"} << true;
    }
    void refusedRowEndsTheWrite() {
        QFETCH(QStringList, faults);
        QFETCH(bool, lossy);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + faults));
        QVERIFY(writeFile(path("three.sim"),
                          simFile(4, {{1, {"11", "a"}}, {2, {"22", "b"}}, {3, {"33", "c"}}})));
        CliResult write = runCli({"--port", sim.devicePath(), "--timeout", "10", "phonebook",
                                  "write", path("three.sim")},
                                 settings());
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.err.contains(QStringLiteral("refused phonebook row 2")),
                 qPrintable(write.err));
        QVERIFY(!write.out.contains(QStringLiteral("Phonebook write OK")));
        const QByteArray received = sim.received();
        // Not repeated once refused; only a line whose answer was lost is sent again.
        if (lossy)
            QVERIFY(received.count("AT+CPBW=002") >= 1);
        else
            QCOMPARE(received.count("AT+CPBW=002"), 1);
        QVERIFY(!received.contains("AT+CPBW=003"));
        QCOMPARE(received.count(kRestart), 1);
    }

    void invalidInputTouchesNoPort_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("PIN of 3") << QStringList{"pin-off", "123"} << "Bad PIN";
        QTest::newRow("PIN of 5") << QStringList{"pin-off", "12345"} << "Bad PIN";
        QTest::newRow("number with a line end")
            << QStringList{"call", "123\rATH"} << "Bad phone number";
        QTest::newRow("number with a quote") << QStringList{"sms", "12\"3"} << "Bad phone number";
        QTest::newRow("SMS text with Ctrl-Z") << QStringList{"sms", "123", "--text",
                                                             "a\x1A"
                                                             "b"}
                                              << "Bad SMS text";
        QTest::newRow("phonebook row with a quote")
            << QStringList{"phonebook", "write", "QUOTE"} << "Phonebook row 2 cannot be sent";
        QTest::newRow("phonebook row with a long name")
            << QStringList{"phonebook", "write", "LONG"} << "Phonebook row 3 cannot be sent";
        QTest::newRow("not a phonebook file")
            << QStringList{"phonebook", "write", "BAD"} << "not a valid row count";
        // Written as it stands, a file cut short would empty every SIM location past the cut.
        QTest::newRow("phonebook file cut short") << QStringList{"phonebook", "write", "TRUNCATED"}
                                                  << "it has 41 lines, a SIM names file has 501";
        QTest::newRow("unknown phonebook mode") << QStringList{"phonebook", "erase"} << "usage";
        // A valid start and then megabytes: no phonebook file, not cut to one silently.
        QTest::newRow("phonebook file over 1 MiB")
            << QStringList{"phonebook", "write", "HUGE"} << "larger than 1048576 bytes";
        QTest::newRow("call held for ever")
            << QStringList{"call", "123", "--hold", "inf"} << "--hold takes seconds";
    }
    void invalidInputTouchesNoPort() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QVERIFY(writeFile(path("quote.sim"), simFile(3, {{1, {"1", "ok"}}, {2, {"2", "a\"b"}}})));
        QVERIFY(writeFile(path("long.sim"),
                          simFile(4, {{1, {"1", "ok"}}, {3, {"3", QByteArray(34, 'x')}}})));
        QVERIFY(writeFile(path("bad.sim"), "many\r\n1\r\nx\r\n"));
        const QByteArray whole = simFile(30, {{1, {"+3611", "Anna"}}, {25, {"+3622", "Bela"}}});
        QByteArray truncated = whole;
        for (int line = 0, at = 0; line < 41; ++line) {
            at = int(whole.indexOf('\n', at)) + 1;
            truncated = whole.left(at);
        }
        QVERIFY(writeFile(path("truncated.sim"), truncated));
        QVERIFY(writeFile(path("huge.sim"),
                          simFile(3, {{1, {"1", "ok"}}}) + QByteArray(1 << 20, '\n')));
        for (QString& a : arguments) {
            if (a == QLatin1String("QUOTE"))
                a = path("quote.sim");
            else if (a == QLatin1String("LONG"))
                a = path("long.sim");
            else if (a == QLatin1String("BAD"))
                a = path("bad.sim");
            else if (a == QLatin1String("TRUNCATED"))
                a = path("truncated.sim");
            else if (a == QLatin1String("HUGE"))
                a = path("huge.sim");
        }
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        CliResult result = runCli(
            QStringList{"--port", sim.devicePath(), "--timeout", "5"} + arguments, settings());
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(sim.received(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(CliModemTest)
#include "tst_cli_modem.moc"
