#pragma once

#include "cli/Commands.h"

namespace quorda::cli {

// Whole-configuration commands. kind < 0: detect it with the probe first.
int readCommand(CommandContext& context, int kind);
int writeCommand(CommandContext& context, int kind);
int pstnCommand(CommandContext& context, int kind);
// A profile of a new configuration of the kind, without a device.
int newCommand(CommandContext& context, int kind);

// Client-data options of "read".
void addClientDataOptions(QCommandLineParser& parser);

} // namespace quorda::cli
