#pragma once

#include "base/UiText.h"
#include "ui/gsm/WindowTicks.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace quorda::link {
class CommandSequencer;
}

namespace quorda::gsm {
class StatusPoll;
class EventLogReader;
class MeasurementRingReader;
} // namespace quorda::gsm

namespace quorda::gsm::ui {

class ModuleStatusWindow;
class EventLogWindow;
class ChartWindow;

// The three diagnostics windows of the module configurator and their menu items: "Modul
// állapot megjelenítése", "Naplo kiolvasása" and "Karbantartás" → "Térerő". The operations live
// as long as the configurator, so their states stay registered on its sequencer once; each
// window is modal and shows what they report.
class DiagnosticsMenu : public QObject {
    Q_OBJECT
public:
    struct Context {
        std::function<Language()> language;
        std::function<int()> edition;
        std::function<bool()> serviceMode;
        // The status window's one-second tick.
        config::ui::WindowTicks ticks;
    };

    // The configurator's items of these windows; each is enabled here.
    struct Items {
        QAction* status;      // Modulllapotmegjelentse1
        QAction* log;         // Naplkiolvassa1
        QAction* maintenance; // Karbantarts1, whose submenu is made here
    };

    // Binds the items; the configurator's caption table names the new "Térerő" item (Trer1) as
    // it does the others.
    DiagnosticsMenu(QWidget* window, link::CommandSequencer& sequencer, const Items& items,
                    Context context);
    ~DiagnosticsMenu() override;

    // The items' actions (tests trigger them).
    ModuleStatusWindow* openStatus();
    EventLogWindow* openLog();
    ChartWindow* openChart();

private:
    QWidget* m_window;
    link::CommandSequencer& m_seq;
    Context m_context;
    std::unique_ptr<StatusPoll> m_status;
    std::unique_ptr<EventLogReader> m_log;
    std::unique_ptr<MeasurementRingReader> m_ring;
};

} // namespace quorda::gsm::ui
