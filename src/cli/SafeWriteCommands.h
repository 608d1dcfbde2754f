#pragma once

#include "cli/Commands.h"
#include "config/ImageCodec.h"
#include "config/SendPlan.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

namespace quorda::cli {

// The steps around "write": read the module first (a snapshot in the site register), show what will
// change and ask, and read the written range back afterwards. The send itself is untouched.

void addSafeWriteOptions(QCommandLineParser& parser);

// Before the send of `toSend`. Returns -1 when the send goes ahead, else the exit code to end
// with (cancelled, dry run, no reply).
// The snapshot of the read carries the client data of `profile` (client options and --site
// override it). When the module was read and `plan` is
// given, the read is the starting point: the plan of the differences (only the settings of
// `only`, when given) is made and listed, and the send is to carry out that plan; a module
// not read leaves `plan` empty (a full send).
int beforeSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
               const link::ConfigImage& toSend, const config::SettingsModel& profile,
               std::optional<config::SendPlan>* plan = nullptr,
               const std::optional<QStringList>& only = std::nullopt);

// The change list, then (unless --dry-run) the question before sending. -1 when the send goes
// ahead, else the exit code to end with.
int confirmChanges(CommandContext& c, const QList<config::SettingChange>& changes);

// After a completed send: with --verify (or the stored "verify" setting) the module is read
// again and compared. Returns the exit code.
int afterSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
              const link::ConfigImage& sent);

} // namespace quorda::cli
