/*
 * Drives DetectionProbe by hand on a fake port and checks what it sends, how it judges answers and
 * when it holds back or gives up the port. A tick() call either writes a probe or stays silent for
 * a pause, a hold or a released port. Answers go in through inject(), and the outcome is read from
 * the counters, the state and two signal spies. What an answer does depends on the phase it
 * arrives in, so the tests first tick or set the probe into that phase.
 */
#include "link/Frame.h"
#include "shell/DetectionProbe.h"
#include "support/FakeLink.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using link::makeFrame;

namespace {

// A probe on a fake port with its answers and port releases heard; started on COM1 at 9600
// unless told not to be.
struct Probing {
    // The body runs after the members below are built, so both spies already listen when start()
    // is called.
    explicit Probing(bool started = true) {
        if (started)
            probe.start(QStringLiteral("COM1"), 9600);
    }
    // Declared before the probe, which is built on it; destruction runs in reverse order, so the
    // port also outlives the probe.
    FakeLink port;
    DetectionProbe probe{port};
    QSignalSpy answered{&probe, &DetectionProbe::kindAnswered};
    QSignalSpy released{&probe, &DetectionProbe::portReleasedChanged};
};

} // namespace

class ProbeTest : public QObject {
    Q_OBJECT
private slots:
    // Compares two rounds of ten ticks: four of probe A, a silent one, four of probe B, a silent
    // one. Tick 11 must therefore send probe A again.
    void alternatesProbeAAndBWithAPause() {
        Probing rig;
        QVERIFY(rig.port.isOpen());
        QList<QByteArray> perTick;
        for (int i = 0; i < 20; ++i) {
            const int before = rig.port.written.size();
            rig.probe.tick();
            // A silent tick is recorded as an empty array, so that the pauses are compared in
            // their place among the probes.
            perTick << (rig.port.written.size() > before ? rig.port.lastWritten() : QByteArray());
        }
        const QByteArray a = QByteArray::fromHex("0000FF0001FE");
        const QByteArray b = QByteArray::fromHex("A0FE0000629D");
        const QList<QByteArray> cycle{a, a, a, a, {}, b, b, b, b, {}};
        QCOMPARE(perTick, cycle + cycle);
        QCOMPARE(rig.probe.txCount(), 20); // counted also when nothing goes out
    }

    // The answer after tick 1 sets a hold of 3, which ticks 2 to 4 use up in silence. Tick 5 sends
    // again, although an undisturbed cycle has its pause there.
    void validAnswerNamesKindAndHoldsThreeTicks() {
        Probing rig;
        rig.probe.tick();
        rig.port.inject(makeFrame(0xAB, 0, 0xFF, 71));
        QCOMPARE(rig.answered.size(), 1);
        QCOMPARE(rig.answered.at(0).at(0).toInt(), 71);
        QCOMPARE(rig.probe.detectedKind(), 71);
        QCOMPARE(rig.probe.rxCount(), 1);
        const int sent = rig.port.written.size();
        for (int i = 0; i < 3; ++i)
            rig.probe.tick();
        QCOMPARE(rig.port.written.size(), sent);
        rig.probe.tick();
        QCOMPARE(rig.port.written.size(), sent + 1);
    }

    void unknownKindIsReportedAndProbingGoesOn() {
        Probing rig;
        rig.probe.tick();
        rig.port.inject(makeFrame(0xAB, 0, 0xFF, 40));
        QCOMPARE(rig.answered.at(0).at(0).toInt(), 40);
        QCOMPARE(rig.probe.state(), 10);
    }

