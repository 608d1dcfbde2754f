/*
 * Converts code characters to stored values and back by ranges, for example "D" to 11 + 2 = 13.
 * Only upper-case letters match, so "a" gives kNone.
 */
#include "config/CodeDigit.h"

namespace quorda::config::CodeDigit {

std::uint8_t encode(QChar character, bool codeRecord) {
    const char16_t c = character.unicode();
    if (c >= u'1' && c <= u'9')
        return static_cast<std::uint8_t>(c - u'0');
    if (c == u'0' || c == u'A')
        return 10;
    if (c >= u'B' && c <= u'F')
        return static_cast<std::uint8_t>(11 + (c - u'B'));
    if (c == u'?')
        return kWildcard;
    // decode has no counterpart for this: it reads 3 as the digit "3".
    if (codeRecord && c == u'R')
        return kRestore;
    return kNone;
}

QChar decode(std::uint8_t value) {
    if (value >= 1 && value <= 9)
        return QChar(u'0' + value);
    if (value == 10)
        return QChar(u'0');
    if (value >= 11 && value <= 15)
        return QChar(u'B' + (value - 11));
    if (value == kWildcard)
        return QChar(u'?');
    return QChar(kNoCode);
}

} // namespace quorda::config::CodeDigit
