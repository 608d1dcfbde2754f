#include "devices/ConverterMemory.h"

#include "base/DeviceKind.h"
#include "link/Frame.h"

namespace quorda::devices {
namespace {

using E = FieldEncoding;

constexpr int kMessageDigits = 11;

// clang-format off
constexpr MemoryField kFields[] = {
    {"moduleLost", 0, kMessageDigits, E::CidMessageBit7},
    {"serverLost", 22, kMessageDigits, E::CidMessageBit7},
    {"serverRestored", 33, kMessageDigits, E::CidMessageBit7},
    {"account", 106, kConverterAccountDigits, E::CidDigits, 4, false, kConverterAccountDigits},
    {"externalCommunication", 110, 1, E::Choice8, 3},
    {"backupPath", 111, 1, E::Choice8, 3},
    {"lineSimulator", 112, 1, E::Choice8, 2},
    {"sensitivity", 113, 2, E::Number16LE, 5000},
    {"apn", 128, 33, E::TextCr, 32},
};
// clang-format on

constexpr AddressRange kReadRanges[] = {{0, 253}};
// The last field, "apn", ends at 128 + 33 - 1 = 160, so the fields lie inside both ranges. A field
// placed at 200 or above would be read but not covered by this range.
constexpr AddressRange kWriteRanges[] = {{0, 200}};

} // namespace

const MemoryMap& converterMap() {
    static const MemoryMap map{kindCode(DeviceKind::Converter),
                               "GPRS-to-ContactID converter",
                               253,
                               kFields,
                               kReadRanges,
                               kWriteRanges,
                               350,
                               true};
    return map;
}

QByteArray converterCommandFrame(ConverterCommand command) {
    switch (command) {
    case ConverterCommand::Restart:
        return link::makeFrame(0x00, 0xFF, 0xAA, 0x00);
    case ConverterCommand::Telnet:
        return link::makeFrame(0x00, 0xFE, 0xBB, 0x00);
    case ConverterCommand::GsmRoute:
        return link::makeFrame(0x00, 0xFD, 0xBB, 0x00);
    }
    return {};
}

} // namespace quorda::devices
