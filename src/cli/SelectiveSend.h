#pragma once

#include "cli/Commands.h"
#include "config/SendPlan.h"

#include <functional>
#include <optional>

namespace quorda::cli {

// "write" from a known starting point: only the differences go, after the module has been
// checked to still hold the starting point.

void addSelectiveSendOptions(QCommandLineParser& parser);

// --all: every byte as a full send.
bool fullSendWanted(const CommandContext& c);
// The file of --since; empty without it.
QString sinceFile(const CommandContext& c);
// The settings of --only; nullopt without it.
std::optional<QStringList> onlySettings(const CommandContext& c);
// -1 when every --only name is a setting, else kExitUsage after saying which are not.
int checkOnlySettings(const CommandContext& c);

// The checked send of the plan over its starting point, the clock, and with --verify (or the stored
// "verify" setting) a read-back of the planned part. Returns the exit code. sent is called
// with what the module holds once the plan is written and the module's software version
// (before any verify).
int runPlannedSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
                   const config::SendPlan& plan,
                   const std::function<void(const link::ConfigImage&, int)>& sent = {});

} // namespace quorda::cli
