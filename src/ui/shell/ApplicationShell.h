#pragma once

#include "base/LanguageState.h"
#include "base/UiText.h"
#include "link/SerialLink.h"
#include "shell/DeviceSelectionModel.h"
#include "shell/ModuleConfiguratorHost.h"
#include "shell/PortCatalog.h"
#include "shell/ShellController.h"

#include <QObject>
#include <functional>
#include <memory>

namespace quorda::devices {
class DeviceSession;
namespace ui {
class AreaTrackerWindow;
class ConverterWindow;
class GprsCommunicatorWindow;
class GprsTrackerWindow;
} // namespace ui
} // namespace quorda::devices

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::ui {

class DeviceSelectionWindow;
class LanguageWindow;
class PortSelectionWindow;

struct ShellSetup {
    ShellOptions options;
    // A new serial port object; every window that talks to a device owns one.
    std::function<std::unique_ptr<link::SerialLink>()> makeLink;
    // The module configurator; empty: the ModuleConfiguratorWindow on a port from makeLink.
    ConfiguratorFactory makeConfigurator;
    // The serial ports the system reports; empty: asks the serial component.
    std::function<QList<PortChoice>()> systemPorts;
    // How the port window names ports; tests choose the other platform's way.
    PortCatalog::Naming portNaming = PortCatalog::platformNaming();
    // The ticks of the shell's and the selection window's logic; empty: timers.
    ShellTicks ticks;
};

// Creates every window of the tool at start, in the fixed order (the first is the main window,
// whose closing ends the program), and wires them to the core objects: the main window's
// ShellController, the DeviceSelectionModel and the LanguageState.
class ApplicationShell : public QObject {
    Q_OBJECT
public:
    explicit ApplicationShell(ShellSetup setup, QObject* parent = nullptr);
    ~ApplicationShell() override;

    // Shows the main window; its activation starts the probe.
    void start();
    // Closes the main window, which ends the program.
    void endProgram();
    bool finished() const { return m_finished; }

    ShellController& controller() { return *m_controller; }
    DeviceSelectionModel& selectionModel() { return *m_selectionModel; }
    LanguageState& language() { return *m_language; }
    const ShellContext& context() const { return m_context; }

    devices::ui::GprsCommunicatorWindow* mainWindow() const { return m_main.get(); }
    DeviceSelectionWindow* selectionWindow() const { return m_selection.get(); }
    LanguageWindow* languageWindow() const { return m_languageWindow.get(); }
    PortSelectionWindow* portSelectionWindow() const { return m_portSelection.get(); }
    devices::ui::ConverterWindow* converterWindow() const { return m_converter.get(); }
    // The main window's own configurator (kind 30).
    devices::DeviceSession& gprsSession() { return *m_gprsSession; }
    link::SerialLink& gprsLink() { return *m_gprsPort; }
    devices::ui::AreaTrackerWindow* areaTrackerWindow() const { return m_areaTracker.get(); }
    devices::ui::GprsTrackerWindow* gprsTrackerWindow() const { return m_gprsTracker.get(); }
    ModuleConfiguratorHost* configurator() const { return m_configurator.get(); }
    link::SerialLink& mainLink() { return *m_mainLink; }
    link::SerialLink& portSearchLink() { return *m_portSearchLink; }

signals:
    // The main window closed: the event loop should end.
    void quitRequested();

private:
    void finish();
    void applyDispatch(const DispatchRow& row);
    void showSelectionWindow();
    void showPortSelection();
    // "Ügyfélnyilvántartás" from the selection window: search, history, differences, export.
    void showSiteRegister();
    Language deviceLanguage() const;

    ShellSetup m_setup;
    std::unique_ptr<link::SerialLink> m_mainLink;
    std::unique_ptr<link::SerialLink> m_portSearchLink;
    std::unique_ptr<LanguageState> m_language;
    std::unique_ptr<DeviceSelectionModel> m_selectionModel;
    std::unique_ptr<ShellController> m_controller;
    std::unique_ptr<link::SerialLink> m_gprsPort;
    std::unique_ptr<devices::DeviceSession> m_gprsSession;
    ShellContext m_context;

    std::unique_ptr<devices::ui::GprsCommunicatorWindow> m_main;
    std::unique_ptr<DeviceSelectionWindow> m_selection;
    std::unique_ptr<devices::ui::AreaTrackerWindow> m_areaTracker;
    std::unique_ptr<devices::ui::ConverterWindow> m_converter;
    std::unique_ptr<devices::ui::GprsTrackerWindow> m_gprsTracker;
    std::unique_ptr<ModuleConfiguratorHost> m_configurator;
    std::unique_ptr<PortSelectionWindow> m_portSelection;
    std::unique_ptr<LanguageWindow> m_languageWindow;
    std::unique_ptr<config::ui::Prompter> m_prompter;
    bool m_finished = false;
};

} // namespace quorda::ui
