/*
 * Answers AT commands as a modem with a SIM card, a phonebook and text messages would. feed()
 * gathers bytes into a line, and at the carriage return it echoes the line and appends what
 * command() answers. An accepted AT+CMGS switches feed() to collecting message text until Ctrl-Z
 * or Escape. With a prompt delay set, the prompt comes from due() instead, which the owner has to
 * poll.
 */
#include "sim/VirtualModem.h"

#include <algorithm>

namespace quorda::sim {
namespace {

constexpr char kCtrlZ = 0x1A;
constexpr char kEscape = 0x1B;

QByteArray result(const QByteArray& text) {
    return "\r\n" + text + "\r\n";
}

const QByteArray kOk = result("OK");

QByteArray cme(int code) {
    return result("+CME ERROR: " + QByteArray::number(code));
}

// The text between the first pair of quotes at or after `from`; `from` moves past it.
bool quoted(const QByteArray& text, int& from, QByteArray& value) {
    const int open = text.indexOf('"', from);
    if (open < 0)
        return false;
    const int close = text.indexOf('"', open + 1);
    if (close < 0)
        return false;
    value = text.mid(open + 1, close - open - 1);
    from = close + 1;
    return true;
}

// Accepts digits, * and #, and a plus sign only in first place. An empty or overlong number is
// refused.
bool isNumber(const QByteArray& number) {
    if (number.isEmpty() || number.size() > VirtualModem::kMaxNumber)
        return false;
    for (int i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#' || (c == '+' && i == 0)))
            return false;
    }
    return true;
}

} // namespace

VirtualModem::VirtualModem(const QString& pin, const QByteArray& imei)
    : m_pin(pin.toLatin1()), m_imei(imei) {
    m_clock.start();
}

QByteArray VirtualModem::due() {
    QByteArray out;
    // Due times are appended in the order of the commands, so looking at the first one is enough.
    while (!m_promptsDue.isEmpty() && m_promptsDue.first() <= m_clock.elapsed()) {
        m_promptsDue.removeFirst();
        out += "\r\n> ";
    }
    return out;
}

void VirtualModem::setRefusals(const QStringList& prefixes, const QByteArray& errorText) {
    m_refusals = prefixes;
    m_errorText = errorText.isEmpty() ? QByteArrayLiteral("ERROR") : errorText;
}

// Forgets only a half-received line and an unfinished message; the SIM state and the phonebook
// stay.
void VirtualModem::reset() {
    m_line.clear();
    m_inMessage = false;
    m_messageText.clear();
}

QByteArray VirtualModem::feed(const QByteArray& bytes) {
    QByteArray out;
    for (const char c : bytes) {
        // Message text is taken byte for byte, so a carriage return or line feed inside it belongs
        // to the text and does not end a command.
        if (m_inMessage) {
            if (c == kEscape) {
                m_inMessage = false;
                m_messageText.clear();
            } else if (c == kCtrlZ) {
                m_inMessage = false;
                m_messages.append({m_messageNumber, m_messageText});
                m_lines.append(m_messageText + kCtrlZ);
                // The text is echoed here in one go, not as it arrives, and is followed by the
                // message's running number and OK.
                out +=
                    m_messageText + result("+CMGS: " + QByteArray::number(m_nextMessage++)) + kOk;
                m_messageText.clear();
            } else {
                m_messageText.append(c);
            }
            continue;
        }
        if (c == '\r') {
            const QByteArray line = m_line;
            m_line.clear();
            m_lines.append(line);
            // The command runs even when its answer is then lost, so its effects stay: after a
            // lost AT+CMGS prompt the modem is still waiting for message text.
            const QByteArray answer = line + '\r' + command(line);
            const bool lost = std::any_of(
                m_lostAnswers.begin(), m_lostAnswers.end(), [&line](const QString& prefix) {
                    return line.toUpper().startsWith(prefix.toLatin1().toUpper());
                });
            if (!lost)
                out += answer;
        } else if (c == kEscape || c == '\n' || c == kCtrlZ) {
            // Nothing to cancel outside a message; the byte is dropped.
        } else {
            m_line.append(c);
        }
    }
    return out;
}

QByteArray VirtualModem::command(const QByteArray& line) {
    // Commands are matched in upper case, but arguments are taken from line, so names keep their
    // letter case.
    const QByteArray upper = line.toUpper();
    if (upper.isEmpty())
        return {};
    if (!upper.startsWith("AT"))
        return result("ERROR");
    if (upper == "AT")
        return kOk;
    // Checked before any command acts, so a refused one changes nothing: a refused dial is not
    // recorded. A bare AT has been answered above and cannot be refused.
    for (const QString& prefix : m_refusals) {
        if (upper.startsWith(prefix.toLatin1().toUpper()))
            return result(m_errorText);
    }
    int at = 0;
    QByteArray value;
    if (upper == "AT+CPIN?")
        return result(simReady() ? "+CPIN: READY" : "+CPIN: SIM PIN") + kOk;
    if (upper.startsWith("AT+CPIN=")) {
        // The error codes used here are those of 3GPP TS 27.007: 3 operation not allowed, 11 SIM
        // PIN required, 16 incorrect password, 21 invalid index.
        if (!pinLockEnabled())
            return cme(3);
        if (!quoted(line, at, value))
            return result("ERROR");
        if (value != m_pin)
            return cme(16);
        m_unlocked = true;
        return kOk;
    }
    if (upper.startsWith("AT+CLCK=\"SC\",")) {
        // The search starts behind the prefix, since otherwise quoted() would take SC for the PIN.
        // In AT+CLCK="SC",1,"1234" the mode is 1 and the value 1234.
        at = static_cast<int>(qstrlen("AT+CLCK=\"SC\","));
        const int comma = line.indexOf(',', at);
        const QByteArray mode = line.mid(at, comma - at);
        if (comma < 0 || !quoted(line, at, value) || (mode != "0" && mode != "1"))
            return result("ERROR");
        if (m_pin.isEmpty())
            return cme(3);
        if (!simReady())
            return cme(11);
        if (value != m_pin)
            return cme(16);
        m_lockEnabled = mode == "1";
        return kOk;
    }
    if (upper == "AT+CGSN")
        return result(m_imei) + kOk;
    if (upper.startsWith("ATD")) {
        // Recorded with its closing semicolon, which marks a voice call; a number without it is
        // recorded too but answered with NO CARRIER.
        m_dialed.append(line.mid(3));
        return line.endsWith(';') ? kOk : result("NO CARRIER");
    }
    if (upper.startsWith("AT+CMGS=")) {
        at = 8;
        if (!quoted(line, at, value) || !isNumber(value))
            return result("ERROR");
        if (!simReady())
            return cme(11);
        // Set before the prompt goes out, so with a delayed prompt any bytes sent in the meantime
        // already count as message text.
        m_inMessage = true;
        m_messageNumber = value;
        m_messageText.clear();
        if (m_promptDelayMs > 0) {
            m_promptsDue.append(m_clock.elapsed() + m_promptDelayMs);
            return {};
        }
        return "\r\n> ";
    }
    if (upper.startsWith("AT+CPBR="))
        return simReady() ? phonebookRead(line.mid(8)) : cme(11);
    if (upper.startsWith("AT+CPBW="))
        return simReady() ? phonebookWrite(line.mid(8)) : cme(11);
    return result("ERROR");
}

QByteArray VirtualModem::phonebookRead(const QByteArray& argument) {
    bool ok = false;
    const int location = argument.toInt(&ok);
    if (!ok || location < 1 || location > kLocations)
        return cme(21);
    const auto it = m_phonebook.find(location);
    // An empty location is not an error: the answer is OK without a +CPBR line.
    if (it == m_phonebook.end())
        return kOk;
    // The type is worked out from the number, 145 for international with a plus sign and 129
    // otherwise; the type given when writing is not kept.
    const int type = it->second.number.startsWith('+') ? 145 : 129;
    return result("+CPBR: " + QByteArray::number(location) + ",\"" + it->second.number + "\"," +
                  QByteArray::number(type) + ",\"" + it->second.name + "\"") +
           kOk;
}

QByteArray VirtualModem::phonebookWrite(const QByteArray& argument) {
    const int comma = argument.indexOf(',');
    bool ok = false;
    const int location = argument.left(comma < 0 ? argument.size() : comma).toInt(&ok);
    if (!ok || location < 1 || location > kLocations)
        return cme(21);
    // A location without further arguments erases the entry, and erasing an empty one also answers
    // OK.
    if (comma < 0) {
        m_phonebook.erase(location);
        return kOk;
    }
    int at = comma;
    QByteArray number;
    QByteArray name;
    if (!quoted(argument, at, number) || !isNumber(number))
        return result("ERROR");
    // After the number, at stands on the comma before the type, so the search from at + 1 finds
    // the one behind it. In 5,"+123",145,"Home" at is 8 and typeEnd is 12.
    const int typeEnd = argument.indexOf(',', at + 1);
    if (typeEnd < 0 || !quoted(argument, at, name) || name.size() > kMaxName)
        return result("ERROR");
    // Stored only after every check has passed, so a rejected write leaves the old entry as it
    // was.
    m_phonebook[location] = {number, name};
    return kOk;
}

} // namespace quorda::sim
