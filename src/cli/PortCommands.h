#pragma once

#include "cli/Commands.h"

namespace quorda::cli {

// The commands that ask whatever answers on the port: probe, version, clock, restart, and
// read and write, which go to the module, device or tracker commands by the kind.

int probeCommand(CommandContext& context);
int versionCommand(CommandContext& context);
int clockCommand(CommandContext& context);
int restartCommand(CommandContext& context);
int readByKind(CommandContext& context);
int writeByKind(CommandContext& context);

// --kind of the module kinds (70, 71, 80, 90, 100): 0 when not given, -1 when invalid.
int kindOption(const CommandContext& context);
// The usage error of a --kind that is no module kind.
int refuseModuleKind();
// The usage error of a --baud that is no line speed.
int refuseBaud();
// --kind for the converter's own commands: -1 when not given (the device is asked).
int commandKindOption(const CommandContext& context);
// Module commands ask the device for its kind unless --kind names it.
int withKind(CommandContext& context, int (*command)(CommandContext&, int));

// Why a write or command was refused when the device's own kind byte names another kind.
QString kindMismatch(const QString& port, int found, int expected);
// A profile written for another kind than --kind names is a usage error, found before the port
// is touched; 0 when --kind was not given or agrees.
int refuseProfileKind(const QString& path, int profileKind, int kind);

} // namespace quorda::cli
