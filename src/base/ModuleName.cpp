#include "base/ModuleName.h"

#include <array>

namespace quorda {

QString moduleName(int kind, Edition edition) {
    const int e = edition.code;
    switch (kind) {
    case 70:
        return e == 10   ? QStringLiteral("Kambrix GSM4")
               : e == 20 ? QStringLiteral("Gravlyn GSM")
                         : QStringLiteral("Quorda4");
    case 71:
        switch (e) {
        case 10:
            return QStringLiteral("Kambrix GSM4");
        case 20:
            return QStringLiteral("Gravlyn GSM");
        case 40:
            return QStringLiteral("Quorda T-ORB");
        case 50:
            return QStringLiteral("Mavlet");
        default:
            return QStringLiteral("V-LNK");
        }
    case 80:
        switch (e) {
        case 10:
            return QStringLiteral("Kambrix GSM1");
        case 20:
            return QStringLiteral("Gravlyn GSM");
        case 30:
            return QStringLiteral("Dunix");
        default:
            return QStringLiteral("Quorda1");
        }
    case 90:
        return QStringLiteral("Quorda-GPS");
    case 100:
        return e == 10   ? QStringLiteral("Kambrix CID")
               : e == 30 ? QStringLiteral("Dunixa-CID")
                         : QStringLiteral("Quorda_CID");
    default:
        return {};
    }
}

int kindOfModuleName(const QString& text) {
    static constexpr std::array kKinds{70, 71, 80, 90, 100};
    static constexpr std::array kEditions{1, 10, 20, 30, 40, 50};
    const QString name = text.trimmed();
    if (name.isEmpty())
        return 0;
    int found = 0;
    for (const int kind : kKinds) {
        for (const int edition : kEditions) {
            if (moduleName(kind, Edition{edition}).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (found != 0 && found != kind)
                return 0;
            found = kind;
        }
    }
    return found;
}

} // namespace quorda
