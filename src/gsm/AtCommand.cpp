#include "gsm/AtCommand.h"

#include "base/Cp1250.h"

namespace quorda::gsm {
namespace {

AtLine refused(InputFault fault) {
    return {QByteArray(), fault};
}

AtLine line(const QByteArray& bytes) {
    return {bytes, InputFault::None};
}

// Pads to three digits, so 7 becomes 007 and 99 becomes 099. Callers check the range first; a
// negative number would not give a usable field.
QByteArray location3(int location) {
    return QByteArray::number(location).rightJustified(3, '0');
}

bool validLocation(int location) {
    return location >= AtCommand::kFirstLocation && location <= AtCommand::kLastLocation;
}

} // namespace

// Compares with ASCII '0' to '9' rather than using QChar::isDigit(), which also accepts digits of
// other scripts that Latin-1 cannot hold.
InputFault AtCommand::checkPin(const QString& pin) {
    if (pin.size() != kPinLength)
        return InputFault::BadPin;
    for (QChar c : pin) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return InputFault::BadPin;
    }
    return InputFault::None;
}

InputFault AtCommand::checkNumber(const QString& number) {
    if (number.isEmpty() || number.size() > kMaxNumberLength)
        return InputFault::BadNumber;
    for (int i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool key = c == QLatin1Char('*') || c == QLatin1Char('#');
        // A plus counts only in first place and with something after it: "+36" passes, "3+6" and a
        // lone "+" do not.
        const bool leadingPlus = i == 0 && c == QLatin1Char('+') && number.size() > 1;
        if (!digit && !key && !leadingPlus)
            return InputFault::BadNumber;
    }
    return InputFault::None;
}

InputFault AtCommand::checkName(const QString& name) {
    if (name.size() > kMaxNameLength)
        return InputFault::BadName;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return InputFault::BadName;
        if (c == QLatin1Char('"') || !quorda::Cp1250::canEncode(c))
            return InputFault::BadName;
    }
    return InputFault::None;
}

AtLine AtCommand::attention() {
    return line("AT\r");
}

AtLine AtCommand::pinEntry(const QString& pin) {
    if (checkPin(pin) != InputFault::None)
        return refused(InputFault::BadPin);
    return line("AT+CPIN=\"" + pin.toLatin1() + "\"\r");
}

AtLine AtCommand::pinLockOff(const QString& pin) {
    if (checkPin(pin) != InputFault::None)
        return refused(InputFault::BadPin);
    // "SC" is the SIM's PIN lock and mode 0 switches it off; the modem wants the current PIN for
    // that.
    return line("AT+CLCK=\"SC\",0,\"" + pin.toLatin1() + "\"\r");
}

AtLine AtCommand::dial(const QString& number, bool voice) {
    if (checkNumber(number) != InputFault::None)
        return refused(InputFault::BadNumber);
    // The semicolon asks for a voice call: "123" gives ATD123; with voice and ATD123 without, each
    // closed by CR.
    return line("ATD" + number.toLatin1() + (voice ? ";\r" : "\r"));
}

AtLine AtCommand::smsStart(const QString& number) {
    if (checkNumber(number) != InputFault::None)
        return refused(InputFault::BadNumber);
    return line("AT+CMGS=\"" + number.toLatin1() + "\"\r");
}

// Only printable ASCII passes, at most 160 characters and not none. That makes the appended Ctrl-Z
// the only one in the bytes, so the message cannot be sent off halfway.
AtLine AtCommand::smsBody(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxSmsLength)
        return refused(InputFault::BadText);
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return refused(InputFault::BadText);
    }
    return line(text.toLatin1() + kCtrlZ);
}

AtLine AtCommand::imei() {
    return line("AT+CGSN\r");
}

AtLine AtCommand::phonebookRead(int location) {
    if (!validLocation(location))
        return refused(InputFault::BadLocation);
    return line("AT+CPBR=" + location3(location) + "\r");
}

AtLine AtCommand::phonebookWrite(int location, const QString& number, const QString& name) {
    if (!validLocation(location))
        return refused(InputFault::BadLocation);
    if (checkNumber(number) != InputFault::None)
        return refused(InputFault::BadNumber);
    if (checkName(name) != InputFault::None)
        return refused(InputFault::BadName);
    const QString written = name.isEmpty() ? defaultName(location) : name;
    return line("AT+CPBW=" + location3(location) + ",\"" + number.toLatin1() + "\"," +
                QByteArray::number(kNumberType) + ",\"" + quorda::Cp1250::encode(written) + "\"\r");
}

// A write with a location and no further fields deletes that entry.
AtLine AtCommand::phonebookClear(int location) {
    if (!validLocation(location))
        return refused(InputFault::BadLocation);
    return line("AT+CPBW=" + location3(location) + "\r");
}

QString AtCommand::defaultName(int location) {
    return QStringLiteral("SIM") + QString::number(location);
}

// The PIN message is the one fault text that does not get the refused value, so the PIN is not
// repeated on screen.
QString describeInputFault(InputFault fault, const QString& value, Language language) {
    switch (fault) {
    case InputFault::None:
        return {};
    case InputFault::BadPin:
        return uiText(TextId::BadPin, language);
    case InputFault::BadNumber:
        return uiText(TextId::BadNumber, language).arg(value);
    case InputFault::BadName:
        return uiText(TextId::BadName, language).arg(value);
    case InputFault::BadText:
        return uiText(TextId::BadSmsText, language).arg(value);
    case InputFault::BadLocation:
        return uiText(TextId::BadLocation, language).arg(value);
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new fault has no text.
    return {};
}

} // namespace quorda::gsm
