#pragma once

#include "base/DeviceKind.h"
#include "config/GprsPresets.h"
#include "config/SettingsModel.h"
#include "link/ConfigImage.h"

#include <QString>

namespace quorda::config {

// What the conversion needs besides the model and the image. The codec never reads the
// settings store; the window passes the values it read.
struct ImageContext {
    int deviceKind = kindCode(DeviceKind::Gsm4);
    // The "company" setting as stored; a leading "*" marks a company text for the BrandLabel.
    QString company;
    int edition = 1;
    GprsPresets presets = GprsPresets::builtIn();
};

// Writes every setting of the model into the image, walking imageLayout(). Bytes no setting
// owns, and bytes after a text's terminator, keep their values.
//
// Like the pages before a send, it first unchecks the pick-list items of absent phone
// numbers in the model (uncheckAbsentPhones), so the model is changed too.
void EncodeImage(SettingsModel& model, link::ConfigImage& image, const ImageContext& context);

// Sets every setting of the model from the image. A few settings depend on what the model
// held before: filter code 2 keeps the previous filter selection, the temperature limits'
// check marks stay when the temperature type is 0, and the SMS redirection target stays when
// redirection is off. Numbers are stored as read (SettingsModel::setReadValue), even outside
// the range the page offers, so that an unedited value is encoded back to the same bytes.
void DecodeImage(const link::ConfigImage& image, SettingsModel& model, const ImageContext& context);

} // namespace quorda::config
