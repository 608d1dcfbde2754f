// The status, event log and signal chart windows of the configurator against quorda-sim over a
// pseudo-terminal, opened from their menu items. With QUORDA_SCREENS_DIR set, each window is
// also saved there as a picture (docs/screens/ comes from such a run under xvfb-run).
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "gsm/StatusPoll.h"
#include "gsm/StatusRecord.h"
#include "sim/VirtualDiagnostics.h"
#include "support/HandTicks.h"
#include "support/RecordingPrompter.h"
#include "support/Screens.h"
#include "support/SimProcess.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/gsm/ChartWindow.h"
#include "ui/gsm/DiagnosticsMenu.h"
#include "ui/gsm/EventLogWindow.h"
#include "ui/gsm/ModuleStatusWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;
using quorda::sim::VirtualDiagnostics;

namespace {

constexpr int kWaitMs = 60000;

// The language setting is stored as the enum's number in decimal text, the same form as the index
// in the test rows.
QString languageCode(Language language) {
    return QString::number(static_cast<int>(language));
}

} // namespace

// Each test calls open() to start a simulator and a configurator on its port, triggers a menu item
// or checks its state, and works on the window that appears. The expected values come from
// VirtualDiagnostics, the text tables or literals, so the windows are checked against known module
// data. Rows with dropped and damaged traffic expect the same results as the clean ones. cleanup()
// takes the window and the simulator down after each row, so nothing carries over.
class DiagnosticsWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    SimProcess m_sim;
    RecordingPrompter m_prompter;
    std::unique_ptr<ModuleConfiguratorWindow> m_window;
    HandTicks* m_seconds = nullptr; // owned by the status window

    // A configurator for the kind on a fresh virtual module, its version read.
    bool open(int kind, int version, const QStringList& simOptions,
              Language language = Language::Hungarian) {
        // This setting is the one place where the row's language enters: the constructor call
        // below passes Hungarian for all rows. It has to be written before the window is created.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    languageCode(language));
        if (!m_sim.start(QStringList{"--kind", QString::number(kind), "--version",
                                     QString::number(version)} +
                         simOptions))
            return false;
        // The status window's seconds are the test's; everything else runs on its timers.
        auto seconds = [this](config::ui::WindowTick use) -> std::unique_ptr<link::TickSource> {
            if (use != config::ui::WindowTick::StatusSecond)
                return nullptr;
            // The raw pointer is kept before ownership leaves with the return value. It is valid
            // as long as the status window keeps its tick source, and stays null until that source
            // has been asked for.
            auto hand = std::make_unique<HandTicks>();
            m_seconds = hand.get();
            return hand;
        };
        m_window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, Language::Hungarian, nullptr, seconds);
        m_window->setPrompter(&m_prompter);
        m_window->setPortOverride(m_sim.devicePath());
        m_window->openForKind(kind);
        // Version 30 gives "Sw: 3.0" and 29 gives "Sw: 2.9": tens before the dot, units after it.
        const QString expected = QStringLiteral("Sw: %1.%2").arg(version / 10).arg(version % 10);
        return QTest::qWaitFor(
            [&] {
                // The version text alone is not enough. The sequencer must also be idle, so that a
                // test's own command does not meet the version query still running. A timeout
                // makes open() return false, which fails the caller's QVERIFY.
                return m_window->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text() ==
                           expected &&
                       !m_window->session().sequencer().isBusy();
            },
            kWaitMs);
    }
    QAction* item(const QString& name) { return m_window->findChild<QAction*>(name); }

