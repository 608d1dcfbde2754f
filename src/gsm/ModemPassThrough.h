#pragma once

#include "gsm/AtCommand.h"
#include "gsm/SimPhonebook.h"
#include "link/CommandSequencer.h"
#include "link/TransferCursor.h"

#include <QObject>

namespace quorda::gsm {

enum class ModemOperation {
    PinOff,
    DataCall,
    VoiceCall,
    TestSms,
    Imei,
    PhonebookRead,
    PhonebookWrite
};

// How a modem operation ended.
enum class ModemResult {
    Done,     // the modem did what was asked
    Refused,  // it answered ERROR / +CME ERROR, or did not confirm the PIN
    NoAnswer, // it stayed silent where a repeat is not safe
    // The request went out but its result never came: it may or may not have been carried
    // out, and repeating it could do it twice (an SMS, a wrong PIN counted twice).
    Unconfirmed,
};

// The module's modem pass-through and the operations that run over it, as states of the
// configurator's sequencer:
//
//   20  00 FD 00 v            ─ AB .. or .. AC ────────────────► 21
//       after a repeat without answer, "AT" once: the module may have switched and lost
//       its answer; "OK" ─► target, silence ─► 20 again
//   21  "AT" CR (repeated)    ─ "OK" at 5-6 ───────────────────► target
//   35  AT+CPIN="pppp"        ─ (sent) ────────────────────────► 36
//   36  (waits, 10 runs)      ─ "OK" at 17-18 ─► 37 / ERROR ─► 0 / no answer ─► 0 unknown
//   37  AT+CLCK="SC",0,"pppp" ─ (sent) ────────────────────────► 38
//   38  (waits, 10 runs)      ─ "OK" at 24-25, 28 bytes ─► 0 / ERROR ─► 0 / no answer ─► 0
//       A PIN or lock line goes out once per user action, whatever happens to its answer.
//   260 / 270 ATDn / ATDn;    ─ (sent) ────────────────────────► 0
//   280 AT+CMGS="n"           ─ "> " prompt (waited ~5 s) ─► 281 / ERROR ─► 0
//   281 text Ctrl-Z           ─ (sent) ────────────────────────► 282
//   282 (waits)               ─ "+CMGS: n" ─► 0 / ERROR ─► 0 / silence ─► 0 unconfirmed
//   290 AT+CGSN (repeated)    ─ echo and 15 digits ─► 0
//   30  AT+CPBR=nnn           ─ entry / empty / refused ─► 30 next location, 0 after 99
//   40  AT+CPBW=nnn,…         ─ "OK" CR LF ─► 40 next row, 0 after the last / ERROR ─► 0
//       A write after a file was loaded reads the SIM's locations first (30, grid
//       untouched), then writes. Leaving modem mode forgets them: the SIM may be another.
//
// Once the module has answered the modem-mode command it stays in modem mode until the
// restart command; further operations then start at the "AT" check (21). Every line comes
// from AtCommand, so a value is checked before the operation starts and a refused value
// sends nothing at all.
class ModemPassThrough : public QObject {
    Q_OBJECT
public:
    static constexpr int kPinWaitRuns = 10;
    static constexpr int kSmsStartSends = 3;
    // Ticks (50 ms) the "> " prompt is waited for before the line is cancelled and repeated.
    static constexpr int kSmsPromptTicks = 100;
    // Mode commands without an answer before the modem is asked directly with "AT", and
    // "AT" lines without one before the module is asked again.
    static constexpr int kModeSendsBeforeCheck = 2;
    static constexpr int kRouteSendsPerCheck = 1;
    // Send-step runs (300 ms each) that the SMS result may take.
    static constexpr int kSmsResultRuns = 100;
    static constexpr int kWriteResendTicks = 10;
    static constexpr int kImeiDigits = 15;

    // cursor: the image transfers' position, whose byte the modem-mode command carries.
    ModemPassThrough(link::CommandSequencer& sequencer, SimPhonebook& phonebook,
                     const link::TransferCursor& cursor, QObject* parent = nullptr);

    // Each returns the fault of the value and starts nothing when it is not None.
    InputFault switchPinOff(const QString& pin);
    InputFault testCall(const QString& number, bool voice);
    // text: the message; empty for the language's test text.
    InputFault testSms(const QString& number, const QString& text = {});
    void queryImei();
    void readPhonebook();
    // Checks every row first; a refused row is named in the plan and nothing is sent.
    SimPhonebook::WritePlan writePhonebook();

    // Ends the wait for a test SMS's result at once, as if its time were up; false (and
    // nothing happens) unless the text has gone out and its result is awaited. For a caller
    // with a shorter patience of its own than the modem's result time.
    bool stopWaitingForSmsResult();
    // The SMS line is out and its prompt is awaited (the operation ends on its own).
    bool awaitingSmsPrompt() const;

    // A .sim file was loaded: the grid no longer shows what the SIM holds, so the next write
    // reads the SIM's locations first.
    void forgetSimContents();
    // Locations the last phonebook read could not read (the modem refused them).
    const QList<int>& refusedLocations() const { return m_refused; }

    bool inModemMode() const { return m_modemMode; }
    // The module left modem mode (restart sent).
    void leaveModemMode();
    QString imei() const { return m_imei; }

signals:
    // message: the text for the user, in the sequencer's language.
    void finished(quorda::gsm::ModemOperation operation, quorda::gsm::ModemResult result,
                  const QString& message);
    void modemModeChanged(bool on);
    // The grid changed (a location was read, or a read started).
    void phonebookChanged();
    // The phonebook read and write buttons: off while either runs.
    void phonebookControlsEnabled(bool enabled);

private:
    void start(ModemOperation operation, int target);
    void end(ModemResult result, const QString& message);
    void registerStates();
    void pinWaitRun(TextId failureActivity);
    bool pinReply(int okAt, int exactCount);
    void nextLocation();
    void startLocations();
    void releasePhonebookControls();

    link::CommandSequencer& m_seq;
    SimPhonebook& m_phonebook;
    const link::TransferCursor& m_cursor;
    // PassThroughTarget: the state the operation enters once the modem answered the check.
    int m_target = 0;
    ModemOperation m_operation = ModemOperation::Imei;
    bool m_modemMode = false;
    bool m_running = false;
    QString m_pin;
    QString m_number;
    QString m_smsText;
    QByteArray m_lastLine;
    int m_pinWait = 0;
    int m_lineSends = 0;
    int m_modeSends = 0;
    int m_routeSends = 0;
    bool m_checkingRoute = false;
    int m_smsWait = 0;
    int m_location = 1;
    int m_gridRow = 1;
    QSet<int> m_foundOccupied;
    QList<int> m_refused;
    // A file replaced the grid since the last read: a write reads the SIM's locations first.
    bool m_surveyNeeded = false;
    // The read only learns the occupied locations, for the write that follows it.
    bool m_surveyOnly = false;
    QString m_lastRefusal;
    SimPhonebook::WritePlan m_plan;
    int m_step = 0;
    QString m_imei;
};

} // namespace quorda::gsm

Q_DECLARE_METATYPE(quorda::gsm::ModemOperation)
Q_DECLARE_METATYPE(quorda::gsm::ModemResult)
