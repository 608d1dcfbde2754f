/*
 * Turns the command line into a StartOptions value and leaves it to the caller to print help or
 * refuse to start. Problems are reported through the error text, and a field whose option is
 * absent keeps its default.
 */
#include "shell/StartOptions.h"

#include <QCommandLineParser>

namespace quorda {

StartOptions StartOptions::parse(const QStringList& arguments) {
    StartOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "QuordaRead: configures GSM alarm communicator modules over a serial port."));
    const QCommandLineOption helpOpt({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("Show this help."));
    const QCommandLineOption portOpt(
        QStringLiteral("port"),
        QStringLiteral("Serial port for this run only (a device path such as /dev/ttyUSB0, or "
                       "COM1..COM16). Default: the stored \"comport\", else COM1."),
        QStringLiteral("NAME"));
    const QCommandLineOption editionOpt(
        QStringLiteral("edition"),
        QStringLiteral("Brand edition: 1, 10, 20, 30, 40 or 50 (default: the build's, %1).")
            .arg(Edition::build().code),
        QStringLiteral("N"));
    // Handled before these options by the configurator's own launcher; listed here for --help.
    const QCommandLineOption configuratorOpt(
        QStringLiteral("configurator"),
        QStringLiteral("Open the module configurator for device kind KIND (70, 71, 80, 90 or "
                       "100) at once, without detection; --port and --edition apply to it."),
        QStringLiteral("KIND"));
    // --configurator must be registered although its value is not read here, since the parser
    // refuses unknown options.
    parser.addOptions({helpOpt, portOpt, editionOpt, configuratorOpt});

    // parse() only returns false on bad input, whereas process() would print the message and end
    // the program itself.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.helpRequested = parser.isSet(helpOpt);
    // Help does not end the parsing, so helpText and error can both be set, as with "--help
    // extra".
    if (options.helpRequested)
        options.helpText = parser.helpText();
    if (!parser.positionalArguments().isEmpty()) {
        options.error =
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return options;
    }
    if (parser.isSet(portOpt)) {
        // Trimming comes before the test, so a name of blanks alone is refused like an empty one.
        // Without the option, port stays empty and no error is set.
        options.port = parser.value(portOpt).trimmed();
        if (options.port.isEmpty())
            options.error = QStringLiteral("--port needs a port name");
    }
    if (parser.isSet(editionOpt)) {
        bool ok = false;
        // toInt() accepts only a whole number: "10x" clears ok and is refused, and edition keeps
        // the build's value.
        const int code = parser.value(editionOpt).toInt(&ok);
        if (!ok || !Edition::isValid(code))
            options.error = QStringLiteral("--edition must be 1, 10, 20, 30, 40 or 50");
        else
            options.edition = Edition{code};
    }
    return options;
}

} // namespace quorda
