// What the configurator says about its port: the port doctor's reason when it cannot be
// opened, and the loss of an open port at once, kept until the port answers again.
#include "support/WindowFixture.h"
#include "ui/common/MessageFit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorda;

#include "support/Screens.h"

namespace {

// Whether a label shows its whole text: wrapped within its width and height, and its right
// edge inside the window.
bool shownWhole(const QLabel* label) {
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect need =
        label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
    const int right = label->mapTo(label->window(), QPoint(label->width(), 0)).x();
    return need.width() <= room.width() && need.height() <= room.height() &&
           right <= label->window()->width();
}

// "Olvasás" on an opened window, a few replies in, then the adapter goes.
void unplugDuringARead(WindowFixture& f) {
    f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
    f.window->session().sequencer().tick();
    f.link->deliver(3);
    f.link->unplug();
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
        QVERIFY2(f.activity().contains(expected), qPrintable(f.activity()));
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
        // What to do comes first, the system's own words last.
        const QString lost = QStringLiteral("ttyTEST elveszett (kihúzták az átalakítót?). "
                                            "Csatlakoztassa újra, és a művelet folytatódik, "
                                            "vagy állítsa le. (A rendszer üzenete: Input/output "
                                            "error)");
        QVERIFY2(f.activity().startsWith(lost), qPrintable(f.activity()));
        // Repeated commands into the missing port do not hide what happened.
        f.tick(30);
        QVERIFY2(f.activity().startsWith(lost), qPrintable(f.activity()));
        QVERIFY(f.link->open());
        // The first answer after the loss says the adapter is back and the read goes on.
        for (int i = 0; i < 30 && !f.activity().startsWith(QStringLiteral("ttyTEST újra")); ++i) {
            f.window->session().sequencer().tick();
            f.link->deliver(1);
        }
        QVERIFY2(f.activity().startsWith(QStringLiteral(
                     "ttyTEST újra elérhető, a művelet folytatódik. Összes adat kiolvasása "
                     "folyamatban...")),
                 qPrintable(f.activity()));
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.activity(), QStringLiteral("Összes adat kiolvasása sikeres!"));
    }

    // Stopped after a loss, the next operation on the port that is still gone is not left to
    // repeat in silence: its silence brings the loss back, with what to do.
    void lostPortIsToldToTheNextOperationToo() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        unplugDuringARead(f);
        f.link->setMissingPorts({QStringLiteral("ttyTEST")}); // the adapter stays out
        f.find<QPushButton>(QStringLiteral("StopButton"))->click();
        QVERIFY(!f.window->session().sequencer().isBusy());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.find<QPushButton>(QStringLiteral("StopButton"))->isEnabled());
        QSignalSpy silence(&f.window->session().sequencer(),
                           &link::CommandSequencer::silenceChanged);
        for (int i = 0; i < 2 * link::CommandSequencer::kSilentTicks && silence.isEmpty(); ++i)
            f.tick();
        QCOMPARE(silence.size(), 1);
        QVERIFY2(f.activity().startsWith(QStringLiteral("ttyTEST elveszett")),
                 qPrintable(f.activity()));
        QVERIFY(f.activity().contains(QStringLiteral("állítsa le")));
    }

    // The longest message at the smallest window: all of it shows, in German (the longest
    // language) and in the others.
    void lossMessageFitsTheSmallestWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("todo");
        QTest::addColumn<QString>("system");
        QTest::newRow("de") << "2"
                            << "Stecken Sie ihn wieder an"
                            << "(Meldung des Systems: ";
        QTest::newRow("hu") << "0"
                            << "Csatlakoztassa újra"
                            << "(A rendszer üzenete: ";
        QTest::newRow("en") << "1"
                            << "Plug it back in"
                            << "(The system says: ";
        QTest::newRow("sl") << "3"
                            << "Znova ga priključite"
                            << "(Sporočilo sistema: ";
    }
    void lossMessageFitsTheSmallestWindow() {
        QFETCH(QString, language);
        QFETCH(QString, todo);
        QFETCH(QString, system);
        WindowFixture f(1, 70, 28, language);
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMonitor,
                                    QStringLiteral("0"));
        f.window->openForKind(70);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.runUntilIdle());
        unplugDuringARead(f);
        auto* panel = activityPanel(*f.window);
        QVERIFY2(panel->text().contains(todo), qPrintable(panel->text()));
        QTRY_VERIFY2(shownWhole(panel), qPrintable(QStringLiteral("%1 in %2x%3")
                                                       .arg(panel->text())
                                                       .arg(panel->width())
                                                       .arg(panel->height())));
        QVERIFY(config::ui::messageShownWhole(panel));
        QTRY_COMPARE(panel->toolTip(), panel->text());
        // What to do first, the system's words last.
        QVERIFY(panel->text().endsWith(system + QStringLiteral("Input/output error)")));
        QVERIFY(panel->text().indexOf(todo) < panel->text().indexOf(system));
        saveScreen(f.window.get(),
                   QStringLiteral("port-lost-smallest-%1.png").arg(QTest::currentDataTag()));
    }
};

QTEST_MAIN(WindowPortTroubleTest)
#include "tst_window_port_trouble.moc"
