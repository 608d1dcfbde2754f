#include "gsm/ModemPassThrough.h"

#include "gsm/ModemReply.h"
#include "link/Frame.h"

#include <QRegularExpression>
#include <algorithm>

namespace quorda::gsm {

using link::CommandSequencer;
using link::ReplyShape;
using link::StateHandler;
using namespace modemreply;

namespace {

constexpr std::uint8_t kModemModeMark = 0xAC;

bool isClearLine(const QByteArray& line) {
    return !line.contains(',');
}

} // namespace

ModemPassThrough::ModemPassThrough(CommandSequencer& sequencer, SimPhonebook& phonebook,
                                   const link::TransferCursor& cursor, QObject* parent)
    : QObject(parent), m_seq(sequencer), m_phonebook(phonebook), m_cursor(cursor) {
    qRegisterMetaType<ModemOperation>();
    qRegisterMetaType<ModemResult>();
    registerStates();
    connect(&m_seq, &CommandSequencer::finished, this, [this](link::Outcome outcome) {
        if (outcome == link::Outcome::Restarted)
            leaveModemMode();
    });
    // An operation stopped from outside (the sequencer set idle) leaves no page locked.
    connect(&m_seq, &CommandSequencer::stateChanged, this, [this](int state) {
        if (state == 0 && m_running) {
            releasePhonebookControls();
            m_running = false;
        }
    });
}

void ModemPassThrough::releasePhonebookControls() {
    if (m_running && (m_operation == ModemOperation::PhonebookRead ||
                      m_operation == ModemOperation::PhonebookWrite))
        emit phonebookControlsEnabled(true);
}

InputFault ModemPassThrough::switchPinOff(const QString& pin) {
    const InputFault fault = AtCommand::checkPin(pin);
    if (fault != InputFault::None)
        return fault;
    m_pin = pin;
    start(ModemOperation::PinOff, link::state::kPinEntry);
    return fault;
}

InputFault ModemPassThrough::testCall(const QString& number, bool voice) {
    const InputFault fault = AtCommand::checkNumber(number);
    if (fault != InputFault::None)
        return fault;
    m_number = number;
    start(voice ? ModemOperation::VoiceCall : ModemOperation::DataCall,
          voice ? link::state::kVoiceCall : link::state::kDataCall);
    return fault;
}

InputFault ModemPassThrough::testSms(const QString& number, const QString& text) {
    const QString body = text.isEmpty() ? uiText(TextId::SmsText, m_seq.language()) : text;
    InputFault fault = AtCommand::checkNumber(number);
    if (fault == InputFault::None)
        fault = AtCommand::smsBody(body).fault;
    if (fault != InputFault::None)
        return fault;
    m_number = number;
    m_smsText = body;
    m_lineSends = 0;
    start(ModemOperation::TestSms, link::state::kSmsStart);
    return fault;
}

void ModemPassThrough::queryImei() {
    m_imei.clear();
    start(ModemOperation::Imei, link::state::kImei);
}

void ModemPassThrough::startLocations() {
    m_location = AtCommand::kFirstLocation;
    m_gridRow = 1;
    m_foundOccupied.clear();
    m_refused.clear();
    m_lastRefusal.clear();
}

void ModemPassThrough::readPhonebook() {
    for (int r = 1; r <= AtCommand::kLastLocation + 1; ++r)
        m_phonebook.setRow(r, {});
    startLocations();
    m_surveyOnly = false;
    emit phonebookChanged();
    start(ModemOperation::PhonebookRead, link::state::kPhonebookRead);
}

SimPhonebook::WritePlan ModemPassThrough::writePhonebook() {
    SimPhonebook::WritePlan plan = m_phonebook.writePlan();
    if (!plan.ok())
        return plan;
    m_plan = plan;
    m_step = 0;
    m_surveyOnly = false;
    if (!m_surveyNeeded) {
        start(ModemOperation::PhonebookWrite, link::state::kPhonebookWrite);
        return plan;
    }
    // The grid came from a file: which locations the SIM holds is read first, leaving the
    // grid as it is, so that the SIM ends equal to the grid.
    startLocations();
    m_surveyOnly = true;
    start(ModemOperation::PhonebookWrite, link::state::kPhonebookRead);
    return plan;
}

void ModemPassThrough::forgetSimContents() {
    m_surveyNeeded = true;
    m_phonebook.setOccupied({});
}

bool ModemPassThrough::awaitingSmsPrompt() const {
    return m_running && m_operation == ModemOperation::TestSms &&
           m_seq.state() == link::state::kSmsStart;
}

bool ModemPassThrough::stopWaitingForSmsResult() {
    if (!m_running || m_operation != ModemOperation::TestSms ||
        m_seq.state() != link::state::kSmsResult)
        return false;
    // The text went out: a lost result says nothing about whether the message did.
    end(ModemResult::Unconfirmed, uiText(TextId::SmsUnconfirmed, m_seq.language()));
    return true;
}

void ModemPassThrough::leaveModemMode() {
    // The SIM may be swapped while the module is down: a write empties no location that was
    // not read from the SIM it finds.
    m_phonebook.setOccupied({});
    if (!m_modemMode)
        return;
    m_modemMode = false;
    emit modemModeChanged(false);
}

void ModemPassThrough::start(ModemOperation operation, int target) {
    // A new operation replaces a running one (there is no queue).
    releasePhonebookControls();
    m_operation = operation;
    m_running = true;
    if (operation == ModemOperation::PhonebookRead || operation == ModemOperation::PhonebookWrite)
        emit phonebookControlsEnabled(false);
    m_target = target;
    // The line of an earlier operation must not be taken for this one's echo.
    m_lastLine.clear();
    // A module already in modem mode passes the mode command on to its modem, which would
    // not answer it; the "AT" check alone tells that the route is there.
    m_modeSends = 0;
    m_routeSends = 0;
    m_checkingRoute = false;
    m_seq.setState(m_modemMode ? link::state::kModemRouteCheck : link::state::kModemMode);
    if (m_seq.portOpen()) {
        m_seq.sendStep();
    } else {
        m_seq.setResendCountdown(0); // the tick that opens the port sends
    }
}

void ModemPassThrough::end(ModemResult result, const QString& message) {
    releasePhonebookControls();
    m_running = false;
    m_seq.setState(0);
    emit finished(m_operation, result, message);
}

void ModemPassThrough::pinWaitRun(TextId failureActivity) {
    if (--m_pinWait > 0)
        return;
    m_seq.reportActivity(failureActivity);
    // An answer that came but was not the confirmation is a refusal.
    const int echoAndLineEnd = static_cast<int>(m_lastLine.size()) + 2;
    if (received(m_seq.rx()) > echoAndLineEnd) {
        end(ModemResult::Refused, uiText(TextId::PinTimeout, m_seq.language()));
        return;
    }
    // The answer was lost. The line is never sent again: it may have been a wrong PIN the
    // SIM has already counted, and three of them lock it until its PUK is entered. Whether
    // this one was taken is unknown; only the user can look.
    end(ModemResult::Unconfirmed, uiText(TextId::PinUnknown, m_seq.language()));
}

void ModemPassThrough::nextLocation() {
    ++m_location;
    if (m_location > AtCommand::kLastLocation) {
        m_phonebook.setOccupied(m_foundOccupied);
        if (m_refused.size() == AtCommand::kLastLocation) {
            // Not one location could be read (a SIM still waiting for its PIN, say): that is
            // no empty phonebook.
            m_seq.clearActivity();
            end(ModemResult::Refused,
                uiText(TextId::PhonebookReadRefused, m_seq.language()).arg(m_lastRefusal));
            return;
        }
        m_surveyNeeded = false;
        if (m_surveyOnly) {
            // The write this read was for.
            m_surveyOnly = false;
            m_plan = m_phonebook.writePlan();
            m_step = 0;
            m_lastLine.clear();
            m_seq.setState(link::state::kPhonebookWrite);
            m_seq.sendStep();
            return;
        }
        m_seq.reportActivity(TextId::PhonebookReadReady);
        if (!m_refused.isEmpty()) {
            QStringList locations;
            for (const int location : std::as_const(m_refused))
                locations << QString::number(location);
            end(ModemResult::Done, uiText(TextId::PhonebookReadPartial, m_seq.language())
                                       .arg(locations.join(QStringLiteral(", ")), m_lastRefusal));
            return;
        }
        end(ModemResult::Done, uiText(TextId::PhonebookReadReady, m_seq.language()));
        return;
    }
    m_seq.sendStep();
}

void ModemPassThrough::registerStates() {
    StateHandler modemMode;
    modemMode.keepIgnoredReply = true;
    modemMode.send = [this](CommandSequencer& s) {
        if (m_modeSends >= kModeSendsBeforeCheck) {
            // The module may have switched and lost its answer: the mode command now goes to
            // the modem, which never answers it. Ask the modem itself.
            m_modeSends = 0;
            m_checkingRoute = true;
            s.setState(link::state::kModemRouteCheck);
            s.sendStep();
            return;
        }
        ++m_modeSends;
        const std::uint8_t v =
            s.image()[static_cast<std::size_t>(m_cursor.index) % s.image().size()];
        s.sendFrame(link::makeFrame(0, link::op::kModemPassThrough, 0, v));
        s.reportActivity(TextId::ProgramStop);
    };
    modemMode.reply = [this](CommandSequencer& s) {
        if (s.rx().at(0) != link::kPositiveReply && s.rx().at(1) != kModemModeMark)
            return false;
        s.rx().clear();
        m_routeSends = 0;
        s.setState(link::state::kModemRouteCheck);
        s.reportActivity(TextId::ModemMode);
        if (!m_modemMode) {
            m_modemMode = true;
            emit modemModeChanged(true);
        }
        return true;
    };
    m_seq.registerState(link::state::kModemMode, modemMode);

    StateHandler route;
    route.shape = ReplyShape::Raw;
    route.send = [this](CommandSequencer& s) {
        if (m_checkingRoute && m_routeSends >= kRouteSendsPerCheck) {
            // No modem behind the line either: the module is still itself; ask it again.
            m_checkingRoute = false;
            m_routeSends = 0;
            s.setState(link::state::kModemMode);
            s.sendStep();
            return;
        }
        ++m_routeSends;
        s.sendFrame(AtCommand::attention().bytes);
        s.reportActivity(TextId::RouteCheck);
    };
    route.reply = [this](CommandSequencer& s) {
        // Echo "AT" CR, then CR LF, then "OK".
        if (!hasAt(s.rx(), 5, "OK"))
            return false;
        // Mark the bytes as used, so that they are not taken for the target's "OK".
        s.rx().set(5, 'x');
        s.rx().setCount(1);
        m_checkingRoute = false;
        s.setState(m_target);
        s.reportActivity(TextId::ModemOk);
        if (!m_modemMode) {
            m_modemMode = true;
            emit modemModeChanged(true);
        }
        return true;
    };
    m_seq.registerState(link::state::kModemRouteCheck, route);

    // SIM PIN switch-off.
    auto pinLine = [this](const QByteArray& line, int waitState) {
        m_lastLine = line;
        m_seq.sendFrame(line);
        m_seq.reportActivity(TextId::PinWaiting);
        m_seq.setState(waitState);
        m_pinWait = kPinWaitRuns;
    };
    auto pinFailed = [this](CommandSequencer& s, int echoLength) {
        const QString error = errorLine(s.rx(), echoLength);
        if (error.isEmpty())
            return false;
        s.reportActivity(TextId::PinError);
        QString text = uiText(TextId::PinTimeout, s.language()) + QStringLiteral(" (") + error +
                       QLatin1Char(')');
        // "Operation not allowed" is what a SIM whose PIN lock is already off answers to the
        // switch-off: the user should know that nothing may be wrong at all.
        static const QRegularExpression notAllowed(QStringLiteral("CME ERROR: ?3(?!\\d)"));
        if (notAllowed.match(error).hasMatch())
            text += QLatin1Char(' ') + uiText(TextId::PinErrorHint, s.language());
        end(ModemResult::Refused, text);
        return true;
    };
    // A PIN line and its wait: the wait ends when accepted takes the reply, or on an error line.
    using Accepted = std::function<bool(CommandSequencer&, int echoLength)>;
    auto pinStep = [this, pinLine, pinFailed](int state, int waitState,
                                              std::function<QByteArray()> line, Accepted accepted) {
        StateHandler send;
        send.shape = ReplyShape::Raw;
        send.send = [pinLine, line, waitState](CommandSequencer&) { pinLine(line(), waitState); };
        m_seq.registerState(state, send);
        StateHandler wait;
        wait.shape = ReplyShape::Raw;
        wait.send = [this](CommandSequencer&) { pinWaitRun(TextId::PinError); };
        wait.reply = [this, pinFailed, accepted](CommandSequencer& s) {
            const int echo = static_cast<int>(m_lastLine.size());
            return accepted(s, echo) || pinFailed(s, echo);
        };
        m_seq.registerState(waitState, wait);
    };
    pinStep(
        link::state::kPinEntry, link::state::kPinEntryWait,
        [this] { return AtCommand::pinEntry(m_pin).bytes; },
        [](CommandSequencer& s, int echo) {
            // The 15-byte echo, CR LF, then "OK" with its CR LF: the lock line goes out at once,
            // and a late CR LF would spoil its 28-byte count.
            if (!hasAt(s.rx(), echo + 2, "OK\r\n"))
                return false;
            s.setState(link::state::kPinLock);
            s.reportActivity(TextId::PinOk);
            s.sendStep();
            return true;
        });
    pinStep(
        link::state::kPinLock, link::state::kPinLockWait,
        [this] { return AtCommand::pinLockOff(m_pin).bytes; },
        [this](CommandSequencer& s, int echo) {
            // 22-byte echo, CR LF, "OK", CR LF: exactly 28 bytes.
            if (s.rx().count() != echo + 6 || !hasAt(s.rx(), echo + 2, "OK"))
                return false;
            s.reportActivity(TextId::PinOff);
            end(ModemResult::Done, uiText(TextId::PinOff, s.language()));
            return true;
        });

    // Test calls: the dial line goes out, no call result is awaited.
    for (const bool voice : {false, true}) {
        StateHandler call;
        call.shape = ReplyShape::Raw;
        call.send = [this, voice](CommandSequencer& s) {
            s.sendFrame(AtCommand::dial(m_number, voice).bytes);
            s.reportActivity(TextId::TestSend);
            end(ModemResult::Done, uiText(TextId::TestSend, s.language()));
        };
        m_seq.registerState(voice ? link::state::kVoiceCall : link::state::kDataCall, call);
    }

    // Test SMS: the text goes out only after the modem's "> " prompt.
    // An error line at any point ends the SMS as refused, in the modem's own words.
    auto smsRefused = [this](CommandSequencer& s) {
        const QString error = errorLine(s.rx(), 0);
        if (error.isEmpty())
            return false;
        end(ModemResult::Refused, uiText(TextId::SmsFailed, s.language()).arg(error));
        return true;
    };
    StateHandler smsStart;
    smsStart.shape = ReplyShape::Raw;
    smsStart.send = [this](CommandSequencer& s) {
        if (m_lineSends >= kSmsStartSends) {
            end(ModemResult::NoAnswer, uiText(TextId::SmsFailed, s.language())
                                           .arg(uiText(TextId::ModemNoAnswer, s.language())));
            return;
        }
        // A repeat first cancels a text prompt that may have come and gone unseen.
        QByteArray line = AtCommand::smsStart(m_number).bytes;
        if (m_lineSends > 0)
            line.prepend(AtCommand::kEscape);
        ++m_lineSends;
        s.sendFrame(line);
        // A modem on a busy network can take seconds to show its prompt; a repeat sent
        // before it would cancel the message being typed.
        s.setResendCountdown(kSmsPromptTicks);
    };
    smsStart.reply = [smsRefused](CommandSequencer& s) {
        if (findIn(s.rx(), 0, "> ") >= 0) {
            s.setState(link::state::kSmsBody);
            s.sendStep();
            return true;
        }
        return smsRefused(s);
    };
    m_seq.registerState(link::state::kSmsStart, smsStart);
    StateHandler smsBody;
    smsBody.shape = ReplyShape::Raw;
    smsBody.send = [this](CommandSequencer& s) {
        s.sendFrame(AtCommand::smsBody(m_smsText).bytes);
        s.reportActivity(TextId::SmsSending);
        s.setState(link::state::kSmsResult);
        m_smsWait = kSmsResultRuns;
    };
    m_seq.registerState(link::state::kSmsBody, smsBody);
    StateHandler smsResult;
    smsResult.shape = ReplyShape::Raw;
    smsResult.send = [this](CommandSequencer&) {
        // The text is never sent twice; the result is only waited for.
        if (--m_smsWait <= 0)
            stopWaitingForSmsResult();
    };
    smsResult.reply = [this, smsRefused](CommandSequencer& s) {
        const int at = findIn(s.rx(), 0, "+CMGS:");
        const QString result = at < 0 ? QString() : lineAt(s.rx(), at);
        if (!result.isEmpty()) {
            end(ModemResult::Done, uiText(TextId::SmsSent, s.language()).arg(result));
            return true;
        }
        return smsRefused(s);
    };
    m_seq.registerState(link::state::kSmsResult, smsResult);

    // IMEI: repeated until the echo and the 15 digits have come.
    StateHandler imei;
    imei.shape = ReplyShape::Raw;
    imei.send = [](CommandSequencer& s) { s.sendFrame(AtCommand::imei().bytes); };
    imei.reply = [this](CommandSequencer& s) {
        const link::RxBuffer& rx = s.rx();
        const int echo = static_cast<int>(AtCommand::imei().bytes.size());
        const QString error = errorLine(rx, echo);
        if (!error.isEmpty() && hasAt(rx, 3, "CGSN")) {
            end(ModemResult::Refused, uiText(TextId::ImeiFailed, s.language()).arg(error));
            return true;
        }
        // Echo, CR LF, 15 digits, CR: positions 10 to 24 hold the digits.
        if (!hasAt(rx, 3, "CGSN"))
            return false;
        const QString digits = lineAt(rx, echo + 2);
        const bool wellFormed =
            digits.size() == kImeiDigits &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        if (!digits.isEmpty() && !wellFormed) {
            // An answer, but no IMEI: asking again would only bring the same.
            end(ModemResult::Refused, uiText(TextId::ImeiMalformed, s.language()).arg(digits));
            return true;
        }
        if (received(rx) <= 27 || !wellFormed)
            return false;
        m_imei = digits;
        s.rx().clear();
        end(ModemResult::Done, uiText(TextId::ImeiPrefix, s.language()) + digits);
        return true;
    };
    m_seq.registerState(link::state::kImei, imei);

    // Phonebook read: locations 1 to 99, one line each.
    StateHandler read;
    read.shape = ReplyShape::Raw;
    read.send = [this](CommandSequencer& s) {
        m_lastLine = AtCommand::phonebookRead(m_location).bytes;
        s.sendFrame(m_lastLine);
        s.reportActivity(TextId::PhonebookRead);
    };
    read.reply = [this](CommandSequencer& s) {
        if (m_lastLine.isEmpty())
            return false;
        const CpbrReply reply =
            parseCpbrReply(s.rx().data(), s.rx().count(), link::RxBuffer::capacity(), m_lastLine);
        switch (reply.kind) {
        case CpbrKind::Incomplete:
            return false;
        case CpbrKind::Entry:
            m_foundOccupied.insert(m_location);
            if (m_surveyOnly)
                break;
            m_phonebook.setRow(m_gridRow, reply.entry);
            ++m_gridRow;
            m_phonebook.setRowCount(m_gridRow);
            emit phonebookChanged();
            break;
        case CpbrKind::Refused:
            // Not known now; what was known before still counts.
            if (m_phonebook.occupied().contains(m_location))
                m_foundOccupied.insert(m_location);
            m_refused.append(m_location);
            m_lastRefusal = errorLine(s.rx(), static_cast<int>(m_lastLine.size()));
            break;
        case CpbrKind::Empty:
            break;
        }
        s.rx().clear();
        nextLocation();
        return true;
    };
    m_seq.registerState(link::state::kPhonebookRead, read);

    // Phonebook write: row r to location r, then the emptied locations.
    StateHandler write;
    write.shape = ReplyShape::Raw;
    write.send = [this](CommandSequencer& s) {
        s.setResendCountdown(kWriteResendTicks);
        if (m_step >= m_plan.steps.size()) {
            s.reportActivity(TextId::PhonebookWriteOk);
            end(ModemResult::Done, uiText(TextId::PhonebookWriteOk, s.language()));
            return;
        }
        m_lastLine = m_plan.steps.at(m_step).line;
        s.sendFrame(m_lastLine);
        s.rx().clear();
        s.reportActivity(TextId::PhonebookWrite);
    };
    write.reply = [this](CommandSequencer& s) {
        // Until the first row's line is out, an "OK" (a repeated "AT" answered late) confirms
        // nothing: taking it would skip a row, or step past the end of an empty plan.
        if (m_lastLine.isEmpty() || m_step >= m_plan.steps.size())
            return false;
        const link::RxBuffer& rx = s.rx();
        const int echo = static_cast<int>(m_lastLine.size());
        if (!startsWith(rx, m_lastLine))
            return false;
        const int n = received(rx);
        if (n >= echo + 6 && hasAt(rx, n - 4, "OK\r\n")) {
            const SimPhonebook::WriteStep& step = m_plan.steps.at(m_step);
            QSet<int> occupied = m_phonebook.occupied();
            if (isClearLine(step.line))
                occupied.remove(step.location);
            else
                occupied.insert(step.location);
            m_phonebook.setOccupied(occupied);
            ++m_step;
            s.rx().clear();
            s.sendStep();
            return true;
        }
        const QString error = errorLine(rx, echo);
        if (error.isEmpty())
            return false;
        const int row = m_plan.steps.at(m_step).location;
        s.clearActivity();
        end(ModemResult::Refused,
            uiText(TextId::PhonebookRowRefused, s.language()).arg(row).arg(error));
        return true;
    };
    m_seq.registerState(link::state::kPhonebookWrite, write);
}

} // namespace quorda::gsm
