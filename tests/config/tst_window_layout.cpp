// Every page of the configurator, for every kind and in each of the four languages, laid out
// without clipped captions or overlapping controls. With QUORDA_SCREENS_DIR set, each page
// is also saved there as a PNG.
#include "base/SettingsStore.h"
#include "support/Screens.h"
#include "ui/common/Prompter.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

// Lays out the window for one combination of kind, language and scale, steps through its visible
// tabs and walks the widget tree of each, collecting geometry problems as text; a page passes when
// the list stays empty. Language and scale go into the settings store before the window is built,
// and initTestCase has by then pointed that store at a temporary file. The prompter here agrees to
// questions and returns empty file names, so no dialog can stop the run.
class SilentPrompter : public Prompter {
public:
    bool confirm(QWidget*, const QString&) override { return true; }
    void inform(QWidget*, const QString&) override {}
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&) override { return {}; }
};

// Direct children of one layout level that are shown.
QList<QWidget*> shownChildren(QWidget* parent) {
    QList<QWidget*> result;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Menus and dialogs may be children in the object tree, but as windows they are placed on
        // the screen and not inside the parent, so their geometry cannot be compared with that of
        // siblings.
        if (w && !w->isWindow() && w->isVisible())
            result << w;
    }
    return result;
}

// Problems of one widget tree: a child reaching outside its parent, two siblings overlapping,
// a caption wider than its control.
void collectProblems(QWidget* parent, QStringList& problems) {
    const QList<QWidget*> children = shownChildren(parent);
    for (int i = 0; i < children.size(); ++i) {
        QWidget* w = children[i];
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        // The children of a QTabWidget are Qt's own parts, such as the tab bar and the page stack,
        // so they are exempt from the bounds test.
        if (!parent->rect().contains(w->geometry()) && !qobject_cast<QTabWidget*>(parent))
            problems << QStringLiteral("%1 outside %2").arg(name, parent->objectName());
        for (int j = i + 1; j < children.size(); ++j) {
            // Both directions must exceed 2 pixels: a shared area of 3 by 3 is reported, one of 2
            // by 40 is not. Starting j at i + 1 reports a pair once.
            const QRect overlap = w->geometry().intersected(children[j]->geometry());
            if (overlap.width() > 2 && overlap.height() > 2)
                problems << QStringLiteral("%1 overlaps %2").arg(name, children[j]->objectName());
        }
        // The size hint is the width the whole caption needs on one line, with one pixel of
        // tolerance: a hint of 101 in a width of 100 passes, 102 does not. Wrapped labels are left
        // out because they can grow downwards.
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->sizeHint().width() > label->width() + 1)
            problems << QStringLiteral("%1 clipped").arg(name);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->sizeHint().width() > button->width() + 1)
                problems << QStringLiteral("%1 clipped").arg(name);
            if (button->text().isEmpty() && button->icon().isNull() &&
                !qobject_cast<QTabWidget*>(parent))
                problems << QStringLiteral("%1 without caption").arg(name);
        }
        // The child becomes the parent of the next level, so geometry is compared only within one
        // coordinate system.
        collectProblems(w, problems);
    }
}

// Both arrays are indexed by the language number used in the settings, so their order has to stay
// the same: 2 is German in the row name and "de" in the picture name.
const char* const kLanguageNames[] = {"Hungarian", "English", "German", "Slovenian"};
const char* const kLanguageCodes[] = {"hu", "en", "de", "sl"};

