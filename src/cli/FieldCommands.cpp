#include "cli/FieldCommands.h"

#include "base/LanguageState.h"
#include "base/SettingsStore.h"
#include "cli/ExitCodes.h"
#include "cli/PortCommands.h"
#include "config/InstallationReport.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "report/ReportPdf.h"
#include "shell/DiagnosticsBundle.h"
#include "shell/PortDoctor.h"

#include <QTextStream>

namespace quorda::cli {

namespace {

const QString kProfileOption = QStringLiteral("profile");
const QString kSoftwareOption = QStringLiteral("software");
const QString kLanguageOption = QStringLiteral("language");
const QString kIncludeClientOption = QStringLiteral("include-client");

// A profile for bundle and report, checked for --kind or read as the kind it records. On
// failure exitCode says why: a file that is no profile or of another kind is a usage error.
bool loadFieldProfile(CommandContext& c, const QString& path, config::SettingsModel& model,
                      int& kind, int& exitCode) {
    const int wanted = kindOption(c);
    if (wanted < 0) {
        exitCode = refuseModuleKind();
        return false;
    }
    const config::ProfileIdentity identity = config::identifyProfileFile(path);
    const config::ProfileCheck check =
        config::checkProfile(identity, path, wanted, Language::English);
    if (!check.ok()) {
        exitCode = identity.problem == config::ProfileIdentity::Problem::Unreadable ? kExitFailure
                                                                                    : kExitUsage;
        fail(check.message);
        return false;
    }
    const quorda::FileResult result = config::ProfileFile::inspect(path, check.kind, model, kind);
    if (!result) {
        exitCode = kExitFailure;
        fail(result.error);
    }
    return result.ok();
}

} // namespace

// Options with a value name (FILE, V, N) take an argument; --include-client has none and is a
// plain switch.
void addFieldOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kProfileOption,
        QStringLiteral("bundle: a profile whose settings go into the bundle as the last read "
                       "configuration."),
        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(
        kIncludeClientOption,
        QStringLiteral("bundle: keep the client's name, address and panel type (masked unless "
                       "given).")));
    parser.addOption(QCommandLineOption(
        kSoftwareOption, QStringLiteral("report, upload: the module's software version, e.g. 2.8."),
        QStringLiteral("V")));
    parser.addOption(QCommandLineOption(
        kLanguageOption,
        QStringLiteral("report, dump, diff: 0 Hungarian, 1 English, 2 German, 3 Slovenian "
                       "(default: the stored language; dump and diff speak English when none "
                       "is stored)."),
        QStringLiteral("N")));
}

// Settles the fallback first and lets --language override it. After false, language still holds
// that fallback, so callers must go by the return value.
bool chosenLanguage(const CommandContext& c, Language unset, Language& language) {
    const QString stored = SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kLanguage);
    // A stored text that is no language index counts as nothing stored.
    language = LanguageState::isIndexText(stored) ? languageFromSetting(stored) : unset;
    if (!c.parser.isSet(kLanguageOption))
        return true;
    bool ok = false;
    const int index = c.parser.value(kLanguageOption).toInt(&ok);
    if (!ok || index < 0 || index > 3) {
        fail(QStringLiteral("--language must be 0, 1, 2 or 3"), kExitUsage);
        return false;
    }
    language = languageFromIndex(index);
    return true;
}

// Works on the raw arguments, so it needs no parser. The whole argument must equal "report", at
// any position after the program name; "report.pdf" does not count.
bool needsGui(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "report") == 0)
            return true;
    }
    return false;
}

int bundleCommand(CommandContext& c) {
    BundleInput input = BundleInput::collect(c.edition, c.port);
    input.includeClient = c.parser.isSet(kIncludeClientOption);
    config::SettingsModel model;
    int kind = 0;
    if (c.parser.isSet(kProfileOption)) {
        int code = kExitFailure;
        if (!loadFieldProfile(c, c.parser.value(kProfileOption), model, kind, code))
            return code;
        input.model = &model;
        input.deviceKind = kind;
    }
    const QString path = c.args.at(1);
    const quorda::FileResult result = writeDiagnosticsBundle(path, input);
    if (!result)
        return fail(result.error);
    QTextStream(stdout) << "saved " << path << Qt::endl;
    return kExitOk;
}

int reportCommand(CommandContext& c) {
    config::SettingsModel model;
    int kind = 0;
    int code = kExitFailure;
    if (!loadFieldProfile(c, c.args.at(1), model, kind, code))
        return code;
    int version = -1;
    if (c.parser.isSet(kSoftwareOption)) {
        // "2.8" or the version byte "28"; "2.10" is no version a module reports.
        version = config::parseSoftwareVersion(c.parser.value(kSoftwareOption));
        if (version < 0)
            return fail(QStringLiteral("--software takes a version such as 2.8 (one digit after "
                                       "the point), not \"%1\"")
                            .arg(c.parser.value(kSoftwareOption)),
                        kExitUsage);
    }
    // The report is the customer's: Hungarian, as the windows, when no language is stored.
    Language language = Language::Hungarian;
    if (!chosenLanguage(c, Language::Hungarian, language))
        return kExitUsage;
    const config::InstallationReport report =
        config::buildInstallationReport(model, kind, version, QDate::currentDate(), language);
    const QString path = c.args.at(2);
    const quorda::FileResult result = report::writeReportPdf(path, report);
    if (!result)
        return fail(result.error);
    QTextStream(stdout) << "saved " << path << Qt::endl;
    return kExitOk;
}

// Speaks English whatever --language or the stored setting says. Findings are printed in the order
// examine() returns them, and the exit code is taken from the same list.
int doctorCommand(CommandContext& c) {
    const PortDoctor doctor(Language::English);
    const QList<DoctorFinding> findings = doctor.examine(c.port);
    QTextStream out(stdout);
    for (const DoctorFinding& f : findings) {
        // The tags are padded to seven characters so that the texts line up.
        switch (f.verdict) {
        case DoctorFinding::Verdict::Ok:
            out << "[ok]   ";
            break;
        case DoctorFinding::Verdict::Warning:
            out << "[warn] ";
            break;
        case DoctorFinding::Verdict::Failure:
            out << "[FAIL] ";
            break;
        }
        out << f.text << '\n';
    }
    out.flush();
    return PortDoctor::anyFailure(findings) ? kExitFailure : kExitOk;
}

} // namespace quorda::cli
