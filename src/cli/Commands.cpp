#include "cli/Commands.h"

#include "base/DeviceKind.h"
#include "base/SettingsStore.h"
#include "cli/CliSession.h"
#include "cli/DeviceCommands.h"
#include "cli/DiagnosticsCommands.h"
#include "cli/FieldCommands.h"
#include "cli/ModemCommands.h"
#include "cli/RegisterCommands.h"
#include "cli/SafeWriteCommands.h"
#include "cli/SelectiveSend.h"
#include "cli/TrackerCommands.h"
#include "cli/TransferCommands.h"
#include "cli/UploadCommands.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "config/SettingsDump.h"
#include "gsm/ModuleCommands.h"

#include <QJsonDocument>
#include <QTextStream>
#include <functional>
#include <map>

namespace quorda::cli {
namespace {

using link::Outcome;

struct Command {
    QString usage;
    QString help;
    int minArgs;
    int maxArgs;
    std::function<int(CommandContext&)> run;
};

int usageError(const QString& text) {
    QTextStream(stderr) << "quorda-cli: " << text << Qt::endl;
    return kExitUsage;
}

// Runs one sequencer operation to its outcome.
int runOperation(CommandContext& c, Outcome expected, const std::function<void(CliSession&)>& start,
                 const std::function<void(CliSession&)>& done) {
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    QObject::connect(&session.sequencer(), &link::CommandSequencer::finished, &session,
                     [&](Outcome outcome) {
                         if (outcome != expected)
                             return;
                         if (done)
                             done(session);
                         session.finish(kExitOk);
                     });
    return session.run([&] { start(session); });
}

} // namespace

QString kindMismatch(const QString& port, int found, int expected) {
    return QStringLiteral("the device on %1 is kind %2, not kind %3; nothing was sent")
        .arg(port)
        .arg(found)
        .arg(expected);
}

namespace {

int probeCommand(CommandContext& c) {
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    const QList<int> bauds = probeBauds(c);
    if (bauds.isEmpty())
        return usageError(QStringLiteral("--baud takes a line speed, e.g. 4800"));
    const int kind = session.probe(bauds);
    if (kind < 0)
        return kExitNoReply;
    session.out() << kind << Qt::endl;
    return kExitOk;
}

int versionCommand(CommandContext& c) {
    return runOperation(
        c, Outcome::VersionRead, [](CliSession& s) { s.commands().activate(); },
        [](CliSession& s) {
            s.out() << gsm::ModuleCommands::formatVersion(s.sequencer().moduleSoftwareVersion)
                    << Qt::endl;
        });
}

int clockCommand(CommandContext& c) {
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    return session.runAfterVersion([&] { session.commands().syncClock(); }, Outcome::ClockSet,
                                   [&] {
                                       session.out() << "clock set" << Qt::endl;
                                       return kExitOk;
                                   });
}

int transferKindOption(const CommandContext& c);

int restartCommand(CommandContext& c) {
    // The converter restarts with a command of its own.
    if (const int kind = transferKindOption(c); kind > 0 && isDeviceKind(kind))
        return converterRestartCommand(c, kind);
    return runOperation(
        c, Outcome::Restarted, [](CliSession& s) { s.commands().restart(); },
        [](CliSession& s) { s.out() << "restart sent" << Qt::endl; });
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
        QTextStream(stderr) << "quorda-cli: the settings store " << SettingsStore::location()
                            << " cannot be written" << Qt::endl;
        return kExitFailure;
    }
    return kExitOk;
}

const QString kKindOption = QStringLiteral("kind");
const QString kJsonOption = QStringLiteral("json");

// The --kind option: 0 when not given (the file size decides), -1 when invalid.
int kindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return 0;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok && isModuleKind(kind) ? kind : -1;
}

// --kind for read and write: the module kinds and the device kinds. 0 when not given, -1
// when invalid.
int transferKindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return 0;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok && (isModuleKind(kind) || isDeviceKind(kind) || isTrackerKind(kind)) ? kind : -1;
}

