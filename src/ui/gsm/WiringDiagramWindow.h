#pragma once

#include "base/UiText.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QTabWidget;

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

    WiringDiagramWindow(int kind, int edition, Language language, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    // The choice by kind (the timer's work; tests call it at once).
    void choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_kind;
    QTabWidget* m_pages = nullptr;
    QLabel* m_oneInput = nullptr;
    QLabel* m_fourInput = nullptr;
    QTimer m_timer;
};

} // namespace quorda::gsm::ui
