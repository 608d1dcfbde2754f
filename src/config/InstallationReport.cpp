/*
 * Builds the customer report as plain titles and label/value rows, with no drawing.
 * buildInstallationReport puts the client data and the module data first, then turns the rows of
 * dumpRows into one section per page, dropping the client page and rows without a code and masking
 * code fields on the way. Wording comes from uiText and settingLabel in the language passed in, so
 * one call gives a report in one language. parseSoftwareVersion turns typed text into the version
 * number that the report prints.
 */
#include "config/InstallationReport.h"

#include "config/SettingLabels.h"
#include "config/SettingsDump.h"

#include <QRegularExpression>

namespace quorda::config {
namespace {

// Expects a number that is not negative; the caller tests that. 28 gives "2.8" and 103 gives
// "10.3".
QString versionText(int version) {
    return QStringLiteral("%1.%2").arg(version / 10).arg(version % 10);
}

// A text as the dump quotes it, without the quotes: the customer reads the text itself.
QString unquoted(const QString& value) {
    // The length test comes first because a lone quote mark both starts and ends with a quote and
    // would otherwise vanish. Only the outer pair goes; quotes inside the text stay.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString reportDate(const QDate& date, Language language) {
    const QLocale locale = uiLocale(language);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Matches a run of one or two "y" only when no other "y" touches it, so "yy.MM.dd" becomes
    // "yyyy.MM.dd" while a format that already has "yyyy" is left alone. Without the two
    // look-around groups "yyyy" would grow to eight letters.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,2}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

int parseSoftwareVersion(const QString& text) {
    static const QRegularExpression dotted(QStringLiteral("^([0-9]{1,2})\\.([0-9])$"));
    static const QRegularExpression byte(QStringLiteral("^[0-9]{1,3}$"));
    const QString trimmed = text.trimmed();
    // Stays -1 when neither pattern matches, as with "2.10", which has two digits after the point.
    int version = -1;
    if (const auto match = dotted.match(trimmed); match.hasMatch())
        version = match.captured(1).toInt() * 10 + match.captured(2).toInt();
    else if (byte.match(trimmed).hasMatch())
        version = trimmed.toInt();
    // Both patterns let through more than a byte holds: "25.5" gives 255 and passes, while "25.6"
    // gives 256 and "300" gives 300, and both end as -1.
    return version >= 0 && version <= 255 ? version : -1;
}

QString reportPageTitle(Page page, Language language) {
    switch (page) {
    case Page::Phones:
        return uiText(TextId::ReportPhones, language);
    case Page::Input1:
        return uiText(TextId::ReportInput, language).arg(1);
    case Page::Input2:
        return uiText(TextId::ReportInput, language).arg(2);
    case Page::Input3:
        return uiText(TextId::ReportInput, language).arg(3);
    case Page::Input4:
        return uiText(TextId::ReportInput, language).arg(4);
    case Page::Output:
        return uiText(TextId::ReportOutputs, language);
    case Page::Tamper:
        return uiText(TextId::ReportTamper, language);
    case Page::SupplyMonitor:
        return uiText(TextId::ReportSupply, language);
    case Page::LifeSignal:
        return uiText(TextId::ReportLifeSignal, language);
    case Page::Other:
        return uiText(TextId::ReportOther, language);
    case Page::Temperature:
        return uiText(TextId::ReportTemperature, language);
    case Page::Gps:
        return uiText(TextId::ReportGps, language);
    case Page::Speed:
        return uiText(TextId::ReportSpeed, language);
    case Page::Lift:
        return uiText(TextId::ReportLift, language);
    case Page::Gprs:
        return uiText(TextId::ReportGprs, language);
    case Page::CidSms:
        return uiText(TextId::ReportCidSms, language);
    case Page::ClientData:
        return uiText(TextId::ReportClientSection, language);
    }
    return {};
}

InstallationReport buildInstallationReport(const SettingsModel& model, int deviceKind, int version,
                                           const QDate& date, Language language) {
    auto t = [language](TextId id) { return uiText(id, language); };
    InstallationReport report;
    report.language = language;
    report.title = t(TextId::ReportTitle);

    ReportSection client{t(TextId::ReportClientSection), {}};
    // The order here is the order of the rows. An empty field still gets its row, with an empty
    // value.
    for (const char* field : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"}) {
        const QString key = QString::fromLatin1(field);
        client.rows.append({settingLabel(key, language), model.text(key)});
    }
    report.sections.append(client);
    // Trimmed, so a name of spaces counts as empty at the foot of the page; the row above keeps
    // the text as stored.
    report.customer = model.text(QStringLiteral("Edit2")).trimmed();

    ReportSection module{t(TextId::ReportModuleSection), {}};
    module.rows.append({t(TextId::ReportKind), QString::number(deviceKind)});
    module.rows.append({t(TextId::ReportSoftware),
                        version >= 0 ? versionText(version) : t(TextId::ReportUnknown)});
    module.rows.append({t(TextId::ReportDate), reportDate(date, language)});
    report.sections.append(module);

    // The settings as the dump has them for the kind, in the language, under the report's
    // page titles. The client data are shown above.
    ReportSection* current = nullptr;
    // Needed because page starts as Phones, which is also a real page: if the first row came from
    // it, the page comparison alone would open no section and current would still be null.
    bool first = true;
    Page page = Page::Phones;
    for (const DumpRow& row : dumpRows(model, deviceKind, language)) {
        if (row.page == Page::ClientData)
            continue;
        // A grid row without a code never reports anything (an erased module leaves 161 of
        // them with recipients set).
        if (row.noCode)
            continue;
        // A section opens only when a row that survived the skips arrives, so a page whose rows
        // were all dropped leaves no empty heading. Only the previous row's page is compared, so
        // rows must come grouped by page; a page that came back later would get a second section.
        if (first || row.page != page) {
            report.sections.append({reportPageTitle(row.page, language), {}});
            // Taken again after each append, because growing the list may move its sections and
            // leave an older pointer dangling.
            current = &report.sections.last();
            page = row.page;
            first = false;
        }
        // The quotes must go before masking, or they would be counted as two more stars.
        QString value = unquoted(row.value);
        const FieldInfo* info = SettingsModel::field(row.name);
        // One star per character, so a code of 4 characters shows as "****" and the masked note.
        // An empty code stays empty, which tells the reader that none is set.
        if (info && info->sensitivity == Sensitivity::Code && !value.isEmpty())
            value = QString(value.size(), QLatin1Char('*')) + QLatin1Char(' ') +
                    t(TextId::ReportMasked);
        current->rows.append({row.label, value});
    }
    return report;
}

} // namespace quorda::config
