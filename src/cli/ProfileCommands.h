#pragma once

#include "cli/Commands.h"

namespace quorda::cli {

// The commands that need no device: dump and diff of profiles, and the stored settings.
int dumpCommand(CommandContext& context);
int diffCommand(CommandContext& context);
int settingCommand(CommandContext& context);

} // namespace quorda::cli
