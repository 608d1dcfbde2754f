/*
 * Reads and writes string settings through a QSettings object that is opened for each call and
 * closed at its end, so no value is kept in memory between calls. openStore() picks the backend:
 * the INI file named by QUORDA_SETTINGS if it is set, else the registry on Windows and an INI file
 * elsewhere. groupOf() supplies the matching group, and it must make the same choice as
 * openStore(), because in the registry the key path is already part of the opened path while in an
 * INI file it becomes the group. readSettingOrDefault() joins a read with a write of the default.
 */
#include "base/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace quorda {
namespace {

// The caller owns the store, and it is closed when the caller returns. In an INI file all editions
// share the file and differ only by group, so keyPath has no effect on which file is opened.
std::unique_ptr<QSettings> openStore(const QString& keyPath) {
    // The variable is read at each call and comes before the platform's own store, on Windows as
    // well.
    const QString overridePath = qEnvironmentVariable("QUORDA_SETTINGS");
    if (!overridePath.isEmpty())
        return std::make_unique<QSettings>(overridePath, QSettings::IniFormat);
#ifdef Q_OS_WIN
    // The key paths begin with a backslash and the prefix below ends with one, so one of the two
    // has to go: "\a\b" becomes "HKEY_LOCAL_MACHINE\a\b".
    QString path = keyPath;
    if (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    return std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\") + path,
                                       QSettings::NativeFormat);
#else
    Q_UNUSED(keyPath);
    // The override was ruled out above, so location() gives the default file here. Using it keeps
    // the path shown to the user the same as the path opened.
    return std::make_unique<QSettings>(SettingsStore::location(), QSettings::IniFormat);
#endif
}

// "\software\GSM\VLNK" becomes the group "software/GSM/VLNK" of the INI file.
QString groupOf(const QString& keyPath) {
#ifdef Q_OS_WIN
    // This is the registry case, where openStore() has already put the key path into the store's
    // path. Returning it as a group as well would apply it twice. The condition has to stay the
    // opposite of the override test in openStore().
    if (qEnvironmentVariableIsEmpty("QUORDA_SETTINGS"))
        return {};
#endif
    QString group = keyPath;
    // QSettings separates groups with "/", so each part of the path becomes one nested group.
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The leading separator would stand for an unnamed first group. The loop removes as many as
    // there are, and a path of separators alone ends as an empty group, which the callers skip.
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    return group;
}

} // namespace

// Follows the same order of choice as openStore(). For the registry it names only the root, not
// the key of an edition, because it is not told which key path is meant.
QString SettingsStore::location() {
    const QString overridePath = qEnvironmentVariable("QUORDA_SETTINGS");
    if (!overridePath.isEmpty())
        return overridePath;
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_LOCAL_MACHINE");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QuordaRead/settings.ini");
#endif
}

// Opens the store anew, so it sees what another process has written since the last call.
QString SettingsStore::ReadSetting(const QString& keyPath, const QString& name) {
    auto store = openStore(keyPath);
    const QString group = groupOf(keyPath);
    // beginGroup() is needed only for an INI store; with the registry the store already stands at
    // the key. No endGroup() follows, because the store is destroyed on return.
    if (!group.isEmpty())
        store->beginGroup(group);
    const QVariant value = store->value(name);
    // A missing value and a stored empty text both come back empty, so callers cannot tell them
    // apart.
    if (!value.isValid())
        return {};
    return value.toString();
}

void SettingsStore::WriteSetting(const QString& keyPath, const QString& name,
                                 const QString& value) {
    // Each way out before setValue() leaves the store unchanged and tells the caller nothing. A
    // caller that must know whether the value was kept has to read it again.
    auto store = openStore(keyPath);
    if (store->status() != QSettings::NoError || !store->isWritable())
        return;
#ifndef Q_OS_WIN
    // The INI file's folder may not exist on first use, so it is created before anything is
    // written. mkpath() also succeeds when the folder is already there.
    const QFileInfo file(store->fileName());
    if (!QDir().mkpath(file.absolutePath()))
        return;
#endif
    const QString group = groupOf(keyPath);
    if (!group.isEmpty())
        store->beginGroup(group);
    store->setValue(name, value);
    if (!group.isEmpty())
        store->endGroup();
    // Writes the change out now instead of leaving it to a later event or the destructor, so the
    // next call, which opens its own store, finds it. The status is not looked at afterwards.
    store->sync();
}

QString readSettingOrDefault(const QString& keyPath, const QString& name,
                             const QString& defaultValue) {
    // Empty covers both a missing value and one stored as an empty text, so a setting read this
    // way cannot be kept empty: the next read fills in the default.
    QString value = SettingsStore::ReadSetting(keyPath, name);
    if (value.isEmpty()) {
        SettingsStore::WriteSetting(keyPath, name, defaultValue);
        // The default is returned directly rather than read back, so the caller gets it even when
        // the store could not be written.
        value = defaultValue;
    }
    return value;
}

} // namespace quorda
