// The configurator's wiring diagram, screen size and contact windows, the menu gates of the
// monitor and the uploads, and where "Memory load" takes its server from.
#include "base/SettingsStore.h"
#include "support/HandTicks.h"
#include "support/Screens.h"
#include "support/WindowFixture.h"
#include "ui/common/CaptionTable.h"
#include "ui/gsm/ContactWindow.h"
#include "ui/gsm/ScreenSizeWindow.h"
#include "ui/gsm/WiringDiagramWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm::ui;

class AuxiliaryWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this before every test and also before every data row, so no row sees settings
    // stored by the one before it.
    void init() {
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
    }

    void wiringByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("oneInput");
        QTest::addColumn<bool>("fourInput");
        // The pages shown: only the one with the kind's picture, opened on it; a kind without
        // a picture keeps every page.
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("70") << 70 << "Quorda-4" << false << true << QList<int>{3};
        QTest::newRow("71") << 71 << "V-LNK" << false << true << QList<int>{3};
        QTest::newRow("80") << 80 << "Quorda-1" << true << false << QList<int>{0};
        QTest::newRow("90") << 90 << "Quorda-GPS" << false << false << QList<int>{0, 1, 2, 3, 4, 5};
    }
    void wiringByKind() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(bool, oneInput);
        QFETCH(bool, fourInput);
        QFETCH(QList<int>, pages);
        for (Language language : {Language::Hungarian, Language::English}) {
            auto hand = std::make_unique<HandTicks>();
            HandTicks* choice = hand.get();
            WiringDiagramWindow w(kind, 1, language, std::move(hand));
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("Image2"))->isHidden());
            // The choice waits for its tick after showing, and is made once.
            w.show();
            QVERIFY(choice->isActive());
            QCOMPARE(choice->interval(), WiringDiagramWindow::kChoiceDelayMs);
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("Image2"))->isHidden());
            choice->tick();
            QVERIFY(!choice->isActive());
            QCOMPARE(w.windowTitle(), title);
            QCOMPARE(!w.findChild<QLabel*>(QStringLiteral("Image1"))->isHidden(), oneInput);
            QCOMPARE(!w.findChild<QLabel*>(QStringLiteral("Image2"))->isHidden(), fourInput);
            for (int i = 0; i < w.pages()->count(); ++i)
                QCOMPARE(w.pages()->isTabVisible(i), pages.contains(i));
            QCOMPARE(w.pages()->currentIndex(), pages.first());
            QCOMPARE(w.pages()->tabText(3), language == Language::Hungarian
                                                ? QStringLiteral("Bekötési rajz V-LNK")
                                                : QStringLiteral("Wiring diagram V-LNK"));
            QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(),
                     language == Language::Hungarian ? QStringLiteral("Kilépés")
                                                     : QStringLiteral("Exit"));
            const QString suffix = language == Language::Hungarian ? "hu" : "en";
            if (kind == 80 || kind == 70 || kind == 71) {
                w.show();
                saveScreen(&w, QStringLiteral("wiring-%1-%2.png").arg(kind).arg(suffix));
            }
        }
    }

    // Edition 40 puts its own name on the tab that edition 1 captions with V-LNK.
    void wiringEdition40() {
        WiringDiagramWindow w(70, 40, Language::Hungarian);
        QCOMPARE(w.pages()->tabText(3), QStringLiteral("T-ORB"));
    }

    // The menu state is read after runUntilIdle(), once the window has settled for its kind. Two
    // separate fixtures are used, so that no state carries over from kind 100 to kind 70.
    void wiringItemFollowsKind() {
        WindowFixture f(1, 100);
        f.window->openForKind(100);
        f.runUntilIdle();
        QVERIFY(!f.find<QAction>(QStringLiteral("Bektsirajz1"))->isEnabled());
        WindowFixture g(1, 70);
        g.window->openForKind(70);
        g.runUntilIdle();
        QVERIFY(g.find<QAction>(QStringLiteral("Bektsirajz1"))->isEnabled());
        QVERIFY(g.find<QAction>(QStringLiteral("Monitor1"))->isEnabled());
    }

    // Edition 50 shows Label1 in the window and gives no restart message; edition 1 does the
    // reverse.
    void screenSize_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("restartMessage");
        QTest::newRow("edition 1") << 1 << true;
        QTest::newRow("edition 50") << 50 << false;
    }
    void screenSize() {
        QFETCH(int, edition);
        QFETCH(bool, restartMessage);
        const QString key = Edition{edition}.settingsKey();
        // The window gets a function that returns the prompter. The lambda spells out its
        // reference return type because a deduced one would try to return a copy.
        RecordingPrompter prompter;
        ScreenSizeWindow w(key, edition, Language::Hungarian,
                           [&prompter]() -> config::ui::Prompter& { return prompter; });
        w.show();
        // init() has removed the settings file, so 1 is the default here and not a choice left by
        // the previous row.
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kMonitor), QStringLiteral("1"));
        QCOMPARE(w.selected(), 1);
        QCOMPARE(!w.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden(), edition == 50);
        w.select(3);
        w.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kMonitor), QStringLiteral("3"));
        QCOMPARE(prompter.messages,
                 restartMessage ? QStringList{"Restart program..."} : QStringList{});
        QVERIFY(!w.isVisible());
        // A second window on the same key shows that the choice comes back from the settings and
        // not from the state of the first window.
        ScreenSizeWindow again(key, edition, Language::English,
                               [&prompter]() -> config::ui::Prompter& { return prompter; });
        again.show();
        QCOMPARE(again.selected(), 3);
        QCOMPARE(again.windowTitle(), QStringLiteral("Screen"));
    }

    // A missing contact.txt gives an empty window and no error. The first window ends with its
    // block, before the file is written, so the second one has to load the text itself.
    void contact() {
        QTemporaryDir folder;
        {
            ContactWindow w(folder.path(), Language::Hungarian);
            w.show();
            QVERIFY(w.text().isEmpty());
        }
        QFile file(folder.filePath(QStringLiteral("contact.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // \xF5 is ő in the Central European code pages but õ in the Western ones, so the expected
        // "Főutca" fixes the decoding. The CR LF pairs must come out as single line feeds.
        file.write("Szerviz: +36 1 234 5678\r\nF\xF5utca 1.\r\n");
        file.close();
        ContactWindow w(folder.path(), Language::German);
        w.show();
        QCOMPARE(w.text(), QStringLiteral("Szerviz: +36 1 234 5678\nFőutca 1.\n"));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(),
                 QStringLiteral("Beenden"));
    }

    // "Memory load" fills the server fields from the settings; without them it says so and
    // leaves the fields alone (no address is built in).
    void memoryLoadServer() {
        WindowFixture f(1, 100);
        const QString key = Edition{1}.settingsKey();
        // The mode is stored before openForKind, so that the window opens with the service
        // functions available.
        SettingsStore::WriteSetting(key, setting::kMode, serviceAccessCode());
        f.window->openForKind(100);
        auto* apn = f.find<QLineEdit>(QStringLiteral("Edit10"));
        auto* server = f.find<QLineEdit>(QStringLiteral("Edit11"));
        // A marker value: if it is still in the model after the first click, the refused load did
        // not touch the fields.
        apn->setText(QStringLiteral("kept.apn"));
        f.find<QPushButton>(QStringLiteral("MemoryLoad"))->click();
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages.last().contains(QStringLiteral("gprsserver")));
        QCOMPARE(f.window->model().text(QStringLiteral("Edit10")), QStringLiteral("kept.apn"));
        // The window stays open while the settings change, so the second click has to read them
        // afresh.
        SettingsStore::WriteSetting(key, setting::kGprsApn, QStringLiteral("apn.example"));
        SettingsStore::WriteSetting(key, setting::kGprsServer, QStringLiteral("203.0.113.7"));
        f.find<QPushButton>(QStringLiteral("MemoryLoad"))->click();
        QCOMPARE(apn->text(), QStringLiteral("apn.example"));
        QCOMPARE(server->text(), QStringLiteral("203.0.113.7"));
        // Still one message, the one from the refused load: a successful load fills the fields
        // silently.
        QCOMPARE(f.prompter.messages.size(), 1);
    }

    // With the service code stored, kind 70 offers the siren upload but not the fast image write.
    // Checking both shows that the second button is hidden because of the kind and not because the
    // service functions are off.
    void fastWriteOnlyForKind71() {
        WindowFixture f(1, 70);
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, serviceAccessCode());
        f.window->openForKind(70);
        QVERIFY(f.find<QPushButton>(QStringLiteral("FastImageWrite"))->isHidden());
        QVERIFY(!f.find<QPushButton>(QStringLiteral("SirenUpload"))->isHidden());
    }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "tst_auxiliary_windows.moc"
