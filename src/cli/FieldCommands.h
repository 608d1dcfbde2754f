#pragma once

#include "base/UiText.h"
#include "cli/Commands.h"

namespace quorda::cli {

// Commands for the installer in the field: what is wrong with the port, what support needs.
int doctorCommand(CommandContext& context);
// bundle FILE [--profile P.dat]
int bundleCommand(CommandContext& context);
// report FILE.dat OUT.pdf [--kind K] [--software V] [--language N]
int reportCommand(CommandContext& context);
void addFieldOptions(QCommandLineParser& parser);
// The language of --language N (0..3), else the stored language, else `unset` when none is
// stored. False, with the usage message printed, for a value that is no language.
bool chosenLanguage(const CommandContext& context, Language unset, Language& language);
// Whether the command line asks for a command that paints (the report).
bool needsGui(int argc, char** argv);

} // namespace quorda::cli
