#include "ui/gsm/DiagnosticsMenu.h"

#include "gsm/EventLogReader.h"
#include "gsm/MeasurementRingReader.h"
#include "gsm/StatusPoll.h"
#include "ui/common/CaptionTable.h"
#include "ui/gsm/ChartWindow.h"
#include "ui/gsm/EventLogWindow.h"
#include "ui/gsm/ModuleStatusWindow.h"
#include "ui/module/ControlNames.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace quorda::gsm::ui {

DiagnosticsMenu::DiagnosticsMenu(QWidget* window, link::CommandSequencer& sequencer,
                                 const Items& items, Context context)
    : QObject(window), m_window(window), m_seq(sequencer), m_context(std::move(context)),
      m_status(std::make_unique<StatusPoll>(sequencer)),
      m_log(std::make_unique<EventLogReader>(sequencer)),
      m_ring(std::make_unique<MeasurementRingReader>(sequencer)) {
    items.status->setEnabled(true);
    connect(items.status, &QAction::triggered, this, [this] { openStatus(); });
    // The version gate shows the item; enabled it does something once shown.
    items.log->setEnabled(true);
    connect(items.log, &QAction::triggered, this, [this] { openLog(); });
    items.maintenance->setEnabled(true);
    auto* menu = new QMenu(window);
    menu->setObjectName(config::ui::control::kMaintenanceMenu);
    QAction* signal = menu->addAction(
        config::ui::caption(config::ui::control::kSignalChart, m_context.language()));
    signal->setObjectName(config::ui::control::kSignalChart);
    items.maintenance->setMenu(menu);
    connect(signal, &QAction::triggered, this, [this] { openChart(); });
}

DiagnosticsMenu::~DiagnosticsMenu() = default;

ModuleStatusWindow* DiagnosticsMenu::openStatus() {
    auto* w = new ModuleStatusWindow(
        *m_status, m_context.language(), m_context.edition(), m_context.serviceMode(),
        config::ui::makeTicks(m_context.ticks, config::ui::WindowTick::StatusSecond), m_window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    m_status->prepare();
    w->show();
    return w;
}

EventLogWindow* DiagnosticsMenu::openLog() {
    auto* w = new EventLogWindow(*m_log, m_context.language(), m_window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

ChartWindow* DiagnosticsMenu::openChart() {
    auto* w = new ChartWindow(*m_ring, m_context.language(), m_window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

} // namespace quorda::gsm::ui
