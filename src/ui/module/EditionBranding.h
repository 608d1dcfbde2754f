#pragma once

#include <QString>

namespace quorda::config::ui {

// The configurator's window title for an edition.
QString editionTitle(int edition);
// What the large brand label shows, given the company text without its leading "*".
QString editionBrandText(int edition, const QString& company);

} // namespace quorda::config::ui
