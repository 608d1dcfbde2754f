#pragma once

#include "config/UiText.h"

#include <QString>
#include <vector>

class QWidget;

namespace quorda::config::ui {

// The configurator's captions in four languages, keyed by component name ("Label14") or by
// list and item index ("ComboBox1#3"). A language whose cell is empty sets nothing, so the
// control keeps the text it had; German and Slovenian rows are added as data only.
//
// applyCaptions walks the table, then the copy rules that spread one caption to its sister
// pages, then the edition overrides. Items of a list are replaced in place, so the list
// keeps its selection.
void applyCaptions(QWidget* root, Language language, int edition);

// Texts that are defaults of settings rather than captions (SMS texts, restore text); the
// window uses them only at its first activation.
struct DataDefault {
    QString name;
    QString text;
};
std::vector<DataDefault> dataDefaults(Language language);

// The caption a language gives a key; empty when that language sets nothing.
QString caption(const QString& key, Language language);

} // namespace quorda::config::ui
