#include "config/ui/KindProfile.h"

#include "app/DispatchPlan.h"

namespace quorda::config::ui {

namespace {

// Page objectNames: 1 phones, 2-5 inputs 1-4, 6-9 inputs 5-8, 10 outputs, 11 tamper,
// 12 supply monitor, 13 life signal, 14 other, 15 caller ID, 16 temperature, 17 GPS,
// 18 speed, 19 lift, 20 GPRS, 21 CID/SMS, 22 voice.
QStringList sheets(std::initializer_list<int> numbers) {
    QStringList names;
    for (int n : numbers)
        names << QStringLiteral("TabSheet%1").arg(n);
    return names;
}

// Panel 1 shows what the shell's dispatch table gives, so that the configurator opened on
// its own and the one opened by detection name the device alike.
QString panelText(int kind, int edition) {
    return dispatchRow(kind, Edition{edition}).configuratorPanel;
}

QString moduleName(int kind, int edition) {
    switch (kind) {
    case 70:
        return edition == 10   ? QStringLiteral("Kambrix GSM4")
               : edition == 20 ? QStringLiteral("Gravlyn GSM")
                               : QStringLiteral("Quorda4");
    case 71:
        switch (edition) {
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
        switch (edition) {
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
        return edition == 10   ? QStringLiteral("Kambrix CID")
               : edition == 30 ? QStringLiteral("Dunixa-CID")
                               : QStringLiteral("Quorda_CID");
    default:
        return {};
    }
}

} // namespace

QStringList allPages() {
    return sheets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
}

KindProfile kindProfile(int kind, int edition) {
    KindProfile p;
    p.deviceText = panelText(kind, edition);
    p.moduleName = moduleName(kind, edition);
    switch (kind) {
    case 70:
        p.pages = sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16});
        break;
    case 71:
        p.pages = sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 22});
        p.expansionNotes = true;
        break;
    case 80:
        p.pages = sheets({1, 2, 3, 10, 11, 13, 14, 15, 16});
        p.upperNumbers = false;
        p.secondOutput = false;
        break;
    case 90:
        p.pages = sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 17, 18, 19});
        break;
    case 100:
        p.pages = sheets({1, 14, 20, 21});
        break;
    default:
        break;
    }
    return p;
}

} // namespace quorda::config::ui
