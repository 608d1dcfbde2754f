#pragma once

#include <QByteArray>
#include <QString>

namespace quorda::devices {

// The digit code of ContactID account codes and event messages in the memory of the GPRS
// communicator and the converter: one byte per digit, "1".."9" = 1..9, "A" = 10 (ContactID's
// zero), "B".."F" = 11..15. A byte the encoder cannot fill (a "0", any other character, a
// missing position) is stored as 0x58. Bit 7 of a message's first byte is the device's
// "switched off" flag, so decoding looks through it.
namespace CidDigitCodec {

inline constexpr char kFiller = 0x58;

// Digit value of one character, 0 for none; upper case only, as stored.
int digitValue(QChar c);
QChar digitChar(int value);

// Exactly n bytes. Lower-case letters are taken as their upper-case digits: a lower-case
// account code must not turn into filler bytes on the device.
QByteArray encode(const QString& text, int n);
// One character per byte whose value (bit 7 masked off above 0x80) is 1..15.
QString decode(const QByteArray& bytes);

// Every character (upper-cased) is "1".."9" or "A".."F"; true for empty text. "0" is not.
bool isDigitText(const QString& text);
// Input rule of an 11-character message field: a trailing "0" becomes "A"; valid text is
// upper-cased, invalid text loses its last character.
QString normalizeMessage(const QString& text);
// Input rule of the 4-character account code field: an invalid last character is dropped,
// the text is upper-cased (at any length, so what is shown is what is stored), more than 4
// are cut.
QString normalizeAccount(const QString& text);

} // namespace CidDigitCodec
} // namespace quorda::devices
