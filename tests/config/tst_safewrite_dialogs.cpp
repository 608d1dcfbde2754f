// The change dialog before a send and the snapshot list of "Restore backup…": what they show,
// which button is the default, what they return; with QUORDA_SCREENS_DIR set, pictures of both.
#include "base/UiText.h"
#include "config/SettingsDiff.h"
#include "support/ImageContexts.h"
#include "support/Screens.h"
#include "ui/common/SafeWriteDialogs.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

// Builds the dialog's content the way a send does: two models, two images and the grouped change
// lines. The second model is a copy with four edits, so phone number 1, equal in both, must give
// no line.
ChangeList changeList(Language language) {
    SettingsModel before;
    before.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
    before.setValue(QStringLiteral("SMSst1"), 0b1);
    SettingsModel after = before;
    after.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36707778899"));
    // The mask goes from phone 1 to phones 1 and 2. It belongs to input 1, while the text and the
    // type edited below both belong to input 2, so the four changes fall on three pages.
    after.setValue(QStringLiteral("SMSst1"), 0b11);
    after.setValue(QStringLiteral("riasztas2"), QStringLiteral("Hátsó kapu nyitva"));
    after.setValue(QStringLiteral("ComboBox2"), 2);
    // Both images start as zeros, so bytes the encoder does not write are equal and cannot show up
    // as changes.
    link::ConfigImage a{};
    link::ConfigImage b{};
    EncodeImage(before, a, contextOf(71));
    EncodeImage(after, b, contextOf(71));
    ChangeList list;
    list.title = uiText(TextId::ChangesTitle, language);
    list.intro = uiText(TextId::ChangesIntro, language);
    list.none = uiText(TextId::NoChanges, language);
    // The language goes into both calls: the change list and the grouped lines each take it, and
    // without it they would fall back to their default.
    list.lines = groupedChangeLines(imageChanges(a, b, contextOf(71), language), language);
    list.send = uiText(TextId::SendButton, language);
    list.cancel = uiText(TextId::CancelButton, language);
    return list;
}

} // namespace

// The dialogs are built and clicked directly, without exec(), so no test waits for a user. Widgets
// are found by object name; renaming one in the dialog breaks these tests.
class SafeWriteDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the page headings in the order the tree must show them, and the first change
    // beneath the first heading.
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
            // Adds up the children of all pages, so a change put under the wrong page still counts
            // here; the total has to match the four edits made in changeList.
            changes += tree->topLevelItem(i)->childCount();
        }
        QCOMPARE(shown, pages);
        QCOMPARE(changes, 4);
        // The expected text has no leading spaces: the indentation of the grouped lines becomes
        // the tree's nesting.
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), first);
        auto* send = dialog.findChild<QPushButton*>(QStringLiteral("ChangesSend"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("ChangesCancel"));
        QCOMPARE(send->text(), uiText(TextId::SendButton, language));
        // Enter alone does not write a module.
        QVERIFY(cancel->isDefault() && !send->isDefault());
        QVERIFY(saveScreen(&dialog, file));
        // click() runs the connected slots before it returns, so the result can be read at once
        // without an event loop.
        send->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // A second dialog is needed because the first has already been closed with a result.
        ChangesDialog again(list);
        again.findChild<QPushButton*>(QStringLiteral("ChangesCancel"))->click();
        QCOMPARE(again.result(), int(QDialog::Rejected));
    }

    void backupsListNewestFirst() {
        const QDateTime start(QDate(2026, 12, 14), QTime(9, 30, 12));
        const QStringList clients{"Kovács Béla", "Nagy Kft. raktár", "Szabó Anna"};
        // The operation names come as one text separated by bars. The first is "Read" and the
        // second "Send", so their order in every translation matters.
        const QStringList operations =
            uiText(TextId::SnapshotOperations, Language::English).split(QLatin1Char('|'));
        BackupChoice choice;
        // As the window lists the register: newest first.
        for (int i = clients.size() - 1; i >= 0; --i)
            choice.entries.append(
                {40 + i, start.addSecs(3600 * i), 71, clients.at(i), operations.value(i % 2)});
        choice.title = uiText(TextId::BackupsTitle, Language::English);
        choice.headers = uiText(TextId::BackupColumns, Language::English).split(QLatin1Char('|'));
        // The text for an empty list has a place for the register's path, which has to be filled
        // in before the dialog gets it.
        choice.empty =
            uiText(TextId::NoBackups, Language::English)
                .arg(QStringLiteral("/home/user/.local/share/QuordaRead/register.sqlite"));
        choice.open = uiText(TextId::OpenButton, Language::English);
        choice.cancel = uiText(TextId::CancelButton, Language::English);
        BackupsDialog dialog(choice);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("BackupList"));
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("2026-12-14 11:30:12"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Szabó Anna"));
        QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("Read"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("Send"));
        // Nothing has been selected by the test yet, so the newest entry must be the current one
        // from the start.
        QCOMPARE(dialog.chosenId(), 42);
        list->setCurrentItem(list->topLevelItem(2));
        // The choice is the id of the entry and not its row: the third row gives 40.
        QCOMPARE(dialog.chosenId(), 40);
        QVERIFY(saveScreen(&dialog, QStringLiteral("backups-list.png")));

        choice.entries.clear();
        BackupsDialog empty(choice);
        // With no entries there is nothing to open, so the button is disabled and the id is 0.
        // Callers can take 0 as "no choice", which means no real entry may have that id.
        QVERIFY(!empty.findChild<QPushButton*>(QStringLiteral("BackupOpen"))->isEnabled());
        QCOMPARE(empty.chosenId(), 0);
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
            // A set drops duplicates, so a size of 4 means that the four translations all differ;
            // a text left in another language would make it 3.
            QCOMPARE(texts.size(), 4);
        }
        // The rows have four columns, 0 to 3, so a translation with a bar too few or too many
        // would leave the headers out of step with them.
        QCOMPARE(uiText(TextId::BackupColumns, Language::German).split(QLatin1Char('|')).size(), 4);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates once the widgets module is in use; the
// guiless variant would not do here.
QTEST_MAIN(SafeWriteDialogsTest)
#include "tst_safewrite_dialogs.moc"
