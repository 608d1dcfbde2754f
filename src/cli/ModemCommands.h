#pragma once

#include "cli/Commands.h"

#include <QCommandLineParser>
#include <QString>

namespace quorda::cli {

// The verbs that drive the module's modem (imei, pin-off, call, sms, phonebook). Each ends
// with the restart command, so that the module leaves modem mode, unless --stay is given.
int imeiCommand(CommandContext& context);
int pinOffCommand(CommandContext& context);
int callCommand(CommandContext& context);
int smsCommand(CommandContext& context);
int phonebookCommand(CommandContext& context);
// The form of phonebook's arguments (read [FILE.sim] or write FILE.sim): empty when they have
// it, else the usage that fits them.
QString phonebookForm(const QStringList& arguments);
void addModemCommandOptions(QCommandLineParser& parser);

} // namespace quorda::cli
