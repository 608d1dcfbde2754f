// The windows of the shell on fake ports, offscreen: what the user sees and what each button
// does. Timer slots are called directly.
#include "app/DeviceSelectionModel.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/DeviceSelectionWindow.h"
#include "app/ui/IndicatorLed.h"
#include "app/ui/LanguageWindow.h"
#include "app/ui/PortSelectionWindow.h"
#include "config/ui/ModuleConfiguratorWindow.h"
#include "devices/ui/AreaTrackerWindow.h"
#include "devices/ui/ConverterWindow.h"
#include "devices/ui/GprsCommunicatorWindow.h"
#include "devices/ui/GprsTrackerWindow.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "support/FakeLink.h"
#include "support/RecordingPrompter.h"
#include "support/Screens.h"
#include "support/TempSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace quorda;
using namespace quorda::ui;

namespace {

// The port window as where COM names are the system's own, unless naming says otherwise.
std::unique_ptr<ApplicationShell>
makeShell(const TempSettings& settings, int edition = 1, QList<PortChoice> systemPorts = {},
          PortCatalog::Naming naming = PortCatalog::Naming::ComNames) {
    ShellSetup setup;
    setup.portNaming = naming;
    setup.options.edition = Edition{edition};
    setup.options.startFolder = settings.folder();
    setup.makeLink = [] { return std::make_unique<FakeLink>(); };
    setup.systemPorts = [systemPorts] { return systemPorts; };
    return std::make_unique<ApplicationShell>(std::move(setup));
}

FakeLink& mainPort(ApplicationShell& shell) {
    return static_cast<FakeLink&>(shell.mainLink());
}

using config::ui::ModuleConfiguratorWindow;

ModuleConfiguratorWindow& configurator(ApplicationShell& shell) {
    return *dynamic_cast<ModuleConfiguratorWindow*>(shell.configurator());
}

// The configurator's own port object, next to the main window's.
FakeLink& configuratorPort(ApplicationShell& shell) {
    return static_cast<FakeLink&>(configurator(shell).session().serialLink());
}

QString statusPanel(ApplicationShell& shell, int panel) {
    return configurator(shell)
        .findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel))
        ->text();
}

bool pageShown(ApplicationShell& shell, const QString& page) {
    QTabWidget* pages = configurator(shell).pages();
    return pages->isTabVisible(pages->indexOf(configurator(shell).findChild<QWidget*>(page)));
}

// The main window answers a probe of state 10 with a detection frame of the kind.
void detect(ApplicationShell& shell, int kind) {
    shell.controller().probeTick();
    mainPort(shell).inject(link::makeFrame(0xAB, 0, 0xFF, static_cast<quint8>(kind)));
}

