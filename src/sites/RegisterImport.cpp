#include "base/DeviceKind.h"
#include "config/BackupStore.h"
#include "config/ProfileFile.h"
#include "sites/ContentTerms.h"
#include "sites/RegisterQueries.h"
#include "sites/RegisterSchema.h"
#include "sites/SnapshotRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace quorda::sites {
namespace {

// The meta key that says a folder was imported.
QString importKey(const QString& folder) {
    return QStringLiteral("imported-backups:") + QFileInfo(folder).absoluteFilePath();
}

// An old backup as a snapshot; false for a file that is not a whole profile of its kind.
bool backupInput(const config::BackupStore::Entry& entry, SnapshotInput& input) {
    config::ImageContext context;
    context.deviceKind = entry.kind;
    link::ConfigImage image{};
    config::SettingsModel model;
    if (!config::ProfileFile::open(entry.path, image, model, context))
        return false;
    input.kind = entry.kind;
    input.operation = Operation::Import;
    input.content = QByteArray(reinterpret_cast<const char*>(image.data()),
                               config::ProfileFile::imageLength(entry.kind));
    // The file name keeps the local time of the backup to the second.
    input.time = entry.time.isValid() ? entry.time : QFileInfo(entry.path).lastModified();
    input.client = SnapshotRecorder::clientData(model);
    input.source = QDir::toNativeSeparators(entry.path);
    return true;
}

} // namespace

bool RegisterQueries::backupsImported(const QString& folder) {
    QSqlQuery q(m_db);
    QSqlError error;
    return runSql(m_db, q, QStringLiteral("SELECT 1 FROM meta WHERE key = ?"), {importKey(folder)},
                  error) &&
           q.next();
}

int RegisterQueries::importBackups(const QString& folder, QString& errorText) {
    if (!QFileInfo(folder).isDir())
        return 0;
    QSqlError error;
    // One transaction: two programs starting at once import the folder once, and a failure
    // halfway leaves it to be imported whole next time.
    if (!begin(error)) {
        errorText = error.text();
        return -1;
    }
    if (backupsImported(folder)) {
        rollback();
        return 0;
    }
    QList<config::BackupStore::Entry> entries = config::BackupStore(folder).list();
    // Oldest first, so that snapshot numbers grow with time as they do for new ones.
    std::reverse(entries.begin(), entries.end());
    int imported = 0;
    for (const config::BackupStore::Entry& entry : entries) {
        SnapshotInput input;
        if (!isModuleKind(entry.kind) || !backupInput(entry, input))
            continue; // not a profile: left in the folder, as it is
        RecordResult result;
        if (!writeSnapshot(input, contentTerms(input.kind, input.content), result, error, false)) {
            rollback();
            errorText = error.text();
            return -1;
        }
        ++imported;
    }
    if (!runSql(m_db, QStringLiteral("INSERT INTO meta(key, value) VALUES(?, ?)"),
                {importKey(folder), timeText(QDateTime::currentDateTimeUtc())}, error) ||
        !commit(error)) {
        rollback();
        errorText = error.text();
        return -1;
    }
    return imported;
}

} // namespace quorda::sites
