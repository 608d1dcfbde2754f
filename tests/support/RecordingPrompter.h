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

    bool answer = true;
    QStringList questions;
    QStringList messages;
};
