#pragma once

#include "config/ImageCodec.h"
#include "config/SettingsDump.h"
#include "link/ConfigImage.h"

#include <QStringList>

namespace quorda::config {

// What a send would change on a module: both images decoded into fresh models and compared
// setting by setting (settingChanges), so the list reads as the configurator shows values.
QList<SettingChange> imageChanges(const link::ConfigImage& before, const link::ConfigImage& after,
                                  const ImageContext& context);

// The changes grouped by page: a "[Page]" heading, then "  Label: old -> new" lines.
QStringList groupedChangeLines(const QList<SettingChange>& changes);

} // namespace quorda::config
