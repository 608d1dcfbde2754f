#pragma once

#include "base/FileResult.h"
#include "config/InstallationReport.h"

#include <QByteArray>

namespace quorda::report {

// The installation report as an A4 PDF (Qt's PDF writer): a title, sections of label/value
// rows in two columns, signature lines, and the customer and "Page i of n" at the foot of
// each page. A heading stays with its first row, the signatures with the last section.
// Painting text needs a QGuiApplication (any platform, "offscreen" included).
QByteArray renderReportPdf(const config::InstallationReport& report);
// Written through a temporary file that replaces the target only when complete.
quorda::FileResult writeReportPdf(const QString& path, const config::InstallationReport& report);

} // namespace quorda::report
