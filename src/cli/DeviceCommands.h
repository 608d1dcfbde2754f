#pragma once

#include "base/UiText.h"
#include "cli/Commands.h"

namespace quorda::cli {

// Commands for the device kinds that have a memory map (GPRS communicator 30, converter 50,
// and any kind registered in devices::memoryMap): the profile is a JSON device profile.

// Whether a kind is served by these commands rather than the module's image commands.
bool isDeviceKind(int kind);
// The device kinds as text for messages ("30 or 50").
QString deviceKindList();

// kind: known (from --kind or a probe already made).
int deviceReadCommand(CommandContext& context, int kind);
// kind: from --kind, or -1 to ask the device; the profile must be of the device's kind.
int deviceWriteCommand(CommandContext& context, int kind);
// "key = value  (name)" lines, the names in `language`; --json prints the profile's JSON.
int deviceDumpCommand(CommandContext& context, Language language);
// Whether FILE is to be handled as a device profile (a JSON object).
bool isDeviceProfilePath(const QString& path);

// The converter's one-shot commands: "restart" (with --kind 50), "telnet", "gsm-route".
// kind: from --kind, or -1 to ask the device; only kind 50 has them.
int converterRestartCommand(CommandContext& context, int kind);
int converterTelnetCommand(CommandContext& context, int kind);
int converterRouteCommand(CommandContext& context, int kind);

} // namespace quorda::cli
