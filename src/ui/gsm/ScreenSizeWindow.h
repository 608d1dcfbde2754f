#pragma once

#include "base/UiText.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLabel;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::gsm::ui {

// "Képernyő felbontás beállítása": the window size the configurator starts with, kept as the
// "monitor" setting ("0" … "4"; an empty one becomes "1" when the window is first shown).
// It takes effect at the next start.
class ScreenSizeWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kItems = 5;

    ScreenSizeWindow(QString settingsKey, int edition, Language language,
                     std::function<config::ui::Prompter&()> prompter, QWidget* parent = nullptr);

    int selected() const;
    void select(int index);
    // "Rendben".
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_key;
    int m_edition;
    std::function<config::ui::Prompter&()> m_prompter;
    Language m_language;
    QButtonGroup* m_group = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace quorda::gsm::ui
