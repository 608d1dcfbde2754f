#pragma once

#include <QString>
#include <QStringList>

namespace quorda::config::ui {

// What the configurator shows for one device kind: its pages (by page objectName, in tab
// order, from the core's page table) and the device text of status-bar panel 1.
struct KindProfile {
    QStringList pages;
    QString deviceText;
    QString moduleName;          // the device's name as the selection window shows it
    bool upperNumbers = true;    // phone numbers 5-8
    bool secondOutput = true;    // "Kimenet2:" panel
    bool expansionNotes = false; // "Bővítőmodullal használható" notes
};

// Empty pages for a kind the configurator does not serve.
KindProfile kindProfile(int kind, int edition);

// Every page the window holds, in tab order; the pages "Be5" to "Be8" are never shown.
QStringList allPages();

} // namespace quorda::config::ui
