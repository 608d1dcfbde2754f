#pragma once

#include "FuzzSupport.h"

namespace quorda::fuzz {

// The sequencer target's inputs whose first byte is kTrackerMarker or more drive the
// trackers' link instead of the module's sequencer (TrackerScript.cpp); in gets the bytes
// after that first one.
inline constexpr std::uint8_t kTrackerMarker = 0xF0;
int fuzzTrackerLink(FuzzInput& in);

} // namespace quorda::fuzz
