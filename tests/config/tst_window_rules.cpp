// The window and the settings dump show the same pages of every kind.
#include "config/SettingsDump.h"
#include "support/WindowFixture.h"

#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

namespace {

// The dump's heading of each tab that holds settings; the caller-ID list and the voice
// uploads hold none.
QString dumpHeading(const QString& sheet) {
    // A page without an entry here, such as TabSheet15 or TabSheet22, comes back from value() as
    // an empty string, and windowHeadings drops it.
    static const QMap<QString, QString> headings = {
        {"TabSheet1", "Phone numbers"}, {"TabSheet2", "Input 1"},
        {"TabSheet3", "Input 2"},       {"TabSheet4", "Input 3"},
        {"TabSheet5", "Input 4"},       {"TabSheet10", "Outputs"},
        {"TabSheet11", "Tamper"},       {"TabSheet12", "Supply monitor"},
        {"TabSheet13", "Life signal"},  {"TabSheet14", "Other"},
        {"TabSheet16", "Temperature"},  {"TabSheet17", "GPS"},
        {"TabSheet18", "Speed"},        {"TabSheet19", "Lift"},
        {"TabSheet20", "GPRS"},         {"TabSheet21", "CID/SMS"},
    };
    return headings.value(sheet);
}

// The result is a set, so the comparison with the dump ignores the order of tabs and sections.
QSet<QString> windowHeadings(ui::ModuleConfiguratorWindow& window) {
    QSet<QString> names;
    QTabWidget* tabs = window.pages();
    for (int i = 0; i < tabs->count(); ++i) {
        // Looked up by object name because the tab text changes with language and edition.
        const QString heading = dumpHeading(tabs->widget(i)->objectName());
        if (tabs->isTabVisible(i) && !heading.isEmpty())
            names.insert(heading);
    }
    return names;
}

QSet<QString> dumpHeadings(int kind) {
    QSet<QString> names;
    for (const QString& line : dumpLines(SettingsModel(), kind)) {
        // "[Outputs]" has 9 characters, so mid(1, 7) leaves "Outputs". The client data section has
        // no tab in the map and is left out to keep the two sets comparable.
        if (line.startsWith(QLatin1Char('[')) && line != QLatin1String("[Client data]"))
            names.insert(line.mid(1, line.size() - 2));
    }
    return names;
}

} // namespace

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    void dumpAndWindowShowTheSamePages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("versionRead");
        for (int kind : {70, 71, 80, 90, 100}) {
            QTest::addRow("%d at opening", kind) << kind << false;
            QTest::addRow("%d, version 2.8 read", kind) << kind << true;
        }
    }
    void dumpAndWindowShowTheSamePages() {
        QFETCH(int, kind);
        QFETCH(bool, versionRead);
        WindowFixture f(1, kind, 28);
        f.window->openForKind(kind);
        // dumpHeadings knows the kind but no version, so both rows of a kind expect the same set:
        // the version 2.8 reply must neither add nor remove a settings page.
        if (versionRead)
            QVERIFY(f.runUntilIdle());
        QCOMPARE(windowHeadings(*f.window), dumpHeadings(kind));
    }
};

QTEST_MAIN(WindowRulesTest)
#include "tst_window_rules.moc"