    void counters_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("bad");
        QTest::addColumn<int>("answers");
        const QByteArray good = makeFrame(0xAB, 0, 0xFF, 70);
        QByteArray badComplement = good;
        // Flipping one bit is sure to make the byte wrong, whatever makeFrame() put there, and
        // leaves the other five as built.
        badComplement[4] = char(badComplement[4] ^ 0x01);
        QByteArray badCheck = good;
        badCheck[5] = char(badCheck[5] ^ 0x01);
        QTest::newRow("good") << good << 1 << 0 << 1;
        QTest::newRow("wrong byte 4 counts BAD") << badComplement << 1 << 1 << 0;
        QTest::newRow("wrong byte 5 only RX") << badCheck << 1 << 0 << 0;
        // One byte too many leaves all counters at 0: the first six bytes are not taken as an
        // answer on their own.
        QTest::newRow("seven bytes dropped") << good + QByteArray(1, 'x') << 0 << 0 << 0;
    }
    void counters() {
        QFETCH(QByteArray, answer);
        QFETCH(int, rx);
        QFETCH(int, bad);
        QFETCH(int, answers);
        Probing rig;
        rig.probe.tick();
        rig.port.inject(answer);
        QCOMPARE(rig.probe.rxCount(), rx);
        QCOMPARE(rig.probe.badCount(), bad);
        QCOMPARE(rig.answered.size(), answers);
        QCOMPARE(rig.probe.retryHold(), answers ? 3 : 0);
    }

    // Only the answer to the probe names the kind: anything else is ignored, nothing held,
    // and the probe goes out again on the next tick; the real answer then still counts.
    void onlyTheProbeAnswerNamesTheKind_data() {
        QTest::addColumn<QByteArray>("first");
        const QByteArray good = makeFrame(0xAB, 0, 0xFF, 30);
        QByteArray damaged = good;
        // Changed after the frame was built, so the closing bytes no longer fit the data.
        damaged[3] = char(0xBB);
        QTest::newRow("negative") << makeFrame(0xEE, 0, 0xFF, 0);
        QTest::newRow("negative naming a kind") << makeFrame(0xEE, 0, 0xFF, 187);
        QTest::newRow("stale reply to another read") << makeFrame(0xAB, 0, 0x03, 50);
        QTest::newRow("wrong echo") << makeFrame(0xAB, 0, 0xFE, 7);
        QTest::newRow("damaged") << damaged;
    }
    void onlyTheProbeAnswerNamesTheKind() {
        QFETCH(QByteArray, first);
        Probing rig;
        rig.probe.tick();
        const int sent = rig.port.written.size();
        rig.port.inject(first);
        QCOMPARE(rig.answered.size(), 0);
        QCOMPARE(rig.probe.retryHold(), 0);
        // Tick 2 is still among the four probe A ticks, so the next write must be probe A again.
        rig.probe.tick();
        QCOMPARE(rig.port.written.size(), sent + 1);
        QCOMPARE(rig.port.lastWritten(), DetectionProbe::probeA());
        rig.port.inject(makeFrame(0xAB, 0, 0xFF, 30));
        QCOMPARE(rig.answered.size(), 1);
        QCOMPARE(rig.answered.at(0).at(0).toInt(), 30);
        QCOMPARE(rig.probe.detectedKind(), 30);
    }

    // Ticks 1 to 4 send probe A, tick 5 is silent and tick 6 sends the first probe B, which leaves
    // the state at 11. An answer there sets the hold but names no kind.
    void answerInProbeBPhaseOnlyHolds() {
        Probing rig;
        for (int i = 0; i < 6; ++i)
            rig.probe.tick();
        QCOMPARE(rig.probe.state(), 11);
        rig.port.inject(makeFrame(0xAB, 0, 0, 71));
        QCOMPARE(rig.answered.size(), 0);
        QCOMPARE(rig.probe.retryHold(), 3);
    }

    void stateZeroReleasesPortAndReopensWhenBusyAgain() {
        Probing rig;
        rig.probe.setState(0);
        rig.probe.tick();
        QVERIFY(rig.probe.portReleased());
        QVERIFY(!rig.port.isOpen());
        const int writes = rig.port.written.size();
        rig.probe.tick();
        QCOMPARE(rig.port.written.size(), writes);
        rig.probe.setState(10);
        rig.probe.tick();
        QVERIFY(!rig.probe.portReleased());
        QVERIFY(rig.port.isOpen());
        QCOMPARE(rig.released.size(), 2);
    }

    void answerSplitAcrossEvents_data() {
        QTest::addColumn<int>("split");
        for (int at = 1; at < 6; ++at)
            QTest::newRow(qPrintable(QStringLiteral("after byte %1").arg(at))) << at;
    }
    void answerSplitAcrossEvents() {
        QFETCH(int, split);
        Probing rig;
        rig.probe.tick();
        const QByteArray answer = makeFrame(0xAB, 0, 0xFF, 90);
        rig.port.inject(answer.left(split));
        QCOMPARE(rig.answered.size(), 0);
        rig.port.inject(answer.mid(split));
        QCOMPARE(rig.answered.size(), 1);
        QCOMPARE(rig.answered.at(0).at(0).toInt(), 90);
    }

    // No tick is needed first, as start() already puts the probe in a phase that takes the answer.
    // A count of 1 shows that the three leftover bytes were neither counted nor joined to the full
    // answer.
    void restartReceiveDropsAPartialAnswer() {
        Probing rig;
        const QByteArray answer = makeFrame(0xAB, 0, 0xFF, 71);
        rig.port.inject(answer.left(3));
        rig.probe.restartReceive();
        rig.port.inject(answer);
        QCOMPARE(rig.answered.size(), 1);
        QCOMPARE(rig.probe.rxCount(), 1);
    }

    // Here start() itself must reopen the port, so the checks follow it without a tick in between.
    void activationAfterReleaseTakesThePortBack() {
        Probing rig;
        rig.probe.setState(0);
        rig.probe.tick();
        QVERIFY(rig.probe.portReleased());
        rig.probe.start(QStringLiteral("COM2"), 4800);
        QVERIFY(!rig.probe.portReleased());
        QVERIFY(rig.port.isOpen());
        QCOMPARE(rig.port.portName(), QStringLiteral("COM2"));
        QCOMPARE(rig.probe.state(), quorda::link::state::kProbeA);
        QCOMPARE(rig.released.size(), 2);
    }

    void answersWhileIdleNameNothing() {
        Probing rig(false);
        rig.port.inject(makeFrame(0xAB, 0, 0xFF, 71));
        QCOMPARE(rig.answered.size(), 0);
        QCOMPARE(rig.probe.detectedKind(), 0);
    }
};

// No GUI is needed, so a QCoreApplication is enough. The .moc include below must stay, because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ProbeTest)
#include "tst_probe.moc"
