#include "cli/ProfileCommands.h"

#include "base/SettingsStore.h"
#include "cli/DeviceCommands.h"
#include "cli/FieldCommands.h"
#include "cli/PortCommands.h"
#include "cli/RegisterCommands.h"
#include "cli/TrackerCommands.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "config/SettingsDump.h"

#include <QJsonDocument>
#include <QTextStream>

namespace quorda::cli {
namespace {

const QString kJsonOption = QStringLiteral("json");

// As diff(1) does: 0 the same, 1 they differ, 2 trouble (a file that cannot be read, is no
// profile, or holds another kind than the other one or --kind).
constexpr int kDiffSame = 0;
constexpr int kDiffDiffer = 1;
constexpr int kDiffTrouble = 2;

// A module profile checked for the kind it is read as (--kind, else the kind it records):
// kExitOk, kExitUsage for a file that is not a profile or one of another kind, kExitFailure
// for a file that cannot be read.
int loadProfile(const QString& path, int kind, config::SettingsModel& model, int& usedKind) {
    const config::ProfileIdentity identity = config::identifyProfileFile(path);
    const config::ProfileCheck check =
        config::checkProfile(identity, path, kind, Language::English);
    if (!check.ok())
        return fail(check.message, identity.problem == config::ProfileIdentity::Problem::Unreadable
                                       ? kExitFailure
                                       : kExitUsage);
    const quorda::FileResult result =
        config::ProfileFile::inspect(path, check.kind, model, usedKind);
    if (!result)
        return fail(result.error);
    return kExitOk;
}

} // namespace

int dumpCommand(CommandContext& c) {
    // A language that is no language is refused before any file is looked at.
    Language language = Language::English;
    if (!chosenLanguage(c, Language::English, language))
        return kExitUsage;
    if (isTrackerProfilePath(c.args.at(1)))
        return trackerDumpCommand(c, language);
    if (isDeviceProfilePath(c.args.at(1)))
        return deviceDumpCommand(c, language);
    const int kind = kindOption(c);
    if (kind < 0)
        return refuseModuleKind();
    config::SettingsModel model;
    int usedKind = 0;
    if (const int loaded = loadProfile(c.args.at(1), kind, model, usedKind); loaded != kExitOk)
        return loaded;
    QTextStream out(stdout);
    if (c.parser.isSet(kJsonOption)) {
        // The machine form keeps the stable English names whatever the language.
        out << QJsonDocument(config::dumpJson(model, usedKind)).toJson(QJsonDocument::Indented);
    } else {
        for (const QString& line : config::dumpLines(model, usedKind, language))
            out << line << '\n';
    }
    out.flush();
    return kExitOk;
}

int diffCommand(CommandContext& c) {
    if (isSnapshotDiff(c))
        return snapshotDiffCommand(c);
    const int kind = kindOption(c);
    if (kind < 0)
        return refuseModuleKind();
    Language language = Language::English;
    if (!chosenLanguage(c, Language::English, language))
        return kDiffTrouble;
    int wanted = kind;
    if (wanted == 0) {
        // A four-input profile saved before profiles recorded their kind fits the other's.
        const int recordedA = config::identifyProfileFile(c.args.at(1)).kind;
        const int recordedB = config::identifyProfileFile(c.args.at(2)).kind;
        const int recorded = recordedA != 0 ? recordedA : recordedB;
        if ((recordedA == 0) != (recordedB == 0) && recorded != 100)
            wanted = recorded;
    }
    config::SettingsModel a;
    config::SettingsModel b;
    int kindA = 0;
    int kindB = 0;
    if (loadProfile(c.args.at(1), wanted, a, kindA) != kExitOk ||
        loadProfile(c.args.at(2), wanted, b, kindB) != kExitOk)
        return kDiffTrouble;
    // Settings of two kinds sit at different places and mean different things.
    if (kindA != kindB)
        return fail(QStringLiteral("%1 holds a kind %2 profile and %3 a kind %4 profile; only "
                                   "profiles of one kind compare")
                        .arg(c.args.at(1))
                        .arg(kindA)
                        .arg(c.args.at(2))
                        .arg(kindB),
                    kDiffTrouble);
    const QStringList lines = config::diffLines(a, b, kindA, language);
    QTextStream out(stdout);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    return lines.isEmpty() ? kDiffSame : kDiffDiffer;
}

int settingCommand(CommandContext& c) {
    const QString key = c.edition.settingsKey();
    const QString name = c.args.at(1);
    if (c.args.size() == 2) {
        QTextStream(stdout) << SettingsStore::ReadSetting(key, name) << Qt::endl;
        return kExitOk;
    }
    const QString value = c.args.at(2);
    SettingsStore::WriteSetting(key, name, value);
    if (SettingsStore::ReadSetting(key, name) != value) {
        return fail(QStringLiteral("the settings store %1 cannot be written")
                        .arg(SettingsStore::location()));
    }
    return kExitOk;
}

} // namespace quorda::cli
