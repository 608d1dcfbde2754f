#include "sites/SessionProfiles.h"

#include "base/DeviceKind.h"
#include "devices/AreaTrackerSession.h"
#include "devices/DeviceSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"

namespace quorda::sites {

devices::DeviceProfile deviceProfileOf(const devices::DeviceSession& session) {
    devices::DeviceProfile profile;
    profile.kind = session.map().kind;
    profile.softwareVersion = session.softwareVersion();
    profile.fields = session.values();
    profile.memory = session.memory();
    return profile;
}

devices::TrackerProfile trackerProfileOf(const devices::AreaTrackerSession& session) {
    devices::TrackerProfile profile;
    profile.kind = kindCode(DeviceKind::AreaTracker);
    profile.softwareVersion = session.version();
    profile.settings = session.settings();
    profile.memory = {{0, session.rawFirst()}, {devices::gridBlockAddress(0), session.rawGrid()}};
    profile.named = devices::TrackerProfileFile::trackerItems(profile.kind, false);
    return profile;
}

devices::TrackerProfile trackerProfileOf(const devices::GprsTrackerSession& session) {
    const bool old = session.variant() == devices::GprsTrackerSession::Variant::Old;
    devices::TrackerProfile profile;
    profile.kind = kindCode(DeviceKind::GprsTracker);
    profile.oldVariant = old;
    profile.named = devices::TrackerProfileFile::trackerItems(profile.kind, old);
    profile.settings = session.settings();
    if (old)
        profile.memory = {{devices::kOldVariantPage * 256, session.block()}};
    else
        profile.memory = {{0, session.memory()}};
    return profile;
}

} // namespace quorda::sites
