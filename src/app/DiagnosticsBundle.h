#pragma once

#include "app/Edition.h"
#include "app/PortCatalog.h"
#include "config/FileResult.h"
#include "config/SettingsModel.h"
#include "link/FrameTrace.h"

#include <QList>
#include <QPair>
#include <QString>

namespace quorda {

// One text file for support: the tool's version and build, the system and Qt, the serial
// ports, the stored settings, the recent link trace and the last read configuration as a
// settings dump. What would identify the customer or open the module is masked: phone
// numbers, the security code, the PIN, the access point, the service code; in the trace the
// data bytes of every frame (they carry the same memory), keeping addresses and timing.
struct BundleInput {
    Edition edition{1};
    QString toolVersion;
    QString system;    // OS and kernel
    QString qtVersion; // run time and build time
    QList<PortChoice> ports;
    QList<QPair<QString, QString>> settings; // name, value
    QList<link::TraceRecord> frames;
    const config::SettingsModel* model = nullptr; // the last read configuration, if any
    int deviceKind = 0;

    // The live values of this run; model and deviceKind stay for the caller.
    static BundleInput collect(Edition edition);
};

namespace bundle {
inline const QString kMask = QStringLiteral("***");
// A phone number, code or APN as the bundle shows it: "*" for each character, so support
// sees that one is set and how long it is.
QString maskValue(const QString& value);
// The trace line of a record with the data bytes replaced by "**".
QString maskedTraceLine(const link::TraceRecord& record);
// The dump lines of the model with every secret field masked.
QStringList maskedDump(const config::SettingsModel& model, int deviceKind);
// Setting names whose values are masked.
bool isSecretSetting(const QString& name);
} // namespace bundle

QString diagnosticsBundleText(const BundleInput& input);
// Written through a temporary file that replaces the target only when complete.
config::FileResult writeDiagnosticsBundle(const QString& path, const BundleInput& input);

} // namespace quorda
