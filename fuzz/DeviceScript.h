#pragma once

#include "FuzzSupport.h"

namespace quorda::fuzz {

// The device sessions of kinds 30 and 50 (DeviceScript.cpp): the devices target's inputs, and
// the sequencer target's inputs whose first byte is kDeviceMarker .. kTrackerMarker - 1 (in
// gets the bytes after that first one).
inline constexpr std::uint8_t kDeviceMarker = 0xE0;
int fuzzDeviceSession(FuzzInput& in);

} // namespace quorda::fuzz
