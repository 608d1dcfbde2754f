#pragma once

#include "link/ConfigImage.h"

#include <QByteArray>

namespace quorda::sim {

// The memory a new device of the kind leaves the factory with, from address 0, as listed in
// resources/sim/factory-<kind>.hex (written from the devices' byte layouts by
// tools/golden/factory_memory.py, not by the tool's encoders, so that the simulator is a
// reference the tool is measured against). The listings hold the kind byte; the software
// version byte (254) is erased there and set by the device. Empty for a kind without one.
QByteArray factoryMemory(int kind);

// A module's factory memory (kinds 70, 71, 80, 90, 100) with its kind and software version:
// one phone number that gets the alarms, the input types, alarm texts and security code a new
// module is set up with, and for kind 100 one partition and the location name.
link::ConfigImage factoryImage(int kind, int version);

// The values the factory memories hold beyond the pages' defaults, for the simulator's tests.
inline constexpr const char* kFactoryPhone = "+36301234567";
inline constexpr const char* kFactoryLocation = "Bemutato uzlet";
inline constexpr const char* kFactoryPartitionCode = "12341"; // account 1234, partition 1
inline constexpr const char* kFactoryPartitionName = "Uzlet";

} // namespace quorda::sim
