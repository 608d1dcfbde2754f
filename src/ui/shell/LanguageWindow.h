#pragma once

#include <QWidget>

namespace quorda {
class LanguageState;
}

namespace quorda::ui {

// First-start question for the language: four flags side by side (Hungarian, British,
// German, Slovenian). A click stores the choice and closes the window; any closing lets the
// StartupTimer look again. Object names: flag1..flag4.
class LanguageWindow : public QWidget {
    Q_OBJECT
public:
    explicit LanguageWindow(LanguageState& language, QWidget* parent = nullptr);

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LanguageState& m_language;
};

} // namespace quorda::ui
