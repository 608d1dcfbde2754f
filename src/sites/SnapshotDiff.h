#pragma once

#include "config/SettingsDump.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"
#include "sites/SiteTypes.h"

#include <QStringList>
#include <optional>

namespace quorda::sites {

// A module snapshot (kinds 70–100) as the configurator holds an opened profile: its image,
// and its settings decoded with the client data of its site and visit. False for a device
// kind's snapshot or one without content.
bool decodeModuleSnapshot(const SnapshotInfo& snapshot, const std::optional<SiteData>& site,
                          link::ConfigImage& image, config::SettingsModel& model);

// The settings that differ from a to b, as the change list shows them (module kinds; empty
// for device kinds).
QList<config::SettingChange> snapshotChanges(const SnapshotInfo& a,
                                             const std::optional<SiteData>& siteA,
                                             const SnapshotInfo& b,
                                             const std::optional<SiteData>& siteB,
                                             Language language = Language::English);

// One line per difference, as "quorda-cli diff" prints two files: "Label: a -> b" for module
// kinds (named in language), "field: a -> b" (the grid row by row) for device kinds. Snapshots
// of two kinds do not compare: empty.
QStringList snapshotDiffLines(const SnapshotInfo& a, const std::optional<SiteData>& siteA,
                              const SnapshotInfo& b, const std::optional<SiteData>& siteB,
                              Language language = Language::English);

} // namespace quorda::sites
