#pragma once

#include "base/UiText.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace quorda::gsm {

// One record of the module's event log (records 1..9), as a row of the log grid.
struct EventRow {
    int index = 0;
    int sourceCode = 0;
    QString source; // "1 Bemenet" … or "Ismeretlen"
    QString time;   // bytes 2,3 ':' 4,5
    int signal = 0; // byte 15
    int value = 0;  // byte 17, shown without interpretation
};

inline constexpr int kEventRecordCount = 9;
inline constexpr int kEventRecordSize = 64;

QString eventSourceName(int code, Language language);

// Decodes a 65-byte reply (64 record bytes and their sum). Anything else (another length, a
// wrong sum) gives no row: the caller asks for the record again.
std::optional<EventRow> decodeEventRecord(int index, const std::uint8_t* data, int count,
                                          Language language);

QJsonObject eventRowJson(const EventRow& row);
// "1;1 Bemenet;12:34;17;3" style line and its header, for the CLI and the window's CSV.
QString eventCsvHeader();
QString eventCsvLine(const EventRow& row);

} // namespace quorda::gsm
