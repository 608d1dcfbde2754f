#include "config/ui/KindProfile.h"

#include "app/DispatchPlan.h"
#include "config/PageRules.h"

namespace quorda::config::ui {

namespace {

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
    QStringList sheets;
    for (const ConfiguratorPage& page : configuratorPages())
        sheets.append(QLatin1String(page.sheet));
    return sheets;
}

KindProfile kindProfile(int kind, int edition) {
    KindProfile p;
    p.deviceText = panelText(kind, edition);
    p.moduleName = moduleName(kind, edition);
    p.pages = pagesOfKind(kind);
    p.upperNumbers = hasUpperPhoneNumbers(kind);
    p.secondOutput = hasSecondOutput(kind);
    p.expansionNotes = kind == 71;
    return p;
}

} // namespace quorda::config::ui
