// What the settings pages hold and where it goes, through the controls by their component
// names: the GPRS modes and access point, the Contact ID grids, the security code, the language
// menu, profile files, the memory load and a read of the module.
#include "config/GprsPresets.h"
#include "config/ImageCodec.h"
#include "support/PageInput.h"
#include "support/WindowFixture.h"
#include "ui/module/CidSmsPage.h"
#include "ui/module/PhonePickList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

class WindowPageDataTest : public QObject {
    Q_OBJECT

private slots:
    void gprsModePresets() {
        WindowFixture f(1, 100);
        const GprsPresets presets{QStringLiteral("apn.example"), QStringLiteral("10.1.2.3")};
        f.window->setGprsPresets(presets);
        f.window->openForKind(100);
        chooseType(f, QStringLiteral("ComboBox14"), 1);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit10"))->text(), presets.apn);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit11"))->text(), presets.server);
        chooseType(f, QStringLiteral("ComboBox14"), 2);
        QCOMPARE(f.window->model().text(QStringLiteral("Edit10")), QString());
        QCOMPARE(f.window->model().text(QStringLiteral("Edit11")), QString());
    }

    // "Egyéni APN" shows the two fields; what is typed there is what the image carries.
    void ownGprsAccessPoint() {
        WindowFixture f(1, 100);
        f.window->setGprsPresets({QStringLiteral("apn.example"), QStringLiteral("10.1.2.3")});
        f.window->openForKind(100);
        showPage(f, QStringLiteral("TabSheet20"));
        auto* apn = f.find<QLineEdit>(QStringLiteral("Edit10"));
        auto* server = f.find<QLineEdit>(QStringLiteral("Edit11"));
        QVERIFY(apn->isHidden());
        QVERIFY(server->isHidden());
        chooseType(f, QStringLiteral("ComboBox14"), 1);
        QVERIFY(apn->isHidden());
        chooseType(f, QStringLiteral("ComboBox14"), 2);
        QVERIFY(!apn->isHidden());
        QVERIFY(!server->isHidden());
        QVERIFY(!f.find<QLabel>(QStringLiteral("Label100"))->isHidden());
        QVERIFY(!f.find<QLabel>(QStringLiteral("Label101"))->isHidden());
        QVERIFY(apn->isEnabled());
        typeInto(f, QStringLiteral("Edit10"), QStringLiteral("my.apn"));
        typeInto(f, QStringLiteral("Edit11"), QStringLiteral("10.0.0.9"));
        chooseType(f, QStringLiteral("ComboBox14"), 2);
        QCOMPARE(apn->text(), QStringLiteral("my.apn"));

        link::ConfigImage image{};
        EncodeImage(f.window->model(), image, {100, QString(), 1, GprsPresets::builtIn()});
        const auto at = [&](int offset, int length) {
            return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, length);
        };
        const QByteArray accessPoint("\"my.apn\",\"\",\"\"\xFF");
        const QByteArray serverString("\"UDP\",\"10.0.0.9\",\"53500\"\xFF");
        QCOMPARE(at(640, accessPoint.size()), accessPoint);
        QCOMPARE(at(400, serverString.size()), serverString);

        chooseType(f, QStringLiteral("ComboBox14"), 0);
        QVERIFY(apn->isHidden());
        QCOMPARE(f.window->model().text(QStringLiteral("Edit10")), QString());
    }

    // A module read with its own access point shows "Egyéni APN" with the values, and an
    // unedited send gives them back.
    void readOwnAccessPointStaysOwn() {
        WindowFixture f(1, 100);
        SettingsModel source;
        source.setValue(QStringLiteral("Edit10"), QStringLiteral("my.apn"));
        source.setValue(QStringLiteral("Edit11"), QStringLiteral("10.0.0.9"));
        source.setValue(QStringLiteral("KI1Held"), 300);
        source.setValue(QStringLiteral("Edit12"), QStringLiteral("Raktar"));
        link::ConfigImage image{};
        EncodeImage(source, image, {100, QString(), 1, GprsPresets::builtIn()});
        image[65] = 0; // an output time of 0, which the page would not let anyone type
        image[66] = 0;
        image[78] = 0; // a ring time of 0
        std::copy(image.begin(), image.end(), f.module.memory().begin());
        f.module.memory()[link::kVersionAddress] = 28;
        f.module.memory()[link::kKindAddress] = 100;

        f.window->openForKind(100);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.runUntilIdle());
        showPage(f, QStringLiteral("TabSheet20"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("ComboBox14"))->currentIndex(), 2);
        QVERIFY(!f.find<QLineEdit>(QStringLiteral("Edit10"))->isHidden());
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit10"))->text(), QStringLiteral("my.apn"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit11"))->text(), QStringLiteral("10.0.0.9"));
        QCOMPARE(f.find<QSpinBox>(QStringLiteral("SpinKI1"))->value(), 0);
        QCOMPARE(f.find<QSpinBox>(QStringLiteral("SpinEdit4"))->value(), 0);

        const link::ConfigImage before = f.module.memory();
        f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.activity(), QStringLiteral("Adatküldés sikeres!"));
        for (int offset = 0; offset < int(before.size()); ++offset) {
            if (offset != link::kVersionAddress && offset != link::kKindAddress)
                QVERIFY2(f.module.memory()[offset] == before[offset],
                         qPrintable(QStringLiteral("offset %1").arg(offset)));
        }
    }

    void gridEditRules_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("event code cut and upper-cased")
            << QStringLiteral("StringGrid3") << 0 << QStringLiteral("e130x")
            << QStringLiteral("E130");
        QTest::newRow("event code r401") << QStringLiteral("StringGrid3") << 0
                                         << QStringLiteral("r401") << QStringLiteral("R401");
        QTest::newRow("partition code") << QStringLiteral("StringGrid2") << 0
                                        << QStringLiteral("01a05") << QStringLiteral("01A05");
        QTest::newRow("long name") << QStringLiteral("StringGrid3") << 1
                                   << QStringLiteral("abcdefghijklmnopqrstuvwxyz1234")
                                   << QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    }
    void gridEditRules() {
        QFETCH(QString, grid);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        WindowFixture f(1, 100);
        f.window->openForKind(100);
        auto* table = f.find<QTableWidget>(grid);
        table->item(2, column)->setText(typed);
        QCOMPARE(table->item(2, column)->text(), kept);
        const GridRow row = grid == QLatin1String("StringGrid2") ? f.window->model().partitionRow(3)
                                                                 : f.window->model().codeRow(3);
        QCOMPARE(column == 0 ? row.code : row.name, kept);
    }

    void codeRowRecipients() {
        WindowFixture f(1, 100);
        f.window->openForKind(100);
        typeInto(f, QStringLiteral("MaskEdit2"), QStringLiteral("0622222"));
        typeInto(f, QStringLiteral("MaskEdit5"), QStringLiteral("0655555"));
        showPage(f, QStringLiteral("TabSheet21"));
        auto* page = f.find<CidSmsPage>(QStringLiteral("TabSheet21"));
        auto* recipients = f.find<PhonePickList>(QStringLiteral("SMSst7"));
        page->codeGrid()->item(3, 1)->setText(QStringLiteral("Betores"));
        page->selectCodeRow(4);
        QCOMPARE(f.find<QLabel>(QStringLiteral("Label87"))->text(), QStringLiteral("Betores"));
        recipients->toggleItem(1);
        recipients->toggleItem(4);
        recipients->toggleItem(6); // number 7 is absent: the item is disabled
        QCOMPARE(int(f.window->model().codeMask(4)), 0x12);
        page->selectCodeRow(5);
        QCOMPARE(recipients->mask(), 0);
        page->selectCodeRow(4);
        QCOMPARE(int(recipients->mask()), 0x12);
    }

    void securityCodeWarningOnLeavingOther() {
        WindowFixture f;
        f.window->openForKind(70);
        showPage(f, QStringLiteral("TabSheet14"));
        typeInto(f, QStringLiteral("Edit1"), QStringLiteral("12"));
        showPage(f, QStringLiteral("TabSheet13"));
        QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("Biztonsági kód nem megfelelő")});
        QCOMPARE(f.window->pages()->currentWidget()->objectName(), QStringLiteral("TabSheet13"));
        showPage(f, QStringLiteral("TabSheet14"));
        typeInto(f, QStringLiteral("Edit1"), QStringLiteral("12345"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit1"))->text(), QStringLiteral("1234"));
        showPage(f, QStringLiteral("TabSheet1"));
        QCOMPARE(f.prompter.messages.size(), 1);
    }

    // "Elküldés" with a code of 1-3 characters warns as leaving "Egyéb" does and sends
    // nothing; no code at all keeps the module's code, four characters are sent.
    void securityCodeCheckedOnSend_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("one character") << "1" << false << QByteArray("8147");
        QTest::newRow("three characters") << "123" << false << QByteArray("8147");
        QTest::newRow("empty keeps the module's code") << "" << true << QByteArray("8147");
        QTest::newRow("four characters") << "4321" << true << QByteArray("4321");
    }
    void securityCodeCheckedOnSend() {
        QFETCH(QString, code);
        QFETCH(bool, sent);
        QFETCH(QByteArray, stored);
        WindowFixture f;
        std::copy_n("8147", 4, f.module.memory().begin());
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.runUntilIdle());
        showPage(f, QStringLiteral("TabSheet14"));
        typeInto(f, QStringLiteral("Edit1"), code);
        f.module.clearLog();
        const int commands = f.module.commandsSeen();
        f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        if (!sent) {
            QCOMPARE(f.prompter.messages,
                     QStringList{QStringLiteral("Biztonsági kód nem megfelelő")});
            QVERIFY(!f.window->session().sequencer().isBusy());
            f.tick(20);
            QCOMPARE(f.module.commandsSeen(), commands);
            QVERIFY(f.module.writtenBlocks().isEmpty());
            QVERIFY(f.find<QPushButton>(QStringLiteral("BitBtn1"))->isEnabled());
            QVERIFY(f.find<QPushButton>(QStringLiteral("BitBtn2"))->isEnabled());
        } else {
            QVERIFY(f.runUntilIdle());
            QVERIFY(f.prompter.messages.isEmpty());
            QVERIFY(f.module.commandsSeen() > commands);
            QCOMPARE(f.activity(), QStringLiteral("Adatküldés sikeres!"));
        }
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.module.memory().data()), 4), stored);
    }

    void languageMenuKeepsValues() {
        WindowFixture f;
        f.window->openForKind(70);
        typeInto(f, QStringLiteral("riasztas"), QStringLiteral("Kapu nyitva"));
        f.find<QAction>(QStringLiteral("English1"))->trigger();
        QCOMPARE(f.window->pages()->tabText(0), QStringLiteral("Phone numbers"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("Label15"))->text(), QStringLiteral("SMS text:"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("ComboBox9"))->itemText(0),
                 QStringLiteral("00/ Not used"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("riasztas"))->text(),
                 QStringLiteral("Kapu nyitva"));
        QCOMPARE(SettingsStore::ReadSetting(Edition{1}.settingsKey(), setting::kLanguage),
                 QStringLiteral("1"));
        // The siren option has a German caption of its own, copied to the sister pages.
        f.find<QAction>(QStringLiteral("German1"))->trigger();
        QCOMPARE(f.find<QCheckBox>(QStringLiteral("best23"))->text(), QStringLiteral("Sirene"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("ComboBox4"))->itemText(5),
                 QStringLiteral("05/ Modul ein/aus"));
        QVERIFY(f.find<QAction>(QStringLiteral("German1"))->isChecked());
    }

    void profileSaveAndOpen() {
        WindowFixture f;
        f.window->openForKind(70);
        typeInto(f, QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
        typeInto(f, QStringLiteral("riasztas4"), QStringLiteral("Pince"));
        typeInto(f, QStringLiteral("Edit2"), QStringLiteral("Kovács Béla"));
        typeInto(f, QStringLiteral("Edit3"), QString());
        f.prompter.file = f.dir.filePath(QStringLiteral("site.dat"));
        f.find<QPushButton>(QStringLiteral("BitBtn7"))->click();
        QCOMPARE(QFileInfo(f.prompter.file).size(), 1792);
        QCOMPARE(f.prompter.filters, QStringList{QStringLiteral("Save File (*.dat)")});
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit3"))->text(), QStringLiteral(" "));

        typeInto(f, QStringLiteral("MaskEdit1"), QStringLiteral("0699"));
        typeInto(f, QStringLiteral("riasztas4"), QStringLiteral("Padlas"));
        typeInto(f, QStringLiteral("Edit2"), QStringLiteral("Nagy"));
        f.find<QPushButton>(QStringLiteral("BitBtn8"))->click();
        QCOMPARE(f.prompter.filters.last(), QStringLiteral("Save File (*.dat);;All (*.*)"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit1"))->text(),
                 QStringLiteral("+36301234567"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("riasztas4"))->text(), QStringLiteral("Pince"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("Kovács Béla"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A profile too short for the kind is refused with the file error; nothing changes.
    void profileTooShortForKind() {
        WindowFixture f(1, 100);
        f.window->openForKind(100);
        f.prompter.file = f.dir.filePath(QStringLiteral("short.dat"));
        QFile file(f.prompter.file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1792, '\x01'));
        file.close();
        typeInto(f, QStringLiteral("Edit12"), QStringLiteral("Bolt"));
        f.find<QPushButton>(QStringLiteral("BitBtn8"))->click();
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit12"))->text(), QStringLiteral("Bolt"));
    }

    void memoryLoadAndGridMenus() {
        WindowFixture f(1, 100);
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, serviceAccessCode());
        const GprsPresets presets{QStringLiteral("apn.example"), QStringLiteral("10.1.2.3")};
        f.window->setGprsPresets(presets);
        f.window->openForKind(100);
        auto* page = f.find<CidSmsPage>(QStringLiteral("TabSheet21"));
        page->codeGrid()->item(120, 1)->setText(QStringLiteral("Sajat"));
        f.find<QPushButton>(QStringLiteral("MemoryLoad"))->click();
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Edit10"))->text(), presets.apn);
        QCOMPARE(page->partitionGrid()->item(0, 0)->text(), QStringLiteral("01001"));
        QCOMPARE(page->partitionGrid()->item(15, 1)->text(), QStringLiteral("Egyeb Zóna"));
        QCOMPARE(page->codeGrid()->item(0, 0)->text(), QStringLiteral("E130"));
        QCOMPARE(page->codeGrid()->item(99, 1)->text(), QStringLiteral("Kilep PRG modbol"));
        QCOMPARE(page->codeGrid()->item(120, 1)->text(), QStringLiteral("Sajat"));

        page->partitionGrid()->item(0, 1)->setText(QStringLiteral("Bejarat"));
        page->codeGrid()->item(0, 1)->setText(QStringLiteral("Betores!"));
        page->partitionMenu()->actions().front()->trigger();
        QCOMPARE(page->partitionGrid()->item(0, 1)->text(), QStringLiteral("Zona 1"));
        QCOMPARE(page->codeGrid()->item(0, 1)->text(), QStringLiteral("Betores!"));
        page->codeMenu()->actions().front()->trigger();
        QCOMPARE(page->codeGrid()->item(0, 1)->text(), QStringLiteral("Betores"));
    }

    // "Olvasás" shows the module's memory on the pages.
    void readAllShowsModuleValues() {
        WindowFixture f(1, 70);
        SettingsModel source;
        source.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36209998877"));
        source.setValue(QStringLiteral("riasztas3"), QStringLiteral("Hatso ajto"));
        source.setValue(QStringLiteral("ComboKi1"), 1);
        source.setValue(QStringLiteral("CheckBox11"), true);
        source.setValue(QStringLiteral("SpinEdit1"), 3);
        source.setValue(QStringLiteral("SMSst2"), 1);
        link::ConfigImage image{};
        EncodeImage(source, image, {70, QString(), 1, GprsPresets::builtIn()});
        std::copy(image.begin(), image.begin() + link::kBasicAreaSize, f.module.memory().begin());
        f.module.memory()[link::kVersionAddress] = 28;
        f.module.memory()[link::kKindAddress] = 70;

        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(!f.find<QPushButton>(QStringLiteral("BitBtn2"))->isEnabled());
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.activity(), QStringLiteral("Összes adat kiolvasása sikeres!"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("BitBtn2"))->isEnabled());
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit1"))->text(),
                 QStringLiteral("+36209998877"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("riasztas3"))->text(),
                 QStringLiteral("Hatso ajto"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("ComboKi1"))->currentIndex(), 1);
        QVERIFY(!f.find<QSpinBox>(QStringLiteral("SpinKI1"))->isEnabled());
        QVERIFY(f.find<QSpinBox>(QStringLiteral("SpinEdit1"))->isEnabled());
        QCOMPARE(f.find<QSpinBox>(QStringLiteral("SpinEdit1"))->value(), 3);
        auto* sms2 = f.find<PhonePickList>(QStringLiteral("SMSst2"));
        QVERIFY(sms2->isItemChecked(0));
        QCOMPARE(sms2->itemCaption(0), QStringLiteral("+36209998877"));
    }
};

QTEST_MAIN(WindowPageDataTest)
#include "tst_window_page_data.moc"
