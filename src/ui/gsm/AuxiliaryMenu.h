#pragma once

#include "base/UiText.h"
#include "ui/gsm/WindowTicks.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::gsm::ui {

class ContactWindow;
class ScreenSizeWindow;
class WiringDiagramWindow;

// The configurator's small windows that do not talk to the module: "Leírások" → "Bekötési
// rajz", "Beállítások" → "Képernyő felbontás beállítása" and (Edition 50) "Kontakt". The
// version gate and the edition decide elsewhere whether the items are shown.
class AuxiliaryMenu : public QObject {
    Q_OBJECT
public:
    struct Context {
        std::function<Language()> language;
        std::function<int()> edition;
        std::function<int()> kind;
        std::function<QString()> settingsKey;
        std::function<QString()> startFolder;
        std::function<config::ui::Prompter&()> prompter;
        // The wiring window's choice after showing.
        config::ui::WindowTicks ticks;
    };

    // The configurator's items of these windows; each is enabled here.
    struct Items {
        QAction* wiring;     // Bektsirajz1
        QAction* screenSize; // Kpernyfelbontsbelltsa1
        QAction* contact;    // Contact1
    };

    AuxiliaryMenu(QWidget* window, const Items& items, Context context);

    WiringDiagramWindow* openWiring();
    ScreenSizeWindow* openScreenSize();
    ContactWindow* openContact();

private:
    QWidget* m_window;
    Context m_context;
};

} // namespace quorda::gsm::ui
