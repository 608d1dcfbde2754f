/*
 * Answers questions about a device kind code from one constant table. kindFacts(int) searches the
 * rows and gives null for an unknown code; the family tests, image tests and profile sizes are
 * built on it. The image and size functions read a row only after isModuleKind() has confirmed
 * that it exists, so that order must stay.
 */
#include "base/DeviceKind.h"

namespace quorda {
namespace {

constexpr int kBasicImage = kBasicImageLength;
constexpr int kWholeImage = kExtendedImageLength;

// clang-format off
constexpr KindFacts kKinds[] = {
    {DeviceKind::Gsm4,        "four-input GSM communicator",  KindFamily::Module,  KindLink::Module,  DispatchTarget::ModuleConfigurator, kBasicImage, kBasicImage + kProfileClientBytes},
    {DeviceKind::Gsm4Voice,   "V-LNK GSM communicator",       KindFamily::Module,  KindLink::Module,  DispatchTarget::ModuleConfigurator, kBasicImage, kBasicImage + kProfileClientBytes},
    {DeviceKind::Gsm1,        "one-input GSM communicator",   KindFamily::Module,  KindLink::Module,  DispatchTarget::ModuleConfigurator, kBasicImage, kBasicImage + kProfileClientBytes},
    {DeviceKind::GsmGps,      "GSM communicator with GPS",    KindFamily::Module,  KindLink::Module,  DispatchTarget::ModuleConfigurator, kBasicImage, kBasicImage + kProfileClientBytes},
    {DeviceKind::CidSms,      "ContactID/SMS communicator",   KindFamily::Module,  KindLink::Module,  DispatchTarget::ModuleConfigurator, kWholeImage, kWholeImage + kProfileClientBytes},
    {DeviceKind::GprsCid,     "GPRS ContactID communicator",  KindFamily::Device,  KindLink::Device,  DispatchTarget::MainWindow,         0, 0},
    {DeviceKind::Converter,   "GPRS-to-ContactID converter",  KindFamily::Device,  KindLink::Device,  DispatchTarget::ConverterWindow,    0, 0},
    {DeviceKind::GprsTracker, "GPS tracker (GPRS server)",    KindFamily::Tracker, KindLink::Tracker, DispatchTarget::GprsTrackerWindow,  0, 0},
    {DeviceKind::AreaTracker, "GPS tracker (area grid)",      KindFamily::Tracker, KindLink::Tracker, DispatchTarget::AreaTrackerWindow,  0, 0},
};
// clang-format on

KindFamily familyOf(int code) {
    const KindFacts* facts = kindFacts(code);
    return facts != nullptr ? facts->family : KindFamily::Unknown;
}

} // namespace

std::span<const KindFacts> kindTable() {
    return kKinds;
}

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const KindFacts* kindFacts(int code) {
    for (const KindFacts& row : kKinds) {
        if (row.code() == code)
            return &row;
    }
    return nullptr;
}

// Dereferences without a check, so a DeviceKind passed here needs a row in kKinds.
const KindFacts& kindFacts(DeviceKind kind) {
    return *kindFacts(kindCode(kind));
}

bool isKnownKind(int code) {
    return kindFacts(code) != nullptr;
}

bool isModuleKind(int code) {
    return familyOf(code) == KindFamily::Module;
}

bool isDeviceKind(int code) {
    return familyOf(code) == KindFamily::Device;
}

bool isTrackerKind(int code) {
    return familyOf(code) == KindFamily::Tracker;
}

// Of the module rows only CidSms carries kWholeImage; the others hold kBasicImage and give false.
bool hasExtendedImage(int code) {
    return isModuleKind(code) && kindFacts(code)->imageLength > kBasicImage;
}

// Not the plain opposite of hasExtendedImage(): for an unknown, device or tracker code both give
// false.
bool hasBasicImage(int code) {
    return isModuleKind(code) && !hasExtendedImage(code);
}

// Codes that are not modules get the Gsm4 length, not that of their own row: GprsCid has
// imageLength 0 in the table, yet the result is kBasicImage.
int profileImageLength(int code) {
    return isModuleKind(code) ? kindFacts(code)->imageLength
                              : kindFacts(DeviceKind::Gsm4).imageLength;
}

int profileFileSize(int code) {
    return isModuleKind(code) ? kindFacts(code)->profileFileSize
                              : kindFacts(DeviceKind::Gsm4).profileFileSize;
}

} // namespace quorda
