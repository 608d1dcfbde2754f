#pragma once

#include "config/ImageCodec.h"
#include "config/SettingsDump.h"
#include "link/ConfigImage.h"

#include <QStringList>

namespace quorda::config {

// What a send would change on a module: both images decoded into fresh models and compared
// setting by setting (settingChanges), so the list reads as the configurator shows values;
// names and value words in `language`.
QList<SettingChange> imageChanges(const link::ConfigImage& before, const link::ConfigImage& after,
                                  const ImageContext& context,
                                  Language language = Language::English);

// The changes grouped by page: a "[Page]" heading (in `language`), then "  Label: old -> new"
// lines.
QStringList groupedChangeLines(const QList<SettingChange>& changes,
                               Language language = Language::English);

} // namespace quorda::config
