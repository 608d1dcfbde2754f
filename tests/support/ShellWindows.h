#pragma once

// The shell of the desktop tool on fake ports, for the tests of its windows: the shell, its
// main port, the configurator it opens, and what they show. Timer slots are called directly;
// a test that looks at the timers gives the shell hand tick sources.
#include "FakeLink.h"
#include "HandTicks.h"
#include "TempSettings.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"

#include <QLabel>
#include <QTabWidget>
#include <memory>

namespace shell_windows {

using namespace quorda;
using namespace quorda::ui;

// The port window as where COM names are the system's own, unless naming says otherwise;
// the shell's ticks from ticks, else from timers.
inline std::unique_ptr<ApplicationShell>
makeShell(const TempSettings& settings, int edition = 1, QList<PortChoice> systemPorts = {},
          PortCatalog::Naming naming = PortCatalog::Naming::ComNames, ShellTicks ticks = {}) {
    ShellSetup setup;
    setup.portNaming = naming;
    setup.options.edition = Edition{edition};
    setup.options.startFolder = settings.folder();
    setup.makeLink = [] { return std::make_unique<FakeLink>(); };
    setup.systemPorts = [systemPorts] { return systemPorts; };
    setup.ticks = std::move(ticks);
    return std::make_unique<ApplicationShell>(std::move(setup));
}

// A shell whose ticks the test gives.
inline std::unique_ptr<ApplicationShell> makeShell(const TempSettings& settings, ShellTicks ticks,
                                                   int edition = 1) {
    return makeShell(settings, edition, {}, PortCatalog::Naming::ComNames, std::move(ticks));
}

inline FakeLink& mainPort(ApplicationShell& shell) {
    return static_cast<FakeLink&>(shell.mainLink());
}

using config::ui::ModuleConfiguratorWindow;

inline ModuleConfiguratorWindow& configurator(ApplicationShell& shell) {
    return *dynamic_cast<ModuleConfiguratorWindow*>(shell.configurator());
}

// The configurator's own port object, next to the main window's.
inline FakeLink& configuratorPort(ApplicationShell& shell) {
    return static_cast<FakeLink&>(configurator(shell).session().serialLink());
}

inline QString statusPanel(ApplicationShell& shell, int panel) {
    return configurator(shell)
        .findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel))
        ->text();
}

inline bool pageShown(ApplicationShell& shell, const QString& page) {
    QTabWidget* pages = configurator(shell).pages();
    return pages->isTabVisible(pages->indexOf(configurator(shell).findChild<QWidget*>(page)));
}

// The main window answers a probe of state 10 with a detection frame of the kind.
inline void detect(ApplicationShell& shell, int kind) {
    shell.controller().probeTick();
    mainPort(shell).inject(link::makeFrame(0xAB, 0, 0xFF, static_cast<quint8>(kind)));
}

template <typename T> T* child(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qWarning("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

inline QColor panelColour(ApplicationShell& shell, int panel) {
    auto* frame =
        child<QWidget>(shell.selectionWindow(), QStringLiteral("devicePanel%1").arg(panel));
    return frame->palette().color(QPalette::Window);
}

} // namespace shell_windows
