#include "ui/module/EditionBranding.h"

namespace quorda::config::ui {

QString editionTitle(int edition) {
    switch (edition) {
    case 10:
        return QStringLiteral("Kambrix PRG");
    case 20:
        return QStringLiteral("Gravlyn GSM");
    case 30:
        return QStringLiteral("Dunix PRG");
    case 50:
        return QStringLiteral("Sorvane software");
    default:
        return QStringLiteral("MirtRead programer_ V2.3");
    }
}

QString editionBrandText(int edition, const QString& company) {
    switch (edition) {
    case 10:
        return QStringLiteral("Kambrix");
    case 20:
        return {};
    case 30:
        return QStringLiteral("Brisk-Haven");
    default:
        return company;
    }
}

} // namespace quorda::config::ui
