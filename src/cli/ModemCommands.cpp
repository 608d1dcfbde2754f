#include "cli/ModemCommands.h"

#include "cli/ModuleRun.h"
#include "gsm/AtCommand.h"
#include "gsm/ModemPassThrough.h"
#include "gsm/SimPhonebookFile.h"

#include <QTextStream>
#include <QTimer>
#include <functional>

namespace quorda::cli {
namespace {

using gsm::InputFault;
using gsm::ModemOperation;
using gsm::ModemPassThrough;
using gsm::ModemResult;

const QString kStayOption = QStringLiteral("stay");
const QString kDataOption = QStringLiteral("data");
const QString kTextOption = QStringLiteral("text");
const QString kHoldOption = QStringLiteral("hold");
constexpr double kDefaultHoldSeconds = 20;
// One hour is 3,600,000 ms, which fits the int that QTimer::start takes.
constexpr double kMaxHoldSeconds = 3600;

// Unconfirmed shares its code with NoAnswer: in both cases the modem's result never came, so a
// script can't take the operation as done or as refused.
int exitCodeOf(ModemResult result) {
    switch (result) {
    case ModemResult::Done:
        return kExitOk;
    case ModemResult::Refused:
        return kExitFailure;
    case ModemResult::NoAnswer:
    case ModemResult::Unconfirmed:
        return kExitNoReply;
    }
    // The switch has no default, so a compiler can warn about a new enumerator; this line covers a
    // value outside the list.
    return kExitFailure;
}

// One modem session: start, wait for the operations to end, then restart the module unless
// --stay. `next` is asked after each finished operation: it may start another one and return
// true, or print the result and return false. holdSeconds > 0: after a successful operation
// the restart waits that long, or until Ctrl+C (a test call is kept up meanwhile).
int runModem(
    CommandContext& c, const std::function<void(ModuleRun&)>& start,
    const std::function<bool(ModuleRun&, ModemOperation, ModemResult, const QString&)>& next,
    double holdSeconds = 0) {
    ModuleRun session(c);
    const bool stay = c.parser.isSet(kStayOption);
    int code = kExitOk;
    bool restarting = false;
    bool holding = false;
    QTimer hold;
    hold.setSingleShot(true);
    auto leave = [&] {
        holding = false;
        hold.stop();
        if (stay || !session.session().modem().inModemMode()) {
            session.finish(code);
            return;
        }
        restarting = true;
        session.commands().restart();
    };
    QObject::connect(&hold, &QTimer::timeout, &session, leave);
    session.setInterruptHandler([&] {
        if (!holding)
            return false;
        session.err() << "quorda-cli: interrupted by Ctrl+C: the call ends." << Qt::endl;
        leave();
        return true;
    });
    QObject::connect(&session.session().modem(), &ModemPassThrough::finished, &session,
                     [&](ModemOperation operation, ModemResult result, const QString& message) {
                         if (result == ModemResult::Done &&
                             next(session, operation, result, message))
                             return;
                         if (result != ModemResult::Done)
                             session.err() << "quorda-cli: " << message << Qt::endl;
                         code = exitCodeOf(result);
                         if (result == ModemResult::Done && holdSeconds > 0) {
                             session.err() << "quorda-cli: holding the call for " << holdSeconds
                                           << " s (Ctrl+C ends it sooner)" << Qt::endl;
                             holding = true;
                             hold.start(static_cast<int>(holdSeconds * 1000));
                             return;
                         }
                         leave();
                     });
    // The modem may take longer for an SMS result than --timeout allows; when the timeout
    // comes first, the user still learns that the text went out unconfirmed. The wait for
    // the SMS prompt and a held call are the run's own and end by themselves.
    session.setSilenceHandler([&] {
        ModemPassThrough& modem = session.session().modem();
        return holding || modem.awaitingSmsPrompt() || modem.stopWaitingForSmsResult();
    });
    QObject::connect(&session.sequencer(), &link::CommandSequencer::finished, &session,
                     [&](link::Outcome outcome) {
                         if (restarting && outcome == link::Outcome::Restarted)
                             session.finish(code);
                     });
    const int result = session.run([&] { start(session); });
    return result == kExitOk ? code : result;
}

// Prints the operation's message on success.
bool printMessage(ModuleRun& s, ModemOperation, ModemResult, const QString& message) {
    s.out() << message << Qt::endl;
    return false;
}

} // namespace

int imeiCommand(CommandContext& c) {
    return runModem(
        c, [](ModuleRun& s) { s.session().modem().queryImei(); },
        [](ModuleRun& s, ModemOperation, ModemResult, const QString&) {
            s.out() << s.session().modem().imei() << Qt::endl;
            return false;
        });
}

int pinOffCommand(CommandContext& c) {
    const QString pin = c.args.at(1);
    if (gsm::AtCommand::checkPin(pin) != InputFault::None)
        return usageError(gsm::describeInputFault(InputFault::BadPin, pin, Language::English));
    return runModem(
        c, [pin](ModuleRun& s) { s.session().modem().switchPinOff(pin); }, printMessage);
}

int callCommand(CommandContext& c) {
    const QString number = c.args.at(1);
    if (gsm::AtCommand::checkNumber(number) != InputFault::None)
        return usageError(
            gsm::describeInputFault(InputFault::BadNumber, number, Language::English));
    const bool voice = !c.parser.isSet(kDataOption);
    double hold = kDefaultHoldSeconds;
    if (c.parser.isSet(kHoldOption)) {
        bool ok = false;
        hold = c.parser.value(kHoldOption).toDouble(&ok);
        // Also refuses nan and inf: a call is never held for ever.
        if (!ok || !(hold >= 0 && hold <= kMaxHoldSeconds))
            return usageError(QStringLiteral("--hold takes seconds from 0 to %1, not \"%2\"")
                                  .arg(kMaxHoldSeconds)
                                  .arg(c.parser.value(kHoldOption)));
    }
    return runModem(
        c, [number, voice](ModuleRun& s) { s.session().modem().testCall(number, voice); },
        printMessage, hold);
}

int smsCommand(CommandContext& c) {
    const QString number = c.args.at(1);
    const QString text = c.parser.value(kTextOption);
    if (gsm::AtCommand::checkNumber(number) != InputFault::None)
        return usageError(
            gsm::describeInputFault(InputFault::BadNumber, number, Language::English));
    if (c.parser.isSet(kTextOption) && !gsm::AtCommand::smsBody(text).ok())
        return usageError(gsm::describeInputFault(InputFault::BadText, text, Language::English));
    return runModem(
        c, [number, text](ModuleRun& s) { s.session().modem().testSms(number, text); },
        printMessage);
}

namespace {

void printPhonebook(ModuleRun& s) {
    const gsm::SimPhonebook& book = s.session().phonebook();
    for (int r = 1; r < book.rowCount(); ++r) {
        const gsm::PhonebookRow row = book.row(r);
        if (!row.isEmpty())
            s.out() << row.location << '\t' << row.number << '\t' << row.name << '\n';
    }
    s.out().flush();
}

int phonebookRead(CommandContext& c) {
    const QString file = c.args.size() > 2 ? c.args.at(2) : QString();
    int saveFailed = 0;
    const int code = runModem(
        c, [](ModuleRun& s) { s.session().modem().readPhonebook(); },
        [&](ModuleRun& s, ModemOperation, ModemResult, const QString& message) {
            printPhonebook(s);
            // Locations the SIM refused are not in the list: say which.
            if (!s.session().modem().refusedLocations().isEmpty())
                s.err() << "quorda-cli: " << message << Qt::endl;
            if (!file.isEmpty()) {
                const quorda::FileResult saved =
                    gsm::SimPhonebookFile::save(file, s.session().phonebook());
                if (!saved) {
                    s.err() << "quorda-cli: " << saved.error << Qt::endl;
                    saveFailed = kExitFailure;
                }
            }
            return false;
        });
    return code == kExitOk ? saveFailed : code;
}

int phonebookWrite(CommandContext& c) {
    gsm::SimPhonebook wanted;
    // The whole file is checked before the SIM is touched: a file cut short would empty the
    // locations of its missing rows.
    QString notice;
    const quorda::FileResult loaded =
        gsm::SimPhonebookFile::load(c.args.at(2), wanted, &notice, Language::English);
    if (!loaded)
        return usageError(loaded.error);
    if (!notice.isEmpty())
        warn(notice);
    const gsm::SimPhonebook::WritePlan check = wanted.writePlan();
    if (!check.ok())
        return usageError(
            uiText(TextId::PhonebookRowInvalid, Language::English)
                .arg(check.badRow)
                .arg(gsm::describeInputFault(check.fault, check.badValue, Language::English)));
    // The SIM is read first, so that the locations no row fills any more are emptied and the
    // SIM ends equal to the file.
    return runModem(
        c, [](ModuleRun& s) { s.session().modem().readPhonebook(); },
        [&wanted](ModuleRun& s, ModemOperation operation, ModemResult, const QString& message) {
            if (operation == ModemOperation::PhonebookRead) {
                gsm::SimPhonebook& book = s.session().phonebook();
                const QSet<int> occupied = book.occupied();
                book = wanted;
                book.setOccupied(occupied);
                s.session().modem().writePhonebook();
                return true;
            }
            s.out() << message << Qt::endl;
            return false;
        });
}

} // namespace

QString phonebookForm(const QStringList& arguments) {
    const QString mode = arguments.first();
    if (mode == QLatin1String("write") && arguments.size() != 2)
        return QStringLiteral("phonebook write FILE.sim");
    if (mode != QLatin1String("read") && mode != QLatin1String("write"))
        return QStringLiteral("phonebook read [FILE.sim] | phonebook write FILE.sim");
    return {};
}

int phonebookCommand(CommandContext& c) {
    return c.args.at(1) == QLatin1String("read") ? phonebookRead(c) : phonebookWrite(c);
}

// --stay and --data are switches; --hold and --text take a value, which the handlers check.
void addModemCommandOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kStayOption, QStringLiteral("Modem commands: leave the module in modem mode.")));
    parser.addOption(
        QCommandLineOption(kDataOption, QStringLiteral("call: a data call instead of voice.")));
    parser.addOption(QCommandLineOption(
        kHoldOption, QStringLiteral("call: seconds the call is kept up before the restart."),
        QStringLiteral("S")));
    parser.addOption(QCommandLineOption(kTextOption,
                                        QStringLiteral("sms: the message text (printable ASCII)."),
                                        QStringLiteral("T")));
}

} // namespace quorda::cli
