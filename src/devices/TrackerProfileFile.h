#pragma once

#include "base/FileResult.h"
#include "devices/AreaTrackerSession.h"
#include "devices/TrackerMemoryMap.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quorda::devices {

// A GPS tracker's settings on disk, in the device profile format of the other devices:
//   { "format": "quorda-device-profile", "formatVersion": 1, "kind": 61,
//     "device": "GPS tracker (area grid)", "softwareVersion": 12,
//     "fields": { "notifyNumber": "+36301234567",
//                 "grid": [ "47.4000 18.9000 47.6500 19.3500", ... 64 rows ] },
//     "memory": [ { "address": 0, "hex": "..." }, { "address": 29184, "hex": "..." } ] }
// Kind 60 has "variant" ("new" or "old") and the fields "ip", "port", "apn", "gSensorOff"
// ("1"/"0"; an old-variant profile holds only "ip"). Saved through a temporary file that
// replaces the target only when complete.
struct TrackerProfile {
    int kind = 0;
    int softwareVersion = -1;
    bool oldVariant = false;
    TrackerSettings settings;
    // Address -> bytes as read (kind 61: 0..49 and the grid at 114*256; kind 60: 0..254, or
    // the block at 98*256).
    QList<QPair<int, QByteArray>> memory;
    // The items the file names (a read names all of its kind); what is not named is not
    // written, the device keeps it.
    QList<TrackerItem> named;
};

namespace TrackerProfileFile {
// The saved bytes at address .. address + length - 1; empty when the memory has none.
QByteArray savedBytes(const TrackerProfile& profile, int address, int length);
// Every item a read of the kind (and variant) gives.
QList<TrackerItem> trackerItems(int kind, bool oldVariant);
// What a kind-61 profile asks of a send: the items it names, and its saved bytes.
AreaEdits areaEdits(const TrackerProfile& profile);
// The saved bytes a kind-60 send compares with: 0..254 (new variant) or the block.
QByteArray gprsSavedBytes(const TrackerProfile& profile);

bool isTrackerKind(int kind);
QJsonObject toJson(const TrackerProfile& profile);
quorda::FileResult save(const QString& path, const TrackerProfile& profile);
// Everything is checked before anything is used: JSON, format, kind 60 or 61, the type of
// every entry, every field present storable (the message names the first that is not, and
// the grid cell). A value exactly as the saved memory decodes it is taken as it is, in
// whatever state the device was; an absent field is simply not named.
quorda::FileResult load(const QString& path, TrackerProfile& profile);
// Whether the file is a JSON device profile of kind 60 or 61 (not judging the rest).
bool isTrackerProfile(const QString& path);

} // namespace TrackerProfileFile
} // namespace quorda::devices
