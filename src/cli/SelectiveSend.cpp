#include "cli/SelectiveSend.h"

#include "base/SettingsStore.h"
#include "cli/ModuleRun.h"
#include "cli/TransferCommands.h"
#include "config/WriteVerifier.h"
#include "link/Frame.h"

#include <QTextStream>

namespace quorda::cli {
namespace {

const QString kAll = QStringLiteral("all");
const QString kSince = QStringLiteral("since");
const QString kOnly = QStringLiteral("only");

// The option is enough by itself. The stored setting counts only as the exact text "True", so a
// missing or differently spelled value leaves verification off.
bool verifyWanted(const CommandContext& c) {
    return c.parser.isSet(QStringLiteral("verify")) ||
           SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kVerify) ==
               QLatin1String("True");
}

// The planned part read again and compared with what was planned.
int verifyPlanned(CommandContext& c, const config::ImageContext& context, bool companyFlag,
                  const config::SendPlan& plan) {
    if (!verifyWanted(c))
        return kExitOk;
    QTextStream out(stdout);
    if (plan.transfer.empty()) {
        out << "verified" << Qt::endl;
        return kExitOk;
    }
    link::ConfigImage readBack{};
    const int code = runTransfer(
        c, context.deviceKind, companyFlag,
        [&](ModuleRun& s) { s.session().plannedTransfer().readPlanned(plan.transfer); },
        link::Outcome::ReadSome,
        [&](ModuleRun& s) {
            s.endProgress(QStringLiteral("read back for verify"));
            readBack = s.session().plannedTransfer().readBack();
            return kExitOk;
        });
    if (code != kExitOk)
        return code;
    config::VerifyResult result;
    result.addresses = config::plannedMismatches(plan, readBack);
    if (!result.addresses.isEmpty()) {
        link::ConfigImage module = plan.image;
        for (const int p : result.addresses)
            module[std::size_t(p)] = readBack[std::size_t(p)];
        result.settings = config::imageChanges(plan.image, module, context);
    }
    for (const QString& line : config::verifyReport(result))
        out << line << Qt::endl;
    return result.verified() ? kExitOk : kExitFailure;
}

} // namespace

void addSelectiveSendOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kAll, QStringLiteral("write: send every byte, not only the differences.")));
    parser.addOption(QCommandLineOption(
        kSince,
        QStringLiteral("write: the module holds this profile; send only the differences from it "
                       "(checked on the module first), without reading the whole module."),
        QStringLiteral("OLD.dat")));
    parser.addOption(QCommandLineOption(
        kOnly,
        QStringLiteral("write: send only this setting (its name or label as \"dump\" shows it); "
                       "may be repeated."),
        QStringLiteral("NAME")));
}

bool fullSendWanted(const CommandContext& c) {
    return c.parser.isSet(kAll);
}

QString sinceFile(const CommandContext& c) {
    return c.parser.value(kSince);
}

std::optional<QStringList> onlySettings(const CommandContext& c) {
    if (!c.parser.isSet(kOnly))
        return std::nullopt;
    return c.parser.values(kOnly);
}

int checkOnlySettings(const CommandContext& c) {
    if (c.parser.isSet(kOnly) && c.parser.isSet(kAll))
        return usageError(QStringLiteral("--only and --all exclude each other"));
    const auto only = onlySettings(c);
    if (!only)
        return -1;
    const QStringList unknown = config::unknownSettingNames(*only);
    if (unknown.isEmpty())
        return -1;
    return usageError(
        QStringLiteral("no such setting: %1 (names and labels as \"dump\" shows them)")
            .arg(unknown.join(QStringLiteral(", "))));
}

int runPlannedSend(CommandContext& c, const config::ImageContext& context, bool companyFlag,
                   const config::SendPlan& plan,
                   const std::function<void(const link::ConfigImage&, int)>& sent) {
    int software = 0;
    const link::ConfigImage& start = plan.start;
    int refused = -1;
    const int bytes = int(plan.transfer.positions.size()) +
                      int(plan.transfer.blocks.size()) * link::kBlockDataSize;
    const int code = runTransfer(
        c, context.deviceKind, companyFlag,
        [&](ModuleRun& s) {
            auto& planned = s.session().plannedTransfer();
            QObject::connect(&s.sequencer(), &link::CommandSequencer::finished, &s,
                             [&](link::Outcome outcome) {
                                 if (outcome != link::Outcome::ModuleChanged)
                                     return;
                                 s.endProgress(QStringLiteral("checked"));
                                 s.err() << "quorda-cli: the module has changed since the "
                                            "starting point; nothing was sent. Settings that "
                                            "differ (starting point -> module):"
                                         << Qt::endl;
                                 for (const QString& line : config::changedSinceLines(
                                          start, planned.readBack(), planned.changedPositions(),
                                          context, Language::English))
                                     s.err() << "  " << line << Qt::endl;
                                 refused = kExitFailure;
                                 s.finish(kExitFailure);
                             });
            s.sequencer().image() = plan.image;
            planned.sendChanges(plan.transfer, start);
        },
        link::Outcome::SendAll,
        [&](ModuleRun& s) {
            s.endProgress(QStringLiteral("sent %1 bytes").arg(bytes));
            s.out() << "sent" << Qt::endl;
            software = s.sequencer().moduleSoftwareVersion();
            return kExitOk;
        });
    if (refused >= 0)
        return refused;
    if (code != kExitOk)
        return code;
    if (sent)
        sent(plan.image, software);
    return verifyPlanned(c, context, companyFlag, plan);
}

} // namespace quorda::cli
