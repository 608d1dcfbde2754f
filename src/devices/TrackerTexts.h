#pragma once

#include "base/UiText.h"
#include "devices/TrackerCoordinate.h"
#include "devices/TrackerFieldCheck.h"

#include <QStringList>

namespace quorda::devices {

// The words for the trackers' refusals, one place for the windows and quorda-cli.
TextId trackerFieldText(TrackerFieldError error);
TextId coordinateText(CoordinateError error);

// The two server addresses of the kind-60 window's "IP cimek" menu, as typed by people
// (paddedIp() gives the 15-character form the field takes).
QStringList gprsTrackerPresets();

} // namespace quorda::devices
