#pragma once

#include "gsm/ModemPassThrough.h"

#include <QObject>
#include <functional>

class QAction;
class QLabel;
class QMainWindow;

namespace quorda::config::ui {
class CallerIdPage;
class Prompter;
} // namespace quorda::config::ui

namespace quorda::gsm {
class ModuleSession;
}

namespace quorda::gsm::ui {

// The configurator's modem functions: the "Funciók" items "SIM PIN kód kikapcsolása",
// "Adathívás test", "Voice hívás test", "SMS test" and "IMEI number" with their dialogs, the
// "Szám azonosítás" phonebook page, and the status bar notice that the module stays in modem
// mode until it is restarted. All work is the session's ModemPassThrough; this only asks the
// user and shows what came back.
class ModemFunctions : public QObject {
    Q_OBJECT
public:
    // The configurator's items of these functions; each is enabled here.
    struct Items {
        QAction* simPinOff; // SIMPINkdkikapcsolsa1
        QAction* dataTest;  // Adathvsellenrzs1
        QAction* voiceTest; // Voicehvstest1
        QAction* smsTest;   // SMStest1
        QAction* imei;      // IMEInumber1
    };

    ModemFunctions(QMainWindow* window, ModuleSession& session, const Items& items,
                   std::function<config::ui::Prompter&()> prompter);

private:
    void pinOff();
    void testCall(bool voice);
    void testSms();
    void readPhonebook();
    void writePhonebook();
    void savePhonebook();
    void openPhonebook();
    void finished(ModemOperation operation, ModemResult result, const QString& message);
    void showModemMode(bool on);
    void refuse(InputFault fault, const QString& value);
    std::optional<QString> ask(TextId caption, TextId prompt);
    QString text(TextId id) const;
    config::ui::Prompter& prompter() { return m_prompter(); }

    QMainWindow* m_window;
    ModuleSession& m_session;
    std::function<config::ui::Prompter&()> m_prompter;
    config::ui::CallerIdPage* m_page = nullptr;
    QLabel* m_notice = nullptr;
};

} // namespace quorda::gsm::ui
