#pragma once

#include "config/SettingsModel.h"
#include "config/UiText.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace quorda::config {

// What the installer hands to the customer after the job, as text in the chosen language:
// client data, the module (kind, software version) and the date, then the configured
// settings page by page. The security code is masked; the phone numbers are the customer's
// own and stay. Drawing it (PDF) is the report library's part; this needs no GUI.
struct ReportSection {
    QString title;
    QList<QPair<QString, QString>> rows; // label, value
};

struct InstallationReport {
    QString title;
    QList<ReportSection> sections;
    Language language = Language::Hungarian;
};

// version: the module's software version byte (28 = 2.8), or a negative number when unknown.
InstallationReport buildInstallationReport(const SettingsModel& model, int deviceKind, int version,
                                           const QDate& date, Language language);

// The page titles of the settings in the chosen language.
QString reportPageTitle(Page page, Language language);

} // namespace quorda::config
