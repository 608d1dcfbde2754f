#pragma once

#include "cli/Commands.h"

#include <QCommandLineParser>
#include <QString>

namespace quorda::cli {

// The monitor trace and the uploads: monitor, upload (to the support server), wav-check,
// voice and fast-write.
struct UploadCommand {
    QString usage;
    QString help;
    int minArgs;
    int maxArgs;
    int (*run)(CommandContext&);
};

// nullptr when name is none of these verbs.
const UploadCommand* findUploadCommand(const QString& name);
QString uploadCommandHelp();
void addUploadCommandOptions(QCommandLineParser& parser);

} // namespace quorda::cli
