#include "base/Edition.h"

#include "BuildConfig.h"

namespace quorda {

Edition Edition::build() {
    return Edition{build::kEdition};
}

bool Edition::isValid(int code) {
    switch (code) {
    case 1:
    case 10:
    case 20:
    case 30:
    case 40:
    case 50:
        return true;
    default:
        return false;
    }
}

QString Edition::settingsKey() const {
    switch (code) {
    case 40:
        return QStringLiteral("\\software\\GSM\\Quorda");
    case 50:
        return QStringLiteral("\\software\\Sorvane\\Sorvane");
    default:
        return QStringLiteral("\\software\\GSM\\VLNK");
    }
}

QString Edition::companyDefault() const {
    switch (code) {
    case 10:
        return QStringLiteral("*KamBrix");
    case 20:
        return QStringLiteral("*Gravlyn GSM");
    case 30:
        return QStringLiteral("*Brisk-haven");
    case 40:
        return QStringLiteral("Quorda");
    case 50:
        return QStringLiteral("Vek");
    default:
        return QStringLiteral("VLNK");
    }
}

QString serviceAccessCode() {
    return QString::fromLatin1(build::kServiceAccessCode);
}

} // namespace quorda
