#pragma once

#include "config/GprsPresets.h"
#include "config/SettingsModel.h"

#include <span>

namespace quorda::config {

struct CodeTableRow {
    const char* code; // qualifier letter and three digits, e.g. "E130"
    const char* name; // UTF-8; stored as cp1250
};

// The built-in names of the common Contact ID events, rows 1..100 of the code grid. Held
// as the installers know it, repeated codes and names included.
std::span<const CodeTableRow> defaultContactIdCodes();

// Writes the default table into code rows 1..100. Rows 101..161 and every row's SMS
// recipients stay as they are.
void loadDefaultCodeTable(SettingsModel& model);

// The 16 partition rows of the template: partition 01, zones 001..015, and a catch-all.
std::span<const CodeTableRow> partitionTemplate();
void loadPartitionTemplate(SettingsModel& model);

// Service shortcut "Memory load": the "Datanet APN" presets, the partition template and the
// default code table, in this order.
void memoryLoad(SettingsModel& model, const GprsPresets& presets);

} // namespace quorda::config
