// quorda-cli: the headless front end over the same core objects as the desktop tool.
#include "base/Edition.h"
#include "base/SettingsStore.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/FieldCommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

using namespace quorda;
using namespace quorda::cli;

// Sets up in a fixed order: application object, option parsing, checks of the values, then the
// CommandContext that runCommand works from. A usage error returns kExitUsage before any command
// runs, so a mistyped call never reaches the device.
int main(int argc, char** argv) {
    // The report paints text into a PDF, which takes Qt Gui's fonts; it needs no screen.
    std::unique_ptr<QCoreApplication> application;
    // needsGui gets the raw argv because the parser needs app.arguments(), and by then the
    // application type is already settled.
    if (needsGui(argc, argv)) {
        // A platform the user has chosen stays in force. The variable has to be set before
        // QGuiApplication is constructed, since the constructor reads it to load its platform
        // plugin.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("quorda-cli"));

    QCommandLineParser parser;
    parser.setApplicationDescription(commandHelp());
    const QCommandLineOption helpOpt = parser.addHelpOption();
    const QCommandLineOption portOpt(
        QStringLiteral("port"),
        QStringLiteral("Serial port: a device path (/dev/ttyUSB0, /dev/pts/3) or COM1..COM16, "
                       "which on Linux means the n-th serial port of the system. Default: the "
                       "\"comport\" setting, or COM1."),
        QStringLiteral("NAME"));
    const QCommandLineOption timeoutOpt(
        QStringLiteral("timeout"),
        QStringLiteral("Give up after S seconds without an accepted reply (default 10)."),
        QStringLiteral("S"), QStringLiteral("10"));
    const QCommandLineOption traceOpt(
        QStringLiteral("trace"),
        QStringLiteral("Write every frame in and out to stderr (time, direction, hex; resends "
                       "are marked)."));
    const QCommandLineOption editionOpt(
        QStringLiteral("edition"),
        QStringLiteral("Edition whose settings key is used (default: the build's)."),
        QStringLiteral("N"), QString::number(Edition::build().code));
    parser.addOptions({portOpt, timeoutOpt, traceOpt, editionOpt});
    addCommandOptions(parser);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("What to do (below)."));
    // process() would end an unknown option with exit code 1, which scripts read as "the
    // device refused"; every usage error is 2 here.
    QTextStream err(stderr);
    if (!parser.parse(app.arguments())) {
        // The trailing full stop is cut so that "; see --help" can follow in the same sentence.
        QString why = parser.errorText();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        err << "quorda-cli: " << why << "; see --help" << Qt::endl;
        return kExitUsage;
    }
    // parse() only records the help option, so it is acted on here. showHelp ends the process, and
    // it comes before the command check so that --help works without a command.
    if (parser.isSet(helpOpt))
        parser.showHelp(0);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        err << "quorda-cli: no command given; see --help" << Qt::endl;
        return kExitUsage;
    }
    bool ok = false;
    // Text such as "abc" clears ok, while "0" and "-5" convert and are caught by the range test.
    const int timeout = parser.value(timeoutOpt).toInt(&ok);
    if (!ok || timeout <= 0) {
        err << "quorda-cli: --timeout takes a positive number of seconds" << Qt::endl;
        return kExitUsage;
    }
    const int editionCode = parser.value(editionOpt).toInt(&ok);
    if (!ok || !Edition::isValid(editionCode)) {
        err << "quorda-cli: --edition must be 1, 10, 20, 30, 40 or 50" << Qt::endl;
        return kExitUsage;
    }
    const Edition edition{editionCode};

    CommandContext context{parser, args, edition, timeout, parser.isSet(traceOpt), {}};
    context.port = parser.value(portOpt);
    // The port comes from --port, then the stored setting, then the built-in default. An empty
    // --port value also falls through. The edition must be validated first because the setting is
    // read under its key.
    if (context.port.isEmpty()) {
        context.port = SettingsStore::ReadSetting(edition.settingsKey(), setting::kComPort);
        if (context.port.isEmpty())
            context.port = setting::kDefaultComPort;
    }
    // Installed before the command starts, so that an interrupt during it is recorded.
    CliSession::installInterruptHandler();
    const int code = runCommand(context);
    // An interrupt takes precedence over whatever code the command returned.
    return CliSession::interrupted() ? kExitInterrupted : code;
}
