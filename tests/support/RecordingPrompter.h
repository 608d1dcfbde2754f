#pragma once

#include "config/ui/Prompter.h"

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
    QStringList questions;
    QStringList messages;
    QStringList filters;
    QString file; // the file the dialogs answer with; empty = cancelled
};
