/*
 * Holds the rules that tie settings to phone numbers, GPRS modes and device kinds. The functions
 * keep no changing state: they work on the model or text passed in, and only uncheckAbsentPhones
 * and selectGprsMode write to the model. Phone rules build on phonePresent, whose answers become a
 * bitmask that is laid over the pick lists. Visibility rules build on the table in
 * configuratorPages, which pageShown searches and fieldShown then narrows field by field.
 */
#include "config/PageRules.h"

#include "base/DeviceKind.h"

#include <algorithm>

namespace quorda::config {
namespace {

// Each entry must name a field that holds a phone bitmask, since uncheckAbsentPhones reads and
// rewrites it as a number. The numbering has gaps (no 7 or 8, and no VOICEst11), so the names are
// written out instead of being built in a loop.
constexpr const char* kCleanedLists[] = {
    "SMSst1", "VOICEst1", "SMSst2",  "VOICEst2",  "SMSst3",  "VOICEst3",
    "SMSst4", "VOICEst4", "SMSst5",  "VOICEst5",  "SMSst6",  "VOICEst6",
    "SMSst9", "VOICEst9", "SMSst10", "VOICEst10", "SMSst11",
};

constexpr int kKind80 = kindCode(DeviceKind::Gsm1);
constexpr int kSecurityCodeLength = 4;

// Items of the GPRS mode selector ComboBox14.
constexpr int kGprsOff = 0;
constexpr int kGprsDatanet = 1;
constexpr int kGprsOwn = 2;
constexpr int kKindCidSms = kindCode(DeviceKind::CidSms);

// A cut text has the full length too, so it is upper-cased as well.
QString cutAndRaise(const QString& text, int length) {
    // With a length of 4, "ab1" is still incomplete and stays as typed, "ab12" becomes "AB12", and
    // "ab123" is cut and becomes "AB12" too.
    const QString cut = text.left(length);
    return cut.size() == length ? cut.toUpper() : cut;
}

// The names share no common prefix, so a new field of output 2 must be added here, or fieldShown
// will keep showing it for kind 80.
bool isOutput2(const QString& name) {
    return name == QLatin1String("ComboKi2") || name == QLatin1String("KI2SECMIN") ||
           name == QLatin1String("SpinKI2") || name == QLatin1String("KI2Held") ||
           name == QLatin1String("CheckBox1KI2") || name == QLatin1String("CheckBox2KI2");
}

} // namespace

bool phonePresent(const SettingsModel& model, int index) {
    const QString number = model.text(phoneFieldName(index));
    // The empty test must come first, because front() may not be called on an empty string. Only
    // the first character counts: " 123" is absent although digits follow.
    return !number.isEmpty() && number.front() != QLatin1Char(' ');
}

std::uint8_t presentPhoneMask(const SettingsModel& model) {
    // With only numbers 1 and 3 present, bits 0 and 2 are set and the mask is 0x05.
    std::uint8_t mask = 0;
    for (int i = 0; i < SettingsModel::kPhoneCount; ++i) {
        if (phonePresent(model, i))
            mask |= static_cast<std::uint8_t>(1u << i);
    }
    return mask;
}

bool pageHasKind80Rule(Page page) {
    return page == Page::Input1 || page == Page::Input2 || page == Page::Tamper ||
           page == Page::LifeSignal;
}

QString pickListCaption(const SettingsModel& model, int index, int deviceKind, Page page,
                        Language language) {
    // Presence is tested before the kind, so a number stored in places 5 to 8 is shown even for
    // kind 80. The blank caption applies to absent numbers only, from index 4, which is number 5.
    if (phonePresent(model, index))
        return model.text(phoneFieldName(index));
    if (deviceKind == kKind80 && index >= 4 && pageHasKind80Rule(page))
        return QString();
    // The same words as the report uses for the number's place.
    return uiText(TextId::ReportPhoneNumber, language).arg(index + 1);
}

std::span<const char* const> cleanedPickLists() {
    return kCleanedLists;
}

void uncheckAbsentPhones(SettingsModel& model) {
    // The mask is ANDed into each list: a list of 0x0F with a mask of 0x05 becomes 0x05. Bits are
    // only cleared, never set, so a second run changes nothing, and a number entered later does
    // not bring its check mark back.
    const int present = presentPhoneMask(model);
    for (const char* list : kCleanedLists) {
        const QString name = QLatin1String(list);
        model.setValue(name, model.number(name) & present);
    }
}

void selectGprsMode(SettingsModel& model, int mode, const GprsPresets& presets) {
    model.setValue(QStringLiteral("ComboBox14"), mode);
    // Must be read before the two fields are overwritten below. Both have to match; a preset
    // access point with another server counts as the user's own data.
    const bool presetsShown = model.text(QStringLiteral("Edit10")) == presets.apn &&
                              model.text(QStringLiteral("Edit11")) == presets.server;
    if (mode == kGprsOwn && !presetsShown)
        return; // what the user typed (or nothing, after "Kikapcsolva") stays
    // Three cases get here: the presets are filled in for mode 1, and both fields are cleared for
    // mode 0 and for mode 2 when they still held the presets.
    const bool datanet = mode == kGprsDatanet;
    model.setValue(QStringLiteral("Edit10"), datanet ? presets.apn : QString());
    model.setValue(QStringLiteral("Edit11"), datanet ? presets.server : QString());
}

int gprsModeFor(const QString& apn, const QString& server, const GprsPresets& presets) {
    // Spaces are ignored only in this test for blank fields. The comparison with the presets below
    // is exact, so a preset name with a trailing space gives mode 2 and is kept as it stands.
    if (apn.trimmed().isEmpty() && server.trimmed().isEmpty())
        return kGprsOff;
    return apn == presets.apn && server == presets.server ? kGprsDatanet : kGprsOwn;
}

bool gprsFieldsEditable(int mode) {
    // In the other modes selectGprsMode rewrites both fields, so typed text would be lost at the
    // next choice.
    return mode == kGprsOwn;
}

bool securityCodeSendable(const QString& code) {
    return code.isEmpty() || code.size() == kSecurityCodeLength;
}

QString partitionCodeEdited(const QString& text) {
    return cutAndRaise(text, SettingsModel::kPartitionCodeLength);
}

QString eventCodeEdited(const QString& text) {
    return cutAndRaise(text, SettingsModel::kEventCodeLength);
}

QString gridNameEdited(const QString& text) {
    return text.left(SettingsModel::kNameLength);
}

bool endsWithAccentedLetter(const QString& text) {
    static const QString accented = QStringLiteral("éáűőúöüóÉÁŰŐÚÖÜÓ");
    // The search is case-sensitive, which is why the list holds both small and capital letters.
    // The empty test protects back().
    return !text.isEmpty() && accented.contains(text.back());
}

std::span<const ConfiguratorPage> configuratorPages() {
    constexpr unsigned gsm4 = kindBit(kindCode(DeviceKind::Gsm4));
    constexpr unsigned voice = kindBit(kindCode(DeviceKind::Gsm4Voice));
    constexpr unsigned gps = kindBit(kindCode(DeviceKind::GsmGps));
    // The sets nest: fourInputs lies within gsm, and gsm within all. Adding a kind to an inner set
    // therefore gives it the pages of the outer ones too.
    constexpr unsigned fourInputs = gsm4 | voice | gps;
    constexpr unsigned gsm = fourInputs | kindBit(kKind80);
    constexpr unsigned all = gsm | kindBit(kKindCidSms);
    // The temperature page is the four-input module's: kind 71 takes the sensor on an
    // expansion module only and kind 80 has none.
    static constexpr ConfiguratorPage pages[] = {
        {"TabSheet1", Page::Phones, all},
        {"TabSheet2", Page::Input1, gsm},
        {"TabSheet3", Page::Input2, gsm},
        {"TabSheet4", Page::Input3, fourInputs},
        {"TabSheet5", Page::Input4, fourInputs},
        {"TabSheet6", std::nullopt, 0},
        {"TabSheet7", std::nullopt, 0},
        {"TabSheet8", std::nullopt, 0},
        {"TabSheet9", std::nullopt, 0},
        {"TabSheet10", Page::Output, gsm},
        {"TabSheet11", Page::Tamper, gsm},
        {"TabSheet12", Page::SupplyMonitor, fourInputs},
        {"TabSheet13", Page::LifeSignal, gsm},
        {"TabSheet14", Page::Other, all},
        {"TabSheet15", std::nullopt, gsm},
        {"TabSheet16", Page::Temperature, gsm4},
        {"TabSheet17", Page::Gps, gps},
        {"TabSheet18", Page::Speed, gps},
        {"TabSheet19", Page::Lift, gps},
        {"TabSheet20", Page::Gprs, kindBit(kKindCidSms)},
        {"TabSheet21", Page::CidSms, kindBit(kKindCidSms)},
        {"TabSheet22", std::nullopt, voice},
    };
    // The table is static, so the returned span stays valid after the call.
    return pages;
}

QStringList pagesOfKind(int deviceKind) {
    QStringList sheets;
    for (const ConfiguratorPage& page : configuratorPages()) {
        // kindBit gives 0 for a kind it does not know, so no row matches and the list stays empty.
        // Rows whose kinds are 0 match no kind either.
        if (page.kinds & kindBit(deviceKind))
            sheets.append(QLatin1String(page.sheet));
    }
    return sheets;
}

bool hasUpperPhoneNumbers(int deviceKind) {
    return deviceKind != kKind80;
}

bool hasSecondOutput(int deviceKind) {
    return deviceKind != kKind80;
}

bool pageShown(Page page, int deviceKind) {
    // The client data panel has no row in the table, so it must be answered before the search,
    // which would return false.
    if (page == Page::ClientData)
        return true;
    for (const ConfiguratorPage& entry : configuratorPages()) {
        // A row without settings never equals a page, so tabs such as TabSheet15 cannot make a
        // settings page visible.
        if (entry.settings == page && (entry.kinds & kindBit(deviceKind)))
            return true;
    }
    return false;
}

bool fieldShown(const FieldInfo& info, int deviceKind) {
    if (!pageShown(info.page, deviceKind))
        return false;
    const QString name = QLatin1String(info.name);
    if (!hasUpperPhoneNumbers(deviceKind)) {
        // Indexes 4 to 7 are phone numbers 5 to 8.
        for (int i = 4; i < SettingsModel::kPhoneCount; ++i) {
            if (name == phoneFieldName(i))
                return false;
        }
    }
    if (!hasSecondOutput(deviceKind) && isOutput2(name))
        return false;
    // Three rules apply on this page: the gains belong to kind 100 alone, CheckEgyeb3 to the
    // four-input module alone, and the notForCidSms fields to every kind with the page except 100.
    // The first two return at once, so a field named there never reaches the last test.
    if (info.page == Page::Other) {
        static const QStringList gains = {
            QStringLiteral("SpinEdit11"), QStringLiteral("SpinEdit12"),
            QStringLiteral("SpinEdit13"), QStringLiteral("SpinEdit14")};
        static const QStringList notForCidSms = {
            QStringLiteral("CheckEgyeb4"), QStringLiteral("CheckEgyeb5"),
            QStringLiteral("CheckEgyeb6"), QStringLiteral("Edit8")};
        if (gains.contains(name))
            return deviceKind == kKindCidSms;
        if (name == QLatin1String("CheckEgyeb3"))
            return deviceKind ==
                   kindCode(DeviceKind::Gsm4); // the lid LEDs exist on the four-input module only
        if (deviceKind == kKindCidSms && notForCidSms.contains(name))
            return false;
    }
    return true;
}

} // namespace quorda::config
