#include "ui/module/VisibilityRules.h"

#include "base/DeviceKind.h"
#include "ui/module/KindProfile.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace quorda::config::ui {

namespace {

// Menus and menu items are QActions; pages and controls are widgets.
void setShown(QWidget* root, const QString& name, bool shown) {
    QObject* object = root->findChild<QObject*>(name);
    if (auto* menu = qobject_cast<QMenu*>(object))
        menu->menuAction()->setVisible(shown);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setVisible(shown);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setVisible(shown);
}

void setEnabled(QWidget* root, const QString& name, bool enabled) {
    QObject* object = root->findChild<QObject*>(name);
    if (auto* menu = qobject_cast<QMenu*>(object))
        menu->menuAction()->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(enabled);
}

bool pageShown(const QString& page, const VisibilityState& s, const KindProfile& profile) {
    if (!profile.pages.contains(page))
        return false;
    const bool temperature = page == QLatin1String("TabSheet16");
    // The kind's pages say which kinds have a temperature page; the version says whether
    // the module reads its sensor.
    if (temperature && s.versionKnown && s.version < 18)
        return false;
    if (s.edition == 50 && temperature)
        return false;
    if (s.edition == 20 &&
        (temperature || page == QLatin1String("TabSheet10") || page == QLatin1String("TabSheet15")))
        return false;
    return true;
}

} // namespace

void applyVisibility(QWidget* root, QTabWidget* pages, const VisibilityState& s) {
    const KindProfile profile = kindProfile(s.kind, s.edition);
    for (const QString& page : allPages()) {
        auto* widget = root->findChild<QWidget*>(page);
        const int index = pages->indexOf(widget);
        if (index >= 0)
            pages->setTabVisible(index, pageShown(page, s, profile));
    }

    const bool cidKind = s.kind == kindCode(DeviceKind::CidSms);
    const bool gravlyn = s.edition == 20;
    for (int i = 5; i <= 8; ++i) {
        setShown(root, QStringLiteral("MaskEdit%1").arg(i), profile.upperNumbers);
        setShown(root, QStringLiteral("Label%1").arg(i + 1), profile.upperNumbers);
    }
    setShown(root, QStringLiteral("OutputPanel2"), profile.secondOutput && s.edition != 50);
    setShown(root, QStringLiteral("OutputExpansionNote"), profile.expansionNotes);
    setShown(root, QStringLiteral("TempExpansionNote"), profile.expansionNotes);

    // "Egyéb": options offered by the module's software version.
    const int v = s.versionKnown ? s.version : 0;
    setShown(root, QStringLiteral("CheckEgyeb3"),
             v >= 18 && s.kind == kindCode(DeviceKind::Gsm4) && !gravlyn);
    setShown(root, QStringLiteral("CheckEgyeb4"), v >= 19 && !cidKind && !gravlyn);
    setShown(root, QStringLiteral("CheckEgyeb5"), v >= 20 && !cidKind && !gravlyn);
    setShown(root, QStringLiteral("CheckEgyeb6"), v >= 23 && !cidKind && !gravlyn);
    for (const char* name : {"CheckEgyeb1", "SpinEdit4", "SpinEdit5", "ComboBox12", "Edit8"})
        setEnabled(root, QString::fromLatin1(name), !cidKind);
    setShown(root, QStringLiteral("Edit8"), !(cidKind && s.versionKnown));
    setShown(root, QStringLiteral("Label64"), !(cidKind && s.versionKnown));
    setShown(root, QStringLiteral("PstnPanel"), cidKind);
    setShown(root, QStringLiteral("ComboBox12"), !gravlyn);
    setShown(root, QStringLiteral("Label57"), !gravlyn);

    // Edition 20 keeps the input pages to their essentials.
    for (const char* name : {"best11", "best13", "best14", "best21", "best23", "best24", "best31",
                             "best33", "best34", "best41", "best43", "best44", "best91", "Label11",
                             "Label31", "Label32", "Label33", "Label42"})
        setShown(root, QString::fromLatin1(name), !gravlyn);

    // Menus. Items whose windows do not exist yet stay disabled whatever the gates say.
    setShown(root, QStringLiteral("Naplkiolvassa1"), v >= 30 && !cidKind);
    setShown(root, QStringLiteral("Karbantarts1"), v >= 30 && !cidKind);
    setShown(root, QStringLiteral("Monitor1"), !gravlyn);
    setEnabled(root, QStringLiteral("Monitor1"), v >= 16);
    // The own-profile menu holds only hidden items: an empty menu is a dead end, so it is
    // not shown at all.
    setShown(root, QStringLiteral("SajtProfil1"), false);
    setEnabled(root, QStringLiteral("GSMraszinkronozsa1"), !(cidKind && s.versionKnown));
    setEnabled(root, QStringLiteral("Bektsirajz1"), !(cidKind && s.versionKnown));
    setShown(root, QStringLiteral("Help1"),
             s.edition != 10 && s.edition != 30 && s.edition != 50 && !gravlyn);
    // A menu whose only item is disabled helps nobody.
    setShown(root, QStringLiteral("Lersok1"), s.edition == 1 && !(cidKind && s.versionKnown));
    setShown(root, QStringLiteral("Verzi1"), !gravlyn);
    setShown(root, QStringLiteral("Adathvsellenrzs1"), s.edition != 50 && !gravlyn);
    setShown(root, QStringLiteral("Voicehvstest1"), s.edition != 50);
    setShown(root, QStringLiteral("Contact1"), s.edition == 50);

    setShown(root, QStringLiteral("BrandLabel"), s.edition != 50 && !gravlyn);
    setShown(root, QStringLiteral("ClientDataPanel"), !gravlyn);
    setShown(root, QStringLiteral("ClockLabel"), s.edition == 50);

    for (const char* name : {"MemoryLoad", "SirenUpload"})
        setShown(root, QString::fromLatin1(name), s.serviceMode);
    // The fast write puts a kind-71 module's version and kind bytes into the image.
    setShown(root, QStringLiteral("FastImageWrite"),
             s.serviceMode && s.kind == kindCode(DeviceKind::Gsm4Voice));
}

} // namespace quorda::config::ui
