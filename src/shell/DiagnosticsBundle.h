#pragma once

#include "base/Edition.h"
#include "base/FileResult.h"
#include "config/SettingsModel.h"
#include "link/FrameTrace.h"
#include "shell/PortCatalog.h"
#include "shell/PortDoctor.h"

#include <QList>
#include <QPair>
#include <QString>

namespace quorda {

// One text file for support: the tool's version and build, the system and Qt, the serial
// ports, the stored settings, the recent link trace and the last read configuration as a
// settings dump, and the port doctor's findings. What would identify the customer or open the
// module is masked: phone numbers, the security code, the PIN, the access point, the service
// code, the client's name, address and panel type; in the trace the data bytes of every frame
// (they carry the same memory), keeping addresses and timing.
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
    // The client's name, address and panel type are masked unless the customer agreed.
    bool includeClient = false;
    // What the port doctor found for the port in use (English, as support reads it).
    QString doctorPort;
    QList<DoctorFinding> doctor;

    // The live values of this run, with the doctor's findings for port (empty: the stored
    // port); model and deviceKind stay for the caller.
    static BundleInput collect(Edition edition, const QString& port = {});
};

namespace bundle {
inline const QString kMask = QStringLiteral("***");
// A phone number, code or APN as the bundle shows it: "*" for each character, so support
// sees that one is set and how long it is.
QString maskValue(const QString& value);
// The trace line of a record with the data bytes replaced by "**".
QString maskedTraceLine(const link::TraceRecord& record);
// The dump lines of the model with every secret field masked, the security code wherever it
// appears (an SMS text may repeat it), and the client's name, address and panel type unless
// includeClient.
QStringList maskedDump(const config::SettingsModel& model, int deviceKind,
                       bool includeClient = false);
// Runs of six or more digits, with spaces, dots, dashes, slashes or brackets between them
// (phone numbers as people write them), masked.
QString maskDigitRuns(QString text);
// Setting names whose values are masked.
bool isSecretSetting(const QString& name);
} // namespace bundle

QString diagnosticsBundleText(const BundleInput& input);
// Written through a temporary file that replaces the target only when complete.
quorda::FileResult writeDiagnosticsBundle(const QString& path, const BundleInput& input);

} // namespace quorda
