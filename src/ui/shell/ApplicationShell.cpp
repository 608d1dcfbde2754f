#include "ui/shell/ApplicationShell.h"

#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "link/QtSerialLink.h"
#include "shell/DispatchPlan.h"
#include "ui/common/Prompter.h"
#include "ui/common/QtTranslations.h"
#include "ui/common/SvgPicture.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/devices/AreaTrackerWindow.h"
#include "ui/devices/ConverterWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/devices/GprsTrackerWindow.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/LanguageWindow.h"
#include "ui/shell/PortSelectionWindow.h"
#include "ui/sites/SiteRegisterWindow.h"

namespace quorda::ui {

namespace {

// The module configurator on a port object of its own, lent what the shell owns: the port
// name of the run, the main window's PortReleased as the gate of every port access, the
// shared language state and the end of the program.
ConfiguratorFactory
moduleConfiguratorFactory(std::function<std::unique_ptr<link::SerialLink>()> makeLink) {
    return [makeLink](const ShellContext& context) -> std::unique_ptr<ModuleConfiguratorHost> {
        using config::ui::ModuleConfiguratorWindow;
        LanguageState* language = context.language;
        auto configuredLanguage = [language] {
            return languageFromIndex(language->configuratorIndex());
        };
        auto window = std::make_unique<ModuleConfiguratorWindow>(
            context.edition, context.portReleased, configuredLanguage(), makeLink());
        window->setPortNameSource(context.portName);
        window->setLanguageSource(configuredLanguage);
        window->setStartFolder(context.startFolder);
        // The menu choice goes through the shell's state so that the selection window's copy
        // follows; the window has stored the same value already.
        QObject::connect(
            window.get(), &ModuleConfiguratorWindow::languageChosen, language,
            [language](Language chosen) { language->choose(static_cast<int>(chosen)); });
        QObject::connect(window.get(), &ModuleConfiguratorWindow::closed, window.get(),
                         [endProgram = context.endProgram] { endProgram(); });
        return window;
    };
}

} // namespace

ApplicationShell::ApplicationShell(ShellSetup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)) {
    SvgPicture::ensureResources();
    if (!m_setup.makeLink)
        m_setup.makeLink = [] { return std::make_unique<link::QtSerialLink>(); };
    if (!m_setup.makeConfigurator)
        m_setup.makeConfigurator = moduleConfiguratorFactory(m_setup.makeLink);
    if (!m_setup.systemPorts)
        m_setup.systemPorts = [] { return PortCatalog::systemPorts(); };
    const ShellOptions& options = m_setup.options;

    m_mainLink = m_setup.makeLink();
    m_portSearchLink = m_setup.makeLink();
    m_language = std::make_unique<LanguageState>(options.edition);
    // Qt's own texts (message box buttons, file dialogs) follow the language from the start.
    if (LanguageState::isIndexText(m_language->stored()))
        config::ui::applyQtTranslations(languageFromIndex(m_language->configuratorIndex()));
    connect(m_language.get(), &LanguageState::changed, this,
            [](int index) { config::ui::applyQtTranslations(languageFromIndex(index)); });
    m_selectionModel = std::make_unique<DeviceSelectionModel>(options.edition, *m_language,
                                                              options.startFolder, m_setup.ticks);
    m_controller = std::make_unique<ShellController>(options, *m_mainLink, *m_selectionModel,
                                                     *m_language, m_setup.ticks);

    ShellController* controller = m_controller.get();
    const Edition edition = options.edition;

    // The main window's configurator of kind 30 runs on a port object of its own, on the
    // main window's period, while the probe has let go of the COM port; it reads the port
    // name the probe used.
    m_gprsPort = m_setup.makeLink();
    m_gprsSession = std::make_unique<devices::DeviceSession>(
        devices::gprsCidMap(), *m_gprsPort,
        devices::DeviceLink::Timing{DetectionProbe::kTickMs, DetectionProbe::kTickMs});
    m_gprsSession->link().setPortGate([controller] { return controller->portReleased(); });
    m_gprsSession->link().setPortNameSource([controller] { return controller->portName(); });
    controller->setActivationGuard([session = m_gprsSession.get()] { return session->busy(); });
    m_context.edition = edition;
    m_context.startFolder = options.startFolder;
    m_context.portName = [controller] { return controller->portName(); };
    m_context.portReleased = [controller] { return controller->portReleased(); };
    m_context.language = m_language.get();
    m_context.endProgram = [this] { endProgram(); };
    m_context.devicePicture = [edition](int kind) {
        const int panel = configuratorPicturePanel(kind);
        return panel ? DeviceSelectionModel::devicePicture(panel, edition) : QString();
    };

    // The windows in their creation order. The ContactID/SMS layout window, the converter's
    // help, the tracker's wiring picture, the module status, monitor, event log, chart,
    // screen size and contact windows belong to the configurators and are created by them.
    m_main = std::make_unique<devices::ui::GprsCommunicatorWindow>();
    m_selection = std::make_unique<DeviceSelectionWindow>(*m_selectionModel);
    m_areaTracker = std::make_unique<devices::ui::AreaTrackerWindow>(m_context, m_setup.makeLink());
    m_converter = std::make_unique<devices::ui::ConverterWindow>(m_setup.makeLink());
    m_converter->setPortGate([controller] { return controller->portReleased(); });
    m_converter->setPortNameSource([controller] { return controller->portName(); });
    m_gprsTracker = std::make_unique<devices::ui::GprsTrackerWindow>(m_context, m_setup.makeLink());
    m_configurator = m_setup.makeConfigurator(m_context);
    m_portSelection = std::make_unique<PortSelectionWindow>(
        edition, *m_portSearchLink, m_setup.systemPorts, options.portOverride, m_setup.portNaming);
    m_portSelection->setOkCaption(m_selectionModel->portOkCaption());
    m_portSelection->setCancelCaption(m_selectionModel->portCancelCaption());
    m_languageWindow = std::make_unique<LanguageWindow>(*m_language);

    // Main window.
    m_main->attachSession(m_gprsSession.get());
    connect(m_main.get(), &devices::ui::GprsCommunicatorWindow::activated, controller,
            &ShellController::activate);
    connect(m_main.get(), &devices::ui::GprsCommunicatorWindow::closed, this,
            &ApplicationShell::finish);
    connect(controller, &ShellController::mainWindowHideRequested, m_main.get(), &QWidget::hide);
    connect(controller, &ShellController::languageWindowRequested, m_languageWindow.get(),
            &QWidget::show);
    connect(controller, &ShellController::selectionWindowRequested, this,
            &ApplicationShell::showSelectionWindow);
    connect(controller, &ShellController::selectionWindowCloseRequested, m_selection.get(),
            &DeviceSelectionWindow::closeForDispatch);
    connect(controller, &ShellController::dispatchRequested, this,
            &ApplicationShell::applyDispatch);
    connect(controller, &ShellController::demoVersionChosen, this,
            [this](int version) { m_configurator->setModuleSoftwareVersion(version); });

    // Converter window: closing it in any way ends the program.
    connect(m_converter.get(), &devices::ui::ConverterWindow::closed, this,
            &ApplicationShell::endProgram);

    // Language window.
    connect(m_languageWindow.get(), &LanguageWindow::closed, controller,
            &ShellController::languageWindowClosed);

    // Selection window.
    DeviceSelectionModel* model = m_selectionModel.get();
    connect(m_selection.get(), &DeviceSelectionWindow::demoRequested, controller,
            &ShellController::chooseDemo);
    connect(m_selection.get(), &DeviceSelectionWindow::flagClicked, model,
            &DeviceSelectionModel::chooseFlag);
    connect(m_selection.get(), &DeviceSelectionWindow::exitClicked, this,
            &ApplicationShell::endProgram);
    connect(m_selection.get(), &DeviceSelectionWindow::comPortClicked, this,
            &ApplicationShell::showPortSelection);
    connect(m_selection.get(), &DeviceSelectionWindow::registerClicked, this,
            &ApplicationShell::showSiteRegister);
    auto registerCaption = [this] {
        m_selection->setRegisterCaption(uiText(TextId::SiteRegisterTitle, deviceLanguage()));
    };
    registerCaption();
    connect(m_language.get(), &LanguageState::changed, m_selection.get(), registerCaption);
    // Leaving the selection window by its frame would leave a process without any window
    // that still holds the port; it ends the program like "Kilépés".
    connect(m_selection.get(), &DeviceSelectionWindow::closedByUser, this,
            &ApplicationShell::endProgram);
    connect(model, &DeviceSelectionModel::changed, m_portSelection.get(), [this, model] {
        m_portSelection->setOkCaption(model->portOkCaption());
        m_portSelection->setCancelCaption(model->portCancelCaption());
    });

    // Port selection window: a step of detection, which goes on on the port chosen (or, after
    // "Mégse", on the port as it was).
    connect(m_portSelection.get(), &PortSelectionWindow::portChosen, controller,
            &ShellController::portWindowClosed);
    connect(m_portSelection.get(), &PortSelectionWindow::cancelled, controller,
            [controller] { controller->portWindowClosed({}); });
}

ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::start() {
    m_main->show();
}

