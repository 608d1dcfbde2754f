#pragma once

#include "devices/MemoryMap.h"

namespace quorda::devices {

// Kind 30, the GPRS ContactID communicator:
//   0-1     life-signal period, seconds big-endian (the window shows it, a profile sets it)
//   2       line simulator (0 off, 1 DTMF Contact ID, 2 4/2 pulse 1400 Hz, 3 4/2 pulse 2300 Hz)
//   3       account mode (1 automatic, else manual)
//   4-19    read with the first block, not used
//   256-259 account code, 4 digits
//   260+11k event message k (k = 0..21), 11 digits; byte 0 at 0x7F or above: switched off.
//           k 0-7 input alarms, 8-15 input restores, 16 and 17 unused (carried as read),
//           18/19 tamper alarm/restore, 20/21 phone-line alarm/restore
//   502-510 read with the second block, not used
// A read covers 0-19 and 256-510 (275 bytes), a send 0-3 and 256-501 (250 bytes).
const MemoryMap& gprsCidMap();

// Device address of event message slot k.
constexpr int gprsCidSlotAddress(int k) {
    return 260 + 11 * k;
}

} // namespace quorda::devices