template <typename T> T* child(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qWarning("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

QColor panelColour(ApplicationShell& shell, int panel) {
    auto* frame =
        child<QWidget>(shell.selectionWindow(), QStringLiteral("devicePanel%1").arg(panel));
    return frame->palette().color(QPalette::Window);
}

// Relative luminance and contrast ratio of two colours, as accessibility guidelines count them.
double luminance(const QColor& colour) {
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The places of the device panels and extra pictures that are shown, left to right (panel 2
// lies under panel 3 and counts once).
QList<QWidget*> shownPlaces(QWidget* window) {
    QList<QWidget*> places;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        const bool taken = std::any_of(places.cbegin(), places.cend(), [w](QWidget* other) {
            return other->geometry() == w->geometry();
        });
        if ((name.startsWith(QLatin1String("devicePanel")) ||
             name.startsWith(QLatin1String("extraPicture"))) &&
            w->isVisible() && !taken)
            places << w;
    }
    std::sort(places.begin(), places.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return places;
}

// Panel 3 shown red, as while a detected module blinks.
void blinkRed(ApplicationShell& shell) {
    shell.controller().chooseDemo(3);
    for (int i = 0;
         i < 2 && shell.selectionModel().panelColour(3) != DeviceSelectionModel::PanelColour::Red;
         ++i)
        shell.selectionModel().blinkTick();
}

} // namespace

class ShellWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void windowsCarryTheirTitles() {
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
        QCOMPARE(shell->controller().probe().state(), 10);
    }

    // A module attached at the first start: the configurator waits for the language choice
    // instead of covering the language window.
    void firstStartWithAModuleWaitsForTheLanguage() {
        auto shell = makeShell(*m_settings);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        QVERIFY(shell->languageWindow()->isVisible());
        detect(*shell, 71);
        QCOMPARE(shell->controller().detectedKind(), 71);
        QVERIFY(!shell->controller().dispatchTimer().isActive());
        QVERIFY(!configurator(*shell).isVisible());

        QTest::mouseClick(child<QToolButton>(shell->languageWindow(), QStringLiteral("flag2")),
                          Qt::LeftButton);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("1"));
        QVERIFY(!shell->languageWindow()->isVisible());
        shell->controller().startupTick();
        QVERIFY(shell->selectionWindow()->isVisible());
        QVERIFY(shell->controller().dispatchTimer().isActive());
        shell->controller().dispatchTick();
        QVERIFY(configurator(*shell).isVisible());
        QCOMPARE(configurator(*shell).deviceKind(), 71);
        QCOMPARE(configurator(*shell).language(), Language::English);
        QVERIFY(!shell->selectionWindow()->isVisible());
        QVERIFY(!shell->languageWindow()->isVisible());
    }

    void firstStartAsksForTheLanguage() {
        auto shell = makeShell(*m_settings);
        shell->start();
        shell->controller().startupTick();
        QVERIFY(!shell->mainWindow()->isVisible());
        QVERIFY(shell->languageWindow()->isVisible());
        QVERIFY(!shell->selectionWindow()->isVisible());

        QTest::mouseClick(child<QToolButton>(shell->languageWindow(), QStringLiteral("flag4")),
                          Qt::LeftButton);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("3"));
        QVERIFY(!shell->languageWindow()->isVisible());
        QVERIFY(shell->controller().startupTimer().isActive());

        shell->controller().startupTick();
        DeviceSelectionWindow* selection = shell->selectionWindow();
        QVERIFY(selection->isVisible());
        QCOMPARE(selection->windowModality(), Qt::ApplicationModal);
        QCOMPARE(selection->windowTitle(), QStringLiteral("Iskanje... VLNK"));
        QCOMPARE(child<QPushButton>(selection, QStringLiteral("exitButton"))->text(),
                 QStringLiteral("Končaj"));
        QVERIFY(child<IndicatorLed>(selection, QStringLiteral("flagLed4"))->isLit());
        QVERIFY(!child<IndicatorLed>(selection, QStringLiteral("flagLed1"))->isLit());
        QCOMPARE(
            child<QPushButton>(shell->portSelectionWindow(), QStringLiteral("okButton"))->text(),
            QStringLiteral("V redu"));
    }

    void selectionFlagSwitchesTheLanguage() {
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
        shell->selectionModel().flagTick();
        QVERIFY(english->isHidden());
        // The configurator's language menu goes through the same state.
        shell->context().language->choose(2);
        QCOMPARE(shell->selectionModel().languageCopy(), QStringLiteral("2"));
        QCOMPARE(shell->context().language->configuratorIndex(), 2);
    }

    void demoOnTheVlnkPanelOpensTheConfigurator() {
        m_settings->write(setting::kLanguage, QStringLiteral("1"));
        auto shell = makeShell(*m_settings);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        DeviceSelectionWindow* selection = shell->selectionWindow();
        const QColor base = panelColour(*shell, 3);
        QCOMPARE(base, QColor(193, 193, 193));

        auto* demo = child<QAction>(selection, QStringLiteral("startDemo3"));
        QCOMPARE(demo->text(), QStringLiteral("Start DEMO"));
        demo->trigger();
        QCOMPARE(configurator(*shell).session().sequencer().moduleSoftwareVersion, 50);
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 5.0"));
        shell->selectionModel().blinkTick();
        QCOMPARE(panelColour(*shell, 3), QColor(Qt::red));
        shell->selectionModel().blinkTick();
        QCOMPARE(panelColour(*shell, 3), base);

        shell->controller().dispatchTick();
        QCOMPARE(configurator(*shell).deviceKind(), 71);
        QCOMPARE(statusPanel(*shell, 1), QStringLiteral("V-LNK"));
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 5.0")); // until the module answers
        QVERIFY(pageShown(*shell, QStringLiteral("TabSheet22")));
        QVERIFY(!pageShown(*shell, QStringLiteral("TabSheet20")));
        // The stored English reaches the configurator through the shell's language state.
        QCOMPARE(configurator(*shell).language(), Language::English);
        QVERIFY(configurator(*shell).isVisible());
        QVERIFY(!selection->isVisible());
        QVERIFY(!shell->selectionModel().blinkTimer().isActive());
        QVERIFY(!shell->mainWindow()->isVisible());
        QCOMPARE(shell->mainWindow()->deviceLabel(), QStringLiteral("V-LNK"));
        // The dispatcher closing the window does not end the program.
        QVERIFY(!shell->finished());
        // The main window lets go of the port on its next tick; the configurator sees it.
        QVERIFY(!shell->context().portReleased());
        shell->controller().probeTick();
        QVERIFY(shell->context().portReleased());
        QVERIFY(!mainPort(*shell).isOpen());
    }

    void configuratorWaitsForThePort() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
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
        QCOMPARE(sequencer.state(), 99);
        QVERIFY(mainPort(*shell).isOpen());
        for (int tick = 0; tick < 8; ++tick)
            sequencer.tick();
        QCOMPARE(configuratorPort(*shell).opens, 0);
        QVERIFY(configuratorPort(*shell).written.isEmpty());

        shell->controller().probeTick();
        QVERIFY(shell->context().portReleased());
        QVERIFY(!mainPort(*shell).isOpen());
        sequencer.tick();
        QVERIFY(configuratorPort(*shell).isOpen());
        QCOMPARE(configuratorPort(*shell).portName(), QStringLiteral("COM4"));
        QCOMPARE(statusPanel(*shell, 0), QStringLiteral("COM4"));
        QCOMPARE(configuratorPort(*shell).written,
                 QVector<QByteArray>{link::makeReadFrame(link::kVersionAddress)});
        configuratorPort(*shell).inject(
            link::makeFrame(link::kPositiveReply, 0, link::kVersionAddress, 28));
        QCOMPARE(statusPanel(*shell, 2), QStringLiteral("Sw: 2.8"));
        QCOMPARE(sequencer.state(), 0);
    }

    void configuratorSharesTheLanguage() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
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
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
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
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == window)
                opened = top;
        }
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(shell->mainWindow()->deviceLabel(), label);
        QCOMPARE(shell->mainWindow()->isVisible(), kind == 30);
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
            QVERIFY(child<QPushButton>(opened, QStringLiteral("sendButton"))->isEnabled());
            QVERIFY(child<QPushButton>(opened, QStringLiteral("readButton"))->isEnabled());
        }
        QVERIFY(!shell->selectionWindow()->isVisible());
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
        auto shell = makeShell(*m_settings);
        RecordingPrompter prompter;
        configurator(*shell).setPrompter(&prompter);
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        shell->controller().startupTick();
        if (how == QLatin1String("exit")) {
            child<QPushButton>(shell->selectionWindow(), QStringLiteral("exitButton"))->click();
        } else if (how == QLatin1String("frame")) {
            shell->selectionWindow()->close();
        } else {
            shell->controller().chooseDemo(3);
            shell->controller().dispatchTick();
            shell->controller().probeTick();
            configurator(*shell).session().sequencer().tick();
            QVERIFY(configuratorPort(*shell).isOpen());
            configurator(*shell).close();
            // The version query is still outstanding: the user is asked first.
            QCOMPARE(prompter.questions,
                     QStringList{uiText(TextId::QuitQuestion, Language::Hungarian)});
            QVERIFY(!configurator(*shell).isVisible());
        }
        QCOMPARE(quit.size(), 1);
        QVERIFY(!shell->mainWindow()->isVisible());
        QVERIFY(!mainPort(*shell).isOpen());
        QVERIFY(!configuratorPort(*shell).isOpen());
        QVERIFY(!shell->controller().probeTimer().isActive());
    }

    void portWindowShowsTheStoredChoice_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("storedAfterOk");
        QTest::newRow("empty: COM1 written at once") << QString() << "COM1"
                                                     << "COM1";
        QTest::newRow("COM3") << "COM3"
                              << "COM3"
                              << "COM3";
        QTest::newRow("COM12 shows COM8") << "COM12"
                                          << "COM8"
                                          << "COM8";
        QTest::newRow("a USB adapter") << "/dev/ttyUSB0"
                                       << "/dev/ttyUSB0"
                                       << "/dev/ttyUSB0";
        QTest::newRow("no match: nothing stored") << "COM99" << QString() << "COM99";
    }
    void portWindowShowsTheStoredChoice() {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(QString, storedAfterOk);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        if (!stored.isEmpty())
            m_settings->write(setting::kComPort, stored);
        auto shell = makeShell(
            *m_settings, 1, {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")}});
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        child<QPushButton>(shell->selectionWindow(), QStringLiteral("comPortButton"))->click();
        QVERIFY(!mainPort(*shell).isOpen()); // the main window let go of the port first
        PortSelectionWindow* ports = shell->portSelectionWindow();
        QVERIFY(ports->isVisible());
        QCOMPARE(ports->windowModality(), Qt::ApplicationModal);
        QCOMPARE(child<QPushButton>(ports, QStringLiteral("okButton"))->text(),
                 QStringLiteral("Rendben"));
        QCOMPARE(ports->selectedName(), selected);
        QCOMPARE(m_settings->read(setting::kComPort), stored.isEmpty() ? "COM1" : stored);
        QVERIFY(child<QWidget>(ports, QStringLiteral("/dev/ttyUSB0")));
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), storedAfterOk);
        QCOMPARE(quit.size(), 0); // detection goes on, the program does not end
    }

    // Where COM names are aliases the devices are listed and stored, USB adapters by their
    // stable name.
    void portWindowStoresDevices_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("storedAfterOk");
        const QString usb = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9X1-if00");
        QTest::newRow("alias, USB adapter picked") << "COM1"
                                                   << "/dev/ttyUSB0" << usb;
        QTest::newRow("built-in port picked") << usb << "/dev/ttyS0"
                                              << "/dev/ttyS0";
        QTest::newRow("stable name kept") << usb << QString() << usb;
        QTest::newRow("old alias becomes its device")
            << "COM9" << QString() << link::resolvePortName(QStringLiteral("COM9"));
    }
    void portWindowStoresDevices() {
        QFETCH(QString, stored);
        QFETCH(QString, pick);
        QFETCH(QString, storedAfterOk);
        m_settings->write(setting::kComPort, stored);
        auto shell = makeShell(*m_settings, 1,
                               {{QStringLiteral("/dev/ttyS0"), QString()},
                                {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                                 QStringLiteral("/dev/serial/by-id/"
                                                "usb-FTDI_FT232R_USB_UART_A9X1-if00")}},
                               PortCatalog::Naming::DevicePaths);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        QVERIFY(!ports->findChild<QAbstractButton*>(QStringLiteral("COM1")));
        auto* usb = child<QAbstractButton>(ports, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(usb->text(), QStringLiteral("/dev/ttyUSB0 — FT232R USB UART "
                                             "(usb-FTDI_FT232R_USB_UART_A9X1-if00)"));
        if (!pick.isEmpty())
            child<QAbstractButton>(ports, pick)->click();
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), storedAfterOk);
    }

    void searchStoresTheDeviceItFound() {
        auto shell = makeShell(*m_settings, 1,
                               {{QStringLiteral("/dev/ttyS0"), QString()},
                                {QStringLiteral("/dev/ttyUSB0"), QString(),
                                 QStringLiteral("/dev/serial/by-id/usb-A-if00")}},
                               PortCatalog::Naming::DevicePaths);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        auto& port = static_cast<FakeLink&>(shell->portSearchLink());
        child<QPushButton>(ports, QStringLiteral("autoDetectButton"))->click();
        for (int tick = 0; tick < 30 && ports->probe().isRunning(); ++tick) {
            const int before = port.written.size();
            ports->probe().tick();
            if (port.written.size() > before && port.portName() == QLatin1String("/dev/ttyUSB0"))
                port.inject(link::makeFrame(0xAB, 0, 0xFF, 71));
        }
        QVERIFY(!ports->probe().isRunning());
        QCOMPARE(ports->selectedName(), QStringLiteral("/dev/serial/by-id/usb-A-if00"));
        QCOMPARE(ports->readyMessage()->text(),
                 uiText(TextId::PortSearchFound, Language::Hungarian)
                     .arg(QStringLiteral("/dev/serial/by-id/usb-A-if00")));
        ports->readyMessage()->accept();
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort),
                 QStringLiteral("/dev/serial/by-id/usb-A-if00"));
    }

    void handPickedPortIsStored() {
        m_settings->write(setting::kComPort, QStringLiteral("COM2"));
        auto shell = makeShell(*m_settings);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        child<QAbstractButton>(ports, QStringLiteral("COM6"))->click();
        QCOMPARE(ports->selectedName(), QStringLiteral("COM6"));
        child<QPushButton>(ports, QStringLiteral("cancelButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), QStringLiteral("COM2"));
    }

    void searchReportsTheFoundPort() {
        auto shell = makeShell(*m_settings);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        auto& port = static_cast<FakeLink&>(shell->portSearchLink());
        child<QPushButton>(ports, QStringLiteral("autoDetectButton"))->click();
        QVERIFY(ports->probe().isRunning());
        for (int tick = 0; tick < 30 && ports->probe().isRunning(); ++tick) {
            const int before = port.written.size();
            ports->probe().tick();
            if (ports->probe().phase() == 1) // the port just opened is the one selected
                QCOMPARE(ports->selectedIndex(), ports->probe().portIndex());
            if (port.written.size() > before && port.portName() == QLatin1String("COM5"))
                port.inject(link::makeFrame(0xAB, 0, 0xFF, 71));
        }
        QVERIFY(!ports->probe().isRunning());
        QCOMPARE(ports->selectedName(), QStringLiteral("COM5"));
        QVERIFY(ports->readyMessage());
        QCOMPARE(ports->readyMessage()->text(),
                 uiText(TextId::PortSearchFound, Language::Hungarian).arg(QStringLiteral("COM5")));
    }

    void edition50LogoComesFromTheStartFolder() {
        QImage picture(120, 40, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 160));
        const QString file = m_settings->folder() + QStringLiteral("/logo.jpg");
        {
            auto shell = makeShell(*m_settings, 50);
            shell->controller().startupTick();
            shell->context().language->choose(0);
            shell->controller().startupTick();
            QCOMPARE(shell->selectionWindow()->logoSource(),
                     QStringLiteral(":/pictures/logo-sorvane.svg"));
            QVERIFY(!child<QLabel>(shell->selectionWindow(), QStringLiteral("logo"))
                         ->pixmap()
                         .isNull());
            QVERIFY(child<QPushButton>(shell->selectionWindow(), QStringLiteral("demoButton"))
                        ->isVisible());
        }
        QVERIFY(picture.save(file, "JPEG"));
        auto shell = makeShell(*m_settings, 50);
        shell->controller().startupTick();
        QCOMPARE(shell->selectionWindow()->logoSource(), file);
        // The Demo button is the V-LNK panel's demo.
        child<QPushButton>(shell->selectionWindow(), QStringLiteral("demoButton"))->click();
        QCOMPARE(shell->controller().detectedKind(), 71);
        QCOMPARE(shell->selectionModel().blinkPanel(), 3);
        QVERIFY(child<IndicatorLed>(shell->selectionWindow(), QStringLiteral("flagLedGreen1"))
                    ->isVisible());
        QVERIFY(!child<IndicatorLed>(shell->selectionWindow(), QStringLiteral("flagLed1"))
                     ->isVisible());
    }

    // The panels an edition shows stand side by side and in the middle of the window (or fill
    // the room beside the language column when there are four).
    void selectionPanelsAreCentred_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("places");
        QTest::newRow("1: V-LNK only") << 1 << 1;
        QTest::newRow("10: two panels, two pictures") << 10 << 4;
        QTest::newRow("20: one panel") << 20 << 1;
        QTest::newRow("30: panels 1 and 7") << 30 << 2;
        QTest::newRow("40: four panels") << 40 << 4;
        QTest::newRow("50: one panel") << 50 << 1;
    }
    void selectionPanelsAreCentred() {
        QFETCH(int, edition);
        QFETCH(int, places);
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->controller().startupTick();
        DeviceSelectionWindow* window = shell->selectionWindow();
        QVERIFY(window->isVisible());
        const QList<QWidget*> shown = shownPlaces(window);
        QCOMPARE(shown.size(), places);
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown[i]->x() - shown[i - 1]->geometry().right(), 11); // a 10 px gap
        const int left = shown.first()->x();
        const int right = window->width() - 1 - shown.last()->geometry().right();
        if (places < 4) {
            QVERIFY2(qAbs(left - right) <= 1,
                     qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
        } else {
            QCOMPARE(left, 10);
        }
        // Nothing reaches outside the window; the language column stays right of the panels.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && w->parentWidget() == window)
                QVERIFY2(window->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
        auto* flag = child<QWidget>(window, QStringLiteral("flag1"));
        QVERIFY(flag->x() > shown.last()->geometry().right());
        QVERIFY(window->width() <= 860);
        if (places == 1)
            QVERIFY(window->width() < 860); // no row of empty places
    }

    void detectedCaptionIsReadable_data() {
        QTest::addColumn<bool>("detected");
        QTest::newRow("base colour") << false;
        QTest::newRow("detected, red") << true;
    }
    void detectedCaptionIsReadable() {
        QFETCH(bool, detected);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
        shell->controller().startupTick();
        if (detected)
            blinkRed(*shell);
        QCOMPARE(shell->selectionModel().panelColour(3) == DeviceSelectionModel::PanelColour::Red,
                 detected);
        auto* frame = child<QWidget>(shell->selectionWindow(), QStringLiteral("devicePanel3"));
        auto* caption = child<QLabel>(frame, QStringLiteral("deviceCaption3"));
        QCOMPARE(caption->text(), QStringLiteral("V-LNK"));
        const QImage drawn = frame->grab().toImage();
        const qreal dpr = drawn.devicePixelRatio();
        // Beside the centred text, inside the caption: what the text stands on.
        const QPoint beside = caption->geometry().topLeft() + QPoint(3, caption->height() / 2);
        const QColor background = drawn.pixelColor(beside * dpr);
        const QColor text = caption->palette().color(QPalette::WindowText);
        QVERIFY2(contrast(text, background) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(text.name(), background.name())
                                .arg(contrast(text, background))));
        if (detected)
            QVERIFY(contrast(text, background) > contrast(QColor(50, 50, 50), Qt::red));
        // The drawn text is in that colour somewhere in the caption.
        bool found = false;
        const QRect area(caption->geometry().topLeft() * dpr, caption->size() * dpr);
        for (int y = area.top(); y <= area.bottom() && !found; ++y)
            for (int x = area.left(); x <= area.right() && !found; ++x)
                found = contrast(drawn.pixelColor(x, y), background) >= 4.5;
        QVERIFY(found);
    }

    // Each edition's picture shows its own brand.
    void edition40PictureShowsItsBrand() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{40});
        auto shell = makeShell(*m_settings, 40);
        shell->controller().startupTick();
        QCOMPARE(shell->selectionModel().panelCaption(3), QStringLiteral("Quorda T-ORB"));
        const QString picture = shell->selectionModel().panelPicture(3);
        QFile file(picture);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(picture));
        const QByteArray svg = file.readAll();
        QVERIFY(svg.contains(">T-ORB<"));
        QVERIFY(!svg.contains("V-LNK"));
        QCOMPARE(shell->context().devicePicture(71), picture);
        QFile logo(shell->selectionWindow()->logoSource());
        QVERIFY2(logo.open(QIODevice::ReadOnly), qPrintable(logo.fileName()));
        const QByteArray logoSvg = logo.readAll();
        QVERIFY(logoSvg.contains(">T-ORB<"));
        QVERIFY(!logoSvg.contains("V-LNK"));
        // Edition 1 keeps the V-LNK picture.
        QVERIFY(DeviceSelectionModel::devicePicture(3, Edition{1}) != picture);
    }

    // With QUORDA_SCREENS_DIR set, the selection window of editions 1 and 40 is saved there
    // (as shown, with a detected module, and in German and Slovenian).
    void selectionWindowPictures_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<QString>("file");
        QTest::newRow("1") << 1 << 0 << false << "selection-window.png";
        QTest::newRow("1 detected") << 1 << 0 << true << "selection-window-detected.png";
        QTest::newRow("40") << 40 << 1 << false << "selection-window-edition40.png";
        QTest::newRow("1 German") << 1 << 2 << true << "selection-window-de.png";
        QTest::newRow("1 Slovenian") << 1 << 3 << true << "selection-window-sl.png";
    }
    void selectionWindowPictures() {
        QFETCH(int, edition);
        QFETCH(int, language);
        QFETCH(bool, detected);
        QFETCH(QString, file);
        if (screensFolder().isEmpty())
            QSKIP("QUORDA_SCREENS_DIR not set");
        m_settings->write(setting::kLanguage, QString::number(language), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->controller().startupTick();
        DeviceSelectionWindow* window = shell->selectionWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        shell->selectionModel().setStatus(0, QStringLiteral("/dev/pts/0"));
        if (detected) {
            shell->selectionModel().setStatus(1, QStringLiteral("Gsm: 71"));
            blinkRed(*shell);
            shell->selectionModel().blinkTimer().stop(); // caught red
        }
        shell->selectionModel().gaugeTimer().stop();
        for (int i = 0; i < 60; ++i)
            shell->selectionModel().gaugeTick();
        QTest::qWait(200);
        QVERIFY(saveScreen(window, file));
    }

    void configuratorBorrowsThePanelPicture() {
        auto shell = makeShell(*m_settings, 10);
        QCOMPARE(shell->context().devicePicture(71),
                 DeviceSelectionModel::devicePicture(3, Edition{10}));
        QCOMPARE(shell->context().devicePicture(80),
                 QStringLiteral(":/pictures/device-kambrix-q1.svg"));
        QCOMPARE(shell->context().devicePicture(60), QString());
    }
};

QTEST_MAIN(ShellWindowsTest)
#include "tst_shell_windows.moc"
