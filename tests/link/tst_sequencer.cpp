/*
 * Drives a CommandSequencer tick by tick on a fake port and checks what it writes, when it repeats
 * and which signals it emits. A typical test builds a Rig, starts an operation through
 * ModuleCommands or ImageTransfer, ticks until a frame is written, then injects reply bytes and
 * looks at state and spies straight away. Spies must be made before the step they watch, as they
 * record only what comes later. Waiting is counted in ticks; the SequencerClock tests also run the
 * event loop to see when a clock ticks by itself.
 */
#include "gsm/ModuleCommands.h"
#include "link/ClockStep.h"
#include "link/CommandSequencer.h"
#include "link/Frame.h"
#include "link/ImageTransfer.h"
#include "link/SequencerClock.h"
#include "support/HandTicks.h"
#include "support/SequencerBench.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::link;

namespace {

// The version travels as the fourth byte, so 28 starts the frame AB 00 FE 1C; makeFrame() adds the
// two check bytes.
QByteArray versionReply(int version) {
    return makeFrame(0xAB, 0x00, 0xFE, std::uint8_t(version));
}

} // namespace

// A sequencer on a fake port with the short module commands registered.
struct Rig : SequencerBench {
    // Must be declared before commands, which is built with a reference to it. The sequencer
    // belongs to the base, so it exists before both.
    ClockStep clock{seq};
    gsm::ModuleCommands commands{seq, clock};
    Rig() {
        // A fixed time makes the clock frame predictable: 9:30:05 gives the digits 093005 at its
        // end.
        seq.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)); });
        seq.setPortNameSource([] { return QStringLiteral("/dev/fake"); });
    }
    // A PSTN send (positions 94 and 95, each echoed at once) up to its clock frame.
    bool pstnSendUntilClock(ImageTransfer& transfer) {
        // The echoes injected below carry 0 as their value, so the image must hold zeros for them
        // to match what was sent.
        seq.image().fill(0);
        transfer.pstnSend();
        if (ticksUntilWrite() != 1)
            return false;
        port.inject(makeFrame(0xAB, 1, 94, 0)); // the next position goes at once
        port.inject(makeFrame(0xAB, 1, 95, 0)); // and then the clock frame
        // True only if the clock step (state 210) is reached and its frame is out: six bytes plus
        // twelve digits make 18. Callers must check the result, since their acknowledgement means
        // nothing in another state.
        return seq.state() == 210 && port.lastWritten().size() == 18;
    }
};

class SequencerTest : public QObject {
    Q_OBJECT
private slots:
    // With no operation started, ticks neither write nor open the port, and the slow idle period
    // stays in force.
    void idleDoesNothingAndKeepsPortClosed() {
        Rig r;
        for (int i = 0; i < 10; ++i)
            r.seq.tick();
        QVERIFY(r.port.written.isEmpty());
        QCOMPARE(r.port.opens, 0);
        QCOMPARE(r.seq.tickIntervalMs(), CommandSequencer::kIdleTickMs);
    }

