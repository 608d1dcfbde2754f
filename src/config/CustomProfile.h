#pragma once

#include "base/FileResult.h"
#include "config/ImageCodec.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

#include <QString>

namespace quorda::config {

// The installer's own default configuration: "custom.dat" in the start folder, exactly the
// 1024 bytes of the basic area and nothing else.
class CustomProfile {
public:
    static constexpr int kFileSize = link::kBasicAreaSize;

    static QString fileName() { return QStringLiteral("custom.dat"); }
    static QString pathIn(const QString& startFolder);

    // Writes the basic area as it is, without a fresh EncodeImage: the image holds what was
    // last read, opened or encoded.
    static FileResult save(const QString& path, const link::ConfigImage& image);

    // Loads the basic area and runs DecodeImage. The window ignores the result (a missing
    // or short file is no reason to bother the user); a short file changes nothing.
    static FileResult load(const QString& path, link::ConfigImage& image, SettingsModel& model,
                           const ImageContext& context);
};

} // namespace quorda::config
