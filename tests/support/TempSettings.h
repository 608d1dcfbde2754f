#pragma once

#include "app/Edition.h"
#include "app/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

// A private, empty settings store for one test: QUORDA_SETTINGS points at a fresh file in a
// temporary folder (which also serves as the start folder) until the object goes away.
class TempSettings {
public:
    TempSettings() {
        m_previous = qgetenv("QUORDA_SETTINGS");
        qputenv("QUORDA_SETTINGS", file().toLocal8Bit());
    }
    ~TempSettings() {
        if (m_previous.isEmpty())
            qunsetenv("QUORDA_SETTINGS");
        else
            qputenv("QUORDA_SETTINGS", m_previous);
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
};
