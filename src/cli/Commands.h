#pragma once

#include "base/Edition.h"
#include "cli/ExitCodes.h"

#include <QCommandLineParser>
#include <QStringList>

namespace quorda::cli {

struct CommandContext {
    QCommandLineParser& parser;
    QStringList args; // command and its arguments
    Edition edition;
    int timeoutSeconds;
    bool trace;
    QString port;
};

QString commandHelp();
void addCommandOptions(QCommandLineParser& parser);
// The command of context.args through the one check of its arguments.
int runCommand(CommandContext& context);

} // namespace quorda::cli
