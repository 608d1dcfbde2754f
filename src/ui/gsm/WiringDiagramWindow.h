#pragma once

#include "base/UiText.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTabWidget;

namespace quorda::link {
class TickSource;
}

namespace quorda::gsm::ui {

// "Bekötési rajz": six pages of wiring pictures. A tenth of a second after the window is
// shown, the module kind decides which picture shows and what the window is called:
//   70 "Quorda-4", 71 "V-LNK" (pages 2 and 3 hidden) ─ the four-input picture
//   80 "Quorda-1" ─ the one-input picture with its captions; 90 "Quorda-GPS" ─ neither.
class WiringDiagramWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPages = 6;
    static constexpr int kChoiceDelayMs = 100;

    // choice: the tick after showing that makes the choice; empty for a timer.
    WiringDiagramWindow(int kind, int edition, Language language,
                        std::unique_ptr<link::TickSource> choice = {}, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The choice by kind.
    void choose();

    int m_kind;
    QTabWidget* m_pages = nullptr;
    QLabel* m_oneInput = nullptr;
    QLabel* m_fourInput = nullptr;
    link::TickSource* m_choice;
};

} // namespace quorda::gsm::ui
