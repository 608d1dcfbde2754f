#include "cli/TransferCommands.h"

#include "base/DeviceKind.h"
#include "base/ModuleName.h"
#include "base/SettingsStore.h"
#include "cli/ModuleRun.h"
#include "cli/RegisterCommands.h"
#include "cli/SafeWriteCommands.h"
#include "cli/SelectiveSend.h"
#include "config/CompanySetting.h"
#include "config/ImageCodec.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "config/StartingValues.h"
#include "link/ImageTransfer.h"
#include "sites/SnapshotRecorder.h"

#include <QFileInfo>
#include <QTextStream>
#include <array>

namespace quorda::cli {
namespace {

using link::Outcome;

struct ClientOption {
    const char* option;
    const char* field;
    const char* help;
};

constexpr std::array<ClientOption, 6> kClientOptions{{
    {"client-name", "Edit2", "Client name saved with the profile."},
    {"address", "Edit3", "Installation address saved with the profile."},
    {"gsm-number", "Edit4", "GSM phone number saved with the profile."},
    {"panel-type", "Edit5", "Alarm panel type saved with the profile."},
    {"module-type", "Edit6", "Communicator type saved with the profile."},
    {"install-date", "Edit7", "Installation date saved with the profile."},
}};

constexpr int kCidSmsKind = kindCode(DeviceKind::CidSms);

int refusePstn(int kind) {
    return fail(QStringLiteral("pstn: device kind %1 has no PSTN gains; only kind %2 has them")
                    .arg(kind)
                    .arg(kCidSmsKind),
                kExitUsage);
}

// The configurator's activation step for the company text, as the window takes it: an empty
// setting gets the edition's default stored, and the flag decides whether the BrandLabel is sent.
config::ImageContext imageContext(const CommandContext& c, int kind,
                                  const config::CompanySetting& company) {
    config::ImageContext context;
    context.deviceKind = kind;
    context.edition = c.edition.code;
    context.company = company.stored;
    return context;
}

// Bytes that a send writes to the module: the basic area without its protected positions,
// plus the extended area's blocks for kind 100; or the two PSTN gains.
int bytesSent(int kind, bool companyFlag, bool pstnOnly) {
    if (pstnOnly)
        return 2;
    int bytes = 0;
    for (int p = 0; p < link::kBasicAreaSize; ++p) {
        if (!link::ImageTransfer::isProtected(p, companyFlag))
            ++bytes;
    }
    if (kind == kCidSmsKind)
        bytes += link::kImageSize - link::kBasicAreaSize;
    return bytes;
}

// --since: the profile the module is expected to hold, checked like the one to send, is the
// starting point; its plan is listed and asked about as after a read. -1 to go ahead.
int startingPoint(CommandContext& c, const QString& since, int kind,
                  const config::ImageContext& context, const link::ConfigImage& target,
                  const std::optional<QStringList>& only, std::optional<config::SendPlan>& plan) {
    const config::ProfileIdentity identity = config::identifyProfileFile(since);
    if (const auto check = config::checkProfile(identity, since, kind, Language::English);
        !check.ok())
        return fail(check.message, identity.problem == config::ProfileIdentity::Problem::Unreadable
                                       ? kExitFailure
                                       : kExitUsage);
    link::ConfigImage start{};
    config::SettingsModel model;
    if (const auto opened = config::ProfileFile::open(since, start, model, context); !opened)
        return fail(QStringLiteral("%1: %2").arg(since, opened.error));
    const bool companyFlag = config::activateCompany(c.edition).flag;
    plan = config::planSend(start, target, context, companyFlag, only);
    return confirmChanges(c, plan->changes);
}

int sendProfile(CommandContext& c, int kind, bool pstnOnly) {
    const QString path = c.args.at(1);
    if (const int usage = checkOnlySettings(c); usage >= 0)
        return usage;
    if (fullSendWanted(c) && !sinceFile(c).isEmpty())
        return fail(QStringLiteral("--since and --all exclude each other"), kExitUsage);
    // Only kind 100 has PSTN gains; the other kinds keep other settings at 94 and 95.
    if (pstnOnly && kind >= 0 && kind != kCidSmsKind)
        return refusePstn(kind);
    // A file that is no profile is refused before the port is touched; whether it holds the
    // module's kind is known once the module has said which it is.
    const config::ProfileIdentity identity = config::identifyProfileFile(path);
    const auto refuseFile = [&](const config::ProfileCheck& check) {
        return fail(check.message, identity.problem == config::ProfileIdentity::Problem::Unreadable
                                       ? kExitFailure
                                       : kExitUsage);
    };
    if (const auto check =
            config::checkProfile(identity, path, kind < 0 ? 0 : kind, Language::English);
        !check.ok())
        return refuseFile(check);
    kind = kind >= 0 ? kind : probeKind(c); // given, or asked from the device
    if (kind < 0)
        return kExitNoReply;
    if (!isModuleKind(kind))
        return fail(QStringLiteral("device kind %1 has no configuration image").arg(kind));
    if (pstnOnly && kind != kCidSmsKind)
        return refusePstn(kind);
    if (const auto check = config::checkProfile(identity, path, kind, Language::English);
        !check.ok())
        return refuseFile(check);

    // Opened and encoded before the port is touched, so a bad file costs nothing.
    const config::CompanySetting company = config::activateCompany(c.edition);
    const config::ImageContext context = imageContext(c, kind, company);
    link::ConfigImage image{};
    config::SettingsModel model;
    if (const auto opened = config::ProfileFile::open(path, image, model, context); !opened)
        return fail(QStringLiteral("%1: %2").arg(path, opened.error));
    config::EncodeImage(model, image, context);
    // Each read and send is a snapshot filed under the client the profile names (or the
    // client options, or --site).
    const sites::ClientData client =
        clientOverProfile(c, sites::SnapshotRecorder::clientData(model));
    int software = 0;
    const auto recordSend = [&](const link::ConfigImage& held, int version) {
        recordModuleSnapshot(c, sites::Operation::Send, kind, held, client, version);
    };

    const int bytes = bytesSent(kind, company.flag, pstnOnly);
    if (!pstnOnly && !fullSendWanted(c)) {
        // A known starting point: only the differences go.
        std::optional<config::SendPlan> plan;
        const auto only = onlySettings(c);
        if (const QString since = sinceFile(c); !since.isEmpty()) {
            const int loaded = startingPoint(c, since, kind, context, image, only, plan);
            if (loaded >= 0)
                return loaded;
        } else if (const int stop = beforeSend(c, context, company.flag, image, model, &plan, only);
                   stop >= 0) {
            return stop;
        }
        if (plan)
            return runPlannedSend(c, context, company.flag, *plan, recordSend);
        // Not read: nothing to compare with; --only has nothing to pick from.
        if (only)
            return fail(QStringLiteral("--only needs the module read first or --since"),
                        kExitUsage);
    } else if (!pstnOnly) {
        if (const int stop = beforeSend(c, context, company.flag, image, model); stop >= 0)
            return stop;
    }
    const int sent = runTransfer(
        c, kind, company.flag,
        [&](ModuleRun& s) {
            s.sequencer().image() = image;
            if (pstnOnly)
                s.transfer().pstnSend();
            else
                s.transfer().sendAll();
        },
        Outcome::SendAll,
        [&](ModuleRun& s) {
            s.endProgress(QStringLiteral("sent %1 bytes").arg(bytes));
            s.out() << "sent" << Qt::endl;
            software = s.sequencer().moduleSoftwareVersion();
            return kExitOk;
        });
    // The PSTN gains alone are no configuration of their own: no snapshot.
    if (sent != kExitOk || pstnOnly)
        return sent;
    recordSend(image, software);
    return afterSend(c, context, company.flag, image);
}

} // namespace

// The transfer's kind and company flag on the session, a progress bar, then the operation.
int runTransfer(CommandContext& c, int kind, bool companyFlag,
                const std::function<void(ModuleRun&)>& start, link::Outcome until,
                const std::function<int(ModuleRun&)>& done) {
    ModuleRun session(c);
    auto& seq = session.sequencer();
    seq.setDeviceKind(kind);
    session.transfer().setCompanyFlag(companyFlag);
    QObject::connect(&seq, &link::CommandSequencer::gauge, &session,
                     [&](int value, int maximum, bool visible) {
                         if (visible)
                             session.showProgress(value, maximum);
                     });
    return session.runAfterVersion([&] { start(session); }, until, [&] { return done(session); });
}

void addClientDataOptions(QCommandLineParser& parser) {
    for (const ClientOption& option : kClientOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.option),
                                            QString::fromLatin1(option.help),
                                            QStringLiteral("TEXT")));
    }
}

