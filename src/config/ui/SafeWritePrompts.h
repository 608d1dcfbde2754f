#pragma once

#include "config/BackupStore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorda::config::ui {

// What the change dialog shows before a send, texts in the window's language.
struct ChangeList {
    QString title;
    QString intro;     // above the list
    QString none;      // instead of the list when nothing changes
    QStringList lines; // "[Page]" headings and "  Label: old -> new" lines
    // The setting of each change line, in order; when given, every line has a tick box
    // (all ticked) and only the ticked settings are sent.
    QStringList names;
    QString send;
    QString cancel;
};

// What the backups list shows for "Restore backup…".
struct BackupChoice {
    QString title;
    QStringList headers; // time, kind, client, file
    QList<BackupStore::Entry> entries;
    QString empty; // shown when there are no entries
    QString open;
    QString cancel;
};

// The question before a read, an open or closing over edits that were neither sent nor saved.
struct UnsentEdits {
    enum class Choice { Send, Save, Discard, Cancel };
    QString text;
    QString send;
    QString save;
    QString discard;
    QString cancel;
};

} // namespace quorda::config::ui
