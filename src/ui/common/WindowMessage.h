#pragma once

#include "base/UiText.h"

#include <QString>

namespace quorda::config::ui {

// Message-box texts of the configurator's pages and menus in the four languages.
enum class WindowMessage {
    AccentWarning, // an SMS text ends in an accented letter
    SecurityCode,  // the SMS security code is not 4 characters long (1-3 stop a send)
    HelpMissing,   // menu "Segítség"
    NotYetRead,    // an operation needs a module read first
};

QString windowMessage(WindowMessage id, Language language);

// The message of the "Verzió" menu; it names the edition's program version.
QString versionMenuMessage(int edition);

} // namespace quorda::config::ui
