#include "ui/configurator/ConfiguratorPages.h"

#include "ui/module/AlarmSourcePage.h"
#include "ui/module/CallerIdPage.h"
#include "ui/module/CidSmsPage.h"
#include "ui/module/GprsPage.h"
#include "ui/module/GpsPage.h"
#include "ui/module/LifeSignalPage.h"
#include "ui/module/OtherPage.h"
#include "ui/module/OutputPage.h"
#include "ui/module/PhonesPage.h"
#include "ui/module/TemperaturePage.h"
#include "ui/module/ThresholdAlarmPage.h"
#include "ui/module/VoicePage.h"

#include <QTabWidget>

namespace quorda::config::ui {

namespace {

AlarmSourceNames inputNames(int input) {
    // Component names of inputs 1 to 4: heading, type label, SMS text label, list headings.
    static const char* const headings[] = {"Label11", "Label31", "Label32", "Label33"};
    static const char* const typeLabels[] = {"Label13", "Label28", "Label29", "Label30"};
    static const char* const textLabels[] = {"Label14", "Label15", "Label16", "Label17"};
    static const char* const smsHeadings[] = {"Label10", "Label26", "Label19", "Label20"};
    static const char* const callHeadings[] = {"Label12", "Label27", "Label21", "Label22"};
    const int i = input - 1;
    const QString n = QString::number(input);
    AlarmSourceNames names;
    names.page = QStringLiteral("TabSheet%1").arg(input + 1);
    names.heading = QString::fromLatin1(headings[i]);
    names.typeLabel = QString::fromLatin1(typeLabels[i]);
    names.type = QStringLiteral("ComboBox") + n;
    names.inverted = QStringLiteral("CheckBox") + n;
    names.restore = QStringLiteral("best%1").arg(input) + QLatin1Char('1');
    names.siren = QStringLiteral("best%1").arg(input) + QLatin1Char('3');
    names.voice = QStringLiteral("best%1").arg(input) + QLatin1Char('4');
    names.smsLabel = QString::fromLatin1(textLabels[i]);
    names.smsText = input == 1 ? QStringLiteral("riasztas") : QStringLiteral("riasztas") + n;
    names.smsHeading = QString::fromLatin1(smsHeadings[i]);
    names.smsList = QStringLiteral("SMSst") + n;
    names.callHeading = QString::fromLatin1(callHeadings[i]);
    names.callList = QStringLiteral("VOICEst") + n;
    names.defaultType = input <= 2 ? 1 : 0;
    names.listsEnabled = input <= 2;
    return names;
}

AlarmSourceNames simpleSource(const char* page, const char* heading, const char* typeLabel,
                              int source, const char* restore, const char* textLabel,
                              const char* smsHeading, const char* callHeading, int defaultType) {
    const QString n = QString::number(source);
    AlarmSourceNames names;
    names.page = QString::fromLatin1(page);
    names.heading = QString::fromLatin1(heading);
    names.typeLabel = QString::fromLatin1(typeLabel);
    names.type = QStringLiteral("ComboBox") + n;
    names.inverted = QStringLiteral("CheckBox") + n;
    names.restore = QString::fromLatin1(restore);
    names.smsLabel = QString::fromLatin1(textLabel);
    names.smsText = QStringLiteral("riasztas") + n;
    names.smsHeading = QString::fromLatin1(smsHeading);
    names.smsList = QStringLiteral("SMSst") + n;
    names.callHeading = QString::fromLatin1(callHeading);
    names.callList = QStringLiteral("VOICEst") + n;
    names.defaultType = defaultType;
    return names;
}

// The speed and lift sources have no heading and no pick lists of their own.
AlarmSourceNames thresholdSource(const char* page, const char* typeLabel, int source,
                                 const char* restore, const char* textLabel, const char* smsHeading,
                                 const char* callHeading) {
    AlarmSourceNames names =
        simpleSource(page, "", typeLabel, source, restore, textLabel, smsHeading, callHeading, 0);
    names.listsEnabled = false;
    return names;
}

QWidget* unusedSheet(int sheet) {
    auto* unused = new QWidget;
    unused->setObjectName(QStringLiteral("TabSheet%1").arg(sheet));
    return unused;
}

template <typename Page>
Page* keep(Page* page, Page* ConfiguratorPages::*slot, ConfiguratorPages& kept) {
    kept.*slot = page;
    return page;
}

// One row per tab, in tab order: the page's name and how its page is made. The name is the
// one the page gives itself; the table names it so that the order can be read here.
struct PageRow {
    const char* name;
    QWidget* (*make)(ConfiguratorPages& kept);
};

const PageRow kPageTable[] = {
    {"TabSheet1",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new PhonesPage, &ConfiguratorPages::phones, k);
     }},
    {"TabSheet2",
     [](ConfiguratorPages&) -> QWidget* { return new AlarmSourcePage(inputNames(1)); }},
    {"TabSheet3",
     [](ConfiguratorPages&) -> QWidget* { return new AlarmSourcePage(inputNames(2)); }},
    {"TabSheet4",
     [](ConfiguratorPages&) -> QWidget* { return new AlarmSourcePage(inputNames(3)); }},
    {"TabSheet5",
     [](ConfiguratorPages&) -> QWidget* { return new AlarmSourcePage(inputNames(4)); }},
    {"TabSheet6", [](ConfiguratorPages&) { return unusedSheet(6); }},
    {"TabSheet7", [](ConfiguratorPages&) { return unusedSheet(7); }},
    {"TabSheet8", [](ConfiguratorPages&) { return unusedSheet(8); }},
    {"TabSheet9", [](ConfiguratorPages&) { return unusedSheet(9); }},
    {"TabSheet10",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new OutputPage, &ConfiguratorPages::outputs, k);
     }},
    {"TabSheet11",
     [](ConfiguratorPages&) -> QWidget* {
         return new AlarmSourcePage(simpleSource("TabSheet11", "Label42", "Label41", 9, "best91",
                                                 "Label40", "Label38", "Label43", 1));
     }},
    {"TabSheet12",
     [](ConfiguratorPages&) -> QWidget* {
         return new AlarmSourcePage(simpleSource("TabSheet12", "Label47", "Label46", 10, "best101",
                                                 "Label48", "Label44", "Label45", 1));
     }},
    {"TabSheet13",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new LifeSignalPage, &ConfiguratorPages::lifeSignal, k);
     }},
    {"TabSheet14",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new OtherPage, &ConfiguratorPages::other, k);
     }},
    {"TabSheet15", [](ConfiguratorPages&) -> QWidget* { return new CallerIdPage; }},
    {"TabSheet16",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new TemperaturePage, &ConfiguratorPages::temperature, k);
     }},
    {"TabSheet17", [](ConfiguratorPages&) -> QWidget* { return new GpsPage; }},
    {"TabSheet18",
     [](ConfiguratorPages&) -> QWidget* {
         return new ThresholdAlarmPage(
             thresholdSource("TabSheet18", "Label71", 5, "BEst51", "Label74", "Label72", "Label73"),
             {QStringLiteral("SpinEdit8"), 10, 250, 120, QString(), QStringLiteral("km/h")});
     }},
    // The lift page has its own type list and captions (rows of the caption table).
    {"TabSheet19",
     [](ConfiguratorPages&) -> QWidget* {
         return new ThresholdAlarmPage(
             thresholdSource("TabSheet19", "Label75", 6, "BEst61", "Label76", "Label77", "Label78"),
             {QStringLiteral("SpinEdit9"), 1, 32, 6, QString(), {}});
     }},
    {"TabSheet20",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new GprsPage, &ConfiguratorPages::gprs, k);
     }},
    {"TabSheet21",
     [](ConfiguratorPages& k) -> QWidget* {
         return keep(new CidSmsPage, &ConfiguratorPages::cidSms, k);
     }},
    {"TabSheet22", [](ConfiguratorPages&) -> QWidget* { return new VoicePage; }},
};

} // namespace

ConfiguratorPages addConfiguratorPages(QTabWidget* pages) {
    ConfiguratorPages kept;
    for (const PageRow& row : kPageTable) {
        QWidget* page = row.make(kept);
        Q_ASSERT(page->objectName() == QLatin1String(row.name));
        pages->addTab(page, {});
    }
    return kept;
}

const QStringList& unusedPageNames() {
    static const QStringList unused = {QStringLiteral("TabSheet6"), QStringLiteral("TabSheet7"),
                                       QStringLiteral("TabSheet8"), QStringLiteral("TabSheet9")};
    return unused;
}

} // namespace quorda::config::ui
