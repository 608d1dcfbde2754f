#include "config/PageRules.h"

#include <algorithm>

namespace quorda::config {
namespace {

constexpr const char* kCleanedLists[] = {
    "SMSst1", "VOICEst1", "SMSst2",  "VOICEst2",  "SMSst3",  "VOICEst3",
    "SMSst4", "VOICEst4", "SMSst5",  "VOICEst5",  "SMSst6",  "VOICEst6",
    "SMSst9", "VOICEst9", "SMSst10", "VOICEst10", "SMSst11",
};

constexpr int kKind80 = 80;
constexpr int kSecurityCodeLength = 4;

// Items of the GPRS mode selector ComboBox14.
constexpr int kGprsOff = 0;
constexpr int kGprsDatanet = 1;
constexpr int kGprsOwn = 2;
constexpr int kKindCidSms = 100;

// A cut text has the full length too, so it is upper-cased as well.
QString cutAndRaise(const QString& text, int length) {
    const QString cut = text.left(length);
    return cut.size() == length ? cut.toUpper() : cut;
}

bool isOutput2(const QString& name) {
    return name == QLatin1String("ComboKi2") || name == QLatin1String("KI2SECMIN") ||
           name == QLatin1String("SpinKI2") || name == QLatin1String("KI2Held") ||
           name == QLatin1String("CheckBox1KI2") || name == QLatin1String("CheckBox2KI2");
}

} // namespace

bool phonePresent(const SettingsModel& model, int index) {
    const QString number = model.text(phoneFieldName(index));
    return !number.isEmpty() && number.front() != QLatin1Char(' ');
}

std::uint8_t presentPhoneMask(const SettingsModel& model) {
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

QString pickListCaption(const SettingsModel& model, int index, int deviceKind, Page page) {
    if (phonePresent(model, index))
        return model.text(phoneFieldName(index));
    if (deviceKind == kKind80 && index >= 4 && pageHasKind80Rule(page))
        return QString();
    return QStringLiteral("Phone%1").arg(index + 1);
}

std::span<const char* const> cleanedPickLists() {
    return kCleanedLists;
}

void uncheckAbsentPhones(SettingsModel& model) {
    const int present = presentPhoneMask(model);
    for (const char* list : kCleanedLists) {
        const QString name = QLatin1String(list);
        model.setValue(name, model.number(name) & present);
    }
}

void selectGprsMode(SettingsModel& model, int mode, const GprsPresets& presets) {
    model.setValue(QStringLiteral("ComboBox14"), mode);
    const bool presetsShown = model.text(QStringLiteral("Edit10")) == presets.apn &&
                              model.text(QStringLiteral("Edit11")) == presets.server;
    if (mode == kGprsOwn && !presetsShown)
        return; // what the user typed (or nothing, after "Kikapcsolva") stays
    const bool datanet = mode == kGprsDatanet;
    model.setValue(QStringLiteral("Edit10"), datanet ? presets.apn : QString());
    model.setValue(QStringLiteral("Edit11"), datanet ? presets.server : QString());
}

int gprsModeFor(const QString& apn, const QString& server, const GprsPresets& presets) {
    if (apn.trimmed().isEmpty() && server.trimmed().isEmpty())
        return kGprsOff;
    return apn == presets.apn && server == presets.server ? kGprsDatanet : kGprsOwn;
}

bool gprsFieldsEditable(int mode) {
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
    return !text.isEmpty() && accented.contains(text.back());
}

bool pageShown(Page page, int deviceKind) {
    const bool gsm = deviceKind == 70 || deviceKind == 71 || deviceKind == 80 || deviceKind == 90;
    switch (page) {
    case Page::Phones:
    case Page::Other:
    case Page::ClientData:
        return true;
    case Page::Input1:
    case Page::Input2:
    case Page::Output:
    case Page::Tamper:
    case Page::LifeSignal:
        return gsm;
    case Page::Input3:
    case Page::Input4:
    case Page::SupplyMonitor:
        return gsm && deviceKind != kKind80;
    case Page::Temperature:
        return deviceKind == 70;
    case Page::Gps:
    case Page::Speed:
    case Page::Lift:
        return deviceKind == 90;
    case Page::Gprs:
    case Page::CidSms:
        return deviceKind == kKindCidSms;
    }
    return false;
}

bool fieldShown(const FieldInfo& info, int deviceKind) {
    if (!pageShown(info.page, deviceKind))
        return false;
    const QString name = QLatin1String(info.name);
    if (deviceKind == kKind80) {
        for (int i = 4; i < SettingsModel::kPhoneCount; ++i) {
            if (name == phoneFieldName(i))
                return false;
        }
        if (isOutput2(name))
            return false;
    }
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
            return deviceKind == 70; // the lid LEDs exist on the four-input module only
        if (deviceKind == kKindCidSms && notForCidSms.contains(name))
            return false;
    }
    return true;
}

} // namespace quorda::config
