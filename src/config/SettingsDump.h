#pragma once

#include "config/SettingsModel.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace quorda::config {

// Readable and machine forms of a model, all built by walking the field table: English
// labels, values with their units, choices by their item text, recipient lists by phone
// number. Only the fields the configurator shows for the device kind are included; the
// outputs' unit/spin views and the derived GPRS mode are left out (their stored value is
// what counts).

QString pageTitle(Page page);
// One value as a person reads it, e.g. "300 s", "Bistable", "yes", "phones 1, 3", "\"text\"".
QString formatValue(const SettingsModel& model, const FieldInfo& info);

// "[Page]" headings, then "Label: value" lines; grids one line per non-empty row.
QStringList dumpLines(const SettingsModel& model, int deviceKind);

// {"deviceKind": K, "settings": {name: {"label", "page", "value", ["unit"], ["text"]}}};
// grids give an array of their non-empty rows.
QJsonObject dumpJson(const SettingsModel& model, int deviceKind);

// A setting whose value differs between two models; a grid row counts as one setting
// (name "StringGrid3/12").
struct SettingChange {
    Page page;
    QString name;
    QString label;
    QString before;
    QString after;
};

// The settings that differ, in page and field order: the one comparison behind "diff", the
// change list before a send and the names of a failed verify.
QList<SettingChange> settingChanges(const SettingsModel& a, const SettingsModel& b, int deviceKind);
// "Label: <before> -> <after>".
QString formatChange(const SettingChange& change);

// One line per setting that differs: "Label: <a> -> <b>"; grid rows compared one by one.
QStringList diffLines(const SettingsModel& a, const SettingsModel& b, int deviceKind);

} // namespace quorda::config
