#include "ui/gsm/AuxiliaryMenu.h"

#include "ui/gsm/ContactWindow.h"
#include "ui/gsm/ScreenSizeWindow.h"
#include "ui/gsm/WiringDiagramWindow.h"

#include <QAction>
#include <QWidget>

namespace quorda::gsm::ui {
namespace {

template <typename W> W* showModal(W* w) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

} // namespace

AuxiliaryMenu::AuxiliaryMenu(QWidget* window, const Items& items, Context context)
    : QObject(window), m_window(window), m_context(std::move(context)) {
    const std::pair<QAction*, std::function<void()>> bindings[] = {
        {items.wiring, [this] { openWiring(); }},
        {items.screenSize, [this] { openScreenSize(); }},
        {items.contact, [this] { openContact(); }},
    };
    for (const auto& [action, open] : bindings) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, open);
    }
}

WiringDiagramWindow* AuxiliaryMenu::openWiring() {
    return showModal(new WiringDiagramWindow(
        m_context.kind(), m_context.edition(), m_context.language(),
        config::ui::makeTicks(m_context.ticks, config::ui::WindowTick::WiringChoice), m_window));
}

ScreenSizeWindow* AuxiliaryMenu::openScreenSize() {
    return showModal(new ScreenSizeWindow(m_context.settingsKey(), m_context.edition(),
                                          m_context.language(), m_context.prompter, m_window));
}

ContactWindow* AuxiliaryMenu::openContact() {
    return showModal(new ContactWindow(m_context.startFolder(), m_context.language(), m_window));
}

} // namespace quorda::gsm::ui
