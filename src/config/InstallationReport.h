#pragma once

#include "base/UiText.h"
#include "config/SettingsModel.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace quorda::config {

// What the installer hands to the customer after the job, as text in the chosen language:
// client data, the module (kind, software version) and the date, then the configured
// settings page by page, leaving out grid rows without a code (they do nothing). The
// security code is masked; the phone numbers are the customer's own and stay. Drawing it (PDF) is
// the report library's part; this needs no GUI.
struct ReportSection {
    QString title;
    QList<QPair<QString, QString>> rows; // label, value
};

struct InstallationReport {
    QString title;
    QString customer; // the client's name, repeated at the foot of every page; may be empty
    QList<ReportSection> sections;
    Language language = Language::Hungarian;
};

// version: the module's software version byte (28 = 2.8), or a negative number when unknown.
InstallationReport buildInstallationReport(const SettingsModel& model, int deviceKind, int version,
                                           const QDate& date, Language language);

// A date as the language writes it, with a four-digit year (the report is kept for years).
QString reportDate(const QDate& date, Language language);

// The version byte of "--software": "2.8" (one digit after the point) or the byte itself
// ("28"); -1 for anything else ("2.10" is no version the module reports).
int parseSoftwareVersion(const QString& text);

// The page titles of the settings in the chosen language.
QString reportPageTitle(Page page, Language language);

} // namespace quorda::config
