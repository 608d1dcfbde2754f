/*
 * Holds the table of commands and uses it twice: to dispatch a command line and to write the help.
 * runCommand() looks up the first argument, checks the number and then the form of the rest, and
 * only then calls the function of the row, whose result becomes its own. commandHelp() lists the
 * same rows by section, so a new row is both callable and documented. Options go another way:
 * addCommandOptions() declares them on the parser for all commands together, and nothing here
 * checks whether an option fits the command it is given with.
 */
#include "cli/Commands.h"

#include "cli/DeviceCommands.h"
#include "cli/DiagnosticsCommands.h"
#include "cli/ExitCodes.h"
#include "cli/FieldCommands.h"
#include "cli/ModemCommands.h"
#include "cli/PortCommands.h"
#include "cli/ProfileCommands.h"
#include "cli/RegisterCommands.h"
#include "cli/SafeWriteCommands.h"
#include "cli/SelectiveSend.h"
#include "cli/TrackerCommands.h"
#include "cli/TransferCommands.h"
#include "cli/UploadCommands.h"

#include <functional>
#include <map>

namespace quorda::cli {
namespace {

// Written without dashes, as QCommandLineOption wants its names; the parser matches them as --kind
// and --json.
const QString kKindOption = QStringLiteral("kind");
const QString kJsonOption = QStringLiteral("json");

// Where --help lists a command.
enum class Section { Module, Modem, Upload };

// Every command of quorda-cli, and the one check of its arguments before it runs: their
// number, and for a command whose arguments have a form of their own, that form.
struct Command {
    // Used for the help alone; dispatch does not look at it. A further Section value also needs
    // its own sectionHelp() call in commandHelp(), or its commands would run without being listed.
    Section section;
    // Starts with the command name because runCommand() prints it straight after "usage:
    // quorda-cli ". It is text only: the limits that are enforced are minArgs and maxArgs, so a
    // change to the arguments has to be made in both places.
    QString usage;
    QString help;
    // Both limits are inclusive and leave out the command name. Equal limits ask for an exact
    // number, as the 2 and 2 of "diff"; the 1 and 2 of "setting" allow a name alone or a name with
    // a value.
    int minArgs;
    int maxArgs;
    // A std::function, so that a row can name a command function directly or wrap one in a lambda
    // when it needs more than the context, such as a kind. A row must fill it: calling an empty
    // one throws std::bad_function_call.
    std::function<int(CommandContext&)> run;
    // Empty when the arguments have the command's form; else the usage that fits them.
    QString (*form)(const QStringList& arguments) = nullptr;
};

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid between calls. The map sorts by name, which makes the help
// alphabetical within a section whatever the order of the rows: the modem commands come out as
// call, imei, phonebook, pin-off, sms. Names must be unique, since of two rows with the same name
// the map keeps one and reports nothing.
const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("probe"),
         {Section::Module, QStringLiteral("probe [--baud 4800]"),
          QStringLiteral("Detect the device and print its kind (e.g. 71); the probe tries 9600 "
                         "and 4800 baud (a kind-60 tracker listens at 4800), --baud only the one "
                         "given."),
          0, 0, probeCommand}},
        {QStringLiteral("version"),
         {Section::Module, QStringLiteral("version"),
          QStringLiteral("Read the module software version (e.g. 2.8)."), 0, 0, versionCommand}},
        {QStringLiteral("clock"),
         {Section::Module, QStringLiteral("clock"),
          QStringLiteral("Set the module clock from the PC clock."), 0, 0, clockCommand}},
        {QStringLiteral("restart"),
         {Section::Module, QStringLiteral("restart [--kind 50]"),
          QStringLiteral("Restart the module; with --kind 50 restart the converter (its own "
                         "command, sent once)."),
          0, 0, restartCommand}},
        {QStringLiteral("telnet"),
         {Section::Module, QStringLiteral("telnet [--kind 50]"),
          QStringLiteral("Converter (kind 50) only: stop it and enter TELNET mode (sent once)."), 0,
          0, [](CommandContext& c) { return converterTelnetCommand(c, commandKindOption(c)); }}},
        {QStringLiteral("gsm-route"),
         {Section::Module, QStringLiteral("gsm-route [--kind 50]"),
          QStringLiteral("Converter (kind 50) only: stop it and enter GSM ROUTE mode (sent "
                         "once)."),
          0, 0, [](CommandContext& c) { return converterRouteCommand(c, commandKindOption(c)); }}},
        {QStringLiteral("dump"),
         {Section::Module, QStringLiteral("dump FILE.dat [--kind K] [--json] [--language N]"),
          QStringLiteral("Print the settings of a profile file (names in the stored language or "
                         "--language N, English when none is stored; units), or JSON (stable "
                         "English names). "
                         "K defaults to the kind the profile records; a file that is no profile "
                         "or holds another kind than K is refused (exit code 2). A device profile "
                         "(JSON, kinds 30, 50, 60 and 61) prints its fields."),
          1, 1, dumpCommand}},
        {QStringLiteral("diff"),
         {Section::Module,
          QStringLiteral("diff A.dat B.dat [--kind K] [--language N] | diff ID ID"),
          QStringLiteral("Print the settings that differ between two profiles, one per line, "
                         "named as \"dump\" names them; "
                         "exit code 0 when none differ, 1 when any differ, 2 on trouble (a file "
                         "that cannot be read, is no profile or holds another kind). Two numbers "
                         "that name no files compare two snapshots of the site register."),
          2, 2, diffCommand}},
        {QStringLiteral("read"),
         {Section::Module, QStringLiteral("read FILE.dat [--kind K] [client data]"),
          QStringLiteral("Read the whole configuration and save it as a profile, with the client "
                         "data given by --client-name, --address, --gsm-number, --panel-type, "
                         "--module-type and --install-date; the site register keeps a snapshot "
                         "under the site they (or --site ID) name, else unassigned with the best "
                         "matching site named. Kinds 30, 50, 60 and 61 save a "
                         "device profile (JSON: the fields and the bytes read); kind 60 reads "
                         "the link variant --variant new|old names."),
          1, 1, readByKind}},
        {QStringLiteral("write"),
         {Section::Module,
          QStringLiteral("write FILE.dat [--kind K] [--yes] [--dry-run] [--verify] [--no-read] "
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
          1, 1, writeByKind}},
        {QStringLiteral("pstn"),
         {Section::Module, QStringLiteral("pstn FILE.dat [--kind 100]"),
          QStringLiteral("Send only the PSTN gains of a kind-100 profile (then the clock); other "
                         "kinds have none and are refused."),
          1, 1, [](CommandContext& c) { return withKind(c, pstnCommand); }}},
        {QStringLiteral("new"),
         {Section::Module, QStringLiteral("new FILE.dat --kind K [client data]"),
          QStringLiteral("Save the configuration the configurator starts with (SMS texts of the "
                         "stored language, the edition's presets) as a profile; no device needed."),
          1, 1,
          [](CommandContext& c) {
              // No device is asked here, so the kind has to come from the command line. Zero and
              // negative values end in the usage error; a positive number goes on to newCommand()
              // as it is, without being compared with the kinds the message names.
              const int kind = kindOption(c);
              if (kind <= 0)
                  return usageError(QStringLiteral("new needs --kind 70, 71, 80, 90 or 100"));
              return newCommand(c, kind);
          }}},
        {QStringLiteral("doctor"),
         {Section::Module, QStringLiteral("doctor [--port NAME]"),
          QStringLiteral("Check why the port cannot be opened or stays silent: missing device, "
                         "permission (the group to join), another program holding it, "
                         "ModemManager or brltty; exit code 1 when a check fails."),
          0, 0, doctorCommand}},
        {QStringLiteral("bundle"),
         {Section::Module, QStringLiteral("bundle FILE [--profile P.dat] [--include-client]"),
          QStringLiteral("Write one file for support: version, system, ports, settings, the "
                         "port doctor's findings, the link trace of this run and the settings "
                         "of P.dat; phone numbers (also in texts), codes wherever they appear, "
                         "the PIN and the APN masked, and the client's name, address and panel "
                         "type unless --include-client."),
          1, 1, bundleCommand}},
        {QStringLiteral("report"),
         {Section::Module, QStringLiteral("report FILE.dat OUT.pdf [--software V] [--language N]"),
          QStringLiteral("Make the installation report of a profile as a PDF for the customer "
                         "(the security code masked)."),
          2, 2, reportCommand}},
        {QStringLiteral("backups"),
         {Section::Module, QStringLiteral("backups"),
          QStringLiteral("List the snapshots of the site register, newest first: one of every "
                         "read and send; \"snapshot ID --out FILE\" saves one as a profile."),
          0, 0, backupsCommand}},
        {QStringLiteral("sites"),
         {Section::Module, QStringLiteral("sites [TEXT] [--json]"),
          QStringLiteral("List the sites of the register, or those whose client name, address or "
                         "GSM number, or any phone number, account code, APN or server of any of "
                         "their snapshots, contains TEXT (and what matched)."),
          0, 1, sitesCommand}},
        {QStringLiteral("history"),
         {Section::Module, QStringLiteral("history SITE [--json]"),
          QStringLiteral("List the snapshots of a site, newest first."), 1, 1, historyCommand}},
        {QStringLiteral("snapshot"),
         {Section::Module, QStringLiteral("snapshot ID --out FILE"),
          QStringLiteral("Save a snapshot as a file: a module's as a profile with its site's "
                         "client data, a device's as its device profile."),
          1, 1, snapshotCommand}},
        {QStringLiteral("assign"),
         {Section::Module, QStringLiteral("assign SNAPSHOT SITE"),
          QStringLiteral("File a snapshot (e.g. one filed unassigned) under a site."), 2, 2,
          assignCommand}},
        {QStringLiteral("setting"),
         {Section::Module, QStringLiteral("setting NAME [VALUE]"),
          QStringLiteral("Print a stored setting, or store VALUE under NAME."), 1, 2,
          settingCommand}},
        {QStringLiteral("status"),
         {Section::Module, QStringLiteral("status [--cycles N | --watch] [--json] [--kind K]"),
          QStringLiteral("Poll the module's live status (inputs, tamper, supply, outputs, "
                         "signal, error, registration, clock, temperature, last ContactID) and "
                         "print each complete cycle; --json prints one object per cycle."),
          0, 0, [](CommandContext& c) { return withKind(c, statusCommand); }}},
        {QStringLiteral("log"),
         {Section::Module, QStringLiteral("log [--csv | --json] [--kind K]"),
          QStringLiteral("Read the module's event log (records 1 to 9); needs module software "
                         "3.0 and is not offered by kind 100."),
          0, 0, [](CommandContext& c) { return withKind(c, logCommand); }}},
        {QStringLiteral("chart"),
         {Section::Module, QStringLiteral("chart [--csv | --json] [--kind K]"),
          QStringLiteral("Read the recorded signal strength samples, newest first (label and "
                         "value); needs module software 3.0 and is not offered by kind 100."),
          0, 0, [](CommandContext& c) { return withKind(c, chartCommand); }}},
        {QStringLiteral("imei"),
         {Section::Modem, QStringLiteral("imei [--stay]"),
          QStringLiteral("Print the modem's IMEI (15 digits)."), 0, 0, imeiCommand}},
        {QStringLiteral("pin-off"),
         {Section::Modem, QStringLiteral("pin-off PIN [--stay]"),
          QStringLiteral("Switch the SIM's PIN lock off (PIN: 4 digits)."), 1, 1, pinOffCommand}},
        {QStringLiteral("call"),
         {Section::Modem, QStringLiteral("call NUMBER [--data] [--hold S] [--stay]"),
          QStringLiteral("Dial a test voice call (--data: a data call); no result is awaited. "
                         "The call is kept up for --hold seconds (default 20) or until Ctrl+C, "
                         "then the module restarts."),
          1, 1, callCommand}},
        {QStringLiteral("sms"),
         {Section::Modem, QStringLiteral("sms NUMBER [--text T] [--stay]"),
          QStringLiteral("Send a test SMS (default text \"Test SMS\") and print the modem's "
                         "result."),
          1, 1, smsCommand}},
        {QStringLiteral("phonebook"),
         {Section::Modem, QStringLiteral("phonebook read [FILE.sim] | write FILE.sim [--stay]"),
          QStringLiteral("Read SIM locations 1-99 and print location<TAB>number<TAB>name "
                         "(saving FILE.sim when named), or make the SIM equal to FILE.sim "
                         "(row r to location r; locations no row fills are emptied)."),
          1, 2, phonebookCommand, phonebookForm}},
        {QStringLiteral("monitor"),
         {Section::Upload, QStringLiteral("monitor [--duration S] [--out FILE.TXT]"),
          QStringLiteral("Switch the module's monitor trace on (software 1.6 or later), print it "
                         "for S seconds (default 10), switch it off; --out saves the text with "
                         "its time stamps as the window's \"Mentés Fileba\" does."),
          0, 0, monitorCommand}},
        {QStringLiteral("upload"),
         {Section::Upload,
          QStringLiteral("upload FILE.TXT --imei N [--description T] [--server HOST[:PORT]] "
                         "[--software V]"),
          QStringLiteral("Send a saved monitor text to the support server (--server, or the "
                         "\"supportserver\" setting; port 49000 when none is given) with the "
                         "device's 15-digit IMEI and a description; OK only when the server "
                         "took every byte and closed."),
          1, 1, uploadCommand}},
        {QStringLiteral("wav-check"),
         {Section::Upload, QStringLiteral("wav-check FILE.wav"),
          QStringLiteral("Check a voice file: 8000 Hz, 8 bit, mono PCM, short enough for a "
                         "slot (exit code 1 and the reason otherwise)."),
          1, 1, wavCheckCommand}},
        {QStringLiteral("voice"),
         {Section::Upload, QStringLiteral("voice 1|2|3|4|siren FILE.wav"),
          QStringLiteral("Upload a voice file into the message slot of input 1-4 (0x0300 … "
                         "0x0600) or the siren slot (0x0F00); exit code 1 with \"Hibás "
                         "átvitel\" when an acknowledgement was wrong or missing."),
          2, 2, voiceCommand}},
        {QStringLiteral("fast-write"),
         {Section::Upload, QStringLiteral("fast-write FILE.dat [--kind 71]"),
          QStringLiteral("Service mode only: write the profile's first 2304 image bytes in nine "
                         "256-byte blocks (\"Adat feltöltés 256bytos\"); kind-71 modules only."),
          1, 1, fastWriteCommand}},
    };
    return table;
}

