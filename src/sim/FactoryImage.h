#pragma once

#include "link/ConfigImage.h"

namespace quorda::sim {

// The memory a module of a kind leaves the factory with: one phone number that gets the
// alarms, the input types, alarm texts and security code a new module is set up with, and
// for kind 100 one partition and the location name. It is produced by the configuration
// encoder itself, so the virtual module shows what the tool would have written.
link::ConfigImage factoryImage(int kind, int version);

// The values factoryImage() writes beyond the model's defaults, for the simulator's tests.
inline constexpr const char* kFactoryPhone = "+36301234567";
inline constexpr const char* kFactoryLocation = "Bemutato uzlet";
inline constexpr const char* kFactoryPartitionCode = "12341"; // account 1234, partition 1
inline constexpr const char* kFactoryPartitionName = "Uzlet";

} // namespace quorda::sim
