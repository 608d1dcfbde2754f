#pragma once

#include "base/DeviceKind.h"
#include "base/UiText.h"
#include "config/GprsPresets.h"
#include "config/SettingsModel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>

namespace quorda::config {

// Rules of the settings pages that decide what ends up in the image. The window calls them
// from its handlers; EncodeImage and DecodeImage use them where the pages would.

// A phone number counts as present when its field's first character is not a space (an
// empty field is absent). index 0..7.
bool phonePresent(const SettingsModel& model, int index);
// Bit i set when phone number i+1 is present: the enabled items of every pick list.
std::uint8_t presentPhoneMask(const SettingsModel& model);

// Caption of pick-list item index (0..7): the phone number when present, else "Phone1" …
// "Phone8". On the pages that follow the kind 80 rule (pageHasKind80Rule), kind 80 shows
// absent numbers 5..8 as empty captions.
QString pickListCaption(const SettingsModel& model, int index, int deviceKind, Page page,
                        Language language = Language::Hungarian);
bool pageHasKind80Rule(Page page);

// The pick lists whose items of absent numbers are unchecked before a send: inputs 1-4,
// speed, lift, tamper, supply monitor and life signal. The temperature lists are not.
std::span<const char* const> cleanedPickLists();
void uncheckAbsentPhones(SettingsModel& model);

// GPRS mode selector (ComboBox14): 0 "Kikapcsolva" clears the access point (Edit10) and the
// server (Edit11), 1 "Datanet APN" fills the presets, 2 "Egyéni APN" lets the user type
// both: the presets are cleared from them, anything else they hold (typed, or read from a
// module) stays, so choosing the mode again loses nothing.
void selectGprsMode(SettingsModel& model, int mode, const GprsPresets& presets);
// The mode a decoded APN and server show: 0 when both are empty (blank, as an erased or
// switched-off module reads), 1 when both equal the presets, else 2, so that a module's own
// access point is shown and sent back as it is.
int gprsModeFor(const QString& apn, const QString& server, const GprsPresets& presets);
// Whether the access point and server fields are shown and typed into in a mode.
bool gprsFieldsEditable(int mode);

// The SMS security code (Edit1) may be sent with 4 characters, which are written, or with
// none, which leaves the module's code as it is. With 1 to 3 characters nothing may be sent:
// the image would silently keep the old code.
bool securityCodeSendable(const QString& code);

// Grid cells when the user finishes editing: codes are cut to their length and then
// upper-cased when they have exactly that length; names are cut to 26 characters.
QString partitionCodeEdited(const QString& text);
QString eventCodeEdited(const QString& text);
QString gridNameEdited(const QString& text);

// True when the last character of an SMS text is an accented Hungarian letter, on which the
// page advises against accents (once until a page is shown again).
bool endsWithAccentedLetter(const QString& text);

// The configurator's pages in tab order: the page's object name, the settings it shows (none
// for the caller-ID list, the voice uploads and the unused inputs 5-8) and the device kinds
// that have it. The window's tabs and the settings dump both follow this one table; the
// window hides more by edition and module software version.
struct ConfiguratorPage {
    const char* sheet;
    std::optional<Page> settings;
    unsigned kinds; // kindBit() of each kind that has the page
};
std::span<const ConfiguratorPage> configuratorPages();
constexpr unsigned kindBit(int deviceKind) {
    switch (static_cast<DeviceKind>(deviceKind)) {
    case DeviceKind::Gsm4:
        return 1u;
    case DeviceKind::Gsm4Voice:
        return 2u;
    case DeviceKind::Gsm1:
        return 4u;
    case DeviceKind::GsmGps:
        return 8u;
    case DeviceKind::CidSms:
        return 16u;
    default:
        return 0u;
    }
}
// Object names of the pages a kind has, in tab order (empty for a kind without pages).
QStringList pagesOfKind(int deviceKind);

// Kind 80 has phone numbers 1-4 and one output only.
bool hasUpperPhoneNumbers(int deviceKind);
bool hasSecondOutput(int deviceKind);

// Whether a kind has a page, and whether a field appears there at all (numbers 5-8 and
// output 2 are hidden for kind 80; the location name is kind 100's). The client data panel
// belongs to every kind.
bool pageShown(Page page, int deviceKind);
bool fieldShown(const FieldInfo& info, int deviceKind);

} // namespace quorda::config