// Walks the whole table for each section, so the rows keep the order of the map. A section without
// commands gives an empty string.
QString sectionHelp(Section section) {
    QString text;
    for (const auto& [name, command] : commands()) {
        // The width of -24 pads the usage on the right to 24 characters: "imei [--stay]" has 13
        // and gets 11 spaces, while a longer usage is kept whole. The help stands on a line of its
        // own, so long usages do not shift it. The usage is filled in first, and the second arg()
        // searches the result again, so a usage must not contain a marker such as %1; the help
        // comes last and is not searched.
        if (command.section == section)
            text += QStringLiteral("  %1\n      %2\n").arg(command.usage, -24).arg(command.help);
    }
    return text;
}

} // namespace

// The order of the sections is set here and not by the enum. The exit codes and the places of the
// settings and the register are plain text, not derived from any constant, so a change to one of
// them must be repeated here.
QString commandHelp() {
    return QStringLiteral(
               "QuordaRead command line: configure GSM communicator modules over a serial "
               "port.\n\nCommands:\n") +
           sectionHelp(Section::Module) +
           QStringLiteral("\nModem commands (each ends with the restart command unless --stay is "
                          "given):\n") +
           sectionHelp(Section::Modem) + QStringLiteral("\nMonitor trace and uploads:\n") +
           sectionHelp(Section::Upload) +
           QStringLiteral(
               "\nExit codes: 0 done, 1 failed, 2 usage error, 3 no reply within --timeout.\n"
               "Settings live in the file named by QUORDA_SETTINGS, or in the user's "
               "configuration folder; the site register in the file named by QUORDA_REGISTER, or "
               "in the user's data folder (QuordaRead/register.sqlite).");
}

