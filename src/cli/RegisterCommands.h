#pragma once

#include "cli/Commands.h"
#include "link/ConfigImage.h"
#include "sites/SiteTypes.h"

namespace quorda::devices {
struct DeviceProfile;
struct TrackerProfile;
} // namespace quorda::devices

namespace quorda::cli {

// The site register from the command line: every read and send leaves a snapshot, filed
// under the site --site names or the client options name, else unassigned with the best
// matching site named; "sites", "history", "snapshot", "assign", "backups" and "diff" of two
// snapshot numbers look at it.

void addRegisterOptions(QCommandLineParser& parser);

// Before a device is touched: --site must name a site of the register. -1 to go on, else
// the exit code (kExitUsage).
int checkSiteOption(const CommandContext& c);
// The client options given (--client-name …), each "" when not given.
sites::ClientData clientFromOptions(const CommandContext& c);
// Client data of a profile with the client options given laid over it.
sites::ClientData clientOverProfile(const CommandContext& c, const sites::ClientData& profile);

// Record a snapshot and print where it went ("snapshot N filed …" on standard output, a
// problem on standard error). A register that cannot be written never fails the command.
void recordModuleSnapshot(const CommandContext& c, sites::Operation operation, int kind,
                          const link::ConfigImage& image, const sites::ClientData& client,
                          int softwareVersion);
void recordDeviceSnapshot(const CommandContext& c, sites::Operation operation,
                          const devices::DeviceProfile& profile);
void recordTrackerSnapshot(const CommandContext& c, sites::Operation operation,
                           const devices::TrackerProfile& profile);

int sitesCommand(CommandContext& c);
int historyCommand(CommandContext& c);
int snapshotCommand(CommandContext& c);
int assignCommand(CommandContext& c);
int backupsCommand(CommandContext& c);
// "diff A B" where both are snapshot numbers and neither names a file.
bool isSnapshotDiff(const CommandContext& c);
int snapshotDiffCommand(CommandContext& c);

} // namespace quorda::cli
