#pragma once

#include <QString>

namespace quorda::config {
class SettingsModel;
}

namespace quorda::config::ui {

// The configurator's window title for an edition.
QString editionTitle(int edition);
// What the large brand label shows, given the company text without its leading "*".
QString editionBrandText(int edition, const QString& company);
// Values an edition starts its pages with (edition 20 names its inputs as areas). Applied
// once, at the window's first activation, so that later activations keep the user's edits.
void applyEditionPresets(SettingsModel& model, int edition);

} // namespace quorda::config::ui
