#pragma once

#include <array>
#include <cstdint>

namespace quorda::link {

// The module's configuration memory as the tool holds it: image index i is module address i.
// Kinds 70, 71, 80 and 90 use the basic area 0..1023; kind 100 all 8192 bytes.
inline constexpr int kImageSize = 8192;
inline constexpr int kBasicAreaSize = 1024;
inline constexpr int kVersionAddress = 254;
inline constexpr int kKindAddress = 255;
using ConfigImage = std::array<std::uint8_t, kImageSize>;

} // namespace quorda::link