void ApplicationShell::endProgram() {
    // Closing the main window is what ends the program; a main window that was never shown
    // may not see a close event, so the end is announced here as well (only once).
    m_main->close();
    finish();
}

void ApplicationShell::finish() {
    if (m_finished)
        return;
    m_finished = true;
    m_controller->stopTicks();
    m_gprsSession->stop();
    m_gprsSession->link().stopTimer();
    m_gprsPort->close();
    m_converter->session().stop();
    m_converter->session().link().stopTimer();
    m_converter->port().close();
    m_converter->hide();
    m_mainLink->close();
    emit quitRequested();
}

void ApplicationShell::showSelectionWindow() {
    m_selection->setWindowModality(Qt::ApplicationModal);
    m_selection->show();
}

void ApplicationShell::showPortSelection() {
    m_controller->releasePortForSearch();
    m_portSelection->setWindowModality(Qt::ApplicationModal);
    m_portSelection->setOkCaption(m_selectionModel->portOkCaption());
    m_portSelection->setCancelCaption(m_selectionModel->portCancelCaption());
    m_portSelection->setLanguage(languageFromSetting(m_language->stored()));
    m_portSelection->show();
}

void ApplicationShell::showSiteRegister() {
    if (!m_prompter)
        m_prompter = std::make_unique<config::ui::MessageBoxPrompter>();
    sites::ui::SiteRegisterWindow::Context context;
    context.language = [this] { return deviceLanguage(); };
    context.prompter = [this]() -> config::ui::Prompter& { return *m_prompter; };
    // Over the selection window, which may be modal while detection runs.
    auto* window = new sites::ui::SiteRegisterWindow(context, m_selection.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

Language ApplicationShell::deviceLanguage() const {
    return languageFromIndex(m_language->configuratorIndex());
}

void ApplicationShell::applyDispatch(const DispatchRow& row) {
    m_main->setDeviceLabel(row.mainLabel);
    switch (row.target) {
    case DispatchTarget::MainWindow:
        m_main->setLanguage(deviceLanguage());
        m_main->enableTransferButtons();
        m_gprsSession->link().startTimer();
        m_main->show();
        break;
    case DispatchTarget::ConverterWindow:
        m_main->hide();
        m_converter->setLanguage(deviceLanguage());
        m_converter->showDeviceName();
        m_converter->show();
        // State 1: the version first; read and send wait for it.
        if (row.targetState == 1)
            m_converter->startVersionQuery();
        break;
    case DispatchTarget::AreaTrackerWindow:
        m_main->hide();
        m_areaTracker->show();
        m_areaTracker->start(row.targetState);
        break;
    case DispatchTarget::GprsTrackerWindow:
        m_main->hide();
        m_gprsTracker->show();
        m_gprsTracker->start(row.targetState);
        break;
    case DispatchTarget::ModuleConfigurator:
        m_main->hide();
        m_configurator->openForKind(row.kind, row.configuratorPanel);
        break;
    case DispatchTarget::None:
        break;
    }
}

} // namespace quorda::ui
