#pragma once

#include "cli/Commands.h"
#include "link/CommandSequencer.h"

#include <functional>

namespace quorda::cli {

class ModuleRun;

// Whole-configuration commands. kind < 0: detect it with the probe first.
int readCommand(CommandContext& context, int kind);
int writeCommand(CommandContext& context, int kind);
int pstnCommand(CommandContext& context, int kind);
// A profile of a new configuration of the kind, without a device.
int newCommand(CommandContext& context, int kind);

// The transfer's kind and company flag on a new session, a progress bar, then the operation;
// ends with done's exit code once the sequencer reports `until`.
int runTransfer(CommandContext& context, int kind, bool companyFlag,
                const std::function<void(ModuleRun&)>& start, link::Outcome until,
                const std::function<int(ModuleRun&)>& done);

// Client-data options of "read".
void addClientDataOptions(QCommandLineParser& parser);

} // namespace quorda::cli
