#pragma once

#include "base/Edition.h"

#include <QString>

namespace quorda {

// The module's name as the selection window shows it for a configurator kind in an edition;
// empty for a kind the configurator does not serve. The client-data panel fills the
// communicator type with it, so a saved profile names the module it was made for.
QString moduleName(int kind, Edition edition);

// The configurator kind a communicator-type text names, when exactly one kind in any edition
// is called so; 0 otherwise (a name several kinds share, or a text the user typed).
int kindOfModuleName(const QString& text);

} // namespace quorda