// --kind for the converter's own commands: -1 when not given (the device is asked).
int commandKindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return -1;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok ? kind : 0;
}

QString transferKindError() {
    return QStringLiteral("--kind must be 70, 71, 80, 90, 100 or a device kind (%1, 60 or 61)")
        .arg(deviceKindList());
}

// read: a device kind reads its memory into a device profile, a module kind its image.
int routeRead(CommandContext& c) {
    int kind = transferKindOption(c);
    if (kind < 0)
        return usageError(transferKindError());
    if (const int usage = checkSiteOption(c); usage >= 0)
        return usage;
    if (kind == 0) {
        if (probeBauds(c).isEmpty())
            return usageError(QStringLiteral("--baud takes a line speed, e.g. 4800"));
        CliSession probe(c.port, c.timeoutSeconds, c.trace);
        kind = probe.probe(probeBauds(c));
        if (kind < 0)
            return kExitNoReply;
    }
    if (isTrackerKind(kind))
        return trackerReadCommand(c, kind);
    return isDeviceKind(kind) ? deviceReadCommand(c, kind) : readCommand(c, kind);
}

// write: a device profile (JSON) goes to a device kind, anything else is a module profile.
int routeWrite(CommandContext& c) {
    const int kind = transferKindOption(c);
    if (kind < 0)
        return usageError(transferKindError());
    if (const int usage = checkSiteOption(c); usage >= 0)
        return usage;
    if (isTrackerKind(kind) || isTrackerProfilePath(c.args.at(1)))
        return trackerWriteCommand(c, kind == 0 ? -1 : kind);
    if (isDeviceKind(kind) || isDeviceProfilePath(c.args.at(1)))
        return deviceWriteCommand(c, kind == 0 ? -1 : kind);
    return writeCommand(c, kind == 0 ? -1 : kind);
}

// A module profile checked for the kind it is read as (--kind, else the kind it records):
// kExitOk, kExitUsage for a file that is not a profile or one of another kind, kExitFailure
// for a file that cannot be read.
int loadProfile(const QString& path, int kind, config::SettingsModel& model, int& usedKind) {
    const config::ProfileIdentity identity = config::identifyProfileFile(path);
    const config::ProfileCheck check =
        config::checkProfile(identity, path, kind, Language::English);
    if (!check.ok()) {
        QTextStream(stderr) << "quorda-cli: " << check.message << Qt::endl;
        return identity.problem == config::ProfileIdentity::Problem::Unreadable ? kExitFailure
                                                                                : kExitUsage;
    }
    const quorda::FileResult result =
        config::ProfileFile::inspect(path, check.kind, model, usedKind);
    if (!result) {
        QTextStream(stderr) << "quorda-cli: " << result.error << Qt::endl;
        return kExitFailure;
    }
    return kExitOk;
}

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
        return usageError(QStringLiteral("--kind must be 70, 71, 80, 90 or 100"));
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

// As diff(1) does: 0 the same, 1 they differ, 2 trouble (a file that cannot be read, is no
// profile, or holds another kind than the other one or --kind).
constexpr int kDiffSame = 0;
constexpr int kDiffDiffer = 1;
constexpr int kDiffTrouble = 2;

int diffCommand(CommandContext& c) {
    if (isSnapshotDiff(c))
        return snapshotDiffCommand(c);
    const int kind = kindOption(c);
    if (kind < 0)
        return usageError(QStringLiteral("--kind must be 70, 71, 80, 90 or 100"));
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
    if (kindA != kindB) {
        QTextStream(stderr) << "quorda-cli: "
                            << QStringLiteral("%1 holds a kind %2 profile and %3 a kind %4 "
                                              "profile; only profiles of one kind compare")
                                   .arg(c.args.at(1))
                                   .arg(kindA)
                                   .arg(c.args.at(2))
                                   .arg(kindB)
                            << Qt::endl;
        return kDiffTrouble;
    }
    const QStringList lines = config::diffLines(a, b, kindA, language);
    QTextStream out(stdout);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    return lines.isEmpty() ? kDiffSame : kDiffDiffer;
}