    // 99 is the version read's: a second operation on it would take the version replies.
    void takenStateNumberIsRefused() {
        Rig r;
        StateHandler other;
        other.send = [](CommandSequencer& s) { s.sendFrame(QByteArray::fromHex("00AA00AA")); };
        // Has to be set before the call it covers. It also makes the test fail if the refusal
        // gives no such warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("state 99 ")));
        QVERIFY(!r.seq.registerState(link::state::kVersionRead, other));
        r.commands.activate();
        // The refused handler would have sent other bytes, so the version frame here shows that
        // the first registration is still in place.
        QCOMPARE(r.ticksUntilWrite(), 1);
        QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("0000FE0002FD"));
        // A free number is taken.
        QVERIFY(r.seq.registerState(7, other));
        QVERIFY(r.seq.hasState(7));
    }

    void firstTickOpensPortAndSends() {
        Rig r;
        QSignalSpy opened(&r.seq, &CommandSequencer::portOpened);
        // Starting only sets the state. Opening the port and writing are left to the first tick,
        // which is why the port is looked at after ticksUntilWrite().
        r.commands.activate();
        QCOMPARE(r.seq.state(), 99);
        QCOMPARE(r.ticksUntilWrite(), 1);
        QCOMPARE(r.port.opens, 1);
        QCOMPARE(r.port.portName(), QStringLiteral("/dev/fake"));
        QCOMPARE(r.port.baud_, 9600);
        QCOMPARE(opened.size(), 1);
        // The first four bytes add up to FE; 02 brings the sum to 00 in one byte, and FD is the
        // bit complement of 02.
        QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("0000FE0002FD"));
        QCOMPARE(r.seq.tickIntervalMs(), CommandSequencer::kBusyTickMs);
    }

    void unansweredCommandRepeatsOnSixthTick() {
        Rig r;
        QSignalSpy sent(&r.seq, &CommandSequencer::frameSent);
        r.commands.activate();
        r.seq.tick(); // first send
        // The first send and three repeats make the four frameSent signals counted below. The wait
        // is the same each round, and the command is not given up.
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(r.ticksUntilWrite(), 6); // 6 ticks of 50 ms: about 300 ms
            QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("0000FE0002FD"));
        }
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent.at(0).at(1).toBool(), false);
        QCOMPARE(sent.at(1).at(1).toBool(), true); // the trace marks the resend
    }

    // Each chunk is injected as one receive event. A reply may arrive in any pieces, but bytes
    // beyond its six spoil it.
    void replyAcceptedInPartsAndExtraBytesDiscarded_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<bool>("accepted");
        const QByteArray reply = versionReply(28);
        QTest::newRow("whole") << QList<QByteArray>{reply} << true;
        QTest::newRow("2 then 4") << QList<QByteArray>{reply.left(2), reply.mid(2)} << true;
        QList<QByteArray> bytewise;
        for (char c : reply)
            bytewise << QByteArray(1, c);
        QTest::newRow("byte by byte") << bytewise << true;
        // The first six bytes are a good reply, yet the event is refused as a whole because the
        // count is seven.
        QTest::newRow("7 bytes in one event")
            << QList<QByteArray>{reply + QByteArray(1, '\0')} << false;
        QTest::newRow("12 bytes in one event") << QList<QByteArray>{reply + reply} << false;
        // In this row and the next the last two bytes are not complements of each other: 3B would
        // need C4, and 3A would need C5.
        QTest::newRow("bad check")
            << QList<QByteArray>{QByteArray::fromHex("AB00FE1C3BC5")} << false;
        QTest::newRow("bad complement")
            << QList<QByteArray>{QByteArray::fromHex("AB00FE1C3AC4")} << false;
        // Well formed, with correct check bytes, but led by AA where an accepted reply has AB; the
        // next row answers for FD where FE was asked.
        QTest::newRow("not positive") << QList<QByteArray>{makeFrame(0xAA, 0, 0xFE, 28)} << false;
        QTest::newRow("wrong address") << QList<QByteArray>{makeFrame(0xAB, 0, 0xFD, 28)} << false;
    }
    void replyAcceptedInPartsAndExtraBytesDiscarded() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(bool, accepted);
        Rig r;
        QSignalSpy finished(&r.seq, &CommandSequencer::finished);
        r.commands.activate();
        r.seq.tick();
        for (const QByteArray& chunk : chunks)
            r.port.inject(chunk);
        // A refused reply leaves no trace: no finish, state still 99 and the version still 0.
        QCOMPARE(finished.size(), accepted ? 1 : 0);
        QCOMPARE(r.seq.state(), accepted ? 0 : 99);
        QCOMPARE(r.seq.moduleSoftwareVersion(), accepted ? 28 : 0);
        if (!accepted) {
            // The command is repeated and a good reply then still goes through.
            QCOMPARE(r.ticksUntilWrite(), 6);
            r.port.inject(versionReply(28));
            QCOMPARE(r.seq.state(), 0);
        }
    }

    // An accepted reply sends the next command at once; when that command's reply is lost,
    // its repeat is a resend like any other (the trace marks it, the counts see it).
    void repeatOfChainedCommandIsMarkedAsResend_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("send");
        QTest::addColumn<QByteArray>("firstReply");
        QTest::addColumn<int>("repeatTicks");
        QTest::newRow("byte read") << 71 << false << makeFrame(0xAB, 0x00, 0x00, 0x42) << 6;
        // A block reply is a six-byte frame, 32 data bytes and a trailer holding their sum: 32
        // bytes of 1 give 32. That makes 39 bytes in all.
        QByteArray block = makeFrame(0xAB, 0x40, 0x00, 0x00) + QByteArray(32, '\x01');
        block.append(char(32));
        // A block read waits 11 ticks before it repeats, against 6 for the single-byte requests.
        QTest::newRow("block read") << 100 << false << block << 11;
        QTest::newRow("byte write") << 71 << true << makeFrame(0xAB, 0x01, 0x00, 0x00) << 6;
    }
    void repeatOfChainedCommandIsMarkedAsResend() {
        QFETCH(int, kind);
        QFETCH(bool, send);
        QFETCH(QByteArray, firstReply);
        QFETCH(int, repeatTicks);
        Rig r;
        TransferCursor cursor;
        ImageTransfer transfer(r.seq, cursor, r.clock);
        // Set before the transfer starts, since the kind decides whether it works by byte or by
        // block.
        r.seq.setDeviceKind(kind);
        // The byte write row echoes value 0 at position 0, which fits the first command only while
        // the image holds zeros.
        r.seq.image().fill(0);
        QSignalSpy sent(&r.seq, &CommandSequencer::frameSent);
        if (send)
            transfer.sendAll();
        else
            transfer.readAll();
        QCOMPARE(r.ticksUntilWrite(), 1);
        r.port.inject(firstReply);
        QCOMPARE(sent.size(), 2); // the second command went out with the accepted reply
        QCOMPARE(sent.at(1).at(1).toBool(), false);
        QCOMPARE(r.ticksUntilWrite(), repeatTicks); // its reply was lost
        QCOMPARE(sent.size(), 3);
        // The repeat must carry the second command's bytes; the first was answered and must not go
        // out again.
        QCOMPARE(sent.at(2).at(0).toByteArray(), sent.at(1).at(0).toByteArray());
        QCOMPARE(sent.at(2).at(1).toBool(), true);
    }

    // The three bytes left from the first try must be dropped at the resend. Kept, they would make
    // nine with the next reply, and too many bytes are refused.
    void lateReplyAfterResendIsCollectedFromStart() {
        Rig r;
        r.commands.activate();
        r.seq.tick();
        r.port.inject(versionReply(28).left(3)); // half a reply, then silence
        QCOMPARE(r.ticksUntilWrite(), 6);        // resend restarts the count
        r.port.inject(versionReply(29));
        QCOMPARE(r.seq.moduleSoftwareVersion(), 29);
    }

    void versionRules_data() {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("kept");
        QTest::newRow("new version") << 0 << 28 << 28;
        // A reported 10 is accepted as a reply but does not replace the stored version; the next
        // row shows that 11 already does.
        QTest::newRow("10 keeps the old one") << 25 << 10 << 25;
        QTest::newRow("11 is taken") << 25 << 11 << 11;
    }
    void versionRules() {
        QFETCH(int, previous);
        QFETCH(int, reported);
        QFETCH(int, kept);
        Rig r;
        r.seq.setModuleSoftwareVersion(previous);
        QSignalSpy version(&r.seq, &CommandSequencer::versionChanged);
        r.commands.activate();
        r.seq.tick();
        r.port.inject(versionReply(reported));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.seq.moduleSoftwareVersion(), kept);
        // The signal comes once even when the old version is kept, and it carries the kept value,
        // not the reported one.
        QCOMPARE(version.size(), 1);
        QCOMPARE(version.at(0).at(0).toInt(), kept);
    }

    void versionMenuShowsMessageOnNextTick() {
        Rig r;
        QSignalSpy message(&r.commands, &gsm::ModuleCommands::versionMessage);
        r.seq.setLanguage(Language::English);
        r.commands.queryVersion(); // sends at once (port still closed: lost)
        r.seq.tick();              // opens the port, counts down
        // The wait of six ticks began with the send inside queryVersion(). One was spent on the
        // tick that opened the port, so five are left.
        QCOMPARE(r.ticksUntilWrite(), 5);
        r.port.inject(versionReply(28));
        // The reply only marks the message as due. It is shown from the next tick, so it does not
        // appear while the reply is being handled.
        QCOMPARE(message.size(), 0);
        r.seq.tick();
        QCOMPARE(message.size(), 1);
        QCOMPARE(message.at(0).at(0).toString(),
                 QStringLiteral("Software version of the module: 2.8"));
    }

    // The restart has taken state 200 before activate() is called, and activate() may start a
    // version read only from idle.
    void activationDoesNotInterruptBusyState() {
        Rig r;
        r.commands.restart();
        r.commands.activate();
        QCOMPARE(r.seq.state(), 200);
    }

    // The restart command waits for no reply: the tick that writes it also finishes it, so one
    // tick is enough.
    void restartSendsAndReturnsToIdle() {
        Rig r;
        QSignalSpy finished(&r.seq, &CommandSequencer::finished);
        r.commands.restart();
        QCOMPARE(r.ticksUntilWrite(), 1);
        // 00, FF, AA and 00 add up to 1A9; 57 brings the low byte A9 to 00, and A8 is the
        // complement of 57.
        QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("00FFAA0057A8"));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(finished.size(), 1);
    }

    void clockFrameAndAcknowledgement_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("digits");
        // Version 27 gets 111111 in place of the date while the time digits stay true; version 28
        // gets the real date.
        QTest::newRow("27") << 27 << QByteArray("111111093005");
        QTest::newRow("28") << 28 << QByteArray("261214093005");
    }
    void clockFrameAndAcknowledgement() {
        QFETCH(int, version);
        QFETCH(QByteArray, digits);
        Rig r;
        r.seq.setModuleSoftwareVersion(version);
        r.seq.setLanguage(Language::English);
        QSignalSpy activity(&r.seq, &CommandSequencer::activity);
        r.commands.syncClock();
        QCOMPARE(r.ticksUntilWrite(), 1);
        QCOMPARE(r.port.lastWritten().size(), 18);
        QCOMPARE(r.port.lastWritten().mid(6), digits);
        // Slow reply: the clock frame waits 20 ticks before it repeats.
        QCOMPARE(r.ticksUntilWrite(), 21);
        // The third byte is 1 instead of 0, so the step stays in state 210 and can still take the
        // right acknowledgement.
        r.port.inject(makeFrame(0xAB, 0xAA, 0x01, 0)); // wrong acknowledgement
        QCOMPARE(r.seq.state(), 210);
        r.port.inject(makeFrame(0xAB, 0xAA, 0, 0));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(lastActivityText(activity, r.seq), QStringLiteral("GSM time sync successful"));
        QVERIFY(!r.clock.pending());
    }

    // The send that went through the clock step reports its own end there, once.
    void clockEndsSendWithSendDoneWhenNotRequested() {
        Rig r;
        TransferCursor cursor;
        ImageTransfer transfer(r.seq, cursor, r.clock);
        r.seq.setLanguage(Language::Hungarian);
        QVERIFY(r.pstnSendUntilClock(transfer));
        // The spies are made only after the send has reached its clock step, so the counts below
        // cover the acknowledgement alone.
        QSignalSpy activity(&r.seq, &CommandSequencer::activity);
        QSignalSpy controls(&r.seq, &CommandSequencer::transferControlsEnabled);
        QSignalSpy finished(&r.seq, &CommandSequencer::finished);
        r.port.inject(makeFrame(0xAB, 0xAA, 0, 0));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(lastActivityText(activity, r.seq), QStringLiteral("Adatküldés sikeres!"));
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.at(0).at(0).toBool(), true);
        QCOMPARE(finished.size(), 1);
        // The clock step was part of a send and nobody asked for it by itself, so the outcome is
        // the send's and not ClockSet.
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::SendAll);
        QVERIFY(!r.clock.pending());
    }

    // The clock menu item given during a send's clock step takes the step over: its
    // acknowledgement reports the clock set, and the send ends as a replaced one.
    void clockMenuTakesOverTheClockStepOfASend() {
        Rig r;
        TransferCursor cursor;
        ImageTransfer transfer(r.seq, cursor, r.clock);
        r.seq.setLanguage(Language::English);
        QVERIFY(r.pstnSendUntilClock(transfer));
        QSignalSpy activity(&r.seq, &CommandSequencer::activity);
        QSignalSpy controls(&r.seq, &CommandSequencer::transferControlsEnabled);
        QSignalSpy finished(&r.seq, &CommandSequencer::finished);
        // The step is already waiting in state 210. The request claims it, and the one
        // acknowledgement injected next is enough to end it.
        r.commands.syncClock();
        r.port.inject(makeFrame(0xAB, 0xAA, 0, 0));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::ClockSet);
        QCOMPARE(lastActivityText(activity, r.seq), QStringLiteral("GSM time sync successful"));
        // The controls are enabled once here too, although the send never reports its own end;
        // otherwise they would stay off after a replaced send.
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.at(0).at(0).toBool(), true);
        QVERIFY(!r.clock.pending());
    }

    void portClosesAfterCountdownWhenIdle() {
        Rig r;
        QSignalSpy closed(&r.seq, &CommandSequencer::portClosed);
        r.commands.activate();
        r.seq.tick();
        r.port.inject(versionReply(28)); // countdown 5 after an accepted reply
        // The countdown of 5 lets the port stay open through five idle ticks; the sixth closes it.
        // A command given in between finds the port open.
        for (int i = 0; i < 5; ++i) {
            r.seq.tick();
            QVERIFY(r.port.isOpen());
        }
        r.seq.tick();
        QVERIFY(!r.port.isOpen());
        QCOMPARE(closed.size(), 1);
        QVERIFY(!r.seq.portOpen());
    }

    void closedGateStopsEverything() {
        Rig r;
        bool released = false;
        // The gate is asked again on later ticks, not just at the start, so changing the flag is
        // enough to let the waiting command go.
        r.seq.setPortGate([&] { return released; });
        r.commands.activate();
        for (int i = 0; i < 20; ++i)
            r.seq.tick();
        QVERIFY(r.port.written.isEmpty());
        QCOMPARE(r.port.opens, 0);
        released = true;
        QCOMPARE(r.ticksUntilWrite(), 1);
    }

    void silenceIsReportedAndCleared() {
        Rig r;
        QSignalSpy silence(&r.seq, &CommandSequencer::silenceChanged);
        r.commands.activate();
        // Stops one tick short of the limit, so the next tick is exactly the one that must report
        // silence.
        for (int i = 0; i < CommandSequencer::kSilentTicks - 1; ++i)
            r.seq.tick();
        QCOMPARE(silence.size(), 0);
        r.seq.tick();
        QCOMPARE(silence.size(), 1);
        QCOMPARE(silence.at(0).at(0).toBool(), true);
        QCOMPARE(r.seq.state(), 99); // still repeating
        r.port.inject(versionReply(28));
        // The signal marks changes only: once when silence begins and once, with false, when an
        // accepted reply ends it.
        QCOMPARE(silence.size(), 2);
        QCOMPARE(silence.at(1).at(0).toBool(), false);
    }

    // An operation started from idle asks for its first tick now; the running clock answers
    // once the caller is done, with a single tick however often it was asked.
    void clockTicksEarlyWhenAsked() {
        Rig r;
        SequencerClock clock(r.seq);
        QSignalSpy ticked(&r.seq, &CommandSequencer::ticked);
        r.seq.requestPromptTick();
        // The event loop is run so that a tick wrongly queued by the stopped clock would show up
        // here.
        QCoreApplication::processEvents();
        QCOMPARE(ticked.size(), 0); // a stopped clock stays stopped
        clock.start();              // idle period: 1000 ms
        r.seq.requestPromptTick();
        r.seq.requestPromptTick();
        QCOMPARE(ticked.size(), 0); // not inside the caller's handler
        QCoreApplication::processEvents();
        // The idle period is far longer than this test takes, so the tick can only come from the
        // request. Two requests give one tick, and the next pass shows none left over.
        QCOMPARE(ticked.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(ticked.size(), 1);
    }

    // A clock on a source ticked by hand ticks only when the source is ticked while running:
    // no early tick from the event loop, nothing once stopped.
    void handTickedClockTicksOnlyWhenTold() {
        Rig r;
        auto hand = std::make_unique<HandTicks>();
        // Ownership goes to the clock below, so this pointer is kept to tick by hand and is valid
        // only while the clock lives.
        HandTicks* ticks = hand.get();
        SequencerClock clock(r.seq, std::move(hand));
        QSignalSpy ticked(&r.seq, &CommandSequencer::ticked);
        // The clock hands the sequencer's period to its source when it is built, before start().
        QCOMPARE(ticks->interval(), r.seq.tickIntervalMs());
        ticks->tick();
        QCOMPARE(ticked.size(), 0); // not started
        clock.start();
        QVERIFY(clock.isRunning());
        r.seq.requestPromptTick();
        QCoreApplication::processEvents();
        // With this source a prompt request has no effect by itself, so tests that tick by hand
        // keep full control of the count.
        QCOMPARE(ticked.size(), 0);
        ticks->tick();
        QCOMPARE(ticked.size(), 1);
        clock.stop();
        QVERIFY(!clock.isRunning());
        ticks->tick();
        QCOMPARE(ticked.size(), 1);
    }

    void abortOfIdleSequencerDoesNothing() {
        Rig r;
        QSignalSpy activity(&r.seq, &CommandSequencer::activity);
        // The return value tells whether anything was running: false here with no activity text,
        // true below once a command is in progress.
        QVERIFY(!r.seq.abort());
        QVERIFY(activity.isEmpty());
        r.commands.activate();
        r.seq.tick();
        QVERIFY(r.seq.abort());
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(lastActivityText(activity, r.seq), QStringLiteral("Művelet leállítva."));
        // After an abort the port closes on the very next tick, without the five-tick countdown
        // that follows an accepted reply.
        r.seq.tick();
        QVERIFY(!r.port.isOpen());
    }

    void stoppedTextInEveryLanguage() {
        const QStringList expected = {"Művelet leállítva.", "Operation stopped.",
                                      "Vorgang gestoppt.", "Operacija ustavljena."};
        // The expected texts stand in the order of languageFromIndex(), so a new language needs
        // its text at the matching place.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(uiText(TextId::OperationStopped, languageFromIndex(i)), expected.at(i));
    }

    void receiveBufferNeverStoresPastItsEnd() {
        RxBuffer rx;
        rx.append(QByteArray(300, char(0x11)));
        // The count goes on past the 256 stored bytes, so an overlong reply can still be
        // recognised by its length.
        QCOMPARE(rx.count(), 300);
        QCOMPARE(rx.contents().size(), 256);
        rx.clear();
        QCOMPARE(rx.count(), 0);
        // Clearing fills the store with FF as well as resetting the count, so the last place no
        // longer shows the 11 written before.
        QCOMPARE(rx.at(255), std::uint8_t(0xFF));
        ShortRxBuffer six;
        six.append(QByteArray(7, char(1)));
        // The short buffer has the same rule with six places: the seventh byte is not stored.
        QCOMPARE(six.contents().size(), 6);
    }
};

// Gives the tests a core application without a GUI; the processEvents() calls of the clock tests
// rely on it.
QTEST_GUILESS_MAIN(SequencerTest)
#include "tst_sequencer.moc"
