#pragma once

#include "base/UiText.h"
#include "config/SettingsModel.h"

#include <QString>
#include <QStringList>

namespace quorda::config {

// The names of the module settings for people, in the four languages of the tool: one row
// per key of the field table (SettingsModel::fields()), Hungarian, English, German and
// Slovenian side by side in SettingLabels.cpp. The English column is the field table's
// `label` (the dump's, the diff's and the JSON form's); the others follow the pages' own
// captions where a page names the setting.

// The setting's name in a language; empty for a key the table does not know.
QString settingLabel(const QString& key, Language language);
QString settingLabel(const FieldInfo& info, Language language);

// The English name with static storage, for the field table's `label`; "" when unknown.
const char* englishSettingLabel(const char* key);

// Every key the label table names, in table order.
QStringList labelledSettings();

// A grid row as the change list and the dump name it: "Partition row 3", "Bereich Zeile 3".
QString gridRowLabel(const FieldInfo& info, int row, Language language);

// The name of a change as SettingChange names it: a field key, or a grid row "StringGrid3/12".
// Empty for a name that is no setting.
QString changeLabel(const QString& name, Language language);

// The heading of a page in the dump and the change list. English keeps the dump's own
// headings ("Other"); the other languages use the installation report's page titles.
QString pageTitle(Page page, Language language);

} // namespace quorda::config
