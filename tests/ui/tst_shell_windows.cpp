// The windows of the shell on fake ports, offscreen: the start-up, the language choice, the
// configurator and the device windows the dispatcher opens, leaving the program. Timer slots
// are called directly.
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "shell/DeviceSelectionModel.h"
#include "support/FakeLink.h"
#include "support/RecordingPrompter.h"
#include "support/ShellWindows.h"
#include "support/TempSettings.h"
#include "ui/common/IndicatorLed.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/devices/AreaTrackerWindow.h"
#include "ui/devices/ConverterWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/devices/GprsTrackerWindow.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/LanguageWindow.h"
#include "ui/shell/PortSelectionWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using namespace shell_windows;

// Each test builds its own shell on the fresh settings from init(). Tests with a TickSet fire the
// shell's timers by hand and can also ask whether one is active, while the others call the
// controller's tick slots directly. Either way a step happens when the test asks for it, so the
// order of the ticks is part of what is tested.
class ShellWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void windowsCarryTheirTitles() {
        // No language is stored in the fresh settings, so these are the texts the windows have
        // before any choice. They are read before start(), so the titles cannot depend on a window
        // having been shown.
        auto shell = makeShell(*m_settings);
        QCOMPARE(shell->mainWindow()->windowTitle(), QStringLiteral("Quorda_GPRS konfigurátor"));
        QCOMPARE(shell->languageWindow()->windowTitle(), QStringLiteral("Language/nyelv"));
        QCOMPARE(shell->portSelectionWindow()->windowTitle(),
                 QStringLiteral("Soros port választása"));
        QCOMPARE(shell->converterWindow()->windowTitle(), QStringLiteral("Konverter"));
        QCOMPARE(shell->areaTrackerWindow()->windowTitle(), QStringLiteral("Quorda_MARLEO"));
        QCOMPARE(shell->gprsTrackerWindow()->windowTitle(),
                 QStringLiteral("TALVO konfigurációs lap"));
        QCOMPARE(configurator(*shell).windowTitle(), QStringLiteral("MirtRead programer_ V2.3"));
        QCOMPARE(child<QLabel>(shell->mainWindow(), QStringLiteral("deviceLabel"))->text(),
                 QStringLiteral("Quorda nem található"));
        QVERIFY(
            !child<QPushButton>(shell->mainWindow(), QStringLiteral("sendButton"))->isEnabled());
        // No window but the main one is up before the start-up timer runs.
        shell->start();
        QVERIFY(shell->mainWindow()->isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());
        QVERIFY(!shell->languageWindow()->isVisible());
        // Its activation opens the port and starts the probe.
        QTRY_VERIFY(mainPort(*shell).isOpen());
        // The probe is started by the same activation that opens the port, so its state is only
        // meaningful after the wait above. Activation arrives through the event loop, which is why
        // a plain check right after start() would come too early.
        QCOMPARE(shell->controller().probe().state(), 10);
    }

    // A module attached at the first start: the configurator waits for the language choice
    // instead of covering the language window.
    void firstStartWithAModuleWaitsForTheLanguage() {
        // Declared before the shell and therefore destroyed after it, so the timers taken from
        // this set are still there while the shell shuts down.
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, ticks.maker());
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        ticks[ShellTick::Startup].tick();
        QVERIFY(shell->languageWindow()->isVisible());
        // Detection finishes while the language window is still up. The kind is kept, but the
        // dispatch timer must stay off, or the configurator would open on top of the question.
        detect(*shell, 71);
        QCOMPARE(shell->controller().detectedKind(), 71);
        QVERIFY(!ticks[ShellTick::Dispatch].isActive());
        QVERIFY(!configurator(*shell).isVisible());

        // The flags are numbered from 1 and the stored languages from 0, so flag2 stores "1",
        // English.
        QTest::mouseClick(child<QToolButton>(shell->languageWindow(), QStringLiteral("flag2")),
                          Qt::LeftButton);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("1"));
        QVERIFY(!shell->languageWindow()->isVisible());
        // The click only stores the language and closes its window. It takes this further start-up
        // tick to show the selection window and to start the dispatch timer for the module found
        // earlier.
        ticks[ShellTick::Startup].tick();
        QVERIFY(shell->selectionWindow()->isVisible());
        QVERIFY(ticks[ShellTick::Dispatch].isActive());
        // Nothing is detected a second time: the dispatcher works from the kind 71 remembered
        // during the language choice.
        ticks[ShellTick::Dispatch].tick();
        QVERIFY(configurator(*shell).isVisible());
        QCOMPARE(configurator(*shell).deviceKind(), 71);
        QCOMPARE(configurator(*shell).language(), Language::English);
        QVERIFY(!shell->selectionWindow()->isVisible());
        QVERIFY(!shell->languageWindow()->isVisible());
    }

    void firstStartAsksForTheLanguage() {
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, ticks.maker());
        shell->start();
        ticks[ShellTick::Startup].tick();
        // The main window, up since start(), gives way to the language window on this tick.
        QVERIFY(!shell->mainWindow()->isVisible());
        QVERIFY(shell->languageWindow()->isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());

        QTest::mouseClick(child<QToolButton>(shell->languageWindow(), QStringLiteral("flag4")),
                          Qt::LeftButton);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("3"));
        QVERIFY(!shell->languageWindow()->isVisible());
        // The start-up timer has to keep running after the choice, because its next tick is what
        // opens the selection window.
        QVERIFY(ticks[ShellTick::Startup].isActive());

        ticks[ShellTick::Startup].tick();
        DeviceSelectionWindow* selection = shell->selectionWindow();
        QVERIFY(selection->isVisible());
        QCOMPARE(selection->windowModality(), Qt::ApplicationModal);
        QCOMPARE(selection->windowTitle(), QStringLiteral("Iskanje... VLNK"));
        QCOMPARE(child<QPushButton>(selection, QStringLiteral("exitButton"))->text(),
                 QStringLiteral("Končaj"));
        // Exactly the chosen flag is marked: language 3 lights LED 4, and the LED of language 0
        // stays dark.
        QVERIFY(child<IndicatorLed>(selection, QStringLiteral("flagLed4"))->isLit());
        QVERIFY(!child<IndicatorLed>(selection, QStringLiteral("flagLed1"))->isLit());
        // The port window has not been opened in this test, yet its button is already Slovenian. A
        // choice must reach hidden windows too, not just the one on screen.
        QCOMPARE(
            child<QPushButton>(shell->portSelectionWindow(), QStringLiteral("okButton"))->text(),
            QStringLiteral("V redu"));
    }

    void selectionFlagSwitchesTheLanguage() {
        // With a language stored, the first start-up tick skips the question and goes straight to
        // the selection window.
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
        shell->controller().startupTick();
        DeviceSelectionWindow* selection = shell->selectionWindow();
        QCOMPARE(selection->windowTitle(), QStringLiteral("Keresés... VLNK"));
        auto* english = child<QToolButton>(selection, QStringLiteral("flag2"));
        QTest::mouseClick(english, Qt::LeftButton);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("1"));
        QCOMPARE(selection->windowTitle(), QStringLiteral("Search... VLNK"));
        QVERIFY(child<IndicatorLed>(selection, QStringLiteral("flagLed2"))->isLit());
        QVERIFY(!child<IndicatorLed>(selection, QStringLiteral("flagLed1"))->isLit());
        // The flag of the current language blinks, and one tick puts it in its hidden phase.
        // isHidden() asks about the flag itself, so a hidden window around it could not produce
        // the same answer.
        shell->selectionModel().flagTick();
        QVERIFY(english->isHidden());
        // The configurator's language menu goes through the same state.
        shell->context().language->choose(2);
        QCOMPARE(shell->selectionModel().languageCopy(), QStringLiteral("2"));
        QCOMPARE(shell->context().language->configuratorIndex(), 2);
    }

    void demoOnTheVlnkPanelOpensTheConfigurator() {
        m_settings->write(setting::kLanguage, QStringLiteral("1"));
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, ticks.maker());
        shell->start();
        // The port must really be held by the main window here, otherwise the release checked at
        // the end would prove nothing.
        QTRY_VERIFY(mainPort(*shell).isOpen());
        ticks[ShellTick::Startup].tick();
        DeviceSelectionWindow* selection = shell->selectionWindow();
        // Kept from before the demo, so that the second blink tick can be shown to restore this
        // very colour.
        const QColor base = panelColour(*shell, 3);
        QCOMPARE(base, QColor(193, 193, 193));

        auto* demo = child<QAction>(selection, QStringLiteral("startDemo3"));
        QCOMPARE(demo->text(), QStringLiteral("Start DEMO"));
        demo->trigger();
        // The version is held in tenths, so 50 is shown as "Sw: 5.0". The demo sets it before the
        // configurator opens, without any answer from a module.
        QCOMPARE(configurator(*shell).session().sequencer().moduleSoftwareVersion(), 50);
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 5.0"));
        // The first tick after the demo turns the panel red and the second turns it back, which is
        // one full blink.
        ticks[ShellTick::Blink].tick();
        QCOMPARE(panelColour(*shell, 3), QColor(Qt::red));
        ticks[ShellTick::Blink].tick();
        QCOMPARE(panelColour(*shell, 3), base);

        // One dispatch tick does the whole hand-over: it opens the configurator for kind 71, hides
        // the selection and main windows and stops the blinking.
        ticks[ShellTick::Dispatch].tick();
        QCOMPARE(configurator(*shell).deviceKind(), 71);
        QCOMPARE(statusPanel(*shell, 1), QStringLiteral("V-LNK"));
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 5.0")); // until the module answers
        // The kind decides which pages the configurator shows, so one page that belongs to kind 71
        // and one that does not are both checked.
        QVERIFY(pageShown(*shell, QStringLiteral("TabSheet22")));
        QVERIFY(!pageShown(*shell, QStringLiteral("TabSheet20")));
        // The stored English reaches the configurator through the shell's language state.
        QCOMPARE(configurator(*shell).language(), Language::English);
        QVERIFY(configurator(*shell).isVisible());
        QVERIFY(!selection->isVisible());
        QVERIFY(!ticks[ShellTick::Blink].isActive());
        QVERIFY(!shell->mainWindow()->isVisible());
        QCOMPARE(shell->mainWindow()->deviceLabel(), QStringLiteral("V-LNK"));
        // The dispatcher closing the window does not end the program.
        QVERIFY(!shell->finished());
        // The main window lets go of the port on its next tick; the configurator sees it.
        QVERIFY(!shell->context().portReleased());
        // The port is handed over in two steps. Dispatching opens the configurator, but only the
        // next probe tick closes the main window's port, and portReleased() turns true with it.
        ticks[ShellTick::Probe].tick();
        QVERIFY(shell->context().portReleased());
        QVERIFY(!mainPort(*shell).isOpen());
    }

    void configuratorWaitsForThePort() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        // Stored so that the name can be followed to the end: the configurator must open this same
        // port and show it in its first status panel.
        m_settings->write(setting::kComPort, QStringLiteral("COM4"));
        auto shell = makeShell(*m_settings);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        detect(*shell, 71);
        shell->controller().dispatchTick();
        link::CommandSequencer& sequencer = configurator(*shell).session().sequencer();

        // Opened and activated: the version query is pending, but the main window still
        // holds the port until its next tick, so the configurator's ticks touch nothing.
        QVERIFY(configurator(*shell).isVisible());
        // State 99 is the version query waiting for the port. The sequencer stays there as long as
        // the main window has not let go.
        QCOMPARE(sequencer.state(), 99);
        QVERIFY(mainPort(*shell).isOpen());
        // Several ticks pass on purpose: neither an open attempt nor a written byte may appear,
        // however long the wait lasts, because two owners of one serial port would disturb each
        // other.
        for (int tick = 0; tick < 8; ++tick)
            sequencer.tick();
        QCOMPARE(configuratorPort(*shell).opens, 0);
        QVERIFY(configuratorPort(*shell).written.isEmpty());

        // This tick closes the main port. Only after it may the next sequencer tick open the
        // configurator's port, and that one tick both opens it and sends the query.
        shell->controller().probeTick();
        QVERIFY(shell->context().portReleased());
        QVERIFY(!mainPort(*shell).isOpen());
        sequencer.tick();
        QVERIFY(configuratorPort(*shell).isOpen());
        QCOMPARE(configuratorPort(*shell).portName(), QStringLiteral("COM4"));
        QCOMPARE(statusPanel(*shell, 0), QStringLiteral("COM4"));
        // Compares the whole list of writes, so a repeated or additional frame fails as well as a
        // wrong one.
        QCOMPARE(configuratorPort(*shell).written,
                 QVector<QByteArray>{link::makeReadFrame(link::kVersionAddress)});
        // The answer carries the version in tenths: 28 becomes "Sw: 2.8". Receiving it ends the
        // query and returns the sequencer to state 0.
        configuratorPort(*shell).inject(
            link::makeFrame(link::kPositiveReply, 0, link::kVersionAddress, 28));
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 2.8"));
        QCOMPARE(sequencer.state(), 0);
    }

    void configuratorSharesTheLanguage() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
        // The demo reaches the dispatcher without a start-up tick or a detected module, which is
        // enough here because only the language is of interest.
        shell->controller().chooseDemo(3);
        shell->controller().dispatchTick();
        ModuleConfiguratorWindow& window = configurator(*shell);
        QCOMPARE(window.language(), Language::Hungarian);

        // Its menu writes through the shell: the selection window's copy follows.
        window.findChild<QAction*>(QStringLiteral("German1"))->trigger();
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("2"));
        QCOMPARE(shell->selectionModel().languageCopy(), QStringLiteral("2"));
        QCOMPARE(window.language(), Language::German);
        QVERIFY(window.findChild<QAction*>(QStringLiteral("German1"))->isChecked());

        // Another window's choice is taken at the configurator's next activation.
        shell->context().language->choose(LanguageState::kSlovenian);
        QCOMPARE(window.language(), Language::German);
        window.activate();
        QCOMPARE(window.language(), Language::Slovenian);
        QVERIFY(window.findChild<QAction*>(QStringLiteral("Sloven1"))->isChecked());
    }

    void configuratorShowsTheDispatchText_data() {
        // The panel and label columns are separate because the configurator's status panel and the
        // main window may name the same device differently, as in edition 1, where kind 80 is
        // "Quorda-1_PC" in one and "Quorda1" in the other. The same kind also changes its name
        // with the edition.
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("mainLabel");
        QTest::newRow("1, 70") << 1 << 70 << "Quorda-4"
                               << "Quorda4";
        QTest::newRow("1, 80") << 1 << 80 << "Quorda-1_PC"
                               << "Quorda1";
        QTest::newRow("10, 90") << 10 << 90 << "Kambrix GPS"
                                << "Quorda-GPS";
        QTest::newRow("20, 80") << 20 << 80 << "Gravlyn GSM"
                                << "Gravlyn GSM";
        QTest::newRow("30, 100") << 30 << 100 << "Dunixa-CID"
                                 << "Dunixa-CID";
        QTest::newRow("40, 71") << 40 << 71 << "Quorda T-ORB"
                                << "Quorda T-ORB";
        QTest::newRow("50, 71") << 50 << 71 << "Mavlet"
                                << "Mavlet";
    }
    void configuratorShowsTheDispatchText() {
        QFETCH(int, edition);
        QFETCH(int, kind);
        QFETCH(QString, panel);
        QFETCH(QString, mainLabel);
        // Written for the edition under test, so that its shell finds the language and a single
        // start-up tick is enough.
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        // Comes after the start-up tick, when the language question is settled and the dispatcher
        // may act on the kind.
        detect(*shell, kind);
        shell->controller().dispatchTick();
        QCOMPARE(configurator(*shell).deviceKind(), kind);
        QCOMPARE(statusPanel(*shell, 1), panel);
        QCOMPARE(shell->mainWindow()->deviceLabel(), mainLabel);
        // No demo: the version panel waits for the module.
        QCOMPARE(statusPanel(*shell, 2), QString());
    }

    void otherKindsOpenTheirWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        // The number is compared only in the branches for the area tracker and the converter,
        // where 1 means that a version query is running. The rows for kinds 30 and 60 are checked
        // by their enabled buttons instead.
        QTest::addColumn<int>("state");
        QTest::newRow("30") << 30 << "GprsCommunicatorWindow"
                            << "Quorda-GPRS-CID found" << -1;
        QTest::newRow("50") << 50 << "ConverterWindow"
                            << "GPRS to ContactID konverter" << 1;
        QTest::newRow("60") << 60 << "GprsTrackerWindow"
                            << "Quorda_GPS_TALVO" << 0;
        // Send and read wait for the version answer (state 1).
        QTest::newRow("61") << 61 << "AreaTrackerWindow"
                            << "Quorda_GPS_MARLEO" << 1;
    }
    void otherKindsOpenTheirWindows() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(int, state);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        detect(*shell, kind);
        shell->controller().dispatchTick();

        QWidget* opened = nullptr;
        // The search covers all top-level windows of the application, not just those of this
        // shell. It relies on the shell of the previous row being destroyed, since otherwise an
        // old window of the same name could be found.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == window)
                opened = top;
        }
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(shell->mainWindow()->deviceLabel(), label);
        // Kind 30 is the exception: its window opens beside the main window, while the other kinds
        // replace it.
        QCOMPARE(shell->mainWindow()->isVisible(), kind == 30);
        // The window classes have separate session types, so the cast picks the matching check.
        // Send and read stay disabled until the version is known, because both sessions are still
        // busy with that query.
        if (auto* area = qobject_cast<devices::ui::AreaTrackerWindow*>(opened)) {
            // State 1: the version query runs; read and send wait for its answer.
            QCOMPARE(state, 1);
            QCOMPARE(area->session().run(), devices::AreaTrackerSession::Run::Version);
            QVERIFY(!child<QPushButton>(opened, QStringLiteral("sendButton"))->isEnabled());
            QVERIFY(!child<QPushButton>(opened, QStringLiteral("readButton"))->isEnabled());
        } else if (auto* converter = qobject_cast<devices::ui::ConverterWindow*>(opened)) {
            // State 1: the version query runs; read and send wait for its answer.
            QCOMPARE(converter->deviceLabel(),
                     uiText(TextId::ConverterDeviceName, Language::Hungarian));
            QCOMPARE(state, 1);
            QCOMPARE(converter->session().run(), devices::DeviceSession::Run::Version);
            QVERIFY(!child<QPushButton>(opened, QStringLiteral("sendButton"))->isEnabled());
            QVERIFY(!child<QPushButton>(opened, QStringLiteral("readButton"))->isEnabled());
        } else {
            // These windows start without waiting for a version, so both buttons are usable at
            // once.
            QVERIFY(child<QPushButton>(opened, QStringLiteral("sendButton"))->isEnabled());
            QVERIFY(child<QPushButton>(opened, QStringLiteral("readButton"))->isEnabled());
        }
        QVERIFY(!shell->selectionWindow()->isVisible());
        // Kind 0 means that the configurator was never given a device. These kinds must bypass it
        // completely, not open it and close it again.
        QCOMPARE(configurator(*shell).deviceKind(), 0);
        QVERIFY(!configurator(*shell).isVisible());
    }

    void leavingEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Kilépés") << "exit";
        QTest::newRow("window frame") << "frame";
        // The port window's "Mégse" no longer ends the program: it leads back to detection
        // (ui_never_stuck, portWindowLeadsBackToDetection).
        QTest::newRow("configurator closed") << "configurator";
    }
    void leavingEndsTheProgram() {
        QFETCH(QString, how);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, ticks.maker());
        RecordingPrompter prompter;
        // Records the question and answers it in place of the user, so close() can go through
        // without a dialog waiting for input. It has to be set before the configurator is closed.
        configurator(*shell).setPrompter(&prompter);
        // Connected before start(), so a quit signal that came too early would be counted too.
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        ticks[ShellTick::Startup].tick();
        if (how == QLatin1String("exit")) {
            child<QPushButton>(shell->selectionWindow(), QStringLiteral("exitButton"))->click();
        } else if (how == QLatin1String("frame")) {
            shell->selectionWindow()->close();
        } else {
            // The order matters: the demo names the device, the dispatch tick opens the
            // configurator, the probe tick frees the main port, and the sequencer tick then opens
            // the configurator's port and sends the version query. Leave one out and there is no
            // outstanding query to ask about.
            shell->controller().chooseDemo(3);
            ticks[ShellTick::Dispatch].tick();
            ticks[ShellTick::Probe].tick();
            configurator(*shell).session().sequencer().tick();
            QVERIFY(configuratorPort(*shell).isOpen());
            configurator(*shell).close();
            // The version query is still outstanding: the user is asked first.
            QCOMPARE(prompter.questions,
                     QStringList{uiText(TextId::QuitQuestion, Language::Hungarian)});
            QVERIFY(!configurator(*shell).isVisible());
        }
        // Each way out has to ask for the end exactly once. Closing one window hides others as
        // well, and none of those may send a second request.
        QCOMPARE(quit.size(), 1);
        QVERIFY(!shell->mainWindow()->isVisible());
        // Both ports have to be closed whichever window was left, and the probe timer stopped,
        // since a later tick could otherwise work on a port already given up.
        QVERIFY(!mainPort(*shell).isOpen());
        QVERIFY(!configuratorPort(*shell).isOpen());
        QVERIFY(!ticks[ShellTick::Probe].isActive());
    }
};

QTEST_MAIN(ShellWindowsTest)
#include "tst_shell_windows.moc"
