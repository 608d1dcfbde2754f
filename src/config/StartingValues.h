#pragma once

#include "base/UiText.h"
#include "config/SettingsModel.h"

#include <QString>
#include <vector>

namespace quorda::config {

// Setting values that follow the language (the SMS texts and the restore text). A language
// without its own text keeps the value the model has.
struct DataDefault {
    QString name;
    QString text;
};
std::vector<DataDefault> dataDefaults(Language language);

// Values an edition starts its configuration with (edition 20 names its inputs as areas).
void applyEditionPresets(SettingsModel& model, int edition);

// What a new configuration holds before anything is read or opened: the language's texts,
// then the edition's presets. The window applies it at its first activation (so that later
// activations keep the user's edits); quorda-cli "new" saves it as a profile.
void applyStartingValues(SettingsModel& model, int edition, Language language);

} // namespace quorda::config
