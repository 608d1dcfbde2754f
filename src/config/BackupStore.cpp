/*
 * Writes module contents as timestamped profile files and prunes the old ones, using the file name
 * as the only index. fileName builds that name and namePattern takes it apart again for list, so
 * the two must change together. save writes the new file first and calls rotate only after
 * success, so a failed write costs no older backup.
 */
#include "config/BackupStore.h"

#include "config/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace quorda::config {
namespace {

// Used both to write and to read the time. Its fixed width of eight digits, a dash and six digits
// is what namePattern expects.
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
constexpr int kClientLength = 40;

// Captures kind, client, time and the optional counter. The client part may not contain "_", which
// fileName ensures by turning that character into "-".
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^kind(\\d+)_([^_]+)_(\\d{8}-\\d{6})(?:-(\\d+))?\\.dat$"));
    return pattern;
}

} // namespace

BackupStore::BackupStore(QString folder) : m_folder(std::move(folder)) {}

QString BackupStore::defaultFolder() {
    const QString overridden = qEnvironmentVariable("QUORDA_BACKUP_DIR");
    if (!overridden.isEmpty())
        return overridden;
    // The desktop tool's own data folder, also for quorda-cli (whose application name differs).
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/QuordaRead/backups");
}

// A run of other characters gives a single dash: "Shop #4 (east)" becomes "Shop-4-east-", and the
// last dash is then chopped.
QString BackupStore::fileName(int kind, const QString& client, const QDateTime& time) {
    QString safe;
    for (const QChar c : client.trimmed()) {
        if (c.isLetterOrNumber())
            safe.append(c);
        else if (!safe.endsWith(QLatin1Char('-')))
            safe.append(QLatin1Char('-'));
    }
    while (safe.startsWith(QLatin1Char('-')))
        safe.remove(0, 1);
    // Cut before the trailing dashes are removed, because the cut itself can leave a dash at the
    // end.
    safe = safe.left(kClientLength);
    while (safe.endsWith(QLatin1Char('-')))
        safe.chop(1);
    if (safe.isEmpty())
        safe = QStringLiteral("unnamed");
    return QStringLiteral("kind%1_%2_%3.dat").arg(kind).arg(safe, time.toString(kTimeFormat));
}

FileResult BackupStore::save(const link::ConfigImage& image, const SettingsModel& model, int kind,
                             const QDateTime& time, QString* savedPath) const {
    if (!QDir().mkpath(m_folder))
        return FileResult::failure(QStringLiteral("%1: cannot create the folder").arg(m_folder));
    // The first backup of a second has no counter; the next one gets "-2", then "-3", until a name
    // is free.
    QString name = fileName(kind, model.text(QStringLiteral("Edit2")), time);
    // Two backups within a second (a read and a send) both stay.
    for (int n = 2; QFile::exists(QDir(m_folder).filePath(name)); ++n)
        name = fileName(kind, model.text(QStringLiteral("Edit2")), time)
                   .replace(QStringLiteral(".dat"), QStringLiteral("-%1.dat").arg(n));
    const QString path = QDir(m_folder).filePath(name);
    SettingsModel copy = model;
    const FileResult result = ProfileFile::write(path, image, copy, kind);
    if (!result)
        return result;
    // Set only once the file is written; on failure the caller's string is untouched.
    if (savedPath)
        *savedPath = path;
    rotate();
    return result;
}

QList<BackupStore::Entry> BackupStore::list() const {
    QList<Entry> entries;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("kind*.dat")}, QDir::Files);
    for (const QString& name : names) {
        // The wildcard above is only a coarse filter. A file that fails the full pattern is left
        // out, and so rotate never deletes it.
        const auto match = namePattern().match(name);
        if (!match.hasMatch())
            continue;
        Entry entry;
        entry.fileName = name;
        entry.path = QDir(m_folder).filePath(name);
        entry.kind = match.captured(1).toInt();
        entry.client = match.captured(2);
        entry.time = QDateTime::fromString(match.captured(3), kTimeFormat);
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time)
            return a.time > b.time;
        // A name without a counter captures an empty string, which converts to 0, so it sorts as
        // the oldest of its second.
        const auto na = namePattern().match(a.fileName).captured(4).toInt();
        const auto nb = namePattern().match(b.fileName).captured(4).toInt();
        return na > nb;
    });
    return entries;
}

void BackupStore::rotate() const {
    // The limit is shared by all kinds: with 52 entries, those at index 50 and 51 go.
    const QList<Entry> entries = list();
    for (qsizetype i = kKeep; i < entries.size(); ++i)
        QFile::remove(entries.at(i).path);
}

} // namespace quorda::config
