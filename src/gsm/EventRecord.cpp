/*
 * Turns a checked record reply into a row and writes that row as JSON or as a semicolon-separated
 * line. Decoding replaces unprintable time stamp bytes and names the source, while the raw source
 * code stays in the row beside the name.
 */
#include "gsm/EventRecord.h"

#include "link/Frame.h"

namespace quorda::gsm {
namespace {

// Time stamp characters come from the module; only printable ASCII is shown as it is.
QChar stampChar(std::uint8_t byte) {
    // 0x31 gives "1"; 0x00, 0x7F and 0xFF give "?", so a damaged stamp keeps its length.
    return byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar('?');
}

QString csvField(const QString& text) {
    if (!text.contains(QChar(';')) && !text.contains(QChar('"')) && !text.contains(QChar('\n')))
        return text;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b;c becomes "a""b;c".
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"%1\"").arg(quoted);
}

} // namespace

QString eventSourceName(int code, Language language) {
    switch (code) {
    case 1:
        return uiText(TextId::EventSourceInput1, language);
    case 2:
        return uiText(TextId::EventSourceInput2, language);
    case 3:
        return uiText(TextId::EventSourceInput3, language);
    case 4:
        return uiText(TextId::EventSourceInput4, language);
    case 9:
        return uiText(TextId::EventSourceTamper, language);
    case 10:
        return uiText(TextId::EventSourceSupply, language);
    case 13:
        return uiText(TextId::EventSourceTemperatureMax, language);
    case 14:
        return uiText(TextId::EventSourceTemperatureMin, language);
    // Codes in the gaps, such as 5 or 12, share one name; the row's sourceCode still tells them
    // apart.
    default:
        return uiText(TextId::EventSourceUnknown, language);
    }
}

std::optional<EventRow> decodeEventRecord(int index, const std::uint8_t* data, int count,
                                          Language language) {
    // Must stay ahead of the fixed offsets below, which reach byte 17 with no length check of
    // their own.
    if (data == nullptr || !link::isValidRecordReply(data, count))
        return std::nullopt;
    EventRow row;
    row.index = index;
    row.sourceCode = data[0];
    row.source = eventSourceName(row.sourceCode, language);
    // Bytes "1", "2", "3", "4" at offsets 2 to 5 give "12:34".
    row.time = QString(stampChar(data[2])) + stampChar(data[3]) + QChar(':') + stampChar(data[4]) +
               stampChar(data[5]);
    row.signal = data[15];
    row.value = data[17];
    return row;
}

QJsonObject eventRowJson(const EventRow& row) {
    QJsonObject o;
    o[QStringLiteral("record")] = row.index;
    o[QStringLiteral("sourceCode")] = row.sourceCode;
    o[QStringLiteral("source")] = row.source;
    o[QStringLiteral("time")] = row.time;
    o[QStringLiteral("signal")] = row.signal;
    o[QStringLiteral("value")] = row.value;
    return o;
}

QString eventCsvHeader() {
    return QStringLiteral("record;source_code;JELZÉS;DÁTUM;GSM térerő;value");
}

// The fields follow the order of eventCsvHeader(), so change both together. The time goes through
// csvField as well, because a stamp byte of 0x3B is printable and arrives here as a semicolon.
QString eventCsvLine(const EventRow& row) {
    return QStringLiteral("%1;%2;%3;%4;%5;%6")
        .arg(row.index)
        .arg(row.sourceCode)
        .arg(csvField(row.source), csvField(row.time))
        .arg(row.signal)
        .arg(row.value);
}

} // namespace quorda::gsm
