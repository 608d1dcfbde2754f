/*
 * Maps byte ranges of the configuration image to named settings in one constant table, which
 * encoding and decoding both follow from top to bottom. The place of a name within its row has a
 * meaning set by the encoding, such as the bit number in a flag byte. Rows may share bytes, and
 * then the later one wins on writing, so moving a row can change the image: the source rows at 24
 * and 28 must stay below the zero fill. A row that reads another setting has to follow the row
 * that sets it. A second table lists the ranges that no row claims, and has to shrink when a new
 * row takes bytes from it.
 */
#include "config/ImageLayout.h"

namespace quorda::config {
namespace {

using E = Encoding;
using K = KindRule;

// Used as the invert mask of the row at 81, where it flips GPSbit0 and leaves GPSbit1 in its plain
// sense. With both settings on, the byte is 0x02; with both off, it is 0x01.
constexpr std::uint8_t kBit0 = 0x01;
// Used as the invert mask of the row at 44, so type 5 is stored as 0x05 while CheckBox10 is set
// and as 0x85 while it is clear. Decoding applies the same mask, so the setting survives a round
// trip.
constexpr std::uint8_t kBit7 = 0x80;

// clang-format off
constexpr LayoutEntry kLayout[] = {
    {0, 4, E::SecurityCode, K::All, {"Edit1"}},
    // The speed and lift blocks are written again below; 32..39 and 52..63 stay zero.
    {24, 40, E::Zero, K::All, {}},

    // AlarmSourceBlocks, byte 0: type and inverted operation.
    {8, 1, E::SourceType, K::All, {"ComboBox1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox1"}},
    {12, 1, E::SourceType, K::All, {"ComboBox2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox2"}},
    {16, 1, E::SourceType, K::All, {"ComboBox3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox3"}},
    {20, 1, E::SourceType, K::All, {"ComboBox4", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox4"}},
    {24, 1, E::SourceType, K::All, {"ComboBox5", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox5"}},
    {28, 1, E::SourceType, K::All, {"ComboBox6", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox6"}},
    {40, 1, E::SourceType, K::All, {"ComboBox9", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox9"}},
    // The supply monitor stores "inverted" with the opposite sense.
    {44, 1, E::SourceType, K::All, {"ComboBox10", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox10"}, kBit7},
    {48, 1, E::SourceType, K::All, {"ComboBox13", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "CheckBox13"}},

    // Bytes 1 and 2: SMS and call recipients.
    {9, 1, E::PhoneMask, K::All, {"SMSst1"}},   {10, 1, E::PhoneMask, K::All, {"VOICEst1"}},
    {13, 1, E::PhoneMask, K::All, {"SMSst2"}},  {14, 1, E::PhoneMask, K::All, {"VOICEst2"}},
    {17, 1, E::PhoneMask, K::All, {"SMSst3"}},  {18, 1, E::PhoneMask, K::All, {"VOICEst3"}},
    {21, 1, E::PhoneMask, K::All, {"SMSst4"}},  {22, 1, E::PhoneMask, K::All, {"VOICEst4"}},
    {25, 1, E::PhoneMask, K::All, {"SMSst5"}},  {26, 1, E::PhoneMask, K::All, {"VOICEst5"}},
    {29, 1, E::PhoneMask, K::All, {"SMSst6"}},  {30, 1, E::PhoneMask, K::All, {"VOICEst6"}},
    {41, 1, E::PhoneMask, K::All, {"SMSst9"}},  {42, 1, E::PhoneMask, K::All, {"VOICEst9"}},
    {45, 1, E::PhoneMask, K::All, {"SMSst10"}}, {46, 1, E::PhoneMask, K::All, {"VOICEst10"}},
    {49, 1, E::PhoneMask, K::All, {"SMSst13"}}, {50, 1, E::PhoneMask, K::All, {"VOICEst13"}},

    // Byte 3: restore (bit 0), siren (bit 2), voice message (bit 3).
    {11, 1, E::FlagByte, K::All, {"best11", nullptr, "best13", "best14"}},
    {15, 1, E::FlagByte, K::All, {"best21", nullptr, "best23", "best24"}},
    {19, 1, E::FlagByte, K::All, {"best31", nullptr, "best33", "best34"}},
    {23, 1, E::FlagByte, K::All, {"best41", nullptr, "best43", "best44"}},
    {27, 1, E::FlagByte, K::All, {"BEst51"}},
    {31, 1, E::FlagByte, K::All, {"BEst61"}},
    {43, 1, E::FlagByte, K::All, {"best91"}},
    {47, 1, E::FlagByte, K::All, {"best101"}},
    {51, 1, E::FlagByte, K::All, {"best131"}},

    // Outputs: bistable, switch on alarm, switch on caller identification; held time.
    {64, 1, E::FlagByte, K::All, {"ComboKi1", "CheckBox2KI1", "CheckBox1KI1"}},
    {65, 2, E::OutputTime, K::All, {"KI1Held", "SpinKI1", "KI1SECMIN"}},
    {67, 1, E::FlagByte, K::All, {"ComboKi2", "CheckBox2KI2", "CheckBox1KI2"}},
    {68, 2, E::OutputTime, K::All, {"KI2Held", "SpinKI2", "KI2SECMIN"}},

    // Life signal.
    {70, 1, E::SwitchedNumber, K::All, {"SpinEdit1", "CheckBox11"}},
    {71, 2, E::Hour, K::All, {"SpinEdit2"}},
    {73, 1, E::PlusOne, K::All, {"SpinEdit3"}},
    {74, 1, E::PhoneMask, K::All, {"SMSst11"}},

    // SMS texts, in the order they are written.
    {864, 32, E::ImageText, K::All, {"riasztas11"}},
    {512, 32, E::ImageText, K::All, {"riasztas"}},
    {544, 32, E::ImageText, K::All, {"riasztas2"}},
    {576, 32, E::ImageText, K::All, {"riasztas3"}},
    {608, 32, E::ImageText, K::All, {"riasztas4"}},
    {640, 32, E::ImageText, K::All, {"riasztas5"}},
    {672, 32, E::ImageText, K::All, {"riasztas6"}},
    {768, 32, E::ImageText, K::All, {"riasztas9"}},
    {800, 32, E::ImageText, K::All, {"riasztas10"}},
    {896, 32, E::ImageText, K::All, {"riasztas13"}},
    {928, 32, E::ImageText, K::All, {"riasztas13b"}},
    {992, 32, E::ImageText, K::All, {"Edit8"}},

    // "Egyéb", GPS, temperature limits, speed, lift, GPRS period, gains.
    {76, 1, E::FlagByte, K::All, {"CheckEgyeb1", "CheckEgyeb3", "CheckEgyeb4", "CheckEgyeb5", "CheckEgyeb6"}},
    {77, 1, E::Redirect, K::All, {"ComboBox11", "CheckEgyeb2"}},
    {78, 1, E::Number8, K::All, {"SpinEdit4"}},
    {79, 1, E::Number8, K::All, {"SpinEdit5"}},
    {80, 1, E::FilterCode, K::All, {"ComboBox12"}},
    // Bit 0 says the receiver is NOT used.
    {81, 1, E::FlagByte, K::All, {"GPSbit0", "GPSbit1"}, kBit0},
    {82, 1, E::TemperatureLimit, K::All, {"SpinEdit6", "hkompmax", "ComboBox13"}},
    {83, 1, E::TemperatureLimit, K::All, {"SpinEdit7", "hkompmin", "ComboBox13"}},
    {85, 1, E::Number8, K::All, {"SpinEdit8"}},
    {86, 1, E::Number8, K::All, {"SpinEdit9"}},
    {92, 2, E::Number16, K::All, {"SpinEdit10"}},
    {94, 1, E::Number8, K::All, {"SpinEdit11"}},
    {95, 1, E::Number8, K::All, {"SpinEdit12"}},
    {96, 1, E::Number8, K::All, {"SpinEdit13"}},
    {97, 1, E::Number8, K::All, {"SpinEdit14"}},

    {256, 16, E::Phone, K::All, {"MaskEdit1"}},
    {272, 16, E::Phone, K::All, {"MaskEdit2"}},
    {288, 16, E::Phone, K::All, {"MaskEdit3"}},
    {304, 16, E::Phone, K::All, {"MaskEdit4"}},
    {320, 16, E::Phone, K::All, {"MaskEdit5"}},
    {336, 16, E::Phone, K::All, {"MaskEdit6"}},
    {352, 16, E::Phone, K::All, {"MaskEdit7"}},
    {368, 16, E::Phone, K::All, {"MaskEdit8"}},

    {384, 16, E::BrandLabel, K::All, {}},

    {1024, 16 * 32, E::PartitionRecords, K::All, {"StringGrid2"}},
    {896, 32, E::ImageText, K::CidSmsOnly, {"Edit12"}},
    {1536, 161 * 32, E::CodeRecords, K::All, {"StringGrid3", "StringGrid3Masks"}},
    // Shares 640..711 with the speed and lift texts, which kind 90 keeps.
    {640, 72, E::AccessPoint, K::WrittenForCidSms, {"Edit10"}},
    {400, 63, E::ServerString, K::All, {"Edit11"}},

    {0, 0, E::GprsMode, K::All, {"Edit10", "Edit11", "ComboBox14"}},
};

constexpr ByteRange kUntouched[] = {
    {4, 7}, {75, 75}, {84, 84}, {87, 91}, {98, 255}, {463, 511}, {712, 767},
    {832, 863}, {960, 991}, {209 * 32, 256 * 32 - 1},
};
// clang-format on

} // namespace

// The span points at the constant table, so it stays valid for the whole run and may be kept
// without a copy. Callers must keep its order when they walk it.
std::span<const LayoutEntry> imageLayout() {
    return kLayout;
}

// Like imageLayout(), a view of constant data with no ownership to pass on.
std::span<const ByteRange> untouchedRanges() {
    return kUntouched;
}

} // namespace quorda::config
