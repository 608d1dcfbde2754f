#pragma once

#include <QList>
#include <QString>

namespace quorda {

// Brand code fixed when the tool is built. It is handed around as a value so that the
// behaviour of every edition can be exercised without rebuilding.
struct Edition {
    int code = 1;

    static Edition build();
    static bool isValid(int code);
    // Every edition the tool knows, in code order.
    static QList<Edition> all();

    // Key path under the machine-wide settings root where this edition keeps its values.
    QString settingsKey() const;
    // Value written as "company" when the store has none.
    QString companyDefault() const;
    // What the configurator's "version" menu item tells.
    QString versionMenuMessage() const;
    // The configurator's window title.
    QString title() const;
    // What the large brand label shows, given the company text without its leading "*".
    QString brandText(const QString& company) const;

    bool operator==(const Edition&) const = default;
};

// Key path read (never written) by the converter and tracker windows.
inline const QString kProgramKey = QStringLiteral("\\software\\tessmor\\QuordaRead");

// The code that the "mode" setting must equal to unlock service mode; a build setting.
QString serviceAccessCode();

} // namespace quorda
