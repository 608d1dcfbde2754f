#pragma once

#include "base/UiText.h"

#include <QString>

namespace quorda::gsm {

// Which diagnostics the module's software offers; the configurator's menu items and
// quorda-cli follow the same gate.
enum class Diagnostic { Status, EventLog, SignalChart };

inline constexpr int kLogAndChartVersion = 30;

bool diagnosticOffered(Diagnostic what, int kind, int version);
// Empty when offered; otherwise why not (needed version or the kind), in the language.
QString diagnosticRefusal(Diagnostic what, int kind, int version, Language language);

} // namespace quorda::gsm