// Has to run before the parser reads the command line, because QCommandLineParser treats an option
// it does not know as an error. All commands share one set of names: addOption() refuses a name
// that is already taken and returns false, which is not looked at here, so the first definition
// would stay in force.
void addCommandOptions(QCommandLineParser& parser) {
    // The value name K is what makes the option take a value. Without it the 50 of "restart --kind
    // 50" would be left over as a positional argument, and "restart" accepts none. The parser
    // keeps the value as text and does not check that it is a number.
    parser.addOption(QCommandLineOption(
        kKindOption,
        QStringLiteral(
            "Device kind: of the profile for dump and diff, of the new profile for "
            "new; for read, write and pstn it replaces asking the device (read and "
            "write also take 30, 50, 60 and 61); 50 for restart, telnet and gsm-route of "
            "the converter."),
        QStringLiteral("K")));
    // Has no value name and is therefore a plain switch: a word that follows --json remains a
    // positional argument.
    parser.addOption(QCommandLineOption(
        kJsonOption,
        QStringLiteral("dump, status, log, chart, sites, history: print JSON instead of text.")));
    // These calls declare the options that belong to the other command groups. Their order shows
    // in the parser's own help, which lists options as they were added.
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

// The context must hold at least the command name, as first() may not be called on an empty list.
// The checks go from the name to the number to the form of the arguments, and the command's
// function is not entered until all have passed.
int runCommand(CommandContext& context) {
    const QString name = context.args.first();
    // The name has to match exactly, upper and lower case included: "Probe" or "prob" is an
    // unknown command.
    const auto it = commands().find(name);
    if (it == commands().end())
        return usageError(QStringLiteral("unknown command \"%1\"; see --help").arg(name));
    const Command& command = it->second;
    // A copy without the command name, for the checks alone. The command gets the untouched
    // context, where the name is still at index 0: for "diff A.dat B.dat" two arguments are
    // counted here, while context.args has three entries and A.dat is at index 1.
    const QStringList arguments = context.args.mid(1);
    const int given = static_cast<int>(arguments.size());
    // For example "voice siren" has one argument where two are needed, and "setting A B C" has
    // three where two are the most; both print the usage of their row.
    if (given < command.minArgs || given > command.maxArgs)
        return usageError(QStringLiteral("usage: quorda-cli %1").arg(command.usage));
    // Null for rows that do not set it. It runs after the count, so a form check can rely on
    // having between minArgs and maxArgs arguments. It is there for what a count cannot tell:
    // "phonebook" takes one or two arguments, which lets "phonebook write" through although its
    // usage asks for a file.
    if (command.form) {
        // The returned text replaces the usage of the row, so the message can show just the
        // variant that the user was trying to type.
        if (const QString usage = command.form(arguments); !usage.isEmpty())
            return usageError(QStringLiteral("usage: quorda-cli %1").arg(usage));
    }
    return command.run(context);
}

} // namespace quorda::cli
