#pragma once

#include <QString>

namespace quorda {

// The tool's persistent string settings. Nothing is cached: each call opens the store,
// so a value changed by another window or process is seen at the next use.
//
// Windows: the registry's machine-wide section. Elsewhere: an INI file in the user's
// configuration folder. QUORDA_SETTINGS names an INI file that replaces the store.
class SettingsStore {
public:
    // Empty string for a missing key or value.
    static QString ReadSetting(const QString& keyPath, const QString& name);
    // Creates the key; silently does nothing when the store cannot be written.
    static void WriteSetting(const QString& keyPath, const QString& name, const QString& value);

    // Where the store lives, for messages and documentation.
    static QString location();
};

// Names of the values kept under the edition's key.
namespace setting {
inline const QString kComPort = QStringLiteral("comport");
inline const QString kLanguage = QStringLiteral("Language");
inline const QString kMode = QStringLiteral("mode");
inline const QString kCustom = QStringLiteral("custom");
inline const QString kCompany = QStringLiteral("company");
inline const QString kStartDir = QStringLiteral("StartDir");
inline const QString kMonitor = QStringLiteral("monitor");
// "True": read the written range back after every send and compare (safe write).
inline const QString kVerify = QStringLiteral("verify");
inline const QString kDefaultComPort = QStringLiteral("COM1");
// Where the monitor trace is uploaded for support: "host[:port]" (port 49000 when none).
inline const QString kSupportServer = QStringLiteral("supportserver");
// What "Memory load" puts into the GPRS access point and server fields.
inline const QString kGprsApn = QStringLiteral("gprsapn");
inline const QString kGprsServer = QStringLiteral("gprsserver");
// The folder voice files were last picked from.
inline const QString kVoiceFolder = QStringLiteral("voicefolder");
} // namespace setting

// Reads a value and, when it is empty, writes the default back at once and returns it.
QString readSettingOrDefault(const QString& keyPath, const QString& name,
                             const QString& defaultValue);

} // namespace quorda
