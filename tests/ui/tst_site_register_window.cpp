// The "Ügyfélnyilvántartás" window over a register of realistic visits: search as the
// installer types (also by a phone number only an old snapshot holds), a site's history
// newest first, the differences of two snapshots in the change list's view, a snapshot
// opened into the configurator and exported as the register itself exports it.
#include "config/ImageCodec.h"
#include "sites/SiteRegister.h"
#include "support/ImageContexts.h"
#include "support/Screens.h"
#include "support/WindowFixture.h"
#include "ui/common/ChangeTree.h"
#include "ui/sites/SiteRegisterWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace quorda;
using namespace quorda::sites;

namespace {

// The factory configuration of a kind-71 module with the given settings.
QByteArray moduleContent(const QMap<QString, QString>& values) {
    // The factory memory is the base of every snapshot, so a setting that the map does not name
    // keeps its factory value. Two snapshots built here therefore differ only in the settings
    // their maps give differently.
    const link::ConfigImage factory =
        sim::VirtualModule(71, 28, sim::VirtualModule::Memory::Factory).memory();
    config::SettingsModel model;
    // Decoding has to come before the loop: the model first takes every factory setting, then the
    // given values replace single ones. In the other order the factory values would land on top of
    // the overrides.
    config::DecodeImage(factory, model, contextOf(71));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        model.setValue(it.key(), it.value());
    // Encoding writes into a copy of the factory image, not an empty one, so bytes the model does
    // not cover still hold what the module would hold.
    link::ConfigImage image = factory;
    config::EncodeImage(model, image, contextOf(71));
    // This QByteArray constructor copies the bytes, so the result outlives the local image. Only
    // the basic area is kept; the tests below compare it with the first 1024 bytes of an export
    // and of the configurator's image.
    return QByteArray(reinterpret_cast<const char*>(image.data()), link::kBasicAreaSize);
}

// Builds a whole visit time from the hour alone; the minute is fixed, so at(2025, 3, 10, 9) is
// 09:15 UTC. Fixing the zone keeps the stored times the same on every machine, and a test that
// reads a displayed time must convert it to local time first.
QDateTime at(int year, int month, int day, int hour) {
    return QDateTime(QDate(year, month, day), QTime(hour, 15), QTimeZone::utc());
}

// One row of the test data: the client fields of the site, the time and kind of the visit, and the
// settings that differ from the factory ones. fill() turns each row into one recorded snapshot.
struct Visit {
    QString client;
    QString address;
    QString gsm;
    QString panel;
    QDateTime time;
    Operation operation;
    // Keyed by the setting names that SettingsModel takes, which are also the object names of the
    // configurator's line edits.
    QMap<QString, QString> values;
};

// Three sites an installer might have: the Kovács house changed its first number last
// autumn (only the 2025 snapshot holds the old one), a warehouse, a flat.
QList<Visit> visits() {
    // The three Kovács rows have to agree in name, address, number and panel, because the tests
    // expect them to be one site: eight visits, six sites.
    const QString kovacs = QStringLiteral("Kovács Béla");
    const QString street = QStringLiteral("Szeged, Fő utca 1.");
    // The tests lean on these exact values. From the first Kovács visit to the second only
    // MaskEdit2 changes, from the second to the third only MaskEdit1, so first against third shows
    // both. The first row is also the one that openIntoTheConfigurator() takes with
    // visits().first(), so it must stay at the front.
    return {
        {kovacs,
         street,
         "+36301112233",
         "Paradox SP6000",
         at(2025, 3, 10, 9),
         Operation::Read,
         {{"MaskEdit1", "+36701234567"}, {"MaskEdit2", "+36305550101"}}},
        {kovacs,
         street,
         "+36301112233",
         "Paradox SP6000",
         at(2025, 3, 10, 10),
         Operation::Send,
         {{"MaskEdit1", "+36701234567"}, {"MaskEdit2", "+36305550102"}}},
        {kovacs,
         street,
         "+36301112233",
         "Paradox SP6000",
         at(2026, 11, 2, 14),
         Operation::Send,
         {{"MaskEdit1", "+36309998877"}, {"MaskEdit2", "+36305550102"}}},
        {"Nagy Kft. raktár",
         "Pécs, Ipari út 12.",
         "+36205556677",
         "DSC PC1616",
         at(2026, 6, 21, 8),
         Operation::Read,
         {{"MaskEdit1", "+36204443322"}}},
        {"Szabó Anna",
         "Győr, Baross út 5.",
         "+36703334455",
         "Satel Integra 32",
         at(2026, 12, 1, 16),
         Operation::Send,
         {{"MaskEdit1", "+36703330000"}}},
        {"Horváth Péter",
         "Debrecen, Kossuth tér 3.",
         "+36304445566",
         "Paradox MG5050",
         at(2026, 9, 14, 11),
         Operation::Read,
         {{"MaskEdit1", "+36304440000"}}},
        {"Tóth és Társa Bt.",
         "Kecskemét, Rákóczi út 20.",
         "+36206667788",
         "DSC PC1864",
         at(2026, 10, 5, 13),
         Operation::Send,
         {{"MaskEdit1", "+36206660000"}}},
        {"Varga Zsuzsanna",
         "Budapest, Bartók Béla út 44.",
         "+36709990011",
         "Satel CA-10",
         at(2026, 4, 28, 17),
         Operation::Read,
         {{"MaskEdit1", "+36709990000"}}},
    };
}

// Records the visits in list order through the register's own interface. A failed check returns
// from this helper at once and leaves the remaining visits out; as it is called from
// initTestCase(), Qt Test then runs none of the test functions.
void fill(SiteRegister& reg) {
    for (const Visit& visit : visits()) {
        SnapshotInput input;
        // Has to be the kind that moduleContent() encodes for, otherwise the content would be read
        // with the wrong layout.
        input.kind = 71;
        input.software = QStringLiteral("2.8");
        input.operation = visit.operation;
        input.who = QStringLiteral("szerelo");
        input.toolVersion = QStringLiteral("2.3");
        input.content = moduleContent(visit.values);
        // The time is given rather than left to the clock, because the order of the history and
        // the pair compared by default depend on it.
        input.time = visit.time;
        input.client.clientName = visit.client;
        input.client.address = visit.address;
        input.client.gsmNumber = visit.gsm;
        input.client.panelType = visit.panel;
        input.client.moduleType = QStringLiteral("GSM-4 Voice");
        const RecordResult result = reg.record(input);
        QVERIFY2(result.ok, qPrintable(result.error));
    }
}

// Searches the whole widget tree under root. A missing widget ends the program through qFatal(),
// so callers use the result without a null check.
template <typename T> T* child(QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Reads one column of the top-level rows in display order, so comparing the result checks the
// sorting as well as the contents.
QStringList column(QTreeWidget* tree, int c) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(c));
    return texts;
}

