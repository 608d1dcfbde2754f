#include "cli/SafeWriteCommands.h"

#include "app/SettingsStore.h"
#include "cli/CliSession.h"
#include "cli/TransferCommands.h"
#include "config/BackupStore.h"
#include "config/ProfileFile.h"
#include "config/SettingsDiff.h"
#include "config/WriteVerifier.h"
#include "link/ImageTransfer.h"

#include <QTextStream>
#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#define QUORDA_ISATTY _isatty
#else
#include <unistd.h>
#define QUORDA_ISATTY isatty
#endif

namespace quorda::cli {
namespace {

const QString kYes = QStringLiteral("yes");
const QString kDryRun = QStringLiteral("dry-run");
const QString kVerifyOption = QStringLiteral("verify");
const QString kNoRead = QStringLiteral("no-read");

// A question on the terminal; Enter alone takes `onTerminal`. Without a terminal on standard
// input (scripts, pipes) nobody can answer and `withoutTerminal` stands; --yes answers every
// question with yes. An end of input is no answer: it takes the terminal's default.
bool ask(CommandContext& c, const QString& question, bool onTerminal, bool withoutTerminal) {
    QTextStream err(stderr);
    if (c.parser.isSet(kYes))
        return true;
    if (!QUORDA_ISATTY(0)) {
        err << question << (withoutTerminal ? " yes" : " no") << " (no terminal to ask)"
            << Qt::endl;
        return withoutTerminal;
    }
    err << question << (onTerminal ? " [Y/n] " : " [y/N] ") << Qt::flush;
    // C stdio keeps what was typed ahead for the next question; a QTextStream of its own per
    // question would swallow it.
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return onTerminal;
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    if (answer.isEmpty())
        return onTerminal;
    return answer.startsWith(QLatin1Char('y')) || answer.startsWith(QLatin1Char('i')) ||
           answer.startsWith(QLatin1Char('j')) || answer.startsWith(QLatin1Char('d'));
}

// The whole configuration of the module, as "read" gets it; nullopt after the timeout.
std::optional<link::ConfigImage> readModule(CommandContext& c, int kind, bool companyFlag,
                                            const QString& summary) {
    link::ConfigImage image{};
    const int code = runTransfer(
        c, kind, companyFlag, [](CliSession& s) { s.transfer().readAll(); }, link::Outcome::ReadAll,
        [&](CliSession& s) {
            s.endProgress(summary);
            image = s.sequencer().image();
            return kExitOk;
        });
    if (code != kExitOk)
        return std::nullopt;
    return image;
}

bool verifyWanted(const CommandContext& c) {
    return c.parser.isSet(kVerifyOption) ||
           SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kVerify) ==
               QLatin1String("True");
}

} // namespace

void addSafeWriteOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kYes, QStringLiteral("write: answer the questions with yes (read first, then send).")));
    parser.addOption(QCommandLineOption(
        kDryRun, QStringLiteral("write: read the module, print what would change, send nothing.")));
    parser.addOption(QCommandLineOption(
        kVerifyOption, QStringLiteral("write: read the written range back and compare it.")));
    parser.addOption(QCommandLineOption(
        kNoRead, QStringLiteral("write: send without reading and backing up the module first.")));
}

void keepBackup(const link::ConfigImage& image, const config::SettingsModel& model, int kind) {
    const config::BackupStore store;
    QString path;
    const auto saved = store.save(image, model, kind, QDateTime::currentDateTime(), &path);
    // A result like "saved": on standard output; a failure does not stop the command.
    if (saved)
        QTextStream(stdout) << "backup " << path << Qt::endl;
    else
        QTextStream(stderr) << "quorda-cli: backup not kept: " << saved.error << Qt::endl;
}

int beforeSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
               const link::ConfigImage& toSend, const config::SettingsModel& profile) {
    QTextStream out(stdout);
    const bool dryRun = c.parser.isSet(kDryRun);
    bool readFirst = !c.parser.isSet(kNoRead);
    if (readFirst)
        readFirst =
            ask(c, QStringLiteral("Read the module and keep a backup before sending?"), true, true);
    if (!readFirst) {
        if (dryRun) {
            out << "the module was not read: nothing to compare, nothing sent" << Qt::endl;
            return kExitOk;
        }
        return -1;
    }
    const auto module =
        readModule(c, context.deviceKind, companyFlag,
                   QStringLiteral("read %1 bytes")
                       .arg(context.deviceKind == 100 ? link::kImageSize : link::kBasicAreaSize));
    if (!module)
        return kExitNoReply;
    config::SettingsModel held;
    config::DecodeImage(*module, held, context);
    // The image holds no client data; the profile names the client it is sent for.
    for (int i = 0; i < config::ProfileFile::kClientFields; ++i) {
        const QString field = config::ProfileFile::clientField(i);
        held.setValue(field, profile.value(field));
    }
    keepBackup(*module, held, context.deviceKind);

    const auto changes = config::imageChanges(
        *module, config::imageAfterSend(*module, toSend, context.deviceKind, companyFlag), context);
    if (changes.isEmpty()) {
        out << "no setting changes" << Qt::endl;
    } else {
        out << changes.size() << " setting(s) change:" << Qt::endl;
        for (const QString& line : config::groupedChangeLines(changes))
            out << line << Qt::endl;
    }
    if (dryRun) {
        out << "dry run: nothing sent" << Qt::endl;
        return kExitOk;
    }
    // On a terminal only a "yes" writes the module; scripts send as they always did.
    if (!ask(c, QStringLiteral("Send?"), false, true)) {
        out << "cancelled: nothing sent" << Qt::endl;
        return kExitFailure;
    }
    return -1;
}

int afterSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
              const link::ConfigImage& sent) {
    if (!verifyWanted(c))
        return kExitOk;
    const auto readBack =
        readModule(c, context.deviceKind, companyFlag, QStringLiteral("read back for verify"));
    if (!readBack)
        return kExitNoReply;
    const config::VerifyResult result = config::verifyWrite(sent, *readBack, context, companyFlag);
    QTextStream out(stdout);
    for (const QString& line : config::verifyReport(result))
        out << line << Qt::endl;
    return result.verified() ? kExitOk : kExitFailure;
}

int backupsCommand(CommandContext&) {
    const config::BackupStore store;
    const auto entries = store.list();
    QTextStream out(stdout);
    out << entries.size() << " backup(s) in " << store.folder() << Qt::endl;
    for (const auto& entry : entries)
        out << entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  kind " << entry.kind
            << "  " << entry.client << "  " << entry.path << Qt::endl;
    return kExitOk;
}

} // namespace quorda::cli
