#pragma once

#include "base/AtomicFile.h"
#include "base/FileResult.h"
#include "config/ImageCodec.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

#include <QByteArray>
#include <QString>

namespace quorda::config {

// A saved configuration (*.dat): the image bytes of the device kind (1024, or 8192 for kind
// 100) followed by six 128-byte ClientData records (Edit2 … Edit7). No header, no checksum.
//
// Record layout: byte 0 is 0x00, bytes 1..127 the field's first 127 cp1250 characters, then
// 0x00 up to the end.
class ProfileFile {
public:
    static constexpr int kRecordSize = 128;
    static constexpr int kClientFields = 6;
    static constexpr int kRecordTextLength = kRecordSize - 1;

    static int imageLength(int deviceKind);
    static int fileSize(int deviceKind);
    // The ClientData keys in file order.
    static QString clientField(int index);

    // The bytes of a profile. Empty client fields are saved as " " and set so in the model,
    // as the panel shows them afterwards. Image byte 255 records the device kind unless it
    // already holds a module kind of the same layout (config/ProfileCheck.h reads it back).
    static QByteArray serialize(const link::ConfigImage& image, SettingsModel& model,
                                int deviceKind);

    // Writes a profile of the image as it is (the window runs EncodeImage before asking for
    // the file name). The file is written beside the target and then put in its place, so a
    // failed save leaves a previous file whole.
    static FileResult write(const QString& path, const link::ConfigImage& image,
                            SettingsModel& model, int deviceKind);

    // Reads a profile for the current device kind, as it is (callers that take a file from the
    // user check it first with checkProfileFile): the image bytes, then the ClientData
    // fields, then DecodeImage. A file too short for the kind, or one that cannot be read,
    // gives an error and changes neither the image nor the model. A longer file is read
    // from its start (a kind-100 profile opened as kind 70 gives its records to ClientData).
    static FileResult open(const QString& path, link::ConfigImage& image, SettingsModel& model,
                           const ImageContext& context);

    // The device kind a profile of this size was saved for when nobody says: 8960 bytes is a
    // kind-100 profile, anything else is read as a four-input module's (kind 70).
    static int kindForSize(qint64 size);

    // Opens a profile for looking at it (dump, diff) into a fresh image and model. A
    // deviceKind of 0 takes the kind byte a module left at address 255, else kindForSize();
    // the kind used is returned in usedKind.
    static FileResult inspect(const QString& path, int deviceKind, SettingsModel& model,
                              int& usedKind);
};

} // namespace quorda::config
