#pragma once

#include "base/UiText.h"

#include <QByteArray>
#include <QString>

namespace quorda::gsm {

// Why a value typed by the user or loaded from a file cannot go into a modem line.
enum class InputFault { None, BadPin, BadNumber, BadName, BadText, BadLocation };

// One modem line, or the reason it could not be built. A refused line has no bytes, so
// nothing half-checked can reach the modem.
struct AtLine {
    QByteArray bytes;
    InputFault fault = InputFault::None;
    bool ok() const { return fault == InputFault::None; }
};

// Every AT line the tool sends is built here, from checked values only. Texts that the modem
// would take as syntax (a quote ends a string, CR ends the line, Ctrl-Z sends an SMS, ESC
// cancels one) never get in.
class AtCommand {
public:
    static constexpr int kPinLength = 4;
    static constexpr int kMaxNumberLength = 20;
    static constexpr int kMaxNameLength = 33;
    static constexpr int kMaxSmsLength = 160;
    static constexpr int kFirstLocation = 1;
    static constexpr int kLastLocation = 99;
    static constexpr int kNumberType = 129;
    static constexpr char kCtrlZ = 0x1A;
    static constexpr char kEscape = 0x1B;

    // Exactly four digits.
    static InputFault checkPin(const QString& pin);
    // Digits, '*' and '#', with one optional leading '+'; 1 to 20 characters.
    static InputFault checkNumber(const QString& number);
    // At most 33 characters of the code page the SIM texts use, without quotes or control
    // characters. Empty is allowed (the write then names the entry after its location).
    static InputFault checkName(const QString& name);

    static AtLine attention();                             // AT CR
    static AtLine pinEntry(const QString& pin);            // AT+CPIN="pppp" CR
    static AtLine pinLockOff(const QString& pin);          // AT+CLCK="SC",0,"pppp" CR
    static AtLine dial(const QString& number, bool voice); // ATDn CR / ATDn; CR
    static AtLine smsStart(const QString& number);         // AT+CMGS="n" CR
    static AtLine smsBody(const QString& text);            // text Ctrl-Z
    static AtLine imei();                                  // AT+CGSN CR
    static AtLine phonebookRead(int location);             // AT+CPBR=nnn CR
    static AtLine phonebookWrite(int location, const QString& number, const QString& name);
    static AtLine phonebookClear(int location); // AT+CPBW=nnn CR

    // The name written for a row without one: "SIM" and the location (SIM7).
    static QString defaultName(int location);
};

// The user's words for a fault; value is what was refused.
QString describeInputFault(InputFault fault, const QString& value, Language language);

} // namespace quorda::gsm
