#include "ui/module/KindProfile.h"

#include "base/DeviceKind.h"
#include "base/ModuleName.h"
#include "config/PageRules.h"
#include "shell/DispatchPlan.h"

namespace quorda::config::ui {

namespace {

// Panel 1 shows what the shell's dispatch table gives, so that the configurator opened on
// its own and the one opened by detection name the device alike.
QString panelText(int kind, int edition) {
    return dispatchRow(kind, Edition{edition}).configuratorPanel;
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
    p.moduleName = moduleName(kind, Edition{edition});
    p.pages = pagesOfKind(kind);
    p.upperNumbers = hasUpperPhoneNumbers(kind);
    p.secondOutput = hasSecondOutput(kind);
    p.expansionNotes = kind == kindCode(DeviceKind::Gsm4Voice);
    return p;
}

} // namespace quorda::config::ui
