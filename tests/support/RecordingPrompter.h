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

    bool answer = true;
    QStringList questions;
    QStringList messages;
    QStringList filters;
    QString file; // the file the dialogs answer with; empty = cancelled
};
