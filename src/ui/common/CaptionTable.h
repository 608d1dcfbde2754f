#pragma once

#include "base/UiText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace quorda::config::ui {

// The configurator's captions in four languages, keyed by component name ("Label14") or by
// list and item index ("ComboBox1#3"), or by component and ":toolTip" for its tool tip. A language
// whose cell is nullptr (a "–") sets nothing, so the control keeps the text it had: its initial
// text or that of the language before.
//
// applyCaptions walks the table, then the copy rules that spread one caption to its sister
// pages, then the edition overrides. Items of a list are replaced in place, so the list
// keeps its selection.
void applyCaptions(QWidget* root, Language language, int edition);

// The caption a language gives a key; empty when that language sets nothing.
QString caption(const QString& key, Language language);

// Every key of the table, in table order.
QStringList captionKeys();

// The copy rules: the source's caption (for a list, its items) is copied to each target after
// a language's column is applied.
struct CaptionCopy {
    QString source;
    QStringList targets;
};
QList<CaptionCopy> captionCopies();

} // namespace quorda::config::ui
