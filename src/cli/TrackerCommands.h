#pragma once

#include "base/UiText.h"
#include "cli/Commands.h"

namespace quorda::cli {

// read, write and dump for the GPS trackers (kinds 60 and 61); the profile is a JSON device
// profile (devices/TrackerProfileFile.h). Kind 60 speaks the link variant --variant names
// (new: 255 bytes one by one; old: the block with the IP address), at 4800 baud.

bool isTrackerKind(int kind);
bool isTrackerProfilePath(const QString& path);
void addTrackerOptions(QCommandLineParser& parser);
// The line speeds the probe tries: --baud alone, or without it 9600 and 4800 (a kind-60
// tracker listens at 4800); empty when --baud is invalid.
QList<int> probeBauds(const CommandContext& context);

int trackerReadCommand(CommandContext& context, int kind);
// kind: from --kind, or -1 to ask the device; the profile must be of the device's kind.
int trackerWriteCommand(CommandContext& context, int kind);
// The named fields, in `language`; --json prints the profile's JSON.
int trackerDumpCommand(CommandContext& context, Language language);

} // namespace quorda::cli
