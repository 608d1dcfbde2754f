#include "base/AtomicFile.h"
#include "base/DeviceKind.h"
#include "config/ProfileFile.h"
#include "sites/SiteRegister.h"
#include "sites/SnapshotRecorder.h"

namespace quorda::sites {

QByteArray snapshotFileBytes(const SnapshotInfo& snapshot, const std::optional<SiteData>& site) {
    if (!isModuleKind(snapshot.kind))
        return snapshot.content; // the device profile as it was saved
    config::SettingsModel model;
    SnapshotRecorder::applyClientData(SnapshotRecorder::clientData(snapshot, site), model);
    return config::ProfileFile::serialize(SnapshotRecorder::image(snapshot), model, snapshot.kind);
}

quorda::FileResult exportSnapshot(const SnapshotInfo& snapshot, const std::optional<SiteData>& site,
                                  const QString& path) {
    if (snapshot.content.isEmpty())
        return quorda::FileResult::failure(
            QStringLiteral("snapshot %1 holds no content").arg(snapshot.id));
    return quorda::writeFileReplacing(path, snapshotFileBytes(snapshot, site));
}

} // namespace quorda::sites
