#pragma once

#include <QChar>
#include <cstdint>

namespace quorda::config {

// One character of a Contact ID code as the module stores it in the partition and code
// records: "1".."9" → 1..9, "0" and "A" → 10, "B".."F" → 11..15, "?" → 63 (any digit), and in
// code records "R" → 3 (restore qualifier). Anything else is stored as 0xFF.
namespace CodeDigit {

inline constexpr std::uint8_t kWildcard = 63;
inline constexpr std::uint8_t kNone = 0xFF;
inline constexpr std::uint8_t kNewEvent = 1;
inline constexpr std::uint8_t kRestore = 3;
// What a stored value that is no code character reads as.
inline constexpr char16_t kNoCode = u'x';

std::uint8_t encode(QChar character, bool codeRecord);
// 10 reads as "0": the letter "A" does not survive a round trip.
QChar decode(std::uint8_t value);

} // namespace CodeDigit
} // namespace quorda::config
