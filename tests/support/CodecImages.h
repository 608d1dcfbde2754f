/*
 * Prepares whole configuration images in memory and runs them through the codec. A test fills or
 * patches an image, then encodes a model over it or decodes it into a model; both directions build
 * their context from the device kind, so a round trip needs the same kind on each side.
 */
#pragma once

// Images, contexts and round trips shared by the image codec tests.
#include "config/ImageCodec.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>

inline quorda::link::ConfigImage filled(std::uint8_t value) {
    quorda::link::ConfigImage image;
    image.fill(value);
    return image;
}

// The result is a deep copy, so it stays valid after the image changes or goes away.
inline QByteArray bytes(const quorda::link::ConfigImage& image, int offset, int length) {
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, length);
}

// Offset plus the data's size must stay within the image, as the copy runs for the data's whole
// length.
inline void place(quorda::link::ConfigImage& image, int offset, const QByteArray& data) {
    std::copy(data.begin(), data.end(), image.begin() + offset);
}

// A context of the kind with the edition's two GPRS presets.
inline quorda::config::ImageContext kind(int deviceKind) {
    quorda::config::ImageContext context;
    context.deviceKind = deviceKind;
    context.presets = {QStringLiteral("preset.apn"), QStringLiteral("preset.server")};
    return context;
}

inline quorda::link::ConfigImage encoded(quorda::config::SettingsModel& model,
                                         const quorda::link::ConfigImage& start,
                                         int deviceKind = 70) {
    // Encoding into a copy leaves start intact for comparison; bytes the codec does not write keep
    // their value from start.
    quorda::link::ConfigImage image = start;
    EncodeImage(model, image, kind(deviceKind));
    return image;
}

inline quorda::config::SettingsModel decoded(const quorda::link::ConfigImage& image,
                                             int deviceKind = 70) {
    quorda::config::SettingsModel model;
    DecodeImage(image, model, kind(deviceKind));
    return model;
}
