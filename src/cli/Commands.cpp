#include "cli/Commands.h"

#include "app/SettingsStore.h"
#include "cli/CliSession.h"
#include "gsm/ModuleCommands.h"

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

int probeCommand(CommandContext& c) {
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    const int kind = session.probe();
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
    // The date is sent only to modules from version 2.8 on, so read the version first.
    CliSession session(c.port, c.timeoutSeconds, c.trace);
    QObject::connect(&session.sequencer(), &link::CommandSequencer::finished, &session,
                     [&](Outcome outcome) {
                         if (outcome == Outcome::VersionRead) {
                             session.commands().syncClock();
                         } else if (outcome == Outcome::ClockSet) {
                             session.out() << "clock set" << Qt::endl;
                             session.finish(kExitOk);
                         }
                     });
    return session.run([&] { session.commands().activate(); });
}

int restartCommand(CommandContext& c) {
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

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("probe"),
         {QStringLiteral("probe"), QStringLiteral("Detect the device and print its kind (e.g. 71)."),
          0, 0, probeCommand}},
        {QStringLiteral("version"),
         {QStringLiteral("version"),
          QStringLiteral("Read the module software version (e.g. 2.8)."), 0, 0, versionCommand}},
        {QStringLiteral("clock"),
         {QStringLiteral("clock"), QStringLiteral("Set the module clock from the PC clock."), 0,
          0, clockCommand}},
        {QStringLiteral("restart"),
         {QStringLiteral("restart"), QStringLiteral("Restart the module."), 0, 0, restartCommand}},
        {QStringLiteral("setting"),
         {QStringLiteral("setting NAME [VALUE]"),
          QStringLiteral("Print a stored setting, or store VALUE under NAME."), 1, 2,
          settingCommand}},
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
    text += QStringLiteral(
        "\nExit codes: 0 done, 1 failed, 2 usage error, 3 no reply within --timeout.\n"
        "Settings live in the file named by QUORDA_SETTINGS, or in the user's configuration "
        "folder.");
    return text;
}

void addCommandOptions(QCommandLineParser& parser) { Q_UNUSED(parser); }

int runCommand(CommandContext& context) {
    const QString name = context.args.first();
    const auto it = commands().find(name);
    if (it == commands().end())
        return usageError(QStringLiteral("unknown command \"%1\"; see --help").arg(name));
    const int given = static_cast<int>(context.args.size()) - 1;
    if (given < it->second.minArgs || given > it->second.maxArgs)
        return usageError(QStringLiteral("usage: quorda-cli %1").arg(it->second.usage));
    return it->second.run(context);
}

} // namespace quorda::cli