int readCommand(CommandContext& c, int kind) {
    const QString path = c.args.at(1);
    kind = kind >= 0 ? kind : probeKind(c); // given, or asked from the device
    if (kind < 0)
        return kExitNoReply;
    if (!isModuleKind(kind))
        return fail(QStringLiteral("device kind %1 has no configuration image").arg(kind));

    config::SettingsModel model;
    for (const ClientOption& option : kClientOptions)
        model.setValue(QString::fromLatin1(option.field),
                       c.parser.value(QString::fromLatin1(option.option)));

    const config::CompanySetting company = config::activateCompany(c.edition);
    return runTransfer(
        c, kind, company.flag, [](ModuleRun& s) { s.transfer().readAll(); }, Outcome::ReadAll,
        [&](ModuleRun& s) {
            s.endProgress(
                QStringLiteral("read %1 bytes").arg(config::ProfileFile::imageLength(kind)));
            const auto saved = config::ProfileFile::write(path, s.sequencer().image(), model, kind);
            if (!saved) {
                s.err() << "quorda-cli: " << path << ": " << saved.error << Qt::endl;
                return kExitFailure;
            }
            s.out() << "saved " << path << " (kind " << kind << ")" << Qt::endl;
            recordModuleSnapshot(c, sites::Operation::Read, kind, s.sequencer().image(),
                                 clientFromOptions(c), s.sequencer().moduleSoftwareVersion());
            return kExitOk;
        });
}

