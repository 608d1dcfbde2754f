#include "ui/configurator/ConfiguratorMenus.h"

#include "base/UiText.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>

namespace quorda::config::ui {

namespace {

// Items belong to the window, not to their menu, as the caption and visibility tables find
// them under the window.
class MenuMaker {
public:
    explicit MenuMaker(QMainWindow* window) : m_window(window), m_bar(window->menuBar()) {}

    QMenu* menu(const char* name) const {
        QMenu* menu = m_bar->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        return menu;
    }
    QAction* item(QWidget* menu, const char* name, const QString& text = {}) const {
        auto* action = new QAction(text, m_window);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        return action;
    }
    // An item that waits for its function (enabled by whoever binds it).
    QAction* waiting(QWidget* menu, const char* name) const {
        QAction* action = item(menu, name);
        action->setEnabled(false);
        return action;
    }
    // An item the version gate or the edition shows.
    QAction* hidden(QWidget* menu, const char* name) const {
        QAction* action = waiting(menu, name);
        action->setVisible(false);
        return action;
    }
    QMenuBar* bar() const { return m_bar; }
    QMainWindow* window() const { return m_window; }

private:
    QMainWindow* m_window;
    QMenuBar* m_bar;
};

void addFunctions(const MenuMaker& make, ConfiguratorMenus& m) {
    m.functions = make.menu("Funcik1");
    m.versionQuery = make.item(m.functions, "GSMsoftververzi1");
    // The diagnostics windows and the modem functions enable their items.
    m.status = make.waiting(m.functions, "Modulllapotmegjelentse1");
    m.clockSync = make.item(m.functions, "GSMraszinkronozsa1");
    m.fullSend = make.item(m.functions, "FullSend");
    m.simPinOff = make.waiting(m.functions, "SIMPINkdkikapcsolsa1");
    m.voiceTest = make.waiting(m.functions, "Voicehvstest1");
    m.dataTest = make.waiting(m.functions, "Adathvsellenrzs1");
    m.smsTest = make.waiting(m.functions, "SMStest1");
    m.imei = make.waiting(m.functions, "IMEInumber1");
    m.monitor = make.waiting(m.functions, "Monitor1");
    m.log = make.hidden(m.functions, "Naplkiolvassa1");
    m.maintenance = make.hidden(m.functions, "Karbantarts1");
    m.functions->addSeparator();
    m.quit = make.item(m.functions, "Kilps1");
}

void addSettings(const MenuMaker& make, ConfiguratorMenus& m) {
    m.settings = make.menu("Belltsok1");
    auto* group = new QActionGroup(make.window());
    static const char* const names[] = {"Magyar1", "English1", "German1", "Sloven1"};
    // Each language under its own name, whatever the window's language.
    const QStringList texts =
        uiText(TextId::LanguageMenuItems, Language::Hungarian).split(QLatin1Char('|'));
    for (std::size_t i = 0; i < m.languages.size(); ++i) {
        QAction* action = make.item(m.settings, names[i], texts.value(static_cast<int>(i)));
        action->setCheckable(true);
        group->addAction(action);
        m.languages[i] = action;
    }
    m.settings->addSeparator();
    m.screenSize = make.waiting(m.settings, "Kpernyfelbontsbelltsa1");
    m.settings->addSeparator();
    m.verify = make.item(m.settings, "VerifyAfterSend");
    m.verify->setCheckable(true);
    m.restore = make.item(m.settings, "RestoreBackup");
    m.siteRegister = make.item(m.settings, "SiteRegister");
}

void addProfileAndManuals(const MenuMaker& make, ConfiguratorMenus& m) {
    // The own-profile items are kept hidden; the menu itself follows the edition and kind.
    m.profile = make.menu("SajtProfil1");
    m.customDenied = make.item(m.profile, "ilts1");
    m.customDenied->setCheckable(true);
    m.customDenied->setChecked(true);
    m.customDenied->setVisible(false);
    m.saveCustom = make.item(m.profile, "Ments1");
    m.saveCustom->setVisible(false);

    m.manuals = make.menu("Lersok1");
    m.wiring = make.waiting(m.manuals, "Bektsirajz1");
}

void addHelp(const MenuMaker& make, ConfiguratorMenus& m) {
    // "Segítség" opens a menu of what an installer hands on after the job. There is no help
    // text to show, so no item promises one.
    m.help = make.item(make.bar(), "Help1");
    m.helpMenu = new QMenu(make.window());
    m.helpMenu->setObjectName(QStringLiteral("HelpMenu1"));
    m.help->setMenu(m.helpMenu);
    m.diagnosticsBundle = make.item(m.helpMenu, "DiagnosticsBundle1");
    m.installationReport = make.item(m.helpMenu, "InstallationReport1");
    m.version = make.item(make.bar(), "Verzi1");
    m.contact = make.hidden(make.bar(), "Contact1");
}

} // namespace

ConfiguratorMenus buildConfiguratorMenus(QMainWindow* window) {
    const MenuMaker make(window);
    ConfiguratorMenus menus;
    addFunctions(make, menus);
    addSettings(make, menus);
    addProfileAndManuals(make, menus);
    addHelp(make, menus);
    return menus;
}

} // namespace quorda::config::ui
