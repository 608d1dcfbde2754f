#pragma once

#include "base/FileResult.h"
#include "devices/MemoryMap.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace quorda::devices {

// A device's settings on disk, as JSON:
//   { "format": "quorda-device-profile", "formatVersion": 1, "kind": 50,
//     "device": "GPRS-to-ContactID converter", "softwareVersion": 7,
//     "fields": { "account": "1234", "apn": "internet", ... },
//     "memory": [ { "address": 0, "hex": "0108..." } ] }
// "fields" holds the decoded values (the names of the memory map); "memory" the raw bytes
// of the read ranges as read. Saving replaces the file only once the new one is complete.
struct DeviceProfile {
    int kind = 0;
    int softwareVersion = -1; // -1: not known
    DeviceValues fields;
    QByteArray memory; // map size, by device address; empty when the file held none
};

namespace DeviceProfileFile {

inline constexpr char kFormat[] = "quorda-device-profile";

QJsonObject toJson(const DeviceProfile& profile);
quorda::FileResult save(const QString& path, const DeviceProfile& profile);
// Checks everything before anything is used: JSON, format, a kind with a memory map, the
// type of every entry, every field known and storable (a clear message names the first
// that is not). A value that is exactly what the saved memory decodes to is taken as it
// is, whatever state the device was in; a field the file does not name is simply absent
// (a write keeps the device's bytes for it).
quorda::FileResult load(const QString& path, DeviceProfile& profile);
// Whether the file looks like a device profile (a JSON object), without judging it.
bool looksLikeDeviceProfile(const QString& path);
// What every device profile holds beside its kind and values, trackers' included:
// "softwareVersion" (-1 when absent) and the "memory" list of saved ranges (empty when absent).
// A failure names the path and the entry of the wrong type.
quorda::FileResult readVersionAndMemory(const QJsonObject& root, const QString& path,
                                        int& softwareVersion, QJsonArray& memory);
// English text of a value problem, for messages.
QString describeProblem(ValueProblem problem, const MemoryField& field);

} // namespace DeviceProfileFile
} // namespace quorda::devices
