#include "sites/SnapshotRecorder.h"

#include "BuildConfig.h"
#include "config/BackupStore.h"
#include "config/ProfileFile.h"
#include "devices/DeviceProfileFile.h"
#include "devices/TrackerProfileFile.h"

#include <QJsonDocument>
#include <algorithm>

namespace quorda::sites {
namespace {

// USER is tried first, then USERNAME, the variable Windows sets. The name is empty when neither is
// set.
QString loginName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

QString siteText(const SiteData& site) {
    return site.clientName.isEmpty()
               ? QStringLiteral("site %1").arg(site.id)
               : QStringLiteral("site %1 (%2)").arg(site.id).arg(site.clientName);
}

// A client field saved empty holds " " in a profile: that names nobody.
QString field(const config::SettingsModel& model, const QString& name) {
    return model.text(name).trimmed();
}

} // namespace

SnapshotRecorder::SnapshotRecorder(QString registerPath) : m_path(std::move(registerPath)) {}

SnapshotRecorder::~SnapshotRecorder() = default;

// The recorder owns the returned register. Do not keep the pointer: if the register has been
// closed, the next call destroys it and opens a new one.
SiteRegister* SnapshotRecorder::siteRegister() {
    if (m_register && m_register->isOpen())
        return m_register.get();
    m_register = std::make_unique<SiteRegister>();
    if (!m_register->open(m_path)) {
        m_openError = m_register->error();
        // A register that failed to open is dropped, so the next call tries again from the start
        // and a passing failure does not last.
        m_register.reset();
        return nullptr;
    }
    // Cleared so that openError() does not go on reporting an earlier failed attempt.
    m_openError.clear();
    // The copies the tool kept before there was a register, taken over once.
    m_imported = std::max(0, m_register->importBackupsFolder(config::BackupStore::defaultFolder()));
    return m_register.get();
}

// Takes its own copy because who and toolVersion are overwritten, whatever the input held. The
// time stays unset, which the register takes as now. A failed open comes back as a result with ok
// false.
RecordResult SnapshotRecorder::recordInput(SnapshotInput input) {
    input.who = loginName();
    input.toolVersion = QString::fromLatin1(build::kVersion);
    SiteRegister* siteRegister = this->siteRegister();
    if (!siteRegister) {
        RecordResult result;
        result.error = m_openError;
        return result;
    }
    return siteRegister->record(input);
}

RecordResult SnapshotRecorder::recordModule(Operation operation, int kind,
                                            const link::ConfigImage& image,
                                            const ClientData& client, const QString& software,
                                            int edition, qint64 siteId) {
    SnapshotInput input;
    input.kind = kind;
    input.operation = operation;
    input.software = software;
    input.edition = edition;
    // Copies only the bytes this kind uses, not the whole image buffer: content is deduplicated by
    // its hash, so unused bytes behind it must not count.
    input.content = QByteArray(reinterpret_cast<const char*>(image.data()),
                               config::ProfileFile::imageLength(kind));
    input.client = client;
    input.siteId = siteId;
    return recordInput(input);
}

RecordResult SnapshotRecorder::recordProfile(Operation operation, int kind, int softwareVersion,
                                             const QJsonObject& file, const ClientData& client,
                                             qint64 siteId) {
    SnapshotInput input;
    input.kind = kind;
    input.operation = operation;
    input.software = softwareVersion >= 0 ? QString::number(softwareVersion) : QString();
    input.edition = build::kEdition;
    input.content = QJsonDocument(file).toJson(QJsonDocument::Indented);
    input.client = client;
    input.siteId = siteId;
    return recordInput(input);
}

RecordResult SnapshotRecorder::recordDevice(Operation operation,
                                            const devices::DeviceProfile& profile,
                                            const ClientData& client, qint64 siteId) {
    return recordProfile(operation, profile.kind, profile.softwareVersion,
                         devices::DeviceProfileFile::toJson(profile), client, siteId);
}

RecordResult SnapshotRecorder::recordTracker(Operation operation,
                                             const devices::TrackerProfile& profile,
                                             const ClientData& client, qint64 siteId) {
    return recordProfile(operation, profile.kind, profile.softwareVersion,
                         devices::TrackerProfileFile::toJson(profile), client, siteId);
}

// The values are assigned by position, so their order must match the members of ClientData.
// Trimming turns a field saved as " " into "", so the blank does not end up in a site's data.
ClientData SnapshotRecorder::clientData(const config::SettingsModel& model) {
    return {field(model, QStringLiteral("Edit2")), field(model, QStringLiteral("Edit3")),
            field(model, QStringLiteral("Edit4")), field(model, QStringLiteral("Edit5")),
            field(model, QStringLiteral("Edit6")), field(model, QStringLiteral("Edit7"))};
}

ClientData SnapshotRecorder::clientData(const SnapshotInfo& snapshot,
                                        const std::optional<SiteData>& site) {
    ClientData client;
    if (site) {
        client.clientName = site->clientName;
        client.address = site->address;
        client.gsmNumber = site->gsmNumber;
        client.panelType = site->panelType;
    }
    client.moduleType = snapshot.moduleType;
    client.installDate = snapshot.installDate;
    return client;
}

link::ConfigImage SnapshotRecorder::image(const SnapshotInfo& snapshot) {
    link::ConfigImage image{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(snapshot.content.constData()),
                std::min<qsizetype>(snapshot.content.size(), link::kImageSize), image.begin());
    return image;
}

// Writes all six fields, empty ones too, so no client data from an earlier use of the model
// remains.
void SnapshotRecorder::applyClientData(const ClientData& client, config::SettingsModel& model) {
    model.setValue(QStringLiteral("Edit2"), client.clientName);
    model.setValue(QStringLiteral("Edit3"), client.address);
    model.setValue(QStringLiteral("Edit4"), client.gsmNumber);
    model.setValue(QStringLiteral("Edit5"), client.panelType);
    model.setValue(QStringLiteral("Edit6"), client.moduleType);
    model.setValue(QStringLiteral("Edit7"), client.installDate);
}

// Returns exactly one line. The failure test comes first because the id and site mean something
// only when ok is true.
QStringList SnapshotRecorder::describe(const RecordResult& result) {
    if (!result.ok)
        return {QStringLiteral("snapshot not recorded: %1").arg(result.error)};
    if (result.site)
        return {QStringLiteral("snapshot %1 filed under %2")
                    .arg(result.snapshotId)
                    .arg(siteText(*result.site))};
    QString line = QStringLiteral("snapshot %1 filed unassigned").arg(result.snapshotId);
    // A proposal is only reported, not applied: the snapshot stays unassigned. With id 12, site 3
    // without a client name and score 4, the line ends in "best match: site 3, 4 matching
    // term(s)".
    if (result.proposal) {
        line += QStringLiteral("; best match: %1, %2 matching term(s)")
                    .arg(siteText(result.proposal->site))
                    .arg(result.proposal->score);
    }
    return {line};
}

} // namespace quorda::sites