int newCommand(CommandContext& c, int kind) {
    const QString path = c.args.at(1);
    // What the configurator starts with in this edition and the stored language, before a
    // module is read: the same values the window shows at its first activation.
    config::SettingsModel model;
    const Language language = languageFromSetting(
        SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kLanguage));
    config::applyStartingValues(model, c.edition.code, language);
    // The communicator type names the module, as the client-data panel fills it in.
    model.setValue(QStringLiteral("Edit6"), moduleName(kind, c.edition));
    for (const ClientOption& option : kClientOptions) {
        const QString name = QString::fromLatin1(option.option);
        if (c.parser.isSet(name))
            model.setValue(QString::fromLatin1(option.field), c.parser.value(name));
    }
    const config::CompanySetting company = config::activateCompany(c.edition);
    link::ConfigImage image{};
    config::EncodeImage(model, image, imageContext(c, kind, company));
    if (const auto saved = config::ProfileFile::write(path, image, model, kind); !saved)
        return fail(QStringLiteral("%1: %2").arg(path, saved.error));
    QTextStream(stdout) << "saved " << path << " (kind " << kind << ")" << Qt::endl;
    return kExitOk;
}

int writeCommand(CommandContext& c, int kind) {
    return sendProfile(c, kind, false);
}

int pstnCommand(CommandContext& c, int kind) {
    return sendProfile(c, kind, true);
}

} // namespace quorda::cli
