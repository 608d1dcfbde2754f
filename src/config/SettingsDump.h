#pragma once

#include "base/UiText.h"
#include "config/SettingsModel.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace quorda::config {

// Readable and machine forms of a model, all built by walking the field table: the settings'
// names in a language (settingLabel; English unless asked otherwise), values with their
// units, choices by their item text (English), recipient lists by phone number. The JSON form
// keeps the stable English names. Only the fields the configurator shows for the device kind
// are included; the outputs' unit/spin views and the derived GPRS mode are left out (their
// stored value is what counts).

QString pageTitle(Page page);
// One value as a person reads it, e.g. "300 s", "Bistable", "yes", "phones 1, 3", "\"text\"".
// Yes/no, "none" and the other words of a value in the language; the choices' items stay
// English.
QString formatValue(const SettingsModel& model, const FieldInfo& info,
                    Language language = Language::English);

// One line of the dump: a setting, or a grid row in use (name "StringGrid3/12"; a row
// with recipients or a name but no code has `noCode`).
struct DumpRow {
    Page page;
    QString name;
    QString label;
    QString value;
    bool noCode = false;
};
QList<DumpRow> dumpRows(const SettingsModel& model, int deviceKind,
                        Language language = Language::English);

// "Device kind: K", then "[Page]" headings and "Label: value" lines; grids one line per
// non-empty row.
QStringList dumpLines(const SettingsModel& model, int deviceKind,
                      Language language = Language::English);

// {"deviceKind": K, "settings": {name: {"label", "page", "value", ["unit"], ["text"]}}};
// grids give an array of their non-empty rows.
QJsonObject dumpJson(const SettingsModel& model, int deviceKind);

// A setting whose value differs between two models; a grid row counts as one setting
// (name "StringGrid3/12"). The name is the stable key; label, before and after are in the
// language the changes were asked in.
struct SettingChange {
    Page page;
    QString name;
    QString label;
    QString before;
    QString after;
};

// The settings that differ, in page and field order: the one comparison behind "diff", the
// change list before a send and the names of a failed verify.
QList<SettingChange> settingChanges(const SettingsModel& a, const SettingsModel& b, int deviceKind,
                                    Language language = Language::English);
// "Label: <before> -> <after>".
QString formatChange(const SettingChange& change);

// One line per setting that differs: "Label: <a> -> <b>"; grid rows compared one by one.
QStringList diffLines(const SettingsModel& a, const SettingsModel& b, int deviceKind,
                      Language language = Language::English);

} // namespace quorda::config
