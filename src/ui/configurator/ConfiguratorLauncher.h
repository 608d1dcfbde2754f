#pragma once

#include "base/Edition.h"

#include <QString>
#include <QStringList>

namespace quorda::config::ui {

// The module configurator on its own, without detection and selection window:
//   quorda --configurator KIND [--port NAME] [--edition N]
// The port is then always free to use. Needs a QApplication; runs the event loop until the
// window is closed and returns the exit code (2 for arguments that make no sense).
int runConfigurator(const QStringList& arguments);

// True when the arguments ask for the configurator (the shell's dispatch test).
bool wantsConfigurator(const QStringList& arguments);

struct ConfiguratorRequest {
    int kind = 0;
    QString port;
    Edition edition = Edition::build();
    QString error; // empty when the arguments are usable
};
ConfiguratorRequest parseConfiguratorArguments(const QStringList& arguments);

} // namespace quorda::config::ui
