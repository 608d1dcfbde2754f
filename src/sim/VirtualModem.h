#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <map>

namespace quorda::sim {

// The GSM modem inside a virtual module, as the tool meets it in pass-through: command lines
// ended by CR are echoed and answered with CR LF framed results ("OK", "ERROR",
// "+CME ERROR: n"). It keeps a SIM with a PIN and a phonebook, an IMEI, and logs the calls
// and messages it was asked for.
//
//   AT                       OK
//   AT+CPIN="pppp"           OK / +CME ERROR: 16 (wrong) / +CME ERROR: 3 (no PIN set)
//   AT+CPIN?                 +CPIN: SIM PIN / READY
//   AT+CLCK="SC",0,"pppp"    OK (lock off) / +CME ERROR: 11 (locked) / 16 (wrong)
//   AT+CGSN                  the 15 IMEI digits
//   ATDn / ATDn;             NO CARRIER / OK (logged)
//   AT+CMGS="n"              "> ", then text up to Ctrl-Z: +CMGS: k (ESC cancels)
//   AT+CPBR=i                +CPBR: i,"n",t,"name" or nothing; then OK
//   AT+CPBW=i[,"n",t,"name"] OK (written or emptied)
class VirtualModem {
public:
    static constexpr int kLocations = 250;
    static constexpr int kMaxNumber = 20;
    static constexpr int kMaxName = 33;

    struct Entry {
        QByteArray number;
        QByteArray name;
        bool operator==(const Entry&) const = default;
    };
    struct Message {
        QByteArray number;
        QByteArray text;
    };

    // pin: empty for a SIM without PIN lock; otherwise the SIM starts locked with it.
    explicit VirtualModem(const QString& pin = {},
                          const QByteArray& imei = QByteArrayLiteral("356938035643809"));

    // Bytes from the tool while the module passes the line through; returns the answer.
    QByteArray feed(const QByteArray& bytes);
    // The module left pass-through: a half-typed line or message is forgotten.
    void reset();

    // Commands starting with one of these prefixes (case-insensitive, e.g. "AT+CPBW=002")
    // are answered with errorText instead of being carried out.
    void setRefusals(const QStringList& prefixes, const QByteArray& errorText);
    // Commands starting with one of these prefixes are carried out, but their answer (echo
    // included) never reaches the line.
    void setLostAnswers(const QStringList& prefixes) { m_lostAnswers = prefixes; }
    // The "> " prompt of AT+CMGS comes this long after the command (0: at once); due()
    // gives it when its time has come.
    void setPromptDelay(int ms) { m_promptDelayMs = ms; }
    QByteArray due();

    std::map<int, Entry>& phonebook() { return m_phonebook; }
    const std::map<int, Entry>& phonebook() const { return m_phonebook; }
    bool pinLockEnabled() const { return !m_pin.isEmpty() && m_lockEnabled; }
    bool pinAccepted() const { return m_unlocked; }
    const QVector<QByteArray>& commandLines() const { return m_lines; }
    const QVector<QByteArray>& dialed() const { return m_dialed; }
    const QVector<Message>& messages() const { return m_messages; }

private:
    QByteArray command(const QByteArray& line);
    QByteArray phonebookRead(const QByteArray& argument);
    QByteArray phonebookWrite(const QByteArray& argument);
    bool simReady() const { return !pinLockEnabled() || m_unlocked; }

    QByteArray m_pin;
    QByteArray m_imei;
    bool m_lockEnabled = true;
    bool m_unlocked = false;
    QByteArray m_line;
    bool m_inMessage = false;
    QByteArray m_messageNumber;
    QByteArray m_messageText;
    int m_nextMessage = 1;
    QStringList m_refusals;
    QStringList m_lostAnswers;
    int m_promptDelayMs = 0;
    QElapsedTimer m_clock;
    QVector<qint64> m_promptsDue;
    QByteArray m_errorText = "ERROR";
    std::map<int, Entry> m_phonebook;
    QVector<QByteArray> m_lines;
    QVector<QByteArray> m_dialed;
    QVector<Message> m_messages;
};

} // namespace quorda::sim
