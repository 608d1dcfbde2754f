#pragma once

#include "base/UiText.h"

namespace quorda::config::ui {

// Qt's own texts (the buttons of message boxes, the file dialogs) in the user's language: loads
// Qt's catalog of the language from Qt's translations folder into the application and drops
// the one of the language before. Cheap when the language has not changed. False when no
// catalog of the language is installed (the texts then stay English).
bool applyQtTranslations(Language language);

} // namespace quorda::config::ui