// TabSheet10 gives 10, then index 9 and "10_outputs". A name without a number gives index -1 and
// one above 22 runs past the list; both fall back to the page name itself.
QString pictureName(const QString& page) {
    static const QStringList names = {
        "01_phones",     "02_input1", "03_input2",   "04_input3",      "05_input4", "06_input5",
        "07_input6",     "08_input7", "09_input8",   "10_outputs",     "11_tamper", "12_supply",
        "13_lifesignal", "14_other",  "15_callerid", "16_temperature", "17_gps",    "18_speed",
        "19_lift",       "20_gprs",   "21_cidsms",   "22_voice"};
    return names.value(page.mid(QStringLiteral("TabSheet").size()).toInt() - 1, page);
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    SilentPrompter m_prompter;

private slots:
    void initTestCase() {
        // Set before the first window or settings write, so the run neither depends on the user's
        // own settings nor changes them.
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
    }

    void pages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("scale");
        // Five kinds in four languages make 20 rows at scale 2. The other scales are sampled with
        // 13 more rows, since the full product would take far longer.
        for (int kind : {70, 71, 80, 90, 100}) {
            for (int language : {0, 1, 2, 3})
                QTest::addRow("kind %d, %s", kind, kLanguageNames[language])
                    << kind << language << QStringLiteral("2");
        }
        // The window scale: the smallest and the largest, and the two between.
        for (const char* scale : {"0", "1", "3", "4"}) {
            QTest::addRow("kind 71, Hungarian, scale %s", scale) << 71 << 0 << scale;
            QTest::addRow("kind 100, English, scale %s", scale) << 100 << 1 << scale;
        }
        QTest::addRow("kind 80, English, scale 0") << 80 << 1 << QStringLiteral("0");
        QTest::addRow("kind 90, Hungarian, scale 4") << 90 << 0 << QStringLiteral("4");
        // German has the longest captions.
        QTest::addRow("kind 71, German, scale 0") << 71 << 2 << QStringLiteral("0");
        QTest::addRow("kind 100, German, scale 0") << 100 << 2 << QStringLiteral("0");
        QTest::addRow("kind 90, Slovenian, scale 0") << 90 << 3 << QStringLiteral("0");
    }
    void pages() {
        QFETCH(int, kind);
        QFETCH(int, language);
        QFETCH(QString, scale);
        const Edition edition{1};
        // The scale is not a constructor argument, so it reaches the window only through the store
        // and has to be written before the window is created.
        SettingsStore::WriteSetting(edition.settingsKey(), setting::kLanguage,
                                    QString::number(language));
        SettingsStore::WriteSetting(edition.settingsKey(), setting::kMonitor, scale);
        ModuleConfiguratorWindow window(
            edition, [] { return false; }, languageFromIndex(language));
        // Set before openForKind, so that a question asked while opening is already answered
        // silently.
        window.setPrompter(&m_prompter);
        window.resize(1010, 700);
        window.openForKind(kind);
        QTabWidget* tabs = window.pages();
        const QString screens = screensFolder();
        int shown = 0;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            ++shown;
            tabs->setCurrentIndex(i);
            // Changing the page only posts layout requests. Without handling them here, the
            // geometry read below could still be the one from before the change.
            QCoreApplication::processEvents();
            QStringList problems;
            collectProblems(&window, problems);
            // QVERIFY2 leaves the function at the first page with problems, so later pages of that
            // row stay unchecked until this one is put right.
            QVERIFY2(problems.isEmpty(), qPrintable(tabs->tabText(i) + QStringLiteral(": ") +
                                                    problems.join(QStringLiteral(", "))));
            if (!screens.isEmpty() && scale == QLatin1String("2")) {
                // One picture per page and language, from the first kind that shows it.
                const QString file = QStringLiteral("%1_%2.png")
                                         .arg(QLatin1String(kLanguageCodes[language]),
                                              pictureName(tabs->widget(i)->objectName()));
                // The file name holds no kind, so later kinds find the picture and skip it.
                // Pictures from an earlier run are kept as well: delete them to see a changed
                // page.
                if (!QFileInfo::exists(QDir(screens).filePath(file)))
                    QVERIFY(saveScreen(&window, file));
            }
        }
        // Without a lower limit, a window that shows no tabs would pass, as the loop would have
        // nothing to check.
        QVERIFY(shown >= 4);
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
