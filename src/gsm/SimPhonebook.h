#pragma once

#include "gsm/AtCommand.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVector>
#include <cstdint>

namespace quorda::gsm {

// One grid row: the SIM location it was read from (display only), the number and the name.
struct PhonebookRow {
    QString location;
    QString number;
    QString name;
    bool isEmpty() const { return location.isEmpty() && number.isEmpty() && name.isEmpty(); }
    bool operator==(const PhonebookRow&) const = default;
};

// What the modem's answer to one "AT+CPBR=nnn" line says so far.
enum class CpbrKind {
    Incomplete, // wait for more bytes (or the repeated line)
    Empty,      // "OK" alone: nothing stored there
    Refused,    // "ERROR" or "+CME ERROR: n": the location is skipped
    Entry,      // a "+CPBR:" line
};

struct CpbrReply {
    CpbrKind kind = CpbrKind::Incomplete;
    PhonebookRow entry;
};

// Reads the reply to the read line `echo` from the first `count` received bytes of data,
// which holds at least `capacity` bytes; nothing beyond min(count, capacity) is looked at.
//   echo CR LF "OK" CR LF                                  → Empty
//   echo CR LF "ERROR" / "+CME ERROR: n" CR LF             → Refused
//   echo CR LF "+CPBR: i,"number",type,"name"" CR LF CR LF "OK" CR LF → Entry
// A reply whose first bytes are not the line sent belongs to an earlier line: Incomplete.
CpbrReply parseCpbrReply(const std::uint8_t* data, int count, int capacity, const QByteArray& echo);

// The "Szám azonosítás" grid as the core keeps it. rowCount counts the header row as the
// grid does (the grid starts with 5: the header and four entry rows); rows 1 to kMaxRows
// hold entries. Row r is written to SIM location r.
class SimPhonebook {
public:
    static constexpr int kInitialRowCount = 5;
    static constexpr int kMaxRows = 250;
    static constexpr int kWrittenRows = AtCommand::kLastLocation; // rows 100+ stay off the SIM

    SimPhonebook();

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    // "Új": one more row, up to the last that a file can hold.
    void addRow();
    // Row 1 to kMaxRows; anything else reads as empty and is not stored.
    PhonebookRow row(int r) const;
    void setRow(int r, const PhonebookRow& row);
    void clearRows();

    // Locations the last read found occupied, or that the last write filled: the ones a
    // write must empty when no row fills them any more.
    QSet<int> occupied() const { return m_occupied; }
    void setOccupied(const QSet<int>& locations) { m_occupied = locations; }

    // One line of a write: the location and what goes there ("AT+CPBW=nnn" alone clears it).
    struct WriteStep {
        int location = 0;
        QByteArray line;
    };
    // The lines that make the SIM equal the grid, or the first row that cannot be sent
    // (badRow > 0 with its fault and value); then no line at all is returned.
    struct WritePlan {
        QVector<WriteStep> steps;
        int badRow = 0;
        InputFault fault = InputFault::None;
        QString badValue;
        bool ok() const { return badRow == 0; }
    };
    WritePlan writePlan() const;

private:
    QVector<PhonebookRow> m_rows; // index 0 is row 1
    int m_rowCount = kInitialRowCount;
    QSet<int> m_occupied;
};

} // namespace quorda::gsm
