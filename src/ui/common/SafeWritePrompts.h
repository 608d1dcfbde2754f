#pragma once

#include <QDateTime>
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

// What the list of "Restore backup…" shows: the site register's snapshots of the kind.
struct BackupChoice {
    struct Entry {
        qint64 snapshotId = 0;
        QDateTime time; // local
        int kind = 0;
        QString client;    // the site's client name, or the unassigned text
        QString operation; // in the window's language
    };
    QString title;
    QStringList headers; // time, kind, client, operation
    QList<Entry> entries;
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
