#pragma once

#include "TempSettings.h"
#include "ui/shell/ApplicationShell.h"

#include <memory>

// The desktop tool (edition 1) as a user starts it with the port given on its command line,
// the test's settings folder as its start folder. The search walks COM1..COM8 and that port;
// the machine's own ports stay out of it. Its ticks come from ticks, else from timers.
inline std::unique_ptr<quorda::ui::ApplicationShell>
shellOnPort(const TempSettings& settings, const QString& port, quorda::ShellTicks ticks = {}) {
    quorda::ui::ShellSetup setup;
    setup.options.edition = quorda::Edition{1};
    setup.options.startFolder = settings.folder();
    setup.options.portOverride = port;
    setup.systemPorts = [] { return QList<quorda::PortChoice>{}; };
    setup.ticks = std::move(ticks);
    return std::make_unique<quorda::ui::ApplicationShell>(std::move(setup));
}
