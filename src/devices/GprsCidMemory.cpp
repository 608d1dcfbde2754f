#include "devices/GprsCidMemory.h"

#include "base/DeviceKind.h"
namespace quorda::devices {
namespace {

using E = FieldEncoding;

// Equal to the stride in gprsCidSlotAddress(), so slots adjoin without overlap: slot 0 takes
// 260-270 and slot 1 starts at 271.
constexpr int kMessageDigits = 11;

// clang-format off
constexpr MemoryField kFields[] = {
    {"lifeSignal", 0, 2, E::LifeSignal16, 3},
    {"lineSimulator", 2, 1, E::Choice8, 4},
    {"accountAutomatic", 3, 1, E::AutoFlag},
    {"account", 256, 4, E::CidDigits, 4},
    {"inputAlarm1", gprsCidSlotAddress(0), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm2", gprsCidSlotAddress(1), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm3", gprsCidSlotAddress(2), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm4", gprsCidSlotAddress(3), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm5", gprsCidSlotAddress(4), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm6", gprsCidSlotAddress(5), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm7", gprsCidSlotAddress(6), kMessageDigits, E::CidMessageOff7F},
    {"inputAlarm8", gprsCidSlotAddress(7), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore1", gprsCidSlotAddress(8), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore2", gprsCidSlotAddress(9), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore3", gprsCidSlotAddress(10), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore4", gprsCidSlotAddress(11), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore5", gprsCidSlotAddress(12), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore6", gprsCidSlotAddress(13), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore7", gprsCidSlotAddress(14), kMessageDigits, E::CidMessageOff7F},
    {"inputRestore8", gprsCidSlotAddress(15), kMessageDigits, E::CidMessageOff7F},
    // Slots 16 and 17 are no field: their bytes go back as read.
    {"tamperAlarm", gprsCidSlotAddress(18), kMessageDigits, E::CidMessageOff7F},
    {"tamperRestore", gprsCidSlotAddress(19), kMessageDigits, E::CidMessageOff7F},
    {"lineAlarm", gprsCidSlotAddress(20), kMessageDigits, E::CidMessageOff7F},
    {"lineRestore", gprsCidSlotAddress(21), kMessageDigits, E::CidMessageOff7F},
};
// clang-format on

constexpr AddressRange kReadRanges[] = {{0, 20}, {256, 255}};
// Lies within the read ranges, so each byte sent was read before. The second range ends at 501,
// the last byte of slot 21 (491-501), and includes the unused slots 16 and 17 (436-457).
constexpr AddressRange kWriteRanges[] = {{0, 4}, {256, 246}};

} // namespace

const MemoryMap& gprsCidMap() {
    static const MemoryMap map{kindCode(DeviceKind::GprsCid),
                               "GPRS ContactID communicator",
                               511,
                               kFields,
                               kReadRanges,
                               kWriteRanges,
                               150,
                               false};
    return map;
}

} // namespace quorda::devices
