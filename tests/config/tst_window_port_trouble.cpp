// What the configurator says about its port: the port doctor's reason when it cannot be
// opened, and the loss of an open port at once, kept until the port answers again.
#include "support/WindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorda;

namespace {

QString activity(const WindowFixture& f) {
    return f.find<QLabel>(QStringLiteral("StatusPanel3"))->text();
}

} // namespace

class WindowPortTroubleTest : public QObject {
    Q_OBJECT
private slots:
    void missingPortGetsTheDoctorsReason_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Hungarian") << "0"
                                   << "ttyTEST nem létezik: csatlakoztatva van az átalakító?";
        QTest::newRow("English") << "1"
                                 << "ttyTEST does not exist: is the adapter plugged in?";
        QTest::newRow("German") << "2"
                                << "ttyTEST existiert nicht: ist der Adapter angesteckt?";
        QTest::newRow("Slovenian") << "3"
                                   << "ttyTEST ne obstaja: je adapter priključen?";
    }
    void missingPortGetsTheDoctorsReason() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        WindowFixture f(1, 70, 28, language);
        f.link->setMissingPorts({QStringLiteral("ttyTEST")});
        f.window->openForKind(70);
        // Said when the open fails, and again with the silence that follows.
        QSignalSpy silence(&f.window->session().sequencer(),
                           &link::CommandSequencer::silenceChanged);
        for (int i = 0; i < 2 * link::CommandSequencer::kSilentTicks && silence.isEmpty(); ++i)
            f.tick();
        QCOMPARE(silence.size(), 1);
        QVERIFY2(activity(f).contains(expected), qPrintable(activity(f)));
    }

    void lostPortIsSaidAtOnceAndTheReadGoesOnWhenItIsBack() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        // A few replies in, the adapter goes.
        f.window->session().sequencer().tick();
        f.link->deliver(3);
        QVERIFY(f.window->session().sequencer().isBusy());
        f.link->unplug();
        const QString lost = QStringLiteral("ttyTEST elveszett (kihúzták az átalakítót?): "
                                            "Input/output error.");
        QVERIFY2(activity(f).startsWith(lost), qPrintable(activity(f)));
        // Repeated commands into the missing port do not hide what happened.
        f.tick(30);
        QVERIFY2(activity(f).startsWith(lost), qPrintable(activity(f)));
        QVERIFY(f.link->open());
        // The first answer after the loss says the adapter is back and the read goes on.
        for (int i = 0; i < 30 && !activity(f).startsWith(QStringLiteral("ttyTEST újra")); ++i) {
            f.window->session().sequencer().tick();
            f.link->deliver(1);
        }
        QVERIFY2(activity(f).startsWith(QStringLiteral(
                     "ttyTEST újra elérhető, a művelet folytatódik. Összes adat kiolvasása "
                     "folyamatban...")),
                 qPrintable(activity(f)));
        QVERIFY(f.runUntilIdle());
        QCOMPARE(activity(f), QStringLiteral("Összes adat kiolvasása sikeres!"));
    }
};

QTEST_MAIN(WindowPortTroubleTest)
#include "tst_window_port_trouble.moc"
