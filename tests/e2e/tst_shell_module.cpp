// The desktop tool's start-up flow against quorda-sim on a pseudo-terminal, through the real
// serial port code and the real timers (offscreen): detection, the hand-over of the port to
// the module configurator, and a whole read through it.
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "shell/DeviceSelectionModel.h"
#include "support/HandTicks.h"
#include "support/RecordingPrompter.h"
#include "support/ShellOnPort.h"
#include "support/SimProcess.h"
#include "support/TempSettings.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/LanguageWindow.h"
#include "ui/shell/PortSelectionWindow.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace quorda;
using namespace quorda::ui;

namespace {

// With the first probe at 3 s, about 12 s remain for the answer or for further probes.
constexpr int kProbeWaitMs = 15000; // first probe after 3 s, answers over a pty
constexpr int kDispatchWaitMs = 10000;
constexpr int kVersionWaitMs = 20000;
// Comes to about 117 ms for each of the 1024 frames.
constexpr int kReadWaitMs = 120000; // 1024 frames over a pty
// The detection probe as raw bytes. Tests look for it in what the simulator received: its presence
// shows that detection ran, its count how often, and its absence that the command line path
// skipped it.
const QByteArray kProbeA = QByteArray::fromHex("0000FF0001FE");

using config::ui::ModuleConfiguratorWindow;

// The shell hands out its configurator under a more general type. The result is dereferenced at
// once, so this works only with a shell whose configurator is the real window.
ModuleConfiguratorWindow& configurator(ApplicationShell& shell) {
    return *dynamic_cast<ModuleConfiguratorWindow*>(shell.configurator());
}

// Finds the label by its object name. In these tests panel 0 holds the port, 1 the device name, 2
// the software version and 3 the outcome of the last run.
QString statusPanel(ApplicationShell& shell, int panel) {
    return configurator(shell)
        .findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel))
        ->text();
}

} // namespace

class ShellModuleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    // Nothing is written to the settings beforehand, and that is what brings up the language
    // window. The other tests that start a shell store a language first to get past it.
    void firstStartAsksForTheLanguage() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        auto shell = shellOnPort(*m_settings, sim.devicePath());
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->languageWindow()->isVisible(), 5000);
        QVERIFY(!shell->mainWindow()->isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());
        // Clicking flag2 stores "1", one less than the number in the button's name. The setting is
        // compared straight after, so it has to be written during the click; only the next window
        // is waited for.
        shell->languageWindow()->findChild<QToolButton*>(QStringLiteral("flag2"))->click();
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        QCOMPARE(shell->selectionWindow()->windowTitle(), QStringLiteral("Search... VLNK"));
        QVERIFY(!shell->languageWindow()->isVisible());
    }

    void detectedModuleOpensTheConfigurator() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        // These are real timers, but the set lets the test look one up by its ShellTick while the
        // shell runs. It is declared before the shell and so outlives it.
        TickSet<ShellTick, link::TimerTickSource> timers;
        auto shell = shellOnPort(*m_settings, sim.devicePath(), timers.maker());
        RecordingPrompter prompter;
        ModuleConfiguratorWindow& window = configurator(*shell);
        window.setPrompter(&prompter);
        // Where each side stood when the configurator opened its own port.
        bool releasedAtOpen = false;
        // Both flags start with the values that fail the checks further down, so those checks pass
        // only if the handler really ran.
        bool mainOpenAtOpen = true;
        QSignalSpy opened(&window.session().sequencer(), &link::CommandSequencer::portOpened);
        // The lambda runs inside the emit, so it captures both sides at the very moment the port
        // opens. Looking after the wait would not show whether the main link was closed before or
        // after that moment.
        QObject::connect(&window.session().sequencer(), &link::CommandSequencer::portOpened, [&] {
            releasedAtOpen = shell->context().portReleased();
            mainOpenAtOpen = shell->mainLink().isOpen();
        });
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        QCOMPARE(shell->selectionModel().status(0), sim.devicePath());

        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().status(1), QStringLiteral("Gsm: 71"),
                                  kProbeWaitMs);
        QVERIFY(sim.received().contains(kProbeA));
        // Panel 3 blinks for kind 71. After an unknown kind the value is 0 and the Blink panel
        // stays unset.
        QCOMPARE(shell->selectionModel().blinkPanel(), 3);
        QVERIFY(timers[ShellTick::Blink].isActive());
        // Ends at the first red phase of the blinking. That has to come before the two seconds to
        // dispatch run out, or the next check would find the configurator already open.
        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().panelColour(3),
                                  DeviceSelectionModel::PanelColour::Red, 5000);
        QVERIFY(!window.isVisible()); // the DispatchTimer is still counting its two seconds

        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kDispatchWaitMs);
        QCOMPARE(window.deviceKind(), 71);
        QVERIFY(!shell->selectionWindow()->isVisible());
        QVERIFY(!shell->mainWindow()->isVisible());
        QCOMPARE(statusPanel(*shell, 1), QStringLiteral("V-LNK"));
        QTabWidget* pages = window.pages();
        // The page is looked up through its widget, so the test does not depend on the order of
        // the tabs. The expected tab text is Hungarian because language "0" was stored.
        const int voice = pages->indexOf(window.findChild<QWidget*>(QStringLiteral("TabSheet22")));
        QCOMPARE(pages->tabText(voice), QStringLiteral("Hangok"));
        QVERIFY(pages->isTabVisible(voice));

        // The main window hands the pseudo-terminal over on its next tick; only then does the
        // configurator open it and ask for the version.
        QTRY_COMPARE_WITH_TIMEOUT(statusPanel(*shell, 2), QStringLiteral("Sw: 2.8"),
                                  kVersionWaitMs);
        // Exactly one open: the configurator must not have tried the port earlier, while the main
        // link still held it, and then again.
        QCOMPARE(opened.size(), 1);
        QVERIFY(releasedAtOpen);
        QVERIFY(!mainOpenAtOpen);
        // A long name loses its middle on the panel; the tool tip has all of it.
        QCOMPARE(configurator(*shell).findChild<QLabel*>(QStringLiteral("StatusPanel0"))->toolTip(),
                 sim.devicePath());

        // Starts the read of the whole module. Its end is known only from the text in panel 3, so
        // the wait compares that text in the stored language.
        window.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(statusPanel(*shell, 3),
                                  QStringLiteral("Összes adat kiolvasása sikeres!"), kReadWaitMs);
        // A read that succeeds needs nothing from the user, so the prompter must have stayed
        // unused since the start.
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(prompter.questions.isEmpty());
    }

    void unknownKindOpensNothing() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "40"}));
        TickSet<ShellTick, link::TimerTickSource> timers;
        auto shell = shellOnPort(*m_settings, sim.devicePath(), timers.maker());
        shell->start();
        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().status(1), QStringLiteral("Gsm: 40"),
                                  kProbeWaitMs);
        // The kind is shown, but no countdown follows. For kind 71 the Dispatch timer is running
        // at this point.
        QVERIFY(!timers[ShellTick::Dispatch].isActive());
        QCOMPARE(shell->selectionModel().blinkPanel(), 0);
        // The probe carries on: more probes reach the module, and still nothing opens.
        const int probesSoFar = sim.received().count(kProbeA);
        // Asks for at least three more probes: with 2 so far, the count has to reach 5. This also
        // gives a wrong dispatch time to show before the checks below.
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().count(kProbeA) > probesSoFar + 2, 10000);
        QVERIFY(shell->selectionWindow()->isVisible());
        // Kind 0 means that the configurator was never given a device.
        QCOMPARE(configurator(*shell).deviceKind(), 0);
        QVERIFY(!configurator(*shell).isVisible());
        QVERIFY(!timers[ShellTick::Dispatch].isActive());
    }

    void demoWithoutAModule() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        // A port name that does not exist keeps detection from finding anything, so only the demo
        // action can open the configurator.
        auto shell = shellOnPort(*m_settings, QStringLiteral("/dev/quorda-no-such-port"));
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        shell->selectionWindow()->findChild<QAction*>(QStringLiteral("startDemo3"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(configurator(*shell).isVisible(), kDispatchWaitMs);
        QCOMPARE(configurator(*shell).deviceKind(), 71);
        QCOMPARE(statusPanel(*shell, 1), QStringLiteral("V-LNK"));
        // Once the main window let go, the configurator tries the port itself; nothing answers
        // there, so the demo version stays.
        QTRY_VERIFY2_WITH_TIMEOUT(statusPanel(*shell, 3).contains("/dev/quorda-no-such-port"),
                                  qPrintable(statusPanel(*shell, 3)), kVersionWaitMs);
        QVERIFY(shell->context().portReleased());
        // 5.0 belongs to the demo. The simulated module of kind 71 reports 2.8, so a version
        // really read would look different.
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 5.0"));
        QVERIFY(!shell->selectionWindow()->isVisible());
    }

    // The program's own command line reaches the configurator's launcher.
    void configuratorFromTheCommandLine() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        // Runs the built program as a process of its own, so the test sees only its exit code, its
        // output and what reaches the simulator.
        const QString program = binPath(QStringLiteral("quorda"));
        QProcess help;
        help.start(program, {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(20000));
        QCOMPARE(help.exitCode(), 0);
        QVERIFY(help.readAllStandardOutput().contains("--configurator <KIND>"));

        QProcess refused;
        // Kind 61 is an area tracker with its own window, not a kind for the configurator, so the
        // program has to stop with exit code 2 and a message instead of starting.
        refused.start(program, {QStringLiteral("--configurator"), QStringLiteral("61")});
        QVERIFY(refused.waitForFinished(20000));
        QCOMPARE(refused.exitCode(), 2);
        QVERIFY(refused.readAllStandardError().contains("--configurator takes"));

        // On its own the configurator owns the port at once and asks for the version.
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "80"}));
        QProcess configurator;
        configurator.start(program, {QStringLiteral("--configurator"), QStringLiteral("80"),
                                     QStringLiteral("--port"), sim.devicePath()});
        QVERIFY(configurator.waitForStarted(10000));
        // The window belongs to another process, so the version request arriving at the simulator
        // is the sign that the port was opened.
        QTRY_VERIFY_WITH_TIMEOUT(
            sim.received().contains(link::makeReadFrame(link::kVersionAddress)), kVersionWaitMs);
        // Means something only after the wait above: by now the program has used the port, and a
        // detection probe would have come before the version request.
        QVERIFY(!sim.received().contains(kProbeA)); // no detection on this path
        // The program would run on until its window is closed. Waiting after the kill keeps the
        // QProcess from being destroyed while its process still runs.
        configurator.kill();
        configurator.waitForFinished(10000);
    }

    void portSearchFindsTheModule() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        // Stores a port other than the simulator's, so the check after OK shows that the search
        // result replaced it.
        m_settings->write(setting::kComPort, QStringLiteral("COM3"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        auto shell = shellOnPort(*m_settings, sim.devicePath());
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        shell->selectionWindow()->findChild<QPushButton*>(QStringLiteral("comPortButton"))->click();
        PortSelectionWindow* ports = shell->portSelectionWindow();
        // Checked straight after the click, so the port window has to open without blocking in an
        // event loop of its own.
        QVERIFY(ports->isVisible());
        // The stored alias shows (and would store) the device it stands for.
        QCOMPARE(ports->selectedName(), ports->catalog().naming() == PortCatalog::Naming::ComNames
                                            ? QStringLiteral("COM3")
                                            : link::resolvePortName(QStringLiteral("COM3")));
        ports->findChild<QPushButton*>(QStringLiteral("autoDetectButton"))->click();
        // The message does not exist until the search ends, so the pointer is tested before it is
        // used.
        QTRY_VERIFY_WITH_TIMEOUT(ports->readyMessage() && ports->readyMessage()->isVisible(),
                                 20000);
        QCOMPARE(ports->readyMessage()->text(),
                 uiText(TextId::PortSearchFound,
                        languageFromSetting(m_settings->read(setting::kLanguage)))
                     .arg(sim.devicePath()));
        QCOMPARE(ports->selectedName(), sim.devicePath());
        QVERIFY(!ports->probe().isRunning());
        // The search has a link of its own. It must be closed by now, because the main link opens
        // the same device after OK.
        QVERIFY(!shell->portSearchLink().isOpen());
        ports->readyMessage()->accept();
        ports->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), sim.devicePath());
        // Detection goes on there: the module is found again, and the program goes on.
        QCOMPARE(quit.size(), 0);
        QVERIFY(shell->mainLink().isOpen());
        QCOMPARE(shell->mainLink().portName(), sim.devicePath());
    }
};

QTEST_MAIN(ShellModuleTest)
#include "tst_shell_module.moc"
