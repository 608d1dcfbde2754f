#include "config/CustomProfile.h"

#include "base/AtomicFile.h"

#include <QDir>
#include <algorithm>

namespace quorda::config {

QString CustomProfile::pathIn(const QString& startFolder) {
    return QDir(startFolder).filePath(fileName());
}

FileResult CustomProfile::save(const QString& path, const link::ConfigImage& image) {
    return writeFileReplacing(path,
                              QByteArray(reinterpret_cast<const char*>(image.data()), kFileSize));
}

FileResult CustomProfile::load(const QString& path, link::ConfigImage& image, SettingsModel& model,
                               const ImageContext& context) {
    QByteArray bytes;
    if (FileResult result = readFileStart(path, kFileSize, bytes); !result)
        return result;
    // Both failure returns come before the copy, so image and model keep their contents when a
    // file cannot be read or is too short.
    if (bytes.size() < kFileSize) {
        return FileResult::failure(QStringLiteral("%1: the file is too short: %2 bytes, %3 needed")
                                       .arg(path)
                                       .arg(bytes.size())
                                       .arg(kFileSize));
    }
    std::copy(bytes.begin(), bytes.end(), image.begin());
    DecodeImage(image, model, context);
    return FileResult::success();
}

} // namespace quorda::config
