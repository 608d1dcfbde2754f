// The desktop tool's start-up flow against quorda-sim on a pseudo-terminal, through the real
// serial port code and the real timers (offscreen).
#include "app/DeviceSelectionModel.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/DeviceSelectionWindow.h"
#include "app/ui/GprsCommunicatorWindow.h"
#include "app/ui/LanguageWindow.h"
#include "app/ui/PlaceholderConfigurator.h"
#include "app/ui/PortSelectionWindow.h"
#include "support/SimProcess.h"
#include "support/TempSettings.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace quorda;
using namespace quorda::ui;

namespace {

constexpr int kProbeWaitMs = 15000; // first probe after 3 s, answers over a pty
constexpr int kDispatchWaitMs = 10000;
const QByteArray kProbeA = QByteArray::fromHex("0000FF0001FE");

std::unique_ptr<ApplicationShell> makeShell(const TempSettings& settings, const QString& port) {
    ShellSetup setup;
    setup.options.edition = Edition{1};
    setup.options.startFolder = settings.folder();
    setup.options.portOverride = port;
    // The search walks COM1..COM8 and the run's port; the machine's own ports stay out of it.
    setup.systemPorts = [] { return QList<PortChoice>{}; };
    return std::make_unique<ApplicationShell>(std::move(setup));
}

PlaceholderConfigurator& configurator(ApplicationShell& shell) {
    return *dynamic_cast<PlaceholderConfigurator*>(shell.configurator());
}

} // namespace

class ShellModuleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void firstStartAsksForTheLanguage() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->languageWindow()->isVisible(), 5000);
        QVERIFY(!shell->mainWindow()->isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());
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
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        QCOMPARE(shell->selectionModel().status(0), sim.devicePath());

        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().status(1), QStringLiteral("Gsm: 71"),
                                  kProbeWaitMs);
        QVERIFY(sim.received().contains(kProbeA));
        QCOMPARE(shell->selectionModel().blinkPanel(), 3);
        QVERIFY(shell->selectionModel().blinkTimer().isActive());
        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().panelColour(3),
                                  DeviceSelectionModel::PanelColour::Red, 5000);

        QTRY_COMPARE_WITH_TIMEOUT(configurator(*shell).openedKinds(), QList<int>{71},
                                  kDispatchWaitMs);
        QVERIFY(configurator(*shell).isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());
        QCOMPARE(configurator(*shell).moduleSoftwareVersion(), -1); // no demo: no version set
        // The main window hands the pseudo-terminal over on its next tick.
        QTRY_VERIFY_WITH_TIMEOUT(shell->context().portReleased(), 5000);
        QVERIFY(!shell->mainLink().isOpen());
        QCOMPARE(shell->context().portName(), sim.devicePath());
    }

    void unknownKindOpensNothing() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "40"}));
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        QTRY_COMPARE_WITH_TIMEOUT(shell->selectionModel().status(1), QStringLiteral("Gsm: 40"),
                                  kProbeWaitMs);
        QVERIFY(!shell->controller().dispatchTimer().isActive());
        QCOMPARE(shell->selectionModel().blinkPanel(), 0);
        // The probe carries on: more probes reach the module, and still nothing opens.
        const int probesSoFar = sim.received().count(kProbeA);
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().count(kProbeA) > probesSoFar + 2, 10000);
        QVERIFY(shell->selectionWindow()->isVisible());
        QVERIFY(configurator(*shell).openedKinds().isEmpty());
        QVERIFY(!shell->controller().dispatchTimer().isActive());
    }

    void demoWithoutAModule() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings, QStringLiteral("/dev/quorda-no-such-port"));
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        shell->selectionWindow()->findChild<QAction*>(QStringLiteral("startDemo3"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(configurator(*shell).openedKinds(), QList<int>{71},
                                  kDispatchWaitMs);
        QCOMPARE(configurator(*shell).moduleSoftwareVersion(), 50);
        QCOMPARE(configurator(*shell).statusText(), QStringLiteral("V-LNK"));
        QVERIFY(!shell->selectionWindow()->isVisible());
    }

    void portSearchFindsTheModule() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        m_settings->write(setting::kComPort, QStringLiteral("COM3"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        auto shell = makeShell(*m_settings, sim.devicePath());
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        QTRY_VERIFY_WITH_TIMEOUT(shell->selectionWindow()->isVisible(), 5000);
        shell->selectionWindow()->findChild<QPushButton*>(QStringLiteral("comPortButton"))->click();
        PortSelectionWindow* ports = shell->portSelectionWindow();
        QVERIFY(ports->isVisible());
        QCOMPARE(ports->selectedName(), QStringLiteral("COM3"));
        ports->findChild<QPushButton*>(QStringLiteral("autoDetectButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(ports->readyMessage() && ports->readyMessage()->isVisible(),
                                 20000);
        QCOMPARE(ports->readyMessage()->text(), QStringLiteral("Ready ") + sim.devicePath());
        QCOMPARE(ports->selectedName(), sim.devicePath());
        QVERIFY(!ports->probe().isRunning());
        QVERIFY(!shell->portSearchLink().isOpen());
        ports->readyMessage()->accept();
        ports->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), sim.devicePath());
        QCOMPARE(quit.size(), 1);
    }
};

QTEST_MAIN(ShellModuleTest)
#include "tst_shell_module.moc"
