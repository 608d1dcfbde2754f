// The device sessions of the GPRS communicator (kind 30) and the converter (kind 50) against
// a virtual device whose replies come late, twice, in pieces or not at all, with line noise
// and made-up frames in between.
//
// Input: one byte of set-up (bit 0 the kind, the rest the device's fault seed), then steps
// (low three bits what, the rest a parameter): 0 ticks, 1 the device answers what was
// written (in pieces), 2 it answers but the reply is held back, 3 the held replies arrive,
// 4 the device answers twice, 5 noise, 6 an operation starts (read, send, stop, command),
// 7 a made-up frame.
//
// Rule: a read that completes with only the device talking holds exactly the device's bytes.
#include "DeviceScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorda::fuzz::FuzzInput in(data, size);
    return quorda::fuzz::fuzzDeviceSession(in);
}
