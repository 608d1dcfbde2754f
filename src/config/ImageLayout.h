#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quorda::config {

// How one stretch of the ConfigImage relates to settings. The names of an entry (`names`)
// mean what the encoding says; unused names are nullptr.
enum class Encoding {
    SecurityCode,     // 4 characters; written only when names[0] holds exactly 4
    Zero,             // width bytes written as 0x00, never read
    SourceType,       // bits 0-6 choice names[0]; bit 7 flag names[7] (inverse when invert)
    FlagByte,         // bit i = flag names[i], bits in `invert` stored inverted; others 0
    PhoneMask,        // one pick-list bitmask
    Number8,          // one byte
    Number16,         // big-endian
    SwitchedNumber,   // names[0] when flag names[1] is set, else 0 (life signal period)
    Hour,             // two ASCII digits
    PlusOne,          // names[0] + 1, written only
    OutputTime,       // held seconds names[0] as Number16; decoding resets the unit names[2]
                      // to seconds and shows the time in names[1]
    Redirect,         // choice names[0] when flag names[1] is set, else 0xFF
    TemperatureLimit, // names[0] when flag names[1] is set, else 0xFF; read only while the
                      // temperature type names[2] is in use
    FilterCode,       // ComboBox12 selection <-> filter code
    ImageText,        // 0xFF-terminated text of width characters
    Phone,            // digits and '+', 0xFF-terminated, 16 bytes
    BrandLabel,       // from the "company" setting, written only
    ServerString,     // "UDP","<server>","53500" behind the GPRS server text names[0]
    AccessPoint,      // "<apn>","","" behind the access-point text names[0]
    PartitionRecords, // records 32..47 <-> StringGrid2
    CodeRecords,      // records 48..208 <-> StringGrid3 and the per-row masks
    GprsMode,         // no bytes: ComboBox14 recomputed from names[0] (APN), names[1] (server)
};

// Which device kinds an entry applies to.
enum class KindRule {
    All,
    CidSmsOnly,       // both directions, kind 100 only
    WrittenForCidSms, // read for every kind, written for kind 100 only
};

struct LayoutEntry {
    int offset;
    int width;
    Encoding encoding;
    KindRule kinds;
    std::array<const char*, 8> names;
    std::uint8_t invert = 0;
};

// The whole layout in the order EncodeImage writes it. Later entries overwrite earlier ones
// where they share bytes: the speed/lift blocks land inside the zeroed 24..63, the kind-100
// access-point string covers the speed and lift SMS texts at 640..711, and the kind-100
// location name replaces the temperature text at 896. DecodeImage walks the same table;
// reading order matters only where an entry reads a setting decoded before it (temperature
// limits after the temperature type, the GPRS mode last).
std::span<const LayoutEntry> imageLayout();

// Offsets of the stretches no entry touches: carried through unchanged.
struct ByteRange {
    int first;
    int last;
};
std::span<const ByteRange> untouchedRanges();

} // namespace quorda::config
