#include "gsm/SimPhonebook.h"

#include "base/Cp1250.h"

#include <algorithm>

namespace quorda::gsm {
namespace {

constexpr int kFieldLimit = 33;
// After the number's closing quote, the name's opening quote is looked for this far ahead
// (past the number type, e.g. ",129,").
constexpr int kTypeFieldSpan = 9;

bool matchesAt(const std::uint8_t* data, int n, int at, const char* text) {
    for (int i = 0; text[i] != 0; ++i) {
        if (at + i >= n || data[at + i] != static_cast<std::uint8_t>(text[i]))
            return false;
    }
    return true;
}

// Index of the first occurrence of text in [from, n), or -1.
int find(const std::uint8_t* data, int n, int from, const char* text) {
    for (int i = std::max(from, 0); i < n; ++i) {
        if (matchesAt(data, n, i, text))
            return i;
    }
    return -1;
}

// Up to kFieldLimit bytes from `at` up to the next quote; `at` is left on that quote (or at n).
QString takeQuoted(const std::uint8_t* data, int n, int& at) {
    QByteArray bytes;
    while (at < n && data[at] != '"') {
        if (bytes.size() < kFieldLimit)
            bytes.append(static_cast<char>(data[at]));
        ++at;
    }
    return quorda::Cp1250::decode(bytes);
}

} // namespace

CpbrReply parseCpbrReply(const std::uint8_t* data, int count, int capacity,
                         const QByteArray& echo) {
    const int n = std::min(count, capacity);
    const int e = static_cast<int>(echo.size());
    if (n < e || !matchesAt(data, n, 0, echo.constData()))
        return {};
    // Fixed forms right after the echo and its CR LF.
    const int answer = e + 2;
    if (matchesAt(data, n, answer, "OK\r\n"))
        return {CpbrKind::Empty, {}};
    // A refusal counts once its line is complete, so that no tail of it is left to be taken
    // for the next location's answer.
    if ((matchesAt(data, n, answer, "ER") || matchesAt(data, n, answer, "+CME ERROR")) &&
        find(data, n, answer, "\r\n") > 0)
        return {CpbrKind::Refused, {}};

    // An entry: wait for the third line end (echo, "+CPBR:" line, blank line before "OK").
    int lineEnds = 0;
    for (int i = 0; i < n && lineEnds < 3; ++i) {
        if (data[i] < 0x0A)
            return {};
        if (data[i] == '\n' && i > 0 && data[i - 1] == '\r')
            ++lineEnds;
    }
    if (lineEnds < 3)
        return {};
    // The same for an entry: its closing "OK" CR LF must be in as well.
    if (n < 4 || !matchesAt(data, n, n - 4, "OK\r\n"))
        return {};
    const int colon = find(data, n, 2, "BR:");
    if (colon < 0)
        return {};
    int at = colon + 2 + 2; // past "R:" and the space
    CpbrReply reply;
    reply.kind = CpbrKind::Entry;
    QByteArray index;
    while (at < n && index.size() < 3 && data[at] != ',' && data[at] >= 0x20) {
        index.append(static_cast<char>(data[at]));
        ++at;
    }
    reply.entry.location = QString::fromLatin1(index);
    at += 2; // the comma and the number's opening quote
    reply.entry.number = takeQuoted(data, n, at);
    ++at; // the closing quote
    const int opening = find(data, std::min(n, at + kTypeFieldSpan + 1), at, "\"");
    if (opening >= 0) {
        at = opening + 1;
        reply.entry.name = takeQuoted(data, n, at);
    }
    return reply;
}

SimPhonebook::SimPhonebook() : m_rows(kMaxRows) {}

void SimPhonebook::setRowCount(int count) {
    m_rowCount = std::clamp(count, 2, kMaxRows + 1);
}

void SimPhonebook::addRow() {
    setRowCount(m_rowCount + 1);
}

PhonebookRow SimPhonebook::row(int r) const {
    if (r < 1 || r > kMaxRows)
        return {};
    return m_rows.at(r - 1);
}

void SimPhonebook::setRow(int r, const PhonebookRow& row) {
    if (r >= 1 && r <= kMaxRows)
        m_rows[r - 1] = row;
}

void SimPhonebook::clearRows() {
    std::fill(m_rows.begin(), m_rows.end(), PhonebookRow{});
}

SimPhonebook::WritePlan SimPhonebook::writePlan() const {
    WritePlan plan;
    for (int r = 1; r <= kWrittenRows; ++r) {
        const PhonebookRow entry = row(r);
        if (entry.number.isEmpty()) {
            // A row without a number leaves its location empty.
            if (m_occupied.contains(r))
                plan.steps.append({r, AtCommand::phonebookClear(r).bytes});
            continue;
        }
        const AtLine line = AtCommand::phonebookWrite(r, entry.number, entry.name);
        if (!line.ok()) {
            plan.steps.clear();
            plan.badRow = r;
            plan.fault = line.fault;
            plan.badValue = line.fault == InputFault::BadName ? entry.name : entry.number;
            return plan;
        }
        plan.steps.append({r, line.bytes});
    }
    return plan;
}

} // namespace quorda::gsm
