#pragma once

#include "cli/Commands.h"

namespace quorda::cli {

// Commands for the installer in the field: what is wrong with the port, what support needs.
int doctorCommand(CommandContext& context);

} // namespace quorda::cli
