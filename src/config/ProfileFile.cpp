#include "config/ProfileFile.h"

#include "base/AtomicFile.h"
#include "base/Cp1250.h"
#include "base/DeviceKind.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace quorda::config {
namespace {

constexpr int kCidSmsKind = kindCode(DeviceKind::CidSms);
static_assert(ProfileFile::kClientFields * ProfileFile::kRecordSize == kProfileClientBytes);
static_assert(kBasicImageLength == link::kBasicAreaSize &&
              kExtendedImageLength == link::kImageSize);

} // namespace

int ProfileFile::imageLength(int deviceKind) {
    return profileImageLength(deviceKind);
}

int ProfileFile::fileSize(int deviceKind) {
    return profileFileSize(deviceKind);
}

QString ProfileFile::clientField(int index) {
    return QStringLiteral("Edit%1").arg(index + 2);
}

QByteArray ProfileFile::serialize(const link::ConfigImage& image, SettingsModel& model,
                                  int deviceKind) {
    QByteArray bytes(reinterpret_cast<const char*>(image.data()), imageLength(deviceKind));
    // The profile records the kind it holds where a module keeps its own (address 255, never
    // sent): an image read from a module carries it already, one made from starting values
    // or an erased module does not.
    const int stored = static_cast<std::uint8_t>(bytes.at(link::kKindAddress));
    const bool recorded =
        hasExtendedImage(deviceKind) ? stored == deviceKind : hasBasicImage(stored);
    if (!recorded)
        bytes[link::kKindAddress] = static_cast<char>(deviceKind);
    for (int k = 0; k < kClientFields; ++k) {
        const QString name = clientField(k);
        if (model.text(name).isEmpty())
            model.setValue(name, QStringLiteral(" "));
        QByteArray record(kRecordSize, '\0');
        const QByteArray text = Cp1250::encode(model.text(name).left(kRecordTextLength));
        std::copy(text.begin(), text.end(), record.begin() + 1);
        bytes.append(record);
    }
    return bytes;
}

FileResult ProfileFile::write(const QString& path, const link::ConfigImage& image,
                              SettingsModel& model, int deviceKind) {
    return writeFileReplacing(path, serialize(image, model, deviceKind));
}

FileResult ProfileFile::open(const QString& path, link::ConfigImage& image, SettingsModel& model,
                             const ImageContext& context) {
    const int needed = fileSize(context.deviceKind);
    QByteArray bytes;
    if (FileResult result = readFileStart(path, needed, bytes); !result)
        return result;
    if (bytes.size() < needed) {
        // Loading part of an image would leave bytes of two configurations mixed, and the
        // next send would write them to the module; keep everything as it was instead.
        return FileResult::failure(describeFileError(
            path, QStringLiteral("the file is too short: %1 bytes, a profile of this device "
                                 "kind has %2")
                      .arg(bytes.size())
                      .arg(needed)));
    }
    const int length = imageLength(context.deviceKind);
    std::copy(bytes.begin(), bytes.begin() + length, image.begin());
    for (int k = 0; k < kClientFields; ++k) {
        const QByteArray record = bytes.mid(length + k * kRecordSize + 1, kRecordTextLength);
        const qsizetype end = record.indexOf('\0');
        model.setValue(clientField(k), Cp1250::decode(end < 0 ? record : record.left(end)));
    }
    DecodeImage(image, model, context);
    return FileResult::success();
}

int ProfileFile::kindForSize(qint64 size) {
    return size == fileSize(kCidSmsKind) ? kCidSmsKind : kindCode(DeviceKind::Gsm4);
}

FileResult ProfileFile::inspect(const QString& path, int deviceKind, SettingsModel& model,
                                int& usedKind) {
    usedKind = deviceKind != 0 ? deviceKind : kindForSize(QFileInfo(path).size());
    if (deviceKind == 0 && usedKind != kCidSmsKind) {
        // A profile read from a module carries the module's kind at its address 255.
        QByteArray start;
        if (readFileStart(path, link::kKindAddress + 1, start).ok() &&
            start.size() > link::kKindAddress) {
            const int stored = static_cast<std::uint8_t>(start[link::kKindAddress]);
            if (hasBasicImage(stored))
                usedKind = stored;
        }
    }
    link::ConfigImage image{};
    ImageContext context;
    context.deviceKind = usedKind;
    return open(path, image, model, context);
}

} // namespace quorda::config