// Unlike column(), this visits nested items too, parents before their children. A line that stands
// above the changes is counted along with them, which is why one changed setting is expected as
// two lines and two as three.
QStringList allLines(QTreeWidget* tree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        lines.append((*it)->text(0));
    return lines;
}

// Clearing first makes the selection exactly the given rows. Each setSelected() reports its change
// at once, so the window also passes through the states with no row and with one row before it
// reaches the final pair.
void choose(QTreeWidget* list, const QList<int>& rows) {
    list->clearSelection();
    for (const int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

} // namespace

class SiteRegisterWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Empty until initTestCase() has run. All test functions share this one register file, so the
    // row counts and positions they expect come from visits().
    QString m_path;
    // Stands in for the user at file dialogs: a test puts the answer in its file member beforehand
    // and reads the requested filters afterwards. The windows get a reference to it, so it has to
    // outlive them.
    RecordingPrompter m_prompter;

    // Builds a window on the shared register, owned by the caller. The language is captured by
    // value, as the lambda is called after this function has returned. Only with opens set is
    // there an openSnapshot callback, a stub that reports success.
    std::unique_ptr<ui::SiteRegisterWindow> open(Language language = Language::Hungarian,
                                                 bool opens = false) {
        ui::SiteRegisterWindow::Context context;
        context.language = [language] { return language; };
        context.prompter = [this]() -> config::ui::Prompter& { return m_prompter; };
        if (opens)
            context.openSnapshot = [](qint64) { return true; };
        context.registerPath = m_path;
        return std::make_unique<ui::SiteRegisterWindow>(context);
    }

private slots:
    void initTestCase() {
        // Set before any window exists, so that settings go to the temporary folder and not to
        // those of the user running the test.
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        m_path = m_dir.filePath(QStringLiteral("register.sqlite"));
        // Local on purpose: the register object is gone when this function returns, and each
        // window opens the file by itself.
        SiteRegister reg;
        QVERIFY(reg.open(m_path));
        fill(reg);
    }

    // Every site by name at first; each typed character narrows the list, and what found a
    // site is named in the window's language.
    void searchAsYouType_data() {
        // An empty foundBy means that the reason column is not looked at for that row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QString>("foundBy");
        // The names come in alphabetical order, not in the order of recording, where Kovács would
        // be first.
        QTest::newRow("nothing") << QString() << QStringList{"Horváth Péter",     "Kovács Béla",
                                                             "Nagy Kft. raktár",  "Szabó Anna",
                                                             "Tóth és Társa Bt.", "Varga Zsuzsanna"}
                                 << QString();
        // Lower-case "szab" has to find "Szabó Anna", so the search must ignore case.
        QTest::newRow("client name") << "szab" << QStringList{"Szabó Anna"} << "ügyfélnév";
        QTest::newRow("address") << "ipari" << QStringList{"Nagy Kft. raktár"} << "cím";
        // The old first number: only the Kovács snapshot of 2025 holds it.
        QTest::newRow("old phone number")
            << "70 123 45" << QStringList{"Kovács Béla"} << "telefonszám +36701234567";
        // No recorded number contains the digits 3699, so the list must end up empty.
        QTest::newRow("nobody") << "+3699" << QStringList{} << QString();
    }
    void searchAsYouType() {
        QFETCH(QString, typed);
        QFETCH(QStringList, sites);
        QFETCH(QString, foundBy);
        auto window = open();
        auto* list = child<QTreeWidget>(window.get(), "SiteList");
        QCOMPARE(list->topLevelItemCount(), 6);
        // keyClicks() sends one key event per character, so the list is filtered again and again
        // on partial text. For the empty row it sends nothing and the full list stays.
        QTest::keyClicks(child<QLineEdit>(window.get(), "SiteSearch"), typed);
        QCOMPARE(column(list, 0), sites);
        // Column 5 tells why the site matched. It is tested with contains(), so the cell may hold
        // more than the expected words.
        if (!foundBy.isEmpty())
            QVERIFY2(list->topLevelItem(0)->text(5).contains(foundBy),
                     qPrintable(list->topLevelItem(0)->text(5)));
    }

    // The chosen site's visits newest first; the newest two are compared at once, any two
    // chosen after, in the change list's lines.
    void historyAndDifferences() {
        auto window = open();
        // "Kov" leaves a single site. The test does not click on it, so the search alone has to
        // bring up its history.
        QTest::keyClicks(child<QLineEdit>(window.get(), "SiteSearch"), QStringLiteral("Kov"));
        auto* history = child<QTreeWidget>(window.get(), "SnapshotList");
        QStringList times;
        // The history shows local time, so the expected texts are converted the same way. On a
        // machine at UTC+1 the newest visit, 14:15 UTC, reads 15:15.
        for (const QDateTime& time : {at(2026, 11, 2, 14), at(2025, 3, 10, 10), at(2025, 3, 10, 9)})
            times.append(time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        QCOMPARE(column(history, 0), times);
        QCOMPARE(column(history, 1), (QStringList{"Küldés", "Küldés", "Kiolvasás"}));
        auto* diff = child<QTreeWidget>(window.get(), "SnapshotDiff");
        // Nothing has been selected yet, so these lines come from the default comparison of the
        // two newest visits, which differ in MaskEdit1 alone.
        QStringList lines = allLines(diff);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(1).endsWith("\"+36701234567\" -> \"+36309998877\""),
                 qPrintable(lines.join('|')));

        // The first visit against the newest: both numbers changed.
        choose(history, {0, 2});
        // Row 0 is the newest visit and row 2 the oldest. The older value must still stand left of
        // the arrow, whichever row was selected first.
        lines = allLines(diff);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(2).endsWith("\"+36305550101\" -> \"+36305550102\""));
        QVERIFY(child<QLabel>(window.get(), "DiffHeading")->text().contains(QStringLiteral("→")));

        // One snapshot: nothing to compare, but it can be exported.
        choose(history, {1});
        QVERIFY(allLines(diff).isEmpty());
        QCOMPARE(child<QLabel>(window.get(), "DiffHeading")->text(),
                 uiText(TextId::DiffPickTwo, Language::Hungarian));
        QVERIFY(child<QPushButton>(window.get(), "SnapshotExport")->isEnabled());
    }

    // The export writes exactly what the register exports for the snapshot.
    void exportIsTheRegistersProfile() {
        auto window = open();
        QTest::keyClicks(child<QLineEdit>(window.get(), "SiteSearch"), QStringLiteral("Nagy"));
        auto* history = child<QTreeWidget>(window.get(), "SnapshotList");
        QCOMPARE(history->topLevelItemCount(), 1);
        choose(history, {0});
        // The answer has to be in place before the click, because click() runs the export to its
        // end before it returns.
        m_prompter.file = m_dir.filePath(QStringLiteral("nagy.dat"));
        child<QPushButton>(window.get(), "SnapshotExport")->click();
        QCOMPARE(m_prompter.filters.last(), QStringLiteral("Save File (*.dat)"));

        SiteRegister reg;
        QVERIFY(reg.open(m_path));
        // Each history row carries its snapshot's id as user data, which lets the test fetch the
        // very snapshot the window exported.
        const qint64 id = history->topLevelItem(0)->data(0, Qt::UserRole).toLongLong();
        const SnapshotInfo snapshot = *reg.snapshot(id);
        const QString reference = m_dir.filePath(QStringLiteral("reference.dat"));
        QVERIFY(exportSnapshot(snapshot, reg.site(*snapshot.siteId), reference));
        QFile written(m_prompter.file);
        QFile expected(reference);
        QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The exported file is the 1024-byte basic area followed by six blocks of 128 bytes, 1792
        // bytes in all.
        QCOMPARE(bytes.size(), 1024 + 6 * 128);
        QCOMPARE(bytes, expected.readAll());
        QCOMPARE(bytes.left(1024), snapshot.content);
        QVERIFY(child<QLabel>(window.get(), "RegisterStatus")->text().contains(m_prompter.file));
    }

    // "Megnyitás a konfigurátorban" from the configurator's own menu: the pages and the image
    // to send hold the snapshot, the client fields its site.
    void openIntoTheConfigurator() {
        WindowFixture f(1, 71);
        // Must be set before openSiteRegister(), since here the configurator builds the window
        // itself and the test cannot pass it a path.
        qputenv("QUORDA_REGISTER", m_path.toUtf8());
        f.window->openForKind(71);
        QVERIFY(f.runUntilIdle());
        QWidget* window = f.window->openSiteRegister();
        // Both 2025 snapshots hold this number, but they belong to one site, so its whole history
        // of three visits appears.
        QTest::keyClicks(child<QLineEdit>(window, "SiteSearch"), QStringLiteral("+36701234567"));
        auto* history = child<QTreeWidget>(window, "SnapshotList");
        // The history runs newest first, so row 2 is the oldest visit, the one visits().first()
        // describes.
        choose(history, {2});
        auto* open = child<QPushButton>(window, "SnapshotOpen");
        QVERIFY(open->isVisible() && open->isEnabled());
        open->click();
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("Kovács Béla"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit1"))->text(),
                 QStringLiteral("+36701234567"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit2"))->text(),
                 QStringLiteral("+36305550101"));
        // Building the content again from the same values gives the same bytes, so the image can
        // be compared byte for byte and not just by the two fields on the page.
        const QByteArray content = moduleContent(visits().first().values);
        const link::ConfigImage& image = f.window->session().sequencer().image();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.data()), 1024), content);
        window->close();
    }

    // Every site listed, the Kovács house chosen with its last visit compared, in the window's
    // language; with QUORDA_SCREENS_DIR set, the pictures of docs/screens.
    void inTheWindowsLanguage_data() {
        // The number is cast to Language in the test: 0 is Hungarian, 2 is German.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Hungarian")
            << 0 << "Ügyfélnyilvántartás" << QStringList{"Küldés", "Küldés", "Kiolvasás"}
            << "site-register-hu.png";
        QTest::newRow("German") << 2 << "Kundenverzeichnis"
                                << QStringList{"Senden", "Senden", "Auslesen"}
                                << "site-register-de.png";
    }
    void inTheWindowsLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, operations);
        QFETCH(QString, picture);
        auto window = open(static_cast<Language>(language), true);
        QCOMPARE(window->windowTitle(), title);
        auto* sites = child<QTreeWidget>(window.get(), "SiteList");
        QCOMPARE(sites->topLevelItemCount(), 6);
        QCOMPARE(sites->topLevelItem(1)->text(0), QStringLiteral("Kovács Béla"));
        // Here the site is chosen as the current item instead of through the search, the other way
        // to fill the history.
        sites->setCurrentItem(sites->topLevelItem(1));
        QCOMPARE(column(child<QTreeWidget>(window.get(), "SnapshotList"), 1), operations);
        QCOMPARE(allLines(child<QTreeWidget>(window.get(), "SnapshotDiff")).size(), 2);
        QVERIFY(saveScreen(window.get(), picture));
    }
};

// Generates main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SiteRegisterWindowTest)
#include "tst_site_register_window.moc"
