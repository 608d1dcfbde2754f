// The GPS tracker windows from detection against quorda-sim on a pseudo-terminal, through the
// real serial port code and the real timers (offscreen): the main window finds the tracker,
// hands the port over, and the window reads, sends and reads back. With QUORDA_SCREENS_DIR set
// to a folder, the windows after a read and the wiring window are saved there as PNG.
#include "base/SettingsStore.h"
#include "support/RecordingPrompter.h"
#include "support/RegisteredSnapshots.h"
#include "support/Screens.h"
#include "support/ShellOnPort.h"
#include "support/SimProcess.h"
#include "support/TempSettings.h"
#include "ui/devices/AreaTrackerWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/devices/GprsTrackerWindow.h"
#include "ui/devices/TrackerWiringWindow.h"
#include "ui/shell/ApplicationShell.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using devices::ui::AreaTrackerWindow;
using devices::ui::GprsTrackerWindow;

namespace {

constexpr int kOpenWaitMs = 20000; // first probe after 3 s, dispatch 2 s later
constexpr int kRunWaitMs = 90000;

template <typename T> T* child(QWidget* w, const QString& name) {
    return w->findChild<T*>(name);
}

QString cell(QTableWidget* grid, int r, int c) {
    return grid->item(r, c)->text();
}

} // namespace

class TrackerWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // The settings' folder holds the site register too (TempSettings points QUORDA_REGISTER
    // there).
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void areaTracker_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("hu, clean line") << "0" << QStringList{};
        // Every lost or late block reply holds the next block request for the tool's 4 s late
        // window: a few of each are what the row needs, and the end checks that they came.
        QTest::newRow("en, dropped, duplicated, split and late replies")
            << "1" << QStringList{"--drop", "0.03", "--duplicate", "0.3", "--chunk", "9",
                                  "--late", "0.03", "--late-ms",   "600", "--seed",  "11"};
    }
    void areaTracker() {
        QFETCH(QString, language);
        QFETCH(QStringList, faults);
        m_settings->write(setting::kLanguage, language);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "61"} + faults));
        auto shell = shellOnPort(*m_settings, sim.devicePath());
        AreaTrackerWindow* window = shell->areaTrackerWindow();
        RecordingPrompter prompter;
        window->setPrompter(&prompter);
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kOpenWaitMs);
        QVERIFY(!shell->mainWindow()->isVisible());
        auto* read = child<QPushButton>(window, "readButton");
        auto* send = child<QPushButton>(window, "sendButton");
        auto* grid = child<QTableWidget>(window, "grid");
        auto* number = child<QLineEdit>(window, "numberEdit");
        // The version comes first; the buttons wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QVERIFY(child<QLabel>(window, "versionLabel")->text().endsWith("> 1.12"));

        read->click();
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(number->text(), QStringLiteral("+36301234567"));
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("47.4000"));
        QCOMPARE(cell(grid, 1, 2), QStringLiteral("0.0123"));
        QCOMPARE(cell(grid, 63, 3), QStringLiteral("-123.4567"));
        saveScreen(window, QStringLiteral("area-tracker-%1.png")
                               .arg(language == "0" ? QStringLiteral("hu") : QStringLiteral("en")));

        // A bad cell stops the send before anything goes out, with the cell selected.
        grid->item(20, 1)->setText(QStringLiteral("12.56"));
        const int sentBefore = sim.received().size();
        send->click();
        QCOMPARE(prompter.messages.size(), 1);
        // The message names the cell, what was typed and the format.
        const Language shown = languageFromSetting(language);
        QCOMPARE(prompter.messages.last(),
                 uiText(TextId::AreaCellError, shown)
                     .arg(uiText(TextId::AreaColumns, shown).section(QLatin1Char('|'), 1, 1))
                     .arg(21)
                     .arg(QStringLiteral("12.56")));
        QVERIFY(prompter.messages.last().contains(QStringLiteral("47.4979")));
        QCOMPARE(grid->currentRow(), 20);
        QCOMPARE(grid->currentColumn(), 1);
        QVERIFY(read->isEnabled());
        QTest::qWait(500);
        QCOMPARE(sim.received().size(), sentBefore);

        // Every row different, so a row in its neighbour's place shows.
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 4; ++c)
                grid->item(r, c)->setText(QStringLiteral("%1%2.%3")
                                              .arg((r + c) % 2 ? "-" : "")
                                              .arg(r % 90)
                                              .arg(r * 97 + c * 13, 4, 10, QLatin1Char('0')));
        const QString sentRow5 = cell(grid, 5, 2);
        QStringList sent;
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 4; ++c)
                sent << cell(grid, r, c);
        number->setText(QStringLiteral("+3620999"));
        send->click();
        QVERIFY(!read->isEnabled());
        // The grid was encoded when the send started: an edit meanwhile does not go out.
        grid->item(63, 3)->setText(QStringLiteral("1.1111"));
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 4; ++c)
                grid->item(r, c)->setText(QString());
        number->clear();
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(number->text(), QStringLiteral("+3620999"));
        QCOMPARE(cell(grid, 5, 2), sentRow5);
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(cell(grid, r, c), sent.at(r * 4 + c));
        QVERIFY2(sim.faultsNotSeen(faults).isEmpty(),
                 qPrintable(sim.faultsNotSeen(faults).join(' ')));
        // Both reads and the send in the site register; the refused send left nothing.
        QCOMPARE(registeredSnapshots(m_settings->folder(), 61, QStringLiteral("notifyNumber")),
                 (QStringList{"read 61 +3620999", "send 61 +3620999", "read 61 +36301234567"}));

        devices::ui::TrackerWiringWindow wiring(languageFromSetting(language));
        wiring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wiring));
        saveScreen(&wiring,
                   QStringLiteral("tracker-wiring-%1.png")
                       .arg(language == "0" ? QStringLiteral("hu") : QStringLiteral("en")));
        child<QPushButton>(&wiring, "quitButton")->click();
        QVERIFY(!wiring.isVisible());
    }

    // "Elküldés" before any "Olvasás": the window reads the device first and sends only the
    // cell the user changed over it; the number "?" and the empty grid never reach it.
    void areaTrackerSendBeforeRead() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "61"}));
        auto shell = shellOnPort(*m_settings, sim.devicePath());
        AreaTrackerWindow* window = shell->areaTrackerWindow();
        RecordingPrompter prompter;
        window->setPrompter(&prompter);
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kOpenWaitMs);
        auto* read = child<QPushButton>(window, "readButton");
        auto* send = child<QPushButton>(window, "sendButton");
        auto* grid = child<QTableWidget>(window, "grid");
        auto* number = child<QLineEdit>(window, "numberEdit");
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        QCOMPARE(number->text(), QStringLiteral("?"));
        grid->item(2, 1)->setText(QStringLiteral("19.0402"));
        send->click();
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(number->text(), QStringLiteral("+36301234567"));
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 4; ++c)
                grid->item(r, c)->setText(QString());
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(number->text(), QStringLiteral("+36301234567"));
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("47.4000"));
        QCOMPARE(cell(grid, 2, 1), QStringLiteral("19.0402"));
        QCOMPARE(cell(grid, 63, 3), QStringLiteral("-123.4567"));
    }

    void gprsTracker_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("hu, clean line") << "0" << QStringList{};
        QTest::newRow("en, split, duplicated and slow replies")
            << "1" << QStringList{"--chunk", "2", "--duplicate", "0.3", "--delay", "30"};
    }
    void gprsTracker() {
        QFETCH(QString, language);
        QFETCH(QStringList, faults);
        const Language lang = languageFromSetting(language);
        m_settings->write(setting::kLanguage, language);
        m_settings->write(setting::kMode, QStringLiteral("TALVO")); // the probe at 4800 baud
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "60", "--baud", "0"} + faults));
        auto shell = shellOnPort(*m_settings, sim.devicePath());
        GprsTrackerWindow* window = shell->gprsTrackerWindow();
        RecordingPrompter prompter;
        window->setPrompter(&prompter);
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kOpenWaitMs);
        auto* read = child<QPushButton>(window, "readButton");
        auto* send = child<QPushButton>(window, "sendButton");
        auto* ip = child<QLineEdit>(window, "ipEdit");
        auto* port = child<QLineEdit>(window, "portEdit");
        auto* apn = child<QLineEdit>(window, "apnEdit");
        auto* gSensor = child<QCheckBox>(window, "gSensorBox");
        auto* operation = child<QLabel>(window, "panel4");
        QVERIFY(read->isEnabled());
        // A long name gives way in its middle; the tool tip has all of it.
        auto* portPanel = child<QLabel>(window, "panel1");
        QCOMPARE(portPanel->toolTip(), sim.devicePath());
        QCOMPARE(portPanel->text(),
                 portPanel->fontMetrics().elidedText(sim.devicePath(), Qt::ElideMiddle, 180));

        // Nothing read yet: the bytes the window does not show are unknown, nothing is sent.
        ip->setText(QStringLiteral("195.056.077.120"));
        port->setText(QStringLiteral("05000"));
        send->click();
        QCOMPARE(prompter.messages.last(), uiText(TextId::GprsTrackerNotRead, lang));
        // A letter in the IP field empties it.
        ip->setText(QStringLiteral("195a"));
        QCOMPARE(ip->text(), QString());
        QCOMPARE(prompter.messages.last(), uiText(TextId::GprsTrackerBadCharacter, lang));

        read->click();
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerReadNew, lang));
        // No send over a half-done read.
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(operation->text(), uiText(TextId::ReadDone, lang));
        QCOMPARE(ip->text(), QStringLiteral("195.056.077.120"));
        QCOMPARE(port->text(), QStringLiteral("05000"));
        QCOMPARE(apn->text(), QStringLiteral("internet.telekom"));
        QVERIFY(!gSensor->isChecked());
        saveScreen(window, QStringLiteral("gprs-tracker-%1.png")
                               .arg(language == "0" ? QStringLiteral("hu") : QStringLiteral("en")));

        apn->setText(QString(31, QLatin1Char('x')));
        port->setText(QStringLiteral("4321"));
        send->click();
        QCOMPARE(prompter.messages.last(), uiText(TextId::GprsTrackerPortLength, lang));
        port->setText(QStringLiteral("04321"));
        gSensor->setChecked(true);
        send->click();
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerWriteNew, lang));
        QVERIFY(!read->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerWriteOk, lang));
        apn->clear();
        port->clear();
        gSensor->setChecked(false);
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(apn->text(), QString(31, QLatin1Char('x')));
        QCOMPARE(port->text(), QStringLiteral("04321"));
        QCOMPARE(ip->text(), QStringLiteral("195.056.077.120"));
        QVERIFY(gSensor->isChecked());

        // The old variant: the IP address in its block, from the preset menu.
        window->findChild<QAction*>(QStringLiteral("wavecomAction"))->trigger();
        const QList<QAction*> menus = window->menuBar()->actions();
        QAction* preset = menus.first()->menu()->actions().at(1);
        preset->trigger();
        QCOMPARE(ip->text(), QStringLiteral("091.082.007.120"));
        send->click();
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerWriteOld, lang));
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerWriteOk, lang));
        ip->clear();
        read->click();
        QCOMPARE(operation->text(), uiText(TextId::GprsTrackerReadOld, lang));
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs);
        QCOMPARE(ip->text(), QStringLiteral("091.082.007.120"));
    }
};

QTEST_MAIN(TrackerWindowsTest)
#include "tst_tracker_windows.moc"
