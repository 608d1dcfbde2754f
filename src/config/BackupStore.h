#pragma once

#include "base/FileResult.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace quorda::config {

// Copies of what a module held, kept as profile files so that any of them opens like a
// profile: one after every read of a module and before every send. Named
// "kind<K>_<client>_<yyyyMMdd-HHmmss>.dat"; only the newest kKeep are kept.
//
// The folder is the desktop tool's application-data folder + "/backups" (the same for the
// window and quorda-cli), or what QUORDA_BACKUP_DIR names.
class BackupStore {
public:
    static constexpr int kKeep = 50;

    struct Entry {
        QString path;
        QString fileName;
        int kind = 0;
        QString client;
        QDateTime time;
    };

    explicit BackupStore(QString folder = defaultFolder());
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // The file name for a backup; the client text keeps letters and digits, the rest becomes
    // "-" ("unnamed" when nothing is left).
    static QString fileName(int kind, const QString& client, const QDateTime& time);

    // Saves the image and the model's client data, then removes the oldest beyond kKeep.
    // savedPath receives the file written.
    FileResult save(const link::ConfigImage& image, const SettingsModel& model, int kind,
                    const QDateTime& time, QString* savedPath = nullptr) const;

    // The backups in the folder, newest first; files of other names are ignored.
    QList<Entry> list() const;

private:
    void rotate() const;
    QString m_folder;
};

} // namespace quorda::config
