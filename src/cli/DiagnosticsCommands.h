#pragma once

#include "cli/Commands.h"

namespace quorda::cli {

// Live status, event log and signal chart. kind < 0: detect it with the probe first. Each
// reads the software version first and refuses what the module's version gate does not offer.
int statusCommand(CommandContext& context, int kind);
int logCommand(CommandContext& context, int kind);
int chartCommand(CommandContext& context, int kind);

// --cycles, --watch, --csv.
void addDiagnosticsOptions(QCommandLineParser& parser);

} // namespace quorda::cli
