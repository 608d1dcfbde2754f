#include "base/DeviceKind.h"
#include "config/ProfileFile.h"
#include "sites/SiteRegister.h"
#include "sites/SnapshotRecorder.h"

#include <algorithm>

namespace quorda::sites {

QByteArray snapshotFileBytes(const SnapshotInfo& snapshot, const std::optional<SiteData>& site) {
    if (!isModuleKind(snapshot.kind))
        return snapshot.content; // the device profile as it was saved
    link::ConfigImage image{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(snapshot.content.constData()),
                std::min<qsizetype>(snapshot.content.size(), link::kImageSize), image.begin());
    ClientData client;
    if (site) {
        client.clientName = site->clientName;
        client.address = site->address;
        client.gsmNumber = site->gsmNumber;
        client.panelType = site->panelType;
    }
    client.moduleType = snapshot.moduleType;
    client.installDate = snapshot.installDate;
    config::SettingsModel model;
    SnapshotRecorder::applyClientData(client, model);
    return config::ProfileFile::serialize(image, model, snapshot.kind);
}

quorda::FileResult exportSnapshot(const SnapshotInfo& snapshot, const std::optional<SiteData>& site,
                                  const QString& path) {
    if (snapshot.content.isEmpty())
        return quorda::FileResult::failure(
            QStringLiteral("snapshot %1 holds no content").arg(snapshot.id));
    return quorda::writeFileReplacing(path, snapshotFileBytes(snapshot, site));
}

} // namespace quorda::sites
