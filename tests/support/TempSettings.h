#pragma once

#include "base/Edition.h"
#include "base/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

// A private, empty settings store for one test: QUORDA_SETTINGS points at a fresh file in a
// temporary folder (which also serves as the start folder) until the object goes away.
class TempSettings {
public:
    TempSettings() {
        m_previous = qgetenv("QUORDA_SETTINGS");
        m_previousBackups = qgetenv("QUORDA_BACKUP_DIR");
        m_previousRegister = qgetenv("QUORDA_REGISTER");
        qputenv("QUORDA_SETTINGS", file().toLocal8Bit());
        // Backups of what a test reads stay in its folder.
        qputenv("QUORDA_BACKUP_DIR", m_dir.filePath(QStringLiteral("backups")).toLocal8Bit());
        // And so does the site register with the snapshots of what it reads and sends.
        qputenv("QUORDA_REGISTER", m_dir.filePath(QStringLiteral("register.sqlite")).toLocal8Bit());
    }
    ~TempSettings() {
        if (m_previous.isEmpty())
            qunsetenv("QUORDA_SETTINGS");
        else
            qputenv("QUORDA_SETTINGS", m_previous);
        if (m_previousBackups.isEmpty())
            qunsetenv("QUORDA_BACKUP_DIR");
        else
            qputenv("QUORDA_BACKUP_DIR", m_previousBackups);
        if (m_previousRegister.isEmpty())
            qunsetenv("QUORDA_REGISTER");
        else
            qputenv("QUORDA_REGISTER", m_previousRegister);
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString file() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString folder() const { return m_dir.path(); }

    QString read(const QString& name, quorda::Edition edition = quorda::Edition{1}) const {
        return quorda::SettingsStore::ReadSetting(edition.settingsKey(), name);
    }
    void write(const QString& name, const QString& value,
               quorda::Edition edition = quorda::Edition{1}) const {
        quorda::SettingsStore::WriteSetting(edition.settingsKey(), name, value);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    QByteArray m_previousBackups;
    QByteArray m_previousRegister;
};