private slots:
    void initTestCase() {
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
    }
    // Runs after failed rows too, so m_window may still be null when the simulator did not start.
    // The window goes first, while the other end of its port still exists.
    void cleanup() {
        if (m_window)
            m_window->close();
        m_window.reset();
        m_sim.stop();
    }

    // The second row changes both the faults and the language, so two rows cover both languages as
    // well as a clean and a disturbed line.
    void statusWindow_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("language");
        QTest::newRow("clean, hu") << QStringList{} << 0;
        QTest::newRow("15% dropped, 10% damaged, en")
            << QStringList{"--drop", "0.15", "--corrupt", "0.1", "--seed", "4"} << 1;
    }
    void statusWindow() {
        QFETCH(QStringList, faults);
        QFETCH(int, language);
        const Language lang = languageFromIndex(language);
        QVERIFY(open(71, 30, faults, lang));
        QAction* menuItem = item(QStringLiteral("Modulllapotmegjelentse1"));
        QVERIFY(menuItem->isEnabled());
        menuItem->trigger();
        auto* w = m_window->findChild<gsm::ui::ModuleStatusWindow*>();
        QVERIFY(w);
        // The sequencer is in state 5 while the status window is open and must be back at 0 once
        // it has closed, as checked at the end.
        QCOMPARE(m_window->session().sequencer().state(), 5);
        auto* registration = w->findChild<QLineEdit*>(QStringLiteral("RegistrationField"));
        // The field stays empty until a first status record has been decoded, which can take
        // several attempts when replies are lost.
        QTRY_VERIFY_WITH_TIMEOUT(!registration->text().isEmpty(), kWaitMs);
        // What the window shows is one of the module's status records, whole.
        const QString clock = w->clockText();
        // Which record is on display depends on timing and lost replies, so the test looks for it:
        // records 0 to 199 are decoded in turn until one has both the displayed clock text and
        // signal value. If none matches, k stays -1 and the check below prints the clock. The
        // event loop does not run between reading the clock and comparing the other fields, so the
        // display cannot move on to another record meanwhile.
        int k = -1;
        for (int c = 0; c < 200 && k < 0; ++c) {
            const auto view = gsm::decodeStatus(VirtualDiagnostics::statusFor(c), 71, 30, lang);
            if (view.clockText == clock &&
                w->findChild<QProgressBar*>(QStringLiteral("SignalGauge"))->value() == view.signal)
                k = c;
        }
        QVERIFY2(k >= 0, qPrintable(clock));
        // The remaining fields are compared with the record found by clock and signal. A display
        // mixed from two records would fail here.
        const auto view = gsm::decodeStatus(VirtualDiagnostics::statusFor(k), 71, 30, lang);
        QCOMPARE(registration->text(), view.registrationText);
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("TemperatureField"))->text(),
                 QString::number(view.temperature));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Input1Panel"))->property("lamp").toString(),
                 gsm::lampName(view.inputs[0]));
        // The status window's second passes only when the test says so, so the link text is
        // checked after exactly one tick, without waiting.
        m_seconds->tick();
        QCOMPARE(w->linkText(), QStringLiteral("COM OK"));
        saveScreen(
            w, QStringLiteral("module-status-%1.png").arg(lang == Language::English ? "en" : "hu"));
        // The window is still queried after close(), so closing must not delete it at once.
        w->close();
        QCOMPARE(m_window->session().sequencer().state(), 0);
        QCOMPARE(w->poll().readVariant(), 0);
    }

    void eventLogWindow_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("language");
        QTest::newRow("clean, hu") << QStringList{} << 0;
        QTest::newRow("20% dropped, 10% damaged, en")
            << QStringList{"--drop", "0.2", "--corrupt", "0.1", "--seed", "8"} << 1;
    }
    void eventLogWindow() {
        QFETCH(QStringList, faults);
        QFETCH(int, language);
        const Language lang = languageFromIndex(language);
        QVERIFY(open(71, 30, faults, lang));
        QAction* menuItem = item(QStringLiteral("Naplkiolvassa1"));
        QVERIFY(menuItem->isVisible());
        menuItem->trigger();
        auto* w = m_window->findChild<gsm::ui::EventLogWindow*>();
        QVERIFY(w);
        w->findChild<QPushButton*>(QStringLiteral("ReadButton"))->click();
        // The click has to make the sequencer busy before it returns. If the read began later,
        // this wait would pass immediately and the row count below would fail.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().sequencer().isBusy(), kWaitMs);
        QTableWidget* grid = w->grid();
        QCOMPARE(grid->rowCount(), 9);
        QCOMPARE(grid->item(0, 1)->text(), uiText(TextId::EventSourceInput1, lang));
        QCOMPARE(grid->item(2, 1)->text(), uiText(TextId::EventSourceTamper, lang));
        QCOMPARE(grid->item(8, 1)->text(), uiText(TextId::EventSourceUnknown, lang));
        // The comparisons above take both sides from the same text table and would miss a wrong
        // entry in it. The literals here pin the actual words.
        QCOMPARE(grid->item(0, 1)->text(), lang == Language::English ? QStringLiteral("Input 1")
                                                                     : QStringLiteral("1 Bemenet"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("08:07"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("11"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("3"));
        const QString csvPath = m_dir.filePath(QStringLiteral("log.csv"));
        QVERIFY(w->saveCsv(csvPath));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(3), QStringLiteral("3;9;Tamper;08:21;13;9"));
        saveScreen(w,
                   QStringLiteral("event-log-%1.png").arg(lang == Language::English ? "en" : "hu"));
    }

    void chartWindow_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("language");
        QTest::newRow("clean, hu") << QStringList{} << 0;
        QTest::newRow("20% dropped, 10% damaged, en")
            << QStringList{"--drop", "0.2", "--corrupt", "0.1", "--seed", "2"} << 1;
    }
    void chartWindow() {
        QFETCH(QStringList, faults);
        QFETCH(int, language);
        const Language lang = languageFromIndex(language);
        QVERIFY(open(71, 30, QStringList{"--ring-samples", "300"} + faults, lang));
        QVERIFY(item(QStringLiteral("Karbantarts1"))->isVisible());
        QAction* signal = item(QStringLiteral("Trer1"));
        QVERIFY(signal);
        signal->trigger();
        auto* w = m_window->findChild<gsm::ui::ChartWindow*>();
        QVERIFY(w);
        w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().sequencer().isBusy(), kWaitMs);
        QCOMPARE(w->pointCount(), 300);
        const auto samples = w->samples();
        // The points run backwards through the recorded samples, with labels rising by two: point
        // 0 has label 0 and sample 299, point 299 has label 598 and sample 0.
        for (int i = 0; i < samples.size(); ++i) {
            QCOMPARE(samples.at(i).label, 2 * i);
            QCOMPARE(samples.at(i).value, VirtualDiagnostics::sampleValue(299 - i));
        }
        QVERIFY(w->message().isEmpty());
        const QString png = m_dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(w->savePng(png));
        // An image that cannot be loaded has width 0, so this also proves that the saved file is a
        // readable picture.
        QVERIFY(QImage(png).width() > 100);
        const QString csvPath = m_dir.filePath(QStringLiteral("chart.csv"));
        QVERIFY(w->saveCsv(csvPath));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // 300 points and one further line, each ended by a newline, give 301.
        QCOMPARE(QString::fromUtf8(csv.readAll()).count(QLatin1Char('\n')), 301);
        saveScreen(
            w, QStringLiteral("signal-chart-%1.png").arg(lang == Language::English ? "en" : "hu"));
        // "Button3" empties the chart.
        w->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QCOMPARE(w->pointCount(), 0);
    }

    // With an erased ring the read still finishes, but the chart stays empty and the message names
    // the invalid pointer. read() is called directly here instead of through the button.
    void chartErasedRing() {
        QVERIFY(open(71, 30, {"--ring-erased"}, Language::English));
        item(QStringLiteral("Trer1"))->trigger();
        auto* w = m_window->findChild<gsm::ui::ChartWindow*>();
        w->read();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().sequencer().isBusy(), kWaitMs);
        QCOMPARE(w->pointCount(), 0);
        QCOMPARE(w->message(),
                 QStringLiteral("No recorded data (the ring pointer 255/255 is not valid)."));
    }

    // The rows vary one thing at a time: kind 71 gains the log and the chart between 2.9 and 3.0,
    // while kind 100 does not show them even at 3.0. Both version and kind therefore take part in
    // the decision.
    void gateHidesLogAndChart_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("shown");
        QTest::newRow("71 v2.9") << 71 << 29 << false;
        QTest::newRow("71 v3.0") << 71 << 30 << true;
        QTest::newRow("100 v3.0") << 100 << 30 << false;
    }
    void gateHidesLogAndChart() {
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(bool, shown);
        QVERIFY(open(kind, version, {}));
        // QAction::isVisible() reports the action's own flag, so the menu need not be open. The
        // status item stays enabled in all three rows.
        QCOMPARE(item(QStringLiteral("Naplkiolvassa1"))->isVisible(), shown);
        QCOMPARE(item(QStringLiteral("Karbantarts1"))->isVisible(), shown);
        QVERIFY(item(QStringLiteral("Modulllapotmegjelentse1"))->isEnabled());
    }
};

QTEST_MAIN(DiagnosticsWindowsTest)
#include "tst_diagnostics_windows.moc"