// Transfers ask the device for its kind unless --kind names it.
int withKind(CommandContext& c, int (*command)(CommandContext&, int)) {
    const int kind = kindOption(c);
    if (kind < 0)
        return usageError(QStringLiteral("--kind must be 70, 71, 80, 90 or 100"));
    return command(c, kind == 0 ? -1 : kind);
}

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("probe"),
         {QStringLiteral("probe [--baud 4800]"),
          QStringLiteral("Detect the device and print its kind (e.g. 71); the probe tries 9600 "
                         "and 4800 baud (a kind-60 tracker listens at 4800), --baud only the one "
                         "given."),
          0, 0, probeCommand}},
        {QStringLiteral("version"),
         {QStringLiteral("version"), QStringLiteral("Read the module software version (e.g. 2.8)."),
          0, 0, versionCommand}},
        {QStringLiteral("clock"),
         {QStringLiteral("clock"), QStringLiteral("Set the module clock from the PC clock."), 0, 0,
          clockCommand}},
        {QStringLiteral("restart"),
         {QStringLiteral("restart [--kind 50]"),
          QStringLiteral("Restart the module; with --kind 50 restart the converter (its own "
                         "command, sent once)."),
          0, 0, restartCommand}},
        {QStringLiteral("telnet"),
         {QStringLiteral("telnet [--kind 50]"),
          QStringLiteral("Converter (kind 50) only: stop it and enter TELNET mode (sent once)."), 0,
          0, [](CommandContext& c) { return converterTelnetCommand(c, commandKindOption(c)); }}},
        {QStringLiteral("gsm-route"),
         {QStringLiteral("gsm-route [--kind 50]"),
          QStringLiteral("Converter (kind 50) only: stop it and enter GSM ROUTE mode (sent "
                         "once)."),
          0, 0, [](CommandContext& c) { return converterRouteCommand(c, commandKindOption(c)); }}},
        {QStringLiteral("dump"),
         {QStringLiteral("dump FILE.dat [--kind K] [--json] [--language N]"),
          QStringLiteral("Print the settings of a profile file (names in the stored language or "
                         "--language N, English when none is stored; units), or JSON (stable "
                         "English names). "
                         "K defaults to the kind the profile records; a file that is no profile "
                         "or holds another kind than K is refused (exit code 2). A device profile "
                         "(JSON, kinds 30, 50, 60 and 61) prints its fields."),
          1, 1, dumpCommand}},
        {QStringLiteral("diff"),
         {QStringLiteral("diff A.dat B.dat [--kind K] [--language N] | diff ID ID"),
          QStringLiteral("Print the settings that differ between two profiles, one per line, "
                         "named as \"dump\" names them; "
                         "exit code 0 when none differ, 1 when any differ, 2 on trouble (a file "
                         "that cannot be read, is no profile or holds another kind). Two numbers "
                         "that name no files compare two snapshots of the site register."),
          2, 2, diffCommand}},
        {QStringLiteral("read"),
         {QStringLiteral("read FILE.dat [--kind K] [client data]"),
          QStringLiteral("Read the whole configuration and save it as a profile, with the client "
                         "data given by --client-name, --address, --gsm-number, --panel-type, "
                         "--module-type and --install-date; the site register keeps a snapshot "
                         "under the site they (or --site ID) name, else unassigned with the best "
                         "matching site named. Kinds 30, 50, 60 and 61 save a "
                         "device profile (JSON: the fields and the bytes read); kind 60 reads "
                         "the link variant --variant new|old names."),
          1, 1, routeRead}},
        {QStringLiteral("write"),
         {QStringLiteral("write FILE.dat [--kind K] [--yes] [--dry-run] [--verify] [--no-read] "
                         "[--since OLD.dat | --all] [--only NAME...]"),
          QStringLiteral(
              "Send a profile to the module, then set the clock. First reads the "
              "module (a snapshot in the site register) and lists the settings that "
              "will change; it sends only when the answer read from standard input (a terminal or "
              "a pipe) starts with \"y\" or --yes is given. Only the bytes that "
              "differ from what was read are sent, after checking that the module "
              "still holds them; a module changed meanwhile is refused with nothing "
              "written. --since OLD.dat takes OLD.dat as what the module holds "
              "instead of reading it; --all sends every setting (also without a "
              "read); --only NAME (repeated) sends just those settings, named as "
              "\"dump\" shows them. --verify reads the written part back. A device profile "
              "(kinds 30, 50 and new-variant 60) is sent over a read of the device in "
              "the same run: fields it does not name stay as the device has them. "
              "Kind 61 sends its number and grid, the old kind 60 its IP address."),
          1, 1, routeWrite}},
        {QStringLiteral("pstn"),
         {QStringLiteral("pstn FILE.dat [--kind 100]"),
          QStringLiteral("Send only the PSTN gains of a kind-100 profile (then the clock); other "
                         "kinds have none and are refused."),
          1, 1, [](CommandContext& c) { return withKind(c, pstnCommand); }}},
        {QStringLiteral("new"),
         {QStringLiteral("new FILE.dat --kind K [client data]"),
          QStringLiteral("Save the configuration the configurator starts with (SMS texts of the "
                         "stored language, the edition's presets) as a profile; no device needed."),
          1, 1,
          [](CommandContext& c) {
              const int kind = kindOption(c);
              if (kind <= 0)
                  return usageError(QStringLiteral("new needs --kind 70, 71, 80, 90 or 100"));
              return newCommand(c, kind);
          }}},
        {QStringLiteral("doctor"),
         {QStringLiteral("doctor [--port NAME]"),
          QStringLiteral("Check why the port cannot be opened or stays silent: missing device, "
                         "permission (the group to join), another program holding it, "
                         "ModemManager or brltty; exit code 1 when a check fails."),
          0, 0, doctorCommand}},
        {QStringLiteral("bundle"),
         {QStringLiteral("bundle FILE [--profile P.dat] [--include-client]"),
          QStringLiteral("Write one file for support: version, system, ports, settings, the "
                         "port doctor's findings, the link trace of this run and the settings "
                         "of P.dat; phone numbers (also in texts), codes wherever they appear, "
                         "the PIN and the APN masked, and the client's name, address and panel "
                         "type unless --include-client."),
          1, 1, bundleCommand}},
        {QStringLiteral("report"),
         {QStringLiteral("report FILE.dat OUT.pdf [--software V] [--language N]"),
          QStringLiteral("Make the installation report of a profile as a PDF for the customer "
                         "(the security code masked)."),
          2, 2, reportCommand}},
        {QStringLiteral("backups"),
         {QStringLiteral("backups"),
          QStringLiteral("List the snapshots of the site register, newest first: one of every "
                         "read and send; \"snapshot ID --out FILE\" saves one as a profile."),
          0, 0, backupsCommand}},
        {QStringLiteral("sites"),
         {QStringLiteral("sites [TEXT] [--json]"),
          QStringLiteral("List the sites of the register, or those whose client name, address or "
                         "GSM number, or any phone number, account code, APN or server of any of "
                         "their snapshots, contains TEXT (and what matched)."),
          0, 1, sitesCommand}},
        {QStringLiteral("history"),
         {QStringLiteral("history SITE [--json]"),
          QStringLiteral("List the snapshots of a site, newest first."), 1, 1, historyCommand}},
        {QStringLiteral("snapshot"),
         {QStringLiteral("snapshot ID --out FILE"),
          QStringLiteral("Save a snapshot as a file: a module's as a profile with its site's "
                         "client data, a device's as its device profile."),
          1, 1, snapshotCommand}},
        {QStringLiteral("assign"),
         {QStringLiteral("assign SNAPSHOT SITE"),
          QStringLiteral("File a snapshot (e.g. one filed unassigned) under a site."), 2, 2,
          assignCommand}},
        {QStringLiteral("setting"),
         {QStringLiteral("setting NAME [VALUE]"),
          QStringLiteral("Print a stored setting, or store VALUE under NAME."), 1, 2,
          settingCommand}},
        {QStringLiteral("status"),
         {QStringLiteral("status [--cycles N | --watch] [--json] [--kind K]"),
          QStringLiteral("Poll the module's live status (inputs, tamper, supply, outputs, "
                         "signal, error, registration, clock, temperature, last ContactID) and "
                         "print each complete cycle; --json prints one object per cycle."),
          0, 0, [](CommandContext& c) { return withKind(c, statusCommand); }}},
        {QStringLiteral("log"),
         {QStringLiteral("log [--csv | --json] [--kind K]"),
          QStringLiteral("Read the module's event log (records 1 to 9); needs module software "
                         "3.0 and is not offered by kind 100."),
          0, 0, [](CommandContext& c) { return withKind(c, logCommand); }}},
        {QStringLiteral("chart"),
         {QStringLiteral("chart [--csv | --json] [--kind K]"),
          QStringLiteral("Read the recorded signal strength samples, newest first (label and "
                         "value); needs module software 3.0 and is not offered by kind 100."),
          0, 0, [](CommandContext& c) { return withKind(c, chartCommand); }}},
    };
    return table;
}

} // namespace

