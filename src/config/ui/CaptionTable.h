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

// The caption a language gives a key; empty when that language sets nothing.
QString caption(const QString& key, Language language);

} // namespace quorda::config::ui
