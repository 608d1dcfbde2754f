#pragma once

#include "base/Edition.h"
#include "base/UiText.h"
#include "config/SettingsModel.h"

class QWidget;

namespace quorda::config::ui {

class Prompter;

// "Segítség" menu items for the installer: the same core functions as quorda-cli bundle and
// report, with a file name asked through the prompter. Each tells the outcome through the
// prompter; a cancelled file dialog does nothing.

// lastRead: the configuration the window holds after a read, or nullptr when none was read.
void saveDiagnosticsBundle(QWidget* parent, Prompter& prompter, Edition edition,
                           const SettingsModel* lastRead, int deviceKind, Language language);
// version: the module's software version byte, negative when the module has not told it.
void saveInstallationReport(QWidget* parent, Prompter& prompter, const SettingsModel& model,
                            int deviceKind, int version, Language language);

} // namespace quorda::config::ui