QString commandHelp() {
    QString text = QStringLiteral(
        "QuordaRead command line: configure GSM communicator modules over a serial port.\n\n"
        "Commands:\n");
    for (const auto& [name, command] : commands())
        text += QStringLiteral("  %1\n      %2\n").arg(command.usage, -24).arg(command.help);
    text += modemCommandHelp();
    text += uploadCommandHelp();
    text += QStringLiteral(
        "\nExit codes: 0 done, 1 failed, 2 usage error, 3 no reply within --timeout.\n"
        "Settings live in the file named by QUORDA_SETTINGS, or in the user's configuration "
        "folder; the site register in the file named by QUORDA_REGISTER, or in the user's data "
        "folder (QuordaRead/register.sqlite).");
    return text;
}

void addCommandOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kKindOption,
        QStringLiteral(
            "Device kind: of the profile for dump and diff, of the new profile for "
            "new; for read, write and pstn it replaces asking the device (read and "
            "write also take 30, 50, 60 and 61); 50 for restart, telnet and gsm-route of "
            "the converter."),
        QStringLiteral("K")));
    parser.addOption(QCommandLineOption(
        kJsonOption,
        QStringLiteral("dump, status, log, chart, sites, history: print JSON instead of text.")));
    addClientDataOptions(parser);
    addRegisterOptions(parser);
    addModemCommandOptions(parser);
    addDiagnosticsOptions(parser);
    addFieldOptions(parser);
    addSafeWriteOptions(parser);
    addSelectiveSendOptions(parser);
    addUploadCommandOptions(parser);
    addTrackerOptions(parser);
}

int runCommand(CommandContext& context) {
    const QString name = context.args.first();
    if (const ModemCommand* modem = findModemCommand(name)) {
        const int given = static_cast<int>(context.args.size()) - 1;
        if (given < modem->minArgs || given > modem->maxArgs)
            return usageError(QStringLiteral("usage: quorda-cli %1").arg(modem->usage));
        return modem->run(context);
    }
    if (const UploadCommand* upload = findUploadCommand(name)) {
        const int given = static_cast<int>(context.args.size()) - 1;
        if (given < upload->minArgs || given > upload->maxArgs)
            return usageError(QStringLiteral("usage: quorda-cli %1").arg(upload->usage));
        return upload->run(context);
    }
    const auto it = commands().find(name);
    if (it == commands().end())
        return usageError(QStringLiteral("unknown command \"%1\"; see --help").arg(name));
    const int given = static_cast<int>(context.args.size()) - 1;
    if (given < it->second.minArgs || given > it->second.maxArgs)
        return usageError(QStringLiteral("usage: quorda-cli %1").arg(it->second.usage));
    return it->second.run(context);
}

} // namespace quorda::cli
