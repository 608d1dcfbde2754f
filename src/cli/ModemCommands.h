#pragma once

#include "cli/Commands.h"

#include <QCommandLineParser>
#include <QString>

namespace quorda::cli {

// The verbs that drive the module's modem (imei, pin-off, call, sms, phonebook). Each ends
// with the restart command, so that the module leaves modem mode, unless --stay is given.
struct ModemCommand {
    QString usage;
    QString help;
    int minArgs;
    int maxArgs;
    int (*run)(CommandContext&);
};

// nullptr when name is no modem verb.
const ModemCommand* findModemCommand(const QString& name);
QString modemCommandHelp();
void addModemCommandOptions(QCommandLineParser& parser);

} // namespace quorda::cli
