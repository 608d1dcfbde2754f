#pragma once

#include "devices/DeviceProfileFile.h"
#include "devices/TrackerProfileFile.h"

namespace quorda::devices {
class DeviceSession;
class GprsTrackerSession;
class AreaTrackerSession;
} // namespace quorda::devices

namespace quorda::sites {

// What a device's session holds after a read or a send, as its profile file would save it:
// the snapshot content the windows record (quorda-cli builds the same from its runs).
devices::DeviceProfile deviceProfileOf(const devices::DeviceSession& session);
devices::TrackerProfile trackerProfileOf(const devices::AreaTrackerSession& session);
devices::TrackerProfile trackerProfileOf(const devices::GprsTrackerSession& session);

} // namespace quorda::sites
