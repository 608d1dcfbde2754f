#pragma once

#include "base/Edition.h"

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
int runCommand(CommandContext& context);
// Why a write or command was refused when the device's own kind byte names another kind.
QString kindMismatch(const QString& port, int found, int expected);

} // namespace quorda::cli
