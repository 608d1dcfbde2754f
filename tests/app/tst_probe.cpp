#include "link/Frame.h"
#include "shell/DetectionProbe.h"
#include "support/FakeLink.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using link::makeFrame;

class ProbeTest : public QObject {
    Q_OBJECT
private slots:
    void alternatesProbeAAndBWithAPause() {
        FakeLink port;
        DetectionProbe probe(port);
        probe.start(QStringLiteral("COM1"), 9600);
        QVERIFY(port.isOpen());
        QList<QByteArray> perTick;
        for (int i = 0; i < 20; ++i) {
            const int before = port.written.size();
            probe.tick();
            perTick << (port.written.size() > before ? port.lastWritten() : QByteArray());
        }
        const QByteArray a = QByteArray::fromHex("0000FF0001FE");
        const QByteArray b = QByteArray::fromHex("A0FE0000629D");
        const QList<QByteArray> cycle{a, a, a, a, {}, b, b, b, b, {}};
        QCOMPARE(perTick, cycle + cycle);
        QCOMPARE(probe.txCount(), 20); // counted also when nothing goes out
    }

    void validAnswerNamesKindAndHoldsThreeTicks() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.tick();
        port.inject(makeFrame(0xAB, 0, 0xFF, 71));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toInt(), 71);
        QCOMPARE(probe.detectedKind(), 71);
        QCOMPARE(probe.rxCount(), 1);
        const int sent = port.written.size();
        for (int i = 0; i < 3; ++i)
            probe.tick();
        QCOMPARE(port.written.size(), sent);
        probe.tick();
        QCOMPARE(port.written.size(), sent + 1);
    }

    void unknownKindIsReportedAndProbingGoesOn() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.tick();
        port.inject(makeFrame(0xAB, 0, 0xFF, 40));
        QCOMPARE(answered.at(0).at(0).toInt(), 40);
        QCOMPARE(probe.state(), 10);
    }

    void counters_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("bad");
        QTest::addColumn<int>("answers");
        const QByteArray good = makeFrame(0xAB, 0, 0xFF, 70);
        QByteArray badComplement = good;
        badComplement[4] = char(badComplement[4] ^ 0x01);
        QByteArray badCheck = good;
        badCheck[5] = char(badCheck[5] ^ 0x01);
        QTest::newRow("good") << good << 1 << 0 << 1;
        QTest::newRow("wrong byte 4 counts BAD") << badComplement << 1 << 1 << 0;
        QTest::newRow("wrong byte 5 only RX") << badCheck << 1 << 0 << 0;
        QTest::newRow("seven bytes dropped") << good + QByteArray(1, 'x') << 0 << 0 << 0;
    }
    void counters() {
        QFETCH(QByteArray, answer);
        QFETCH(int, rx);
        QFETCH(int, bad);
        QFETCH(int, answers);
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.tick();
        port.inject(answer);
        QCOMPARE(probe.rxCount(), rx);
        QCOMPARE(probe.badCount(), bad);
        QCOMPARE(answered.size(), answers);
        QCOMPARE(probe.retryHold(), answers ? 3 : 0);
    }

    // Only the answer to the probe names the kind: anything else is ignored, nothing held,
    // and the probe goes out again on the next tick; the real answer then still counts.
    void onlyTheProbeAnswerNamesTheKind_data() {
        QTest::addColumn<QByteArray>("first");
        const QByteArray good = makeFrame(0xAB, 0, 0xFF, 30);
        QByteArray damaged = good;
        damaged[3] = char(0xBB);
        QTest::newRow("negative") << makeFrame(0xEE, 0, 0xFF, 0);
        QTest::newRow("negative naming a kind") << makeFrame(0xEE, 0, 0xFF, 187);
        QTest::newRow("stale reply to another read") << makeFrame(0xAB, 0, 0x03, 50);
        QTest::newRow("wrong echo") << makeFrame(0xAB, 0, 0xFE, 7);
        QTest::newRow("damaged") << damaged;
    }
    void onlyTheProbeAnswerNamesTheKind() {
        QFETCH(QByteArray, first);
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.tick();
        const int sent = port.written.size();
        port.inject(first);
        QCOMPARE(answered.size(), 0);
        QCOMPARE(probe.retryHold(), 0);
        probe.tick();
        QCOMPARE(port.written.size(), sent + 1);
        QCOMPARE(port.lastWritten(), DetectionProbe::probeA());
        port.inject(makeFrame(0xAB, 0, 0xFF, 30));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toInt(), 30);
        QCOMPARE(probe.detectedKind(), 30);
    }

    void answerInProbeBPhaseOnlyHolds() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        for (int i = 0; i < 6; ++i)
            probe.tick();
        QCOMPARE(probe.state(), 11);
        port.inject(makeFrame(0xAB, 0, 0, 71));
        QCOMPARE(answered.size(), 0);
        QCOMPARE(probe.retryHold(), 3);
    }

    void stateZeroReleasesPortAndReopensWhenBusyAgain() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy released(&probe, &DetectionProbe::portReleasedChanged);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.setState(0);
        probe.tick();
        QVERIFY(probe.portReleased());
        QVERIFY(!port.isOpen());
        const int writes = port.written.size();
        probe.tick();
        QCOMPARE(port.written.size(), writes);
        probe.setState(10);
        probe.tick();
        QVERIFY(!probe.portReleased());
        QVERIFY(port.isOpen());
        QCOMPARE(released.size(), 2);
    }

    void answerSplitAcrossEvents_data() {
        QTest::addColumn<int>("split");
        for (int at = 1; at < 6; ++at)
            QTest::newRow(qPrintable(QStringLiteral("after byte %1").arg(at))) << at;
    }
    void answerSplitAcrossEvents() {
        QFETCH(int, split);
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.tick();
        const QByteArray answer = makeFrame(0xAB, 0, 0xFF, 90);
        port.inject(answer.left(split));
        QCOMPARE(answered.size(), 0);
        port.inject(answer.mid(split));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toInt(), 90);
    }

    void restartReceiveDropsAPartialAnswer() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        probe.start(QStringLiteral("COM1"), 9600);
        const QByteArray answer = makeFrame(0xAB, 0, 0xFF, 71);
        port.inject(answer.left(3));
        probe.restartReceive();
        port.inject(answer);
        QCOMPARE(answered.size(), 1);
        QCOMPARE(probe.rxCount(), 1);
    }

    void activationAfterReleaseTakesThePortBack() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy released(&probe, &DetectionProbe::portReleasedChanged);
        probe.start(QStringLiteral("COM1"), 9600);
        probe.setState(0);
        probe.tick();
        QVERIFY(probe.portReleased());
        probe.start(QStringLiteral("COM2"), 4800);
        QVERIFY(!probe.portReleased());
        QVERIFY(port.isOpen());
        QCOMPARE(port.portName(), QStringLiteral("COM2"));
        QCOMPARE(probe.state(), quorda::link::state::kProbeA);
        QCOMPARE(released.size(), 2);
    }

    void answersWhileIdleNameNothing() {
        FakeLink port;
        DetectionProbe probe(port);
        QSignalSpy answered(&probe, &DetectionProbe::kindAnswered);
        port.inject(makeFrame(0xAB, 0, 0xFF, 71));
        QCOMPARE(answered.size(), 0);
        QCOMPARE(probe.detectedKind(), 0);
    }
};

QTEST_GUILESS_MAIN(ProbeTest)
#include "tst_probe.moc"
