#pragma once

#include <QString>

namespace quorda {

// Brand code fixed when the tool is built. It is handed around as a value so that the
// behaviour of every edition can be exercised without rebuilding.
struct Edition {
    int code = 1;

    static Edition build();
    static bool isValid(int code);

    // Key path under the machine-wide settings root where this edition keeps its values.
    QString settingsKey() const;
    // Value written as "company" when the store has none.
    QString companyDefault() const;

    bool operator==(const Edition&) const = default;
};

// Key path read (never written) by the converter and tracker windows.
inline const QString kProgramKey = QStringLiteral("\\software\\tessmor\\QuordaRead");

// The code that the "mode" setting must equal to unlock service mode; a build setting.
QString serviceAccessCode();

} // namespace quorda
