#pragma once

#include "cli/Commands.h"

#include <QCommandLineParser>
#include <QString>

namespace quorda::cli {

// The monitor trace and the uploads: monitor, upload (to the support server), wav-check,
// voice and fast-write.
int monitorCommand(CommandContext& context);
int uploadCommand(CommandContext& context);
int wavCheckCommand(CommandContext& context);
int voiceCommand(CommandContext& context);
int fastWriteCommand(CommandContext& context);
void addUploadCommandOptions(QCommandLineParser& parser);

} // namespace quorda::cli
