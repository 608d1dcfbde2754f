#pragma once

#include "ui/common/Prompter.h"

#include <QStringList>

// Answers the configurator's questions from a script and records every text it was shown.
class RecordingPrompter : public quorda::config::ui::Prompter {
public:
    bool confirm(QWidget*, const QString& text) override {
        questions << text;
        return answer;
    }
    void inform(QWidget*, const QString& text) override { messages << text; }
    QString saveFileName(QWidget*, const QString& filter) override {
        filters << filter;
        return file;
    }
    QString openFileName(QWidget*, const QString& filter) override {
        filters << filter;
        return file;
    }

    QString openFileNameIn(QWidget*, const QString& filter, const QString& folder) override {
        filters << filter;
        folders << folder;
        return file;
    }
    QStringList folders; // where openFileNameIn started

    std::optional<QString> askText(QWidget*, const QString& caption,
                                   const QString& prompt) override {
        textQuestions << caption + QLatin1Char('|') + prompt;
        if (texts.isEmpty())
            return std::nullopt;
        return texts.takeFirst();
    }

    bool answer = true;
    // Answers of the text dialogs in order; nullopt (or none left) = cancelled.
    QList<std::optional<QString>> texts;
    QStringList textQuestions;
    bool confirmChanges(QWidget*, const quorda::config::ui::ChangeList& changes) override {
        changeLists << changes;
        return changesAnswer;
    }
    std::optional<QStringList>
    chooseChanges(QWidget*, const quorda::config::ui::ChangeList& changes) override {
        changeLists << changes;
        if (!changesAnswer)
            return std::nullopt;
        QStringList ticked = changes.names;
        for (const QString& name : untick)
            ticked.removeAll(name);
        return ticked;
    }
    // Settings whose tick box the script clears in the change list.
    QStringList untick;
    bool askReadFirst(QWidget*, const QString& text) override {
        readFirstQuestions << text;
        return readFirstAnswer;
    }
    qint64 chooseBackup(QWidget*, const quorda::config::ui::BackupChoice& choice) override {
        backupChoices << choice;
        return backupAnswer;
    }

    quorda::config::ui::UnsentEdits::Choice
    askUnsentEdits(QWidget*, const quorda::config::ui::UnsentEdits& question) override {
        unsentQuestions << question.text;
        return unsentAnswer;
    }

    // Edits neither sent nor saved before a read, an open or closing; scripts that do not
    // test the question go on as before it existed.
    quorda::config::ui::UnsentEdits::Choice unsentAnswer =
        quorda::config::ui::UnsentEdits::Choice::Discard;
    QStringList unsentQuestions;
    // The change list before a send: Send (true) or Cancel.
    bool changesAnswer = true;
    QList<quorda::config::ui::ChangeList> changeLists;
    // Read and back up the module before a send without a read? Scripts that test the send
    // itself answer no.
    bool readFirstAnswer = false;
    QStringList readFirstQuestions;
    // The snapshot "Restore backup…" opens; 0 = cancelled.
    qint64 backupAnswer = 0;
    QList<quorda::config::ui::BackupChoice> backupChoices;
    QStringList questions;
    QStringList messages;
    QStringList filters;
    QString file; // the file the dialogs answer with; empty = cancelled
};
