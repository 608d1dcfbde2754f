// The change dialog before a send and the backups list of "Restore backup…": what they show,
// which button is the default, what they return; with QUORDA_SCREENS_DIR set, pictures of both.
#include "config/BackupStore.h"
#include "config/SettingsDiff.h"
#include "config/UiText.h"
#include "config/ui/SafeWriteDialogs.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

ImageContext contextOf(int kind) {
    ImageContext context;
    context.deviceKind = kind;
    return context;
}

ChangeList changeList(Language language) {
    SettingsModel before;
    before.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
    before.setValue(QStringLiteral("SMSst1"), 0b1);
    SettingsModel after = before;
    after.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36707778899"));
    after.setValue(QStringLiteral("SMSst1"), 0b11);
    after.setValue(QStringLiteral("riasztas2"), QStringLiteral("Hátsó kapu nyitva"));
    after.setValue(QStringLiteral("ComboBox2"), 2);
    link::ConfigImage a{};
    link::ConfigImage b{};
    EncodeImage(before, a, contextOf(71));
    EncodeImage(after, b, contextOf(71));
    ChangeList list;
    list.title = uiText(TextId::ChangesTitle, language);
    list.intro = uiText(TextId::ChangesIntro, language);
    list.none = uiText(TextId::NoChanges, language);
    list.lines = groupedChangeLines(imageChanges(a, b, contextOf(71), language), language);
    list.send = uiText(TextId::SendButton, language);
    list.cancel = uiText(TextId::CancelButton, language);
    return list;
}

void savePicture(QWidget& widget, const QString& file) {
    const QString screens = qEnvironmentVariable("QUORDA_SCREENS_DIR");
    if (screens.isEmpty())
        return;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(100);
    QDir().mkpath(screens);
    QVERIFY(widget.grab().save(QDir(screens).filePath(file)));
}

} // namespace

class SafeWriteDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void changeDialogShowsPagesAndChanges_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("first");
        QTest::newRow("hu") << Language::Hungarian << "changes-before-send-hu.png"
                            << QStringList{"Telefonszámok", "1. bemenet", "2. bemenet"}
                            << "2. telefonszám: \"\" -> \"+36707778899\"";
        QTest::newRow("en") << Language::English << "changes-before-send-en.png"
                            << QStringList{"Phone numbers", "Input 1", "Input 2"}
                            << "Phone number 2: \"\" -> \"+36707778899\"";
        QTest::newRow("de") << Language::German << "changes-before-send-de.png"
                            << QStringList{"Rufnummern", "Eingang 1", "Eingang 2"}
                            << "Rufnummer 2: \"\" -> \"+36707778899\"";
    }
    void changeDialogShowsPagesAndChanges() {
        QFETCH(Language, language);
        QFETCH(QString, file);
        QFETCH(QStringList, pages);
        QFETCH(QString, first);
        const ChangeList list = changeList(language);
        ChangesDialog dialog(list);
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("ChangeTree"));
        QVERIFY(tree);
        // Pages as headings, their changes beneath.
        QStringList shown;
        int changes = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            shown << tree->topLevelItem(i)->text(0);
            changes += tree->topLevelItem(i)->childCount();
        }
        QCOMPARE(shown, pages);
        QCOMPARE(changes, 4);
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), first);
        auto* send = dialog.findChild<QPushButton*>(QStringLiteral("ChangesSend"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("ChangesCancel"));
        QCOMPARE(send->text(), uiText(TextId::SendButton, language));
        // Enter alone does not write a module.
        QVERIFY(cancel->isDefault() && !send->isDefault());
        savePicture(dialog, file);
        send->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        ChangesDialog again(list);
        again.findChild<QPushButton*>(QStringLiteral("ChangesCancel"))->click();
        QCOMPARE(again.result(), int(QDialog::Rejected));
    }

    void backupsListNewestFirst() {
        QTemporaryDir dir;
        const BackupStore store(dir.path());
        SettingsModel model;
        link::ConfigImage image{};
        EncodeImage(model, image, contextOf(71));
        const QDateTime start(QDate(2026, 12, 14), QTime(9, 30, 12));
        const QStringList clients{"Kovács Béla", "Nagy Kft. raktár", "Szabó Anna"};
        for (int i = 0; i < clients.size(); ++i) {
            model.setValue(QStringLiteral("Edit2"), clients.at(i));
            QVERIFY(store.save(image, model, 71, start.addSecs(3600 * i)));
        }
        BackupChoice choice;
        choice.title = uiText(TextId::BackupsTitle, Language::English);
        choice.headers = uiText(TextId::BackupColumns, Language::English).split(QLatin1Char('|'));
        choice.entries = store.list();
        choice.empty = uiText(TextId::NoBackups, Language::English).arg(dir.path());
        choice.open = uiText(TextId::OpenButton, Language::English);
        choice.cancel = uiText(TextId::CancelButton, Language::English);
        BackupsDialog dialog(choice);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("BackupList"));
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("2026-12-14 11:30:12"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Szabó-Anna"));
        QCOMPARE(dialog.chosenPath(), choice.entries.first().path);
        list->setCurrentItem(list->topLevelItem(2));
        QCOMPARE(dialog.chosenPath(), choice.entries.last().path);
        savePicture(dialog, QStringLiteral("backups-list.png"));

        choice.entries.clear();
        BackupsDialog empty(choice);
        QVERIFY(!empty.findChild<QPushButton*>(QStringLiteral("BackupOpen"))->isEnabled());
        QCOMPARE(empty.chosenPath(), QString());
    }

    void safeWriteTextsInEveryLanguage() {
        for (const TextId id : {TextId::ChangesTitle, TextId::ReadFirstQuestion, TextId::Verified,
                                TextId::NotVerified, TextId::VerifyMenu, TextId::RestoreBackupMenu,
                                TextId::BackupColumns}) {
            QSet<QString> texts;
            for (const Language language :
                 {Language::Hungarian, Language::English, Language::German, Language::Slovenian}) {
                const QString text = uiText(id, language);
                QVERIFY(!text.isEmpty());
                texts.insert(text);
            }
            QCOMPARE(texts.size(), 4);
        }
        QCOMPARE(uiText(TextId::BackupColumns, Language::German).split(QLatin1Char('|')).size(), 4);
    }
};

QTEST_MAIN(SafeWriteDialogsTest)
#include "tst_safewrite_dialogs.moc"
