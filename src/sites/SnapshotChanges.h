#pragma once

#include "sites/SiteTypes.h"

#include <QStringList>
#include <optional>

namespace quorda::sites {

// What differs between two snapshots of one device kind, as the change list before a send
// shows it: "[Page]" headings and "  Label: old -> new" lines (config::groupedChangeLines).
// Module kinds decode both images with the kind's codec (company: the "company" setting of
// the edition, as the configurator decodes); device kinds compare the "fields" of their
// profiles, a list field (the tracker's grid) row by row. Empty when nothing differs;
// nullopt when the kinds differ or a content cannot be read.
std::optional<QStringList> snapshotChangeLines(const SnapshotInfo& older, const SnapshotInfo& newer,
                                               const QString& company = {});

} // namespace quorda::sites
