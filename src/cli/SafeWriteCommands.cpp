#include "cli/SafeWriteCommands.h"

#include "base/SettingsStore.h"
#include "cli/ModuleRun.h"
#include "cli/RegisterCommands.h"
#include "cli/TransferCommands.h"
#include "config/ProfileFile.h"
#include "config/SettingsDiff.h"
#include "config/WriteVerifier.h"
#include "link/ImageTransfer.h"
#include "sites/SnapshotRecorder.h"

#include <QTextStream>
#include <cstdio>
#include <optional>

namespace quorda::cli {
namespace {

const QString kYes = QStringLiteral("yes");
const QString kDryRun = QStringLiteral("dry-run");
const QString kVerifyOption = QStringLiteral("verify");
const QString kNoRead = QStringLiteral("no-read");

enum class Answer { Yes, No, None };

// A question on standard error, its answer read from standard input whether that is a
// terminal or a pipe: a script that pipes "n" means no. Only an answer starting with "y" is
// a yes; --yes answers every question with yes. Enter alone takes the yes only where a yes
// sends nothing (`enterIsYes`); otherwise it, like the end of input, is no answer at all.
Answer ask(CommandContext& c, const QString& question, bool enterIsYes) {
    if (c.parser.isSet(kYes))
        return Answer::Yes;
    QTextStream(stderr) << question << (enterIsYes ? " [Y/n] " : " [y/N] ") << Qt::flush;
    // C stdio keeps what was typed ahead for the next question; a QTextStream of its own per
    // question would swallow it.
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return Answer::None;
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    if (answer.isEmpty())
        return enterIsYes ? Answer::Yes : Answer::None;
    return answer.startsWith(QLatin1Char('y')) ? Answer::Yes : Answer::No;
}

// Anything but a yes to a question before sending: nothing is sent.
int cancelled(Answer answer) {
    QTextStream out(stdout);
    out << "cancelled: nothing sent";
    if (answer == Answer::None)
        out << " (no answer; --yes sends without asking)";
    out << Qt::endl;
    return kExitFailure;
}

// The whole configuration of the module, as "read" gets it; nullopt after the timeout.
// software receives the module's software version.
std::optional<link::ConfigImage> readModule(CommandContext& c, int kind, bool companyFlag,
                                            const QString& summary, int* software = nullptr) {
    link::ConfigImage image{};
    const int code = runTransfer(
        c, kind, companyFlag, [](ModuleRun& s) { s.transfer().readAll(); }, link::Outcome::ReadAll,
        [&](ModuleRun& s) {
            s.endProgress(summary);
            image = s.sequencer().image();
            if (software)
                *software = s.sequencer().moduleSoftwareVersion();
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
        kNoRead, QStringLiteral("write: send without reading the module first (and without its "
                                "snapshot in the site register).")));
}

int beforeSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
               const link::ConfigImage& toSend, const config::SettingsModel& profile,
               std::optional<config::SendPlan>* plan, const std::optional<QStringList>& only) {
    QTextStream out(stdout);
    const bool dryRun = c.parser.isSet(kDryRun);
    bool readFirst = !c.parser.isSet(kNoRead);
    // A dry run reads: that is all it does.
    if (readFirst && !dryRun) {
        const Answer read =
            ask(c, QStringLiteral("Read the module and keep a snapshot before sending?"), true);
        if (read == Answer::None)
            return cancelled(read);
        readFirst = read == Answer::Yes;
    }
    if (!readFirst) {
        if (dryRun) {
            out << "the module was not read: nothing to compare, nothing sent" << Qt::endl;
            return kExitOk;
        }
        const Answer send = ask(c, QStringLiteral("Send without reading the module?"), false);
        return send == Answer::Yes ? -1 : cancelled(send);
    }
    int software = 0;
    const auto module =
        readModule(c, context.deviceKind, companyFlag,
                   QStringLiteral("read %1 bytes")
                       .arg(context.deviceKind == 100 ? link::kImageSize : link::kBasicAreaSize),
                   &software);
    if (!module)
        return kExitNoReply;
    // The image holds no client data; the profile names the client it is sent for.
    recordModuleSnapshot(c, sites::Operation::Read, context.deviceKind, *module,
                         clientOverProfile(c, sites::SnapshotRecorder::clientData(profile)),
                         software);

    QList<config::SettingChange> changes;
    if (plan) {
        *plan = config::planSend(*module, toSend, context, companyFlag, only);
        changes = (*plan)->changes;
    } else {
        changes = config::imageChanges(
            *module, config::imageAfterSend(*module, toSend, context.deviceKind, companyFlag),
            context);
    }
    return confirmChanges(c, changes);
}

int confirmChanges(CommandContext& c, const QList<config::SettingChange>& changes) {
    QTextStream out(stdout);
    if (changes.isEmpty()) {
        out << "no setting changes" << Qt::endl;
    } else {
        out << changes.size() << " setting(s) change:" << Qt::endl;
        for (const QString& line : config::groupedChangeLines(changes))
            out << line << Qt::endl;
    }
    if (c.parser.isSet(kDryRun)) {
        out << "dry run: nothing sent" << Qt::endl;
        return kExitOk;
    }
    // Only a "yes" writes the module, typed or piped.
    const Answer send = ask(c, QStringLiteral("Send?"), false);
    return send == Answer::Yes ? -1 : cancelled(send);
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

} // namespace quorda::cli
