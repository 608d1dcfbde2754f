// The modem pass-through states on the sequencer, driven tick by tick over a fake port.
#include "gsm/ModemPassThrough.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "support/ModemRig.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>

class ModemPassThroughTest : public QObject {
    Q_OBJECT
private slots:
    // The same dialogue runs with three ways of cutting up the replies, because a serial port may
    // hand over an answer in pieces of any size; 0 leaves it whole.
    void pinOffWithTheRightPin_data() {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole replies") << 0;
        QTest::newRow("split at every byte") << 1;
        QTest::newRow("pieces of 3") << 3;
    }
    // Walks the full success path: mode switch, PIN line, lock line, idle. The replies go through
    // deliver() so that the chunk size applies to them.
    void pinOffWithTheRightPin() {
        QFETCH(int, chunk);
        Rig rig;
        rig.chunk = chunk;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        QSignalSpy mode(&rig.modem(), &ModemPassThrough::modemModeChanged);
        QCOMPARE(rig.modem().switchPinOff(QStringLiteral("1234")), InputFault::None);
        rig.enterModemMode();
        // One signal for the one switch into modem mode, even though two AT lines follow in it.
        QCOMPARE(mode.size(), 1);
        const QByteArray cpin = rig.nextLine();
        QCOMPARE(cpin, QByteArray("AT+CPIN=\"1234\"\r"));
        rig.deliver(answer(cpin, "OK\r\n"));
        // The lock line follows at once.
        const QByteArray clck = rig.link->lastWritten();
        // Read with lastWritten() and no tick in between, so the lock line must be written while
        // the PIN's OK is being handled.
        QCOMPARE(clck, QByteArray("AT+CLCK=\"SC\",0,\"1234\"\r"));
        rig.deliver(answer(clck, "OK\r\n"));
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Done);
        QCOMPARE(done.first().at(2).toString(), QStringLiteral("PIN CODE OFF"));
        // The end of an operation does not leave modem mode; only the restart test below sees it
        // end.
        QVERIFY(rig.modem().inModemMode());
    }

    void wrongPinEndsAtOnceWithoutTheLockLine_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("ERROR") << QByteArray("ERROR\r\n");
        QTest::newRow("CME ERROR") << QByteArray("+CME ERROR: 16\r\n");
    }
    void wrongPinEndsAtOnceWithoutTheLockLine() {
        QFETCH(QByteArray, reply);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        QSignalSpy activity(&rig.seq(), &link::CommandSequencer::activity);
        rig.modem().switchPinOff(QStringLiteral("9999"));
        rig.enterModemMode();
        const QByteArray cpin = rig.nextLine();
        rig.link->inject(answer(cpin, reply));
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Refused);
        QVERIFY(done.first().at(2).toString().startsWith(QStringLiteral("PIN CODE ERROR")));
        QCOMPARE(lastActivityText(activity, rig.seq()), QStringLiteral("SIM PIN CODE OFF, ERROR"));
        QCOMPARE(rig.nextLine(50), QByteArray()); // nothing more, the PIN is not tried again
    }

    // The lock line with its CR is 22 bytes, the CR LF before the result 2 and "OK" with CR LF 4,
    // which makes 28. The rows miss that by one byte on either side.
    void lockReplyMustBe28Bytes_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("27 bytes") << QByteArray("OK\r");
        QTest::newRow("29 bytes") << QByteArray("OK\r\n\r");
    }
    // Both replies contain "OK", so a mere search for it would report success; the length decides.
    void lockReplyMustBe28Bytes() {
        QFETCH(QByteArray, tail);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().switchPinOff(QStringLiteral("1234"));
        rig.enterModemMode();
        const QByteArray cpin = rig.nextLine();
        rig.link->inject(answer(cpin, "OK\r\n"));
        rig.link->inject(answer(rig.link->lastWritten(), tail));
        // A reply of the wrong length does not end the wait at once. The state stays until its
        // time runs out, and only then is the operation reported as refused.
        QCOMPARE(rig.seq().state(), quorda::link::state::kPinLockWait);
        QVERIFY(rig.runUntilIdle() > 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Refused);
    }

    // The operation column picks the call: 0 is the PIN, 1 the test call, 2 the test SMS. A CR
    // ends an AT command line, so "12\r3" would cut the dial line short and leave the rest to be
    // read as another one.
    void refusedValuesSendNothing_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("value");
        QTest::newRow("PIN of 3") << 0 << "123";
        QTest::newRow("PIN of 5") << 0 << "12345";
        QTest::newRow("cancelled call (empty)") << 1 << "";
        QTest::newRow("call with CR") << 1 << "12\r3";
        QTest::newRow("SMS to a name") << 2 << "Anna";
    }
    // The check happens in the starting call itself, which returns the fault and leaves the
    // sequencer idle. Not even the mode command may go out, or a mistyped value would still switch
    // the module over.
    void refusedValuesSendNothing() {
        QFETCH(int, operation);
        QFETCH(QString, value);
        Rig rig;
        InputFault fault = InputFault::None;
        if (operation == 0)
            fault = rig.modem().switchPinOff(value);
        else if (operation == 1)
            fault = rig.modem().testCall(value, true);
        else
            fault = rig.modem().testSms(value);
        QVERIFY(fault != InputFault::None);
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(rig.nextLine(20), QByteArray());
    }

    // The two lines differ only in the semicolon, which is what makes ATD place a voice call
    // rather than a data call.
    void testCalls_data() {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("data") << false << QByteArray("ATD+3612345\r");
        QTest::newRow("voice") << true << QByteArray("ATD+3612345;\r");
    }
    // A test call ends as soon as its line is written: the state is 0 without any reply injected.
    // The text therefore says only that it was sent, not that the call was connected.
    void testCalls() {
        QFETCH(bool, voice);
        QFETCH(QByteArray, line);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().testCall(QStringLiteral("+3612345"), voice);
        rig.enterModemMode();
        QCOMPARE(rig.nextLine(), line);
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(done.first().at(2).toString(), QStringLiteral("Test send..."));
    }

    // The reported text takes over the modem's own result line, without the CR LF around it, for
    // success and refusal alike.
    void smsTextWaitsForThePromptAndTheResultIsShown_data() {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << QByteArray("\r\n+CMGS: 7\r\n\r\nOK\r\n") << int(ModemResult::Done)
                              << "Test SMS sent (+CMGS: 7)";
        QTest::newRow("refused") << QByteArray("\r\n+CMS ERROR: 500\r\n")
                                 << int(ModemResult::Refused)
                                 << "Test SMS not sent: +CMS ERROR: 500";
    }
    // Sending takes two steps: the command with the number, then, after the "> " prompt, the text
    // closed by 0x1A. No text is passed here, so the default "Test SMS" is expected.
    void smsTextWaitsForThePromptAndTheResultIsShown() {
        QFETCH(QByteArray, result);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().testSms(QStringLiteral("+36301234567"));
        rig.enterModemMode();
        const QByteArray cmgs = rig.nextLine();
        QCOMPARE(cmgs, QByteArray("AT+CMGS=\"+36301234567\"\r"));
        // No prompt yet: the text is not sent blind.
        for (int i = 0; i < 4; ++i)
            rig.seq().tick();
        QCOMPARE(rig.link->lastWritten(), cmgs);
        rig.link->inject(cmgs + "\r\n> ");
        QCOMPARE(rig.link->lastWritten(), QByteArray("Test SMS\x1A"));
        // Writing the text is not yet success; the operation stays open until the modem gives a
        // result.
        QVERIFY(done.isEmpty());
        // The modem echoes the text before the result, so the result has to be found behind the
        // echo and not at the start of the input.
        rig.link->inject("Test SMS\x1A" + result);
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(int(done.first().at(1).value<ModemResult>()), outcome);
        QCOMPARE(done.first().at(2).toString(), message);
    }

    // The wait can end in two ways, by its own time limit or by the caller giving up, and both
    // must report the same thing.
    void lostSmsResultIsUnconfirmedNotRepeated_data() {
        QTest::addColumn<bool>("stoppedEarly");
        QTest::newRow("result time up") << false;
        QTest::newRow("caller's patience up") << true;
    }
    // Once the text is out, the network may have taken the message, so neither NoAnswer nor
    // Refused would be true and a repeat could deliver it twice. stopWaitingForSmsResult() returns
    // true only in that phase: false before the text is written and false again after the end.
    void lostSmsResultIsUnconfirmedNotRepeated() {
        QFETCH(bool, stoppedEarly);
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().testSms(QStringLiteral("+36301234567"), QStringLiteral("once"));
        rig.enterModemMode();
        const QByteArray cmgs = rig.nextLine();
        // Before the text is out there is nothing to leave unconfirmed.
        QVERIFY(!rig.modem().stopWaitingForSmsResult());
        rig.link->inject(cmgs + "\r\n> ");
        QCOMPARE(rig.link->lastWritten(), QByteArray("once\x1A"));
        // The echo comes, the result never does.
        rig.link->inject("once\x1A");
        // The early stop comes after 30 ticks, with the wait still running, which the empty spy
        // confirms. Otherwise the stop would find nothing left to end.
        if (stoppedEarly) {
            for (int i = 0; i < 30; ++i)
                rig.seq().tick();
            QVERIFY(done.isEmpty());
            QVERIFY(rig.modem().stopWaitingForSmsResult());
        } else {
            QVERIFY(rig.runUntilIdle() >= 0);
        }
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Unconfirmed);
        QCOMPARE(done.first().at(2).toString(),
                 QStringLiteral("The modem did not confirm the test SMS: it may or may not have "
                                "been sent. Check the receiving phone before sending it again."));
        // Counts the text among everything written, so a repeat at any point of the wait would
        // show up here.
        QCOMPARE(rig.link->written.count(QByteArray("once\x1A")), 1);
        QVERIFY(!rig.modem().stopWaitingForSmsResult());
    }

    // When no prompt comes, the command may be repeated, because no text has gone out yet. Each
    // repeat starts with ESC (0x1B): should the modem be sitting at a prompt after all, ESC
    // cancels it, where the repeated command would otherwise be taken as message text.
    void smsStartRepeatsCancelThePrompt() {
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().testSms(QStringLiteral("5"));
        rig.enterModemMode();
        QCOMPARE(rig.nextLine(), QByteArray("AT+CMGS=\"5\"\r"));
        // The repeat waits for the prompt's whole time.
        int ticks = 0;
        const auto sent = rig.link->written.size();
        // The limit of 500 ticks makes a missing repeat fail the comparison below instead of
        // looping forever.
        while (rig.link->written.size() == sent && ticks < 500) {
            rig.seq().tick();
            ++ticks;
        }
        // The prompt may still come during all kSmsPromptTicks ticks, so the repeat goes out on
        // the tick after them.
        QCOMPARE(ticks, ModemPassThrough::kSmsPromptTicks + 1);
        // The literal is split in two because a hex escape takes in every hex digit that follows:
        // "\x1BAT" would be read as \x1BA and a T.
        QCOMPARE(rig.link->lastWritten(), QByteArray("\x1B"
                                                     "AT+CMGS=\"5\"\r"));
        QCOMPARE(rig.nextLine(), QByteArray("\x1B"
                                            "AT+CMGS=\"5\"\r"));
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::NoAnswer);
        // 0x1A would close and send a message, so its absence shows that nothing was submitted and
        // NoAnswer is the honest result.
        for (const QByteArray& line : rig.link->written)
            QVERIFY(!line.contains('\x1A'));
    }

    // Feeds the answer byte by byte to pin down the exact count at which the IMEI is accepted.
    void imeiInSplitReplies() {
        Rig rig;
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().queryImei();
        rig.enterModemMode();
        const QByteArray line = rig.nextLine();
        QCOMPARE(line, QByteArray("AT+CGSN\r"));
        const QByteArray reply = line + "\r\n356938035643809\r\n\r\nOK\r\n";
        // Echo, CR LF, the digits and their CR: 28 bytes, the first count above 27.
        for (int i = 0; i < 28; ++i) {
            // Checked before each byte, so the state must still hold after 27 of them: 8 for the
            // echoed line, 2 for CR LF, 15 digits, 2 for CR LF. The next byte, the CR of the empty
            // line, ends the operation.
            QCOMPARE(rig.seq().state(), quorda::link::state::kImei);
            rig.link->inject(reply.mid(i, 1));
        }
        QCOMPARE(rig.seq().state(), 0);
        // The last 5 bytes, LF and "OK" with CR LF, arrive when the operation is already over and
        // must leave the stored IMEI as it is.
        rig.link->inject(reply.mid(28));
        QCOMPARE(rig.modem().imei(), QStringLiteral("356938035643809"));
        QCOMPARE(done.first().at(2).toString(), QStringLiteral("IMEI number: 356938035643809"));
    }

    // Replies are judged by byte positions in a buffer whose old contents survive a restart of the
    // count, so a check has to respect the count and not just look at the bytes.
    void fixedPositionsSeeOnlyThisReply() {
        // A full "AT" answer is left in the buffer; the repeated check restarts the count and
        // only its echo arrives: the stale "OK" behind it must not count.
        Rig rig;
        rig.modem().queryImei();
        // The length is given because the literal begins with a zero byte, at which the plain
        // constructor would stop.
        QCOMPARE(rig.nextLine().left(2), QByteArray("\x00\xFD", 2));
        rig.link->inject(kModemModeAck);
        QCOMPARE(rig.nextLine(), QByteArray("AT\r"));
        // Appended straight to the buffer and not through the link, so the bytes lie there without
        // moving the state on; the next line sent is still the repeated check.
        rig.seq().rx().append("AT\r\r\nOK\r\n");
        QCOMPARE(rig.nextLine(), QByteArray("AT\r")); // the repeat restarts the count
        rig.link->inject("AT\r");
        QCOMPARE(rig.seq().state(), quorda::link::state::kModemRouteCheck);
        // Together with the 3 bytes of echo this makes the full 9 bytes of this reply, and now the
        // check passes.
        rig.link->inject("\r\nOK\r\n");
        QCOMPARE(rig.seq().state(), quorda::link::state::kImei);

        // The same for the IMEI: a complete earlier answer, then a repeat with part of one.
        const QByteArray line = rig.nextLine();
        rig.link->inject(line + "\r\n3569380356");
        rig.seq().rx().append("43809\r\n\r\nOK\r\n");
        // The buffer holds all 33 bytes of a complete answer when the count goes back to zero. The
        // 12 new bytes end in "35", and the old digits right behind them complete a plausible IMEI
        // that must not be accepted.
        rig.seq().rx().restart();
        rig.link->inject(line + "\r\n35");
        QCOMPARE(rig.seq().state(), quorda::link::state::kImei);
    }

    // Modem mode outlives the operation that entered it, and the restart command ends it.
    void modemModeLastsUntilRestart() {
        Rig rig;
        QSignalSpy mode(&rig.modem(), &ModemPassThrough::modemModeChanged);
        rig.modem().testCall(QStringLiteral("1"), false);
        rig.enterModemMode();
        QCOMPARE(rig.nextLine(), QByteArray("ATD1\r"));
        // A second operation goes straight to the "AT" check.
        rig.modem().queryImei();
        // The modem is still asked with "AT" before the new operation, but the mode command is
        // skipped; the module is already passing bytes through to the modem.
        QCOMPARE(rig.nextLine(), QByteArray("AT\r"));
        rig.session->commands().restart();
        QCOMPARE(rig.nextLine(), QByteArray::fromHex("00FFAA0057A8"));
        QVERIFY(!rig.modem().inModemMode());
        // One signal for entering and one for the restart, so the second operation added none.
        QCOMPARE(mode.size(), 2);
        QCOMPARE(mode.last().at(0).toBool(), false);
    }

    // Pieces of 5 do not line up with the ends of the reply lines, so a CR LF or a number can be
    // split between two deliveries.
    void phonebookReadWriteReadBack_data() {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole replies") << 0;
        QTest::newRow("split at every byte") << 1;
        QTest::newRow("pieces of 5") << 5;
    }
    // The responder keeps a small SIM in a map that writes really change, so the final read shows
    // what the written lines did and not just that they were sent.
    void phonebookReadWriteReadBack() {
        QFETCH(int, chunk);
        Rig rig;
        rig.chunk = chunk;
        // A SIM with locations 3 and 5 used; location 8 answers ERROR.
        std::map<int, std::pair<QByteArray, QByteArray>> sim = {{3, {"+3611", "Anna"}},
                                                                {5, {"+3655", "Bela"}}};
        QVector<QByteArray> writes;
        rig.responder = [&](const QByteArray& line) -> QByteArray {
            if (line.startsWith('\0'))
                return kModemModeAck;
            if (line == "AT\r")
                return answer(line, "OK\r\n");
            // The three digits after the 8 characters of "AT+CPBR=" or "AT+CPBW=" are the
            // location; 003 becomes 3.
            const int location = line.mid(8, 3).toInt();
            if (line.startsWith("AT+CPBR=")) {
                if (location == 8)
                    return answer(line, "ERROR\r\n");
                auto it = sim.find(location);
                if (it == sim.end())
                    return answer(line, "OK\r\n");
                return answer(line, "+CPBR: " + QByteArray::number(location) + ",\"" +
                                        it->second.first + "\",129,\"" + it->second.second +
                                        "\"\r\n\r\nOK\r\n");
            }
            if (line.startsWith("AT+CPBW=")) {
                writes << line;
                // Without the CR, "001,\"+3699\",129,\"Anna\"" splits into four parts and a bare
                // "003" into one, which is the form that empties a location. This works because no
                // number or name in the test contains a comma.
                const QList<QByteArray> parts = line.mid(8).chopped(1).split(',');
                if (parts.size() == 1)
                    sim.erase(location);
                else
                    sim[location] = {parts[1].mid(1).chopped(1), parts[3].mid(1).chopped(1)};
                return answer(line, "OK\r\n");
            }
            return answer(line, "ERROR\r\n");
        };
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        SimPhonebook& book = rig.session->phonebook();
        rig.modem().readPhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        // The ERROR at location 8 does not spoil the read: one refused location among answered
        // ones still ends as Done.
        QCOMPARE(done.last().at(1).value<ModemResult>(), ModemResult::Done);
        // The two entries are packed into rows 1 and 2 with an empty row after them, while each
        // row keeps its SIM location in its first field. occupied() holds the locations, 3 and 5,
        // not the row numbers.
        QCOMPARE(book.rowCount(), 3);
        QCOMPARE(book.row(1), (PhonebookRow{"3", "+3611", "Anna"}));
        QCOMPARE(book.row(2), (PhonebookRow{"5", "+3655", "Bela"}));
        QCOMPARE(book.row(3), PhonebookRow{});
        QCOMPARE(book.occupied(), (QSet<int>{3, 5}));
        int cpbr = 0;
        for (const QByteArray& line : rig.link->written)
            cpbr += line.startsWith("AT+CPBR=") ? 1 : 0;
        // Locations 1 to 99 are asked once each, and the refused one is not asked again.
        QCOMPARE(cpbr, 99);
        QVERIFY(rig.link->written.contains("AT+CPBR=099\r"));
        QVERIFY(!rig.link->written.contains("AT+CPBR=100\r"));

        // Edit: Anna's number changes, Bela is removed, a new row 4 comes.
        book.setRow(1, {"3", "+3699", "Anna"});
        book.setRow(2, {"5", "", ""});
        book.setRow(4, {"", "+3644", ""});
        rig.modem().writePhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.last().at(2).toString(), QStringLiteral("Phonebook write OK"));
        // The row number decides the location: Anna's row 1 goes to 001 although its first field
        // says 3. Locations 3 and 5 were occupied and their rows are now empty, so they are
        // cleared, while empty row 2 gets no line because location 2 held nothing. The missing
        // name in row 4 is filled in as "SIM4".
        QCOMPARE(writes,
                 (QVector<QByteArray>{"AT+CPBW=001,\"+3699\",129,\"Anna\"\r", "AT+CPBW=003\r",
                                      "AT+CPBW=004,\"+3644\",129,\"SIM4\"\r", "AT+CPBW=005\r"}));
        // The SIM now equals the grid, without duplicates or removed callers.
        QCOMPARE(sim.size(), std::size_t(2));
        QCOMPARE(sim.at(1).first, QByteArray("+3699"));
        QCOMPARE(sim.at(4).first, QByteArray("+3644"));
        // A write also updates the set of occupied locations, which the next write needs to know
        // what to empty.
        QCOMPARE(book.occupied(), (QSet<int>{1, 4}));

        rig.modem().readPhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(book.row(1), (PhonebookRow{"1", "+3699", "Anna"}));
        // Written from row 4 but read back into row 2, since a read packs the rows again; the
        // location stays 4.
        QCOMPARE(book.row(2), (PhonebookRow{"4", "+3644", "SIM4"}));
        QCOMPARE(book.row(3), PhonebookRow{});
    }

    void lateAtAnswerDoesNotConfirmTheFirstRow_data() {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole") << 0;
        QTest::newRow("split at every byte") << 1;
    }
    // The grid has a single row on purpose: if the late "OK" were credited to it, the write would
    // finish at once and report success for a line that was never sent.
    void lateAtAnswerDoesNotConfirmTheFirstRow() {
        // The "AT" check was sent twice; the second answer arrives after the first moved on
        // to the write, before its first line went out. It must not count as that row's "OK".
        QFETCH(int, chunk);
        Rig rig;
        rig.chunk = chunk;
        rig.session->phonebook().setRow(1, {"", "+3611", "Anna"});
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().writePhonebook();
        rig.enterModemMode();
        QCOMPARE(rig.seq().state(), quorda::link::state::kPhonebookWrite);
        rig.deliver("AT\r\r\nOK\r\n");
        QCOMPARE(done.size(), 0);
        // The late answer neither skips the row nor stops the write; the line still goes out, and
        // its own echo and "OK" complete it.
        QCOMPARE(rig.nextLine(), QByteArray("AT+CPBW=001,\"+3611\",129,\"Anna\"\r"));
        rig.deliver("AT+CPBW=001,\"+3611\",129,\"Anna\"\r\r\nOK\r\n");
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.last().at(1).value<ModemResult>(), ModemResult::Done);
    }

    // The first refusal stops the write, so the SIM keeps row 1 and row 3 is never tried. The
    // message names the row so that the user can correct it.
    void refusedWriteEndsNamingTheRow() {
        Rig rig;
        QVector<QByteArray> writes;
        rig.responder = [&](const QByteArray& line) -> QByteArray {
            if (line.startsWith('\0'))
                return kModemModeAck;
            if (line.startsWith("AT+CPBW=002"))
                return answer(line, "+CME ERROR: 21\r\n");
            // Also records the "AT" check, which does no harm because the list is only searched
            // for the line of row 3.
            writes << line;
            return answer(line, "OK\r\n");
        };
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        QSignalSpy controls(&rig.modem(), &ModemPassThrough::phonebookControlsEnabled);
        SimPhonebook& book = rig.session->phonebook();
        book.setRow(1, {"", "11", "a"});
        book.setRow(2, {"", "22", "b"});
        book.setRow(3, {"", "33", "c"});
        QVERIFY(rig.modem().writePhonebook().ok());
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Refused);
        QCOMPARE(
            done.first().at(2).toString(),
            QStringLiteral("The SIM refused phonebook row 2 (+CME ERROR: 21); writing stopped."));
        QVERIFY(!writes.contains("AT+CPBW=003,\"33\",129,\"c\"\r"));
        // Counted in what the link wrote, because the responder returns before recording a refused
        // line.
        int row2 = 0;
        for (const QByteArray& line : rig.link->written)
            row2 += line.startsWith("AT+CPBW=002") ? 1 : 0;
        QCOMPARE(row2, 1); // not repeated
        QCOMPARE(controls.last().at(0).toBool(), true);
        // Only the row the SIM confirmed counts as occupied, although the write as a whole failed;
        // a later write can then empty location 1 if its row is cleared.
        QCOMPARE(book.occupied(), QSet<int>{1});
    }

    // Here every location is refused, unlike the single ERROR in the round trip above. Reporting
    // Done with no entries would make a SIM that cannot be read look like an empty one, so the
    // result is Refused with the SIM's own error text.
    void readOfALockedSimIsNoEmptyPhonebook() {
        Rig rig;
        rig.responder = [&](const QByteArray& line) -> QByteArray {
            if (line.startsWith('\0'))
                return kModemModeAck;
            if (line == "AT\r")
                return answer(line, "OK\r\n");
            return answer(line, "+CME ERROR: 11\r\n");
        };
        QSignalSpy done(&rig.modem(), &ModemPassThrough::finished);
        rig.modem().readPhonebook();
        QVERIFY(rig.runUntilIdle() >= 0);
        QCOMPARE(done.first().at(1).value<ModemResult>(), ModemResult::Refused);
        QVERIFY(done.first().at(2).toString().contains(QStringLiteral("+CME ERROR: 11")));
    }

    // A read can be cut off by the sequencer being set idle or by another operation taking its
    // place; neither passes through the normal end of the read.
    void stoppedOrReplacedPhonebookReadUnlocksThePage_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("sequencer set idle") << false;
        QTest::newRow("another operation started") << true;
    }
    // The controls are disabled when the read starts and must be enabled again however it ends, or
    // the page would stay locked. No tick runs before the last checks, so the signal has to come
    // from the interrupting call itself.
    void stoppedOrReplacedPhonebookReadUnlocksThePage() {
        QFETCH(bool, replace);
        Rig rig;
        QSignalSpy controls(&rig.modem(), &ModemPassThrough::phonebookControlsEnabled);
        rig.modem().readPhonebook();
        rig.enterModemMode();
        QCOMPARE(rig.nextLine(), QByteArray("AT+CPBR=001\r"));
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.last().at(0).toBool(), false);
        if (replace)
            rig.modem().queryImei();
        else
            rig.seq().setState(0);
        QCOMPARE(controls.size(), 2);
        QCOMPARE(controls.last().at(0).toBool(), true);
    }

    // The whole grid is checked before anything is sent: row 1 is valid, yet it is not written
    // either, so a bad row cannot leave the SIM half updated. A quote inside a name would end the
    // quoted field of the AT line early.
    void invalidRowSendsNothing() {
        Rig rig;
        SimPhonebook& book = rig.session->phonebook();
        book.setRow(1, {"", "11", "fine"});
        book.setRow(3, {"", "33", "quote\"d"});
        const SimPhonebook::WritePlan plan = rig.modem().writePhonebook();
        // The empty row 2 is no fault; the plan names the grid row that is.
        QCOMPARE(plan.badRow, 3);
        QCOMPARE(plan.fault, InputFault::BadName);
        QCOMPARE(rig.seq().state(), 0);
        QCOMPARE(rig.nextLine(20), QByteArray());
    }
};

QTEST_GUILESS_MAIN(ModemPassThroughTest)
#include "tst_modem_passthrough.moc"
