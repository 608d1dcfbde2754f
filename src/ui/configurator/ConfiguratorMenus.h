#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace quorda::config::ui {

// Every menu and menu item of the configurator, made once by buildConfiguratorMenus and handed
// as members to whoever binds them, so that no binding depends on spelling an item's name. The
// object names stay those of the caption and visibility tables (and what users and tests find).
struct ConfiguratorMenus {
    // "Funkciók"
    QMenu* functions = nullptr;
    QAction* versionQuery = nullptr; // GSMsoftververzi1
    QAction* status = nullptr;       // Modulllapotmegjelentse1
    QAction* clockSync = nullptr;    // GSMraszinkronozsa1
    QAction* fullSend = nullptr;     // FullSend
    QAction* simPinOff = nullptr;    // SIMPINkdkikapcsolsa1
    QAction* voiceTest = nullptr;    // Voicehvstest1
    QAction* dataTest = nullptr;     // Adathvsellenrzs1
    QAction* smsTest = nullptr;      // SMStest1
    QAction* imei = nullptr;         // IMEInumber1
    QAction* monitor = nullptr;      // Monitor1
    QAction* log = nullptr;          // Naplkiolvassa1
    QAction* maintenance = nullptr;  // Karbantarts1
    QAction* quit = nullptr;         // Kilps1

    // "Beállítások"
    QMenu* settings = nullptr;
    // Magyar1, English1, German1, Sloven1: indexed by Language.
    std::array<QAction*, 4> languages{};
    QAction* screenSize = nullptr;   // Kpernyfelbontsbelltsa1
    QAction* verify = nullptr;       // VerifyAfterSend
    QAction* restore = nullptr;      // RestoreBackup
    QAction* siteRegister = nullptr; // SiteRegister

    // "Saját profil"
    QMenu* profile = nullptr;
    QAction* customDenied = nullptr; // ilts1
    QAction* saveCustom = nullptr;   // Ments1

    // "Leírások"
    QMenu* manuals = nullptr;
    QAction* wiring = nullptr; // Bektsirajz1

    // "Segítség" and the items on the bar itself.
    QAction* help = nullptr;               // Help1
    QMenu* helpMenu = nullptr;             // HelpMenu1
    QAction* diagnosticsBundle = nullptr;  // DiagnosticsBundle1
    QAction* installationReport = nullptr; // InstallationReport1
    QAction* version = nullptr;            // Verzi1
    QAction* contact = nullptr;            // Contact1
};

// Fills the window's menu bar with the configurator's menus in their order, every item with
// its initial state (checkable, enabled, shown) and, for the language items, its text. The
// items do nothing yet: the window and its functions connect them.
ConfiguratorMenus buildConfiguratorMenus(QMainWindow* window);

} // namespace quorda::config::ui
