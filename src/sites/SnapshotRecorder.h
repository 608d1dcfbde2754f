#pragma once

#include "config/SettingsModel.h"
#include "link/ConfigImage.h"
#include "sites/SiteRegister.h"

#include <QJsonObject>
#include <QString>
#include <memory>

namespace quorda::devices {
struct DeviceProfile;
struct TrackerProfile;
} // namespace quorda::devices

namespace quorda::sites {

// The one place that turns a read or a send into a snapshot, for quorda-cli and the
// windows alike: it builds the SnapshotInput (who, tool version, time, content in the
// register's form), records it and says where it went (the site, or unassigned with the
// best matching site proposed).
//
// The register is opened on first use; that first open imports the old backups folder
// (config::BackupStore::defaultFolder(), QUORDA_BACKUP_DIR) once. A register that cannot be
// opened or written gives a result with ok false and error set; the read or send itself
// is never undone by it.
class SnapshotRecorder {
public:
    explicit SnapshotRecorder(QString registerPath = SiteRegister::defaultPath());
    ~SnapshotRecorder();

    // The register, opened (and the old backups imported) on first call; nullptr when it
    // cannot be opened (openError()).
    SiteRegister* siteRegister();
    QString openError() const { return m_openError; }
    // How many old backup files the first open imported (0 when none or already done).
    int importedBackups() const { return m_imported; }

    // A module kind (70, 71, 80, 90, 100): the image of imageLength(kind) bytes. client is
    // what the client fields hold; siteId > 0 files it under that site whatever they hold.
    RecordResult recordModule(Operation operation, int kind, const link::ConfigImage& image,
                              const ClientData& client, const QString& software, int edition,
                              qint64 siteId = 0);
    // A device kind (30, 50): the profile as its file holds it.
    RecordResult recordDevice(Operation operation, const devices::DeviceProfile& profile,
                              const ClientData& client, qint64 siteId = 0);
    // A tracker (60, 61): the profile as its file holds it.
    RecordResult recordTracker(Operation operation, const devices::TrackerProfile& profile,
                               const ClientData& client, qint64 siteId = 0);

    // The client fields Edit2..Edit7 of a model, and back.
    static ClientData clientData(const config::SettingsModel& model);
    static void applyClientData(const ClientData& client, config::SettingsModel& model);
    // What a stored snapshot was taken with: the site's four client fields (blank without a
    // site) and the visit's module type and installation date.
    static ClientData clientData(const SnapshotInfo& snapshot, const std::optional<SiteData>& site);
    // A module snapshot's image: its stored bytes, the rest zero.
    static link::ConfigImage image(const SnapshotInfo& snapshot);

    // English lines for quorda-cli: "snapshot 12 filed under site 3 (Kovács Kft.)", or
    // "snapshot 12 filed unassigned; best match: site 3 (…), 4 matching terms". The warning
    // (result.warning) is not among them: a caller shows it as a warning.
    static QStringList describe(const RecordResult& result);

private:
    RecordResult recordInput(SnapshotInput input);
    // A device or tracker profile, stored as its file's JSON.
    RecordResult recordProfile(Operation operation, int kind, int softwareVersion,
                               const QJsonObject& file, const ClientData& client, qint64 siteId);

    QString m_path;
    std::unique_ptr<SiteRegister> m_register;
    QString m_openError;
    int m_imported = 0;
};

} // namespace quorda::sites
