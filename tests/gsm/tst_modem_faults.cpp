// The modem pass-through where answers are lost, late or malformed, and the phonebook write
// after a file was loaded: nothing is repeated that the SIM or the network may have taken.
#include "support/ModemRig.h"

#include <QSignalSpy>
#include <QTest>
#include <map>

namespace {

// A modem with a SIM holding `entries`; `refused` locations answer "+CME ERROR: 100". Write
// lines are recorded in `writes` and answered OK.
std::function<QByteArray(const QByteArray&)> simResponder(std::map<int, QByteArray> entries,
                                                          QSet<int> refused,
                                                          QVector<QByteArray>* writes = nullptr) {
    return [entries, refused, writes](const QByteArray& line) -> QByteArray {
        if (line.startsWith('\0'))
            return line.at(1) == char(0xFD) ? kModemModeAck : QByteArray();
        if (line == "AT\r")
            return answer(line, "OK\r\n");
        const int location = line.mid(8, 3).toInt();
        if (line.startsWith("AT+CPBR=")) {
            if (refused.contains(location))
                return answer(line, "+CME ERROR: 100\r\n");
            const auto it = entries.find(location);
            if (it == entries.end())
                return answer(line, "OK\r\n");
            return answer(line, "+CPBR: " + QByteArray::number(location) + ",\"" + it->second +
                                    "\",129,\"N\"\r\n\r\nOK\r\n");
        }
        if (writes)
            writes->append(line);
        return answer(line, "OK\r\n");
    };
}

} // namespace

class ModemFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // A PIN or lock line goes out once per user action: a lost answer may be a wrong PIN the
    // SIM has counted, and three lock it. What came back decides only what is reported.
    void lostPinAnswerIsUnknownNeverRepeated_data() {
        QTest::addColumn<bool>("lockLine");
        QTest::addColumn<QByteArray>("arrived"); // of the answer to the line, before silence
        QTest::newRow("PIN line, nothing back") << false << QByteArray();
        QTest::newRow("PIN line, echo only") << false << QByteArray("AT+CPIN=\"1234\"\r\r\n");
        QTest::newRow("lock line, nothing back") << true << QByteArray();
        QTest::newRow("lock line, echo only") << true << QByteArray("AT+CLCK=\"SC\",0,\"1234\"\r");
    }
    void lostPinAnswerIsUnknownNeverRepeated() {
        QFETCH(bool, lockLine);
        QFETCH(QByteArray, arrived);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().switchPinOff(QStringLiteral("1234"));
        rig.enterModemMode();
        const QByteArray cpin = rig.nextLine();
        if (lockLine)
            rig.link->inject(answer(cpin, "OK\r\n"));
        const QByteArray line = rig.link->lastWritten();
        rig.link->inject(arrived);
        QVERIFY(rig.runUntilIdle() > 0);
        QCOMPARE(rig.link->written.count(cpin), 1);
        QCOMPARE(rig.link->written.count(line), 1);
        QCOMPARE(rig.link->lastWritten(), line);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Unconfirmed);
        QCOMPARE(done.first().at(2).toString(),
                 QStringLiteral("No answer to the PIN line: whether the SIM took it is unknown. "
                                "Check the SIM (in a phone, say) before trying again; three "
                                "wrong PINs lock it."));
        QCOMPARE(rig.nextLine(50), QByteArray());
    }

    // The module switched to modem mode but its answer was lost: the mode command now goes
    // to the modem, which never answers it. After a repeat the modem is asked itself.
    void lostModeAnswerIsFoundByAskingTheModem_data() {
        QTest::addColumn<bool>("modemAnswers");
        QTest::newRow("module switched") << true;
        QTest::newRow("module did not") << false;
    }
    void lostModeAnswerIsFoundByAskingTheModem() {
        QFETCH(bool, modemAnswers);
        Rig rig;
        QSignalSpy mode(&rig.modem(), &ModemPassThrough::modemModeChanged);
        rig.modem().queryImei();
        const QByteArray modeCommand = rig.nextLine();
        QCOMPARE(modeCommand.left(2), QByteArray("\x00\xFD", 2));
        QCOMPARE(rig.nextLine(), modeCommand); // the repeat
        QCOMPARE(rig.nextLine(), QByteArray("AT\r"));
        QCOMPARE(rig.seq().state(), quorda::link::state::kModemRouteCheck);
        if (!modemAnswers) {
            // Nobody took it: the module is asked again, and its answer counts as before.
            QCOMPARE(rig.nextLine(), modeCommand);
            QCOMPARE(rig.seq().state(), quorda::link::state::kModemMode);
            rig.link->inject(kModemModeAck);
            QCOMPARE(rig.seq().state(), quorda::link::state::kModemRouteCheck);
            QVERIFY(rig.modem().inModemMode());
            return;
        }
        rig.link->inject("AT\r\r\nOK\r\n");
        QCOMPARE(rig.seq().state(), quorda::link::state::kImei);
        QCOMPARE(mode.size(), 1);
        QVERIFY(rig.modem().inModemMode());
        QCOMPARE(rig.nextLine(), QByteArray("AT+CGSN\r"));
    }

    // A modem on a busy network shows its prompt late: nothing is sent meanwhile, and the
    // text follows the prompt however late it comes within the wait.
    void latePromptIsWaitedFor_data() {
        QTest::addColumn<int>("promptAfterTicks");
        QTest::newRow("0.5 s") << 10;
        QTest::newRow("4.5 s") << 90;
    }
    void latePromptIsWaitedFor() {
        QFETCH(int, promptAfterTicks);
        Rig rig;
        rig.modem().testSms(QStringLiteral("5"), QStringLiteral("late"));
        rig.enterModemMode();
        const QByteArray cmgs = rig.nextLine();
        QCOMPARE(cmgs, QByteArray("AT+CMGS=\"5\"\r"));
        const auto sent = rig.link->written.size();
        for (int i = 0; i < promptAfterTicks; ++i)
            rig.seq().tick();
        QCOMPARE(rig.link->written.size(), sent);
        QVERIFY(rig.modem().awaitingSmsPrompt());
        rig.link->inject(cmgs + "\r\n> ");
        QCOMPARE(rig.link->lastWritten(), QByteArray("late\x1A"));
        QVERIFY(!rig.modem().awaitingSmsPrompt());
        for (const QByteArray& line : rig.link->written)
            QVERIFY(!line.contains('\x1B'));
    }

    // An IMEI answer that came whole but holds no IMEI is reported as what it is, at once.
    void malformedImeiAnswer_data() {
        QTest::addColumn<QByteArray>("digits");
        QTest::newRow("a letter") << QByteArray("35693803564380X");
        QTest::newRow("14 digits") << QByteArray("35693803564380");
        QTest::newRow("16 digits") << QByteArray("3569380356438091");
        QTest::newRow("OK alone") << QByteArray("OK");
    }
    void malformedImeiAnswer() {
        QFETCH(QByteArray, digits);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().queryImei();
        rig.enterModemMode();
        const QByteArray line = rig.nextLine();
        rig.link->inject(answer(line, digits + "\r\n\r\nOK\r\n"));
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Refused);
        QCOMPARE(done.first().at(2).toString(),
                 QStringLiteral("The modem's IMEI answer is malformed: ") +
                     QString::fromLatin1(digits));
        QVERIFY(rig.modem().imei().isEmpty());
    }

    // A SIM with callers at 3 and 7 whose location 9 and 12 are refused: the read names them.
    void partlyRefusedReadNamesTheLocations() {
        Rig rig;
        rig.responder = simResponder({{3, "+3611"}, {7, "+3677"}}, {9, 12});
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().readPhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Done);
        QCOMPARE(done.first().at(2).toString(),
                 QStringLiteral("Phonebook read, but the SIM refused these locations: 9, 12 "
                                "(+CME ERROR: 100)"));
        QCOMPARE(rig.modem().refusedLocations(), (QList<int>{9, 12}));
        QCOMPARE(rig.session->phonebook().row(2).number, QStringLiteral("+3677"));
    }

    // After a read, a .sim file replaces the grid (or the module restarts, the SIM perhaps
    // swapped): the write must not empty locations of the earlier read the user never saw.
    void writeEmptiesOnlyLocationsOfThisSim_data() {
        QTest::addColumn<bool>("fileLoaded");
        QTest::addColumn<QVector<QByteArray>>("written");
        // File: the SIM is read first and ends equal to the grid (3 and 7 emptied).
        QTest::newRow("file loaded") << true
                                     << QVector<QByteArray>{"AT+CPBW=001,\"+3699\",129,\"File\"\r",
                                                            "AT+CPBW=003\r", "AT+CPBW=007\r"};
        // Restart: nothing read from the SIM now in the module, nothing emptied.
        QTest::newRow("module restarted")
            << false << QVector<QByteArray>{"AT+CPBW=001,\"+3699\",129,\"File\"\r"};
    }
    void writeEmptiesOnlyLocationsOfThisSim() {
        QFETCH(bool, fileLoaded);
        QFETCH(QVector<QByteArray>, written);
        Rig rig;
        // The SIM first read held 5; the one the write finds holds 3 and 7.
        std::map<int, QByteArray> first = {{5, "+3655"}};
        rig.responder = simResponder(first, {});
        rig.modem().readPhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(rig.session->phonebook().occupied(), QSet<int>{5});
        if (fileLoaded) {
            rig.modem().forgetSimContents();
        } else {
            rig.session->commands().restart();
            rig.runUntilIdle();
        }
        SimPhonebook& book = rig.session->phonebook();
        book.clearRows();
        book.setRow(1, {"", "+3699", "File"});
        QVector<QByteArray> writes;
        rig.responder = simResponder({{3, "+3633"}, {7, "+3677"}}, {}, &writes);
        rig.answered = rig.link->written.size();
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        QVERIFY(rig.modem().writePhonebook().ok());
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).value<ModemOperation>(), ModemOperation::PhonebookWrite);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Done);
        QCOMPARE(writes, written);
        QVERIFY(!writes.contains("AT+CPBW=005\r"));
        // The grid is what the user loaded, not what the SIM held.
        QCOMPARE(book.row(1), (PhonebookRow{"", "+3699", "File"}));
        QCOMPARE(book.row(2), PhonebookRow{});
    }
};

QTEST_GUILESS_MAIN(ModemFaultsTest)
#include "tst_modem_faults.moc"
