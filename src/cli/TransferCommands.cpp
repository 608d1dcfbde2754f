#include "cli/TransferCommands.h"

#include "app/DeviceKind.h"
#include "app/SettingsStore.h"
#include "cli/CliSession.h"
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"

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

int fail(const QString& text, int code = kExitFailure) {
    QTextStream(stderr) << "quorda-cli: " << text << Qt::endl;
    return code;
}

// The kind the configuration belongs to: given, or asked from the device.
int resolveKind(CommandContext& c, int kind) {
    if (kind >= 0)
        return kind;
    CliSession probeSession(c.port, c.timeoutSeconds, c.trace);
    return probeSession.probe();
}

config::ImageContext imageContext(const CommandContext& c, int kind) {
    config::ImageContext context;
    context.deviceKind = kind;
    context.edition = c.edition.code;
    context.company = SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kCompany);
    if (context.company.isEmpty())
        context.company = c.edition.companyDefault();
    return context;
}

// A leading "*" marks the company text as the user's own, which may then be written.
bool companyFlagOf(const QString& company) {
    return company.startsWith(QLatin1Char('*'));
}

// The transfer's kind and company flag on the session, a progress bar, then the operation.
int runTransfer(CommandContext& c, int kind, const std::function<void(CliSession&)>& start,
                Outcome until, const std::function<int(CliSession&)>& done) {
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    auto& seq = session.sequencer();
    seq.deviceKind = kind;
    seq.companyFlag = companyFlagOf(imageContext(c, kind).company);
    QObject::connect(&seq, &link::CommandSequencer::gauge, &session,
                     [&](int value, int maximum, bool visible) {
                         if (visible)
                             session.showProgress(value, maximum);
                     });
    return session.runAfterVersion([&] { start(session); }, until, [&] { return done(session); });
}

int sendProfile(CommandContext& c, int kind, bool pstnOnly) {
    if (c.args.size() != 2)
        return fail(QStringLiteral("usage: quorda-cli %1 FILE.dat").arg(c.args.first()),
                    kExitUsage);
    const QString path = c.args.at(1);
    kind = resolveKind(c, kind);
    if (kind < 0)
        return kExitNoReply;
    if (!isModuleKind(kind))
        return fail(QStringLiteral("device kind %1 has no configuration image").arg(kind));

    // Opened and encoded before the port is touched, so a bad file costs nothing.
    const config::ImageContext context = imageContext(c, kind);
    link::ConfigImage image{};
    config::SettingsModel model;
    if (const auto opened = config::ProfileFile::open(path, image, model, context); !opened)
        return fail(QStringLiteral("%1: %2").arg(path, opened.error));
    config::EncodeImage(model, image, context);

    return runTransfer(
        c, kind,
        [&](CliSession& s) {
            s.sequencer().image() = image;
            if (pstnOnly)
                s.transfer().pstnSend();
            else
                s.transfer().sendAll();
        },
        Outcome::SendAll,
        [](CliSession& s) {
            s.err() << Qt::endl;
            s.out() << "sent" << Qt::endl;
            return kExitOk;
        });
}

} // namespace

void addClientDataOptions(QCommandLineParser& parser) {
    for (const ClientOption& option : kClientOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.option),
                                            QString::fromLatin1(option.help),
                                            QStringLiteral("TEXT")));
    }
}

int readCommand(CommandContext& c, int kind) {
    if (c.args.size() != 2)
        return fail(QStringLiteral("usage: quorda-cli read FILE.dat"), kExitUsage);
    const QString path = c.args.at(1);
    kind = resolveKind(c, kind);
    if (kind < 0)
        return kExitNoReply;
    if (!isModuleKind(kind))
        return fail(QStringLiteral("device kind %1 has no configuration image").arg(kind));

    config::SettingsModel model;
    for (const ClientOption& option : kClientOptions)
        model.setValue(QString::fromLatin1(option.field),
                       c.parser.value(QString::fromLatin1(option.option)));

    return runTransfer(
        c, kind, [](CliSession& s) { s.transfer().readAll(); }, Outcome::ReadAll,
        [&](CliSession& s) {
            s.err() << Qt::endl;
            const auto saved = config::ProfileFile::write(path, s.sequencer().image(), model, kind);
            if (!saved) {
                s.err() << "quorda-cli: " << path << ": " << saved.error << Qt::endl;
                return kExitFailure;
            }
            s.out() << "saved " << path << " (kind " << kind << ")" << Qt::endl;
            return kExitOk;
        });
}

int writeCommand(CommandContext& c, int kind) {
    return sendProfile(c, kind, false);
}

int pstnCommand(CommandContext& c, int kind) {
    return sendProfile(c, kind, true);
}

} // namespace quorda::cli
