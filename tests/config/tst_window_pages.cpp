// The settings pages' rules, exercised through the controls by their component names: the
// phone numbers and their pick lists, the alarm inputs, the outputs, the life signal, the
// redirection and the temperature limits.
#include "support/PageInput.h"
#include "support/WindowFixture.h"
#include "ui/common/RadioGroup.h"
#include "ui/module/PhonePickList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

// Collects every item's caption in item order, so a test can compare the whole list at once and a
// wrong order or an extra caption fails too. An expected list needs exactly kItems entries, with
// blank items written as empty strings.
QStringList captions(PhonePickList* list) {
    QStringList result;
    for (int i = 0; i < PhonePickList::kItems; ++i)
        result << list->itemCaption(i);
    return result;
}

// Uses the same order as captions(), so position i in both results describes the same item.
QList<bool> enabledItems(PhonePickList* list) {
    QList<bool> result;
    for (int i = 0; i < PhonePickList::kItems; ++i)
        result << list->isItemEnabled(i);
    return result;
}

} // namespace

// Each test function, and each data row of one, builds its own WindowFixture and opens it for a
// kind, so no typed number, mark or shown warning carries over. The tests act on the controls and
// then compare what the controls show with what the window's model holds, because a greyed control
// must still keep its value there.
class WindowPagesTest : public QObject {
    Q_OBJECT

private slots:
    void kind80PickListsShowFourNumbers() {
        WindowFixture f(1, 80);
        f.window->openForKind(80);
        typeInto(f, QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
        typeInto(f, QStringLiteral("MaskEdit2"), QStringLiteral("06201234567"));
        showPage(f, QStringLiteral("TabSheet2"));
        for (const char* name : {"SMSst1", "VOICEst1"}) {
            auto* list = f.find<PhonePickList>(QString::fromLatin1(name));
            // Fields 1 and 2 caption items 0 and 1. Items 2 and 3 have no number, so they show
            // their placeholder and are disabled, and items 4 to 7 are blank on this kind.
            QCOMPARE(captions(list), (QStringList{"+36301234567", "06201234567", "3. telefonszám",
                                                  "4. telefonszám", "", "", "", ""}));
            QCOMPARE(enabledItems(list),
                     (QList<bool>{true, true, false, false, false, false, false, false}));
        }
        // The kind 80 rule is not one of the supply monitor's (a page kind 80 does not show).
        showPage(f, QStringLiteral("TabSheet12"));
        // Index 5 is the sixth item, past the four that kind 80 shows elsewhere. Its placeholder
        // proves that the blanking is decided per list and not for the whole window.
        QCOMPARE(captions(f.find<PhonePickList>(QStringLiteral("SMSst10"))).at(5),
                 QStringLiteral("6. telefonszám"));
    }

    // A phone number whose first position is a space is absent, even with digits after it.
    void leadingSpaceMakesANumberAbsent() {
        WindowFixture f;
        f.window->openForKind(70);
        typeInto(f, QStringLiteral("MaskEdit3"), QStringLiteral(" 301234567"));
        showPage(f, QStringLiteral("TabSheet3"));
        auto* list = f.find<PhonePickList>(QStringLiteral("SMSst2"));
        // Item positions count from 0, so field 3 belongs to item 2. The placeholder must appear
        // here instead of the typed digits.
        QCOMPARE(list->itemCaption(2), QStringLiteral("3. telefonszám"));
        QVERIFY(!list->isItemEnabled(2));
    }

    void phoneContextMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        // An empty QString compares equal to a null one, so this row only asks that no text is
        // left.
        QTest::newRow("Delete") << QStringLiteral("PhoneDelete") << QString();
        QTest::newRow("+3630") << QStringLiteral("Phone3630") << QStringLiteral("+3630");
        QTest::newRow("+3620") << QStringLiteral("Phone3620") << QStringLiteral("+3620");
    }
    void phoneContextMenu() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        WindowFixture f;
        f.window->openForKind(70);
        typeInto(f, QStringLiteral("MaskEdit2"), QStringLiteral("0612345"));
        // Two fields get different texts so that the test can tell which one the menu acted on:
        // only the field that asked for the menu may change.
        typeInto(f, QStringLiteral("MaskEdit4"), QStringLiteral("0698765"));
        auto* field = f.find<QLineEdit>(QStringLiteral("MaskEdit4"));
        // The signal is emitted directly and its handler runs before the next line. The menu
        // therefore has to open without blocking, as a nested exec() would hold the test here
        // before an action could be triggered.
        emit field->customContextMenuRequested(QPoint(2, 2));
        f.find<QAction>(item)->trigger();
        // Triggering an action from code does not close the popup, so it is closed by hand.
        f.find<QMenu>(QStringLiteral("PhoneMenu"))->close();
        // The prefix replaces the old number instead of being added to it: "0698765" becomes
        // "+3630".
        QCOMPARE(field->text(), text);
        QCOMPARE(f.window->model().text(QStringLiteral("MaskEdit4")), text);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit2"))->text(), QStringLiteral("0612345"));
    }

    // Items of absent numbers are unchecked by "Elküldés" and their bits are 0 in the module;
    // the temperature lists keep theirs.
    void absentNumbersUncheckedOnSend() {
        WindowFixture f;
        f.window->openForKind(70);
        // Lets the work started by opening finish first, so that it cannot mix with the edits and
        // the send below.
        QVERIFY(f.runUntilIdle());
        typeInto(f, QStringLiteral("MaskEdit1"), QStringLiteral("+36301111111"));
        typeInto(f, QStringLiteral("MaskEdit3"), QStringLiteral("+36303333333"));
        showPage(f, QStringLiteral("TabSheet2"));
        auto* sms = f.find<PhonePickList>(QStringLiteral("SMSst1"));
        sms->toggleItem(0);
        sms->toggleItem(2);
        showPage(f, QStringLiteral("TabSheet16"));
        // The same third number is marked in a temperature list, as the counterpart that must
        // survive the send.
        f.find<PhonePickList>(QStringLiteral("SMSst13"))->toggleItem(2);
        // Item i is bit i of the mask: items 0 and 2 give 1 + 4 = 0b101.
        QCOMPARE(f.window->model().number(QStringLiteral("SMSst1")), 0b101);

        auto* number3 = f.find<QLineEdit>(QStringLiteral("MaskEdit3"));
        emit number3->customContextMenuRequested(QPoint(2, 2));
        f.find<QAction>(QStringLiteral("PhoneDelete"))->trigger();
        QVERIFY(sms->isItemChecked(2)); // kept until the send

        f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        // Checked before the queue runs, so the unchecking has to happen within the click itself
        // and not after the module's replies.
        QVERIFY(!sms->isItemChecked(2));
        QVERIFY(sms->isItemChecked(0));
        QCOMPARE(f.window->model().number(QStringLiteral("SMSst1")), 0b001);
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.activity(), QStringLiteral("Adatküldés sikeres!"));
        // The casts give QCOMPARE an int on both sides, and a failure then prints numbers instead
        // of characters.
        QCOMPARE(int(f.module.memory()[9]), 0b001);  // input 1 SMS recipients
        QCOMPARE(int(f.module.memory()[49]), 0b100); // temperature SMS recipients
    }

    void typeChangeGreysListsKeepingMarks() {
        WindowFixture f;
        f.window->openForKind(70);
        // Number 2 is filled in so that the mark on item 1 belongs to a number that is present.
        typeInto(f, QStringLiteral("MaskEdit2"), QStringLiteral("0612345"));
        showPage(f, QStringLiteral("TabSheet2"));
        auto* sms = f.find<PhonePickList>(QStringLiteral("SMSst1"));
        auto* calls = f.find<PhonePickList>(QStringLiteral("VOICEst1"));
        sms->toggleItem(1);
        // Index 0 greys both lists of the input. Greying must not clear the mark, so bit 1 stays
        // set in the model.
        chooseType(f, QStringLiteral("ComboBox1"), 0);
        QVERIFY(!sms->isEnabled());
        QVERIFY(!calls->isEnabled());
        QVERIFY(sms->isItemChecked(1));
        QCOMPARE(f.window->model().number(QStringLiteral("SMSst1")), 0b10);
        chooseType(f, QStringLiteral("ComboBox1"), 5);
        QVERIFY(sms->isEnabled());
        QVERIFY(calls->isEnabled());
        // Inputs 3 and 4 start with their lists greyed until a type is chosen.
        QVERIFY(!f.find<PhonePickList>(QStringLiteral("SMSst3"))->isEnabled());
        chooseType(f, QStringLiteral("ComboBox3"), 1);
        QVERIFY(f.find<PhonePickList>(QStringLiteral("SMSst3"))->isEnabled());
    }

    void outputUnits_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("minutesShown");
        QTest::addColumn<int>("held");
        // Whole minutes are rounded down, with 1 as the least: 90 / 60 gives 1, and 30 / 60 gives
        // 0, which is raised to 1. Both are then held as 60 s.
        QTest::newRow("90 s") << 90 << 1 << 60;
        QTest::newRow("30 s") << 30 << 1 << 60;
        // The largest value in seconds: 65535 / 60 gives 1092 whole minutes, and 1092 * 60 is
        // 65520 s. This is also why the maximum in minutes is 1092.
        QTest::newRow("65535 s") << 65535 << 1092 << 65520;
        QTest::newRow("300 s") << 300 << 5 << 300;
    }
    void outputUnits() {
        QFETCH(int, seconds);
        QFETCH(int, minutesShown);
        QFETCH(int, held);
        WindowFixture f;
        f.window->openForKind(70);
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
            auto* spin = f.find<QSpinBox>(QStringLiteral("SpinKI") + n);
            auto* unit = f.find<RadioGroup>(QStringLiteral("KI%1SECMIN").arg(n));
            spin->setValue(seconds);
            unit->choose(1);
            QCOMPARE(spin->value(), minutesShown);
            QCOMPARE(spin->maximum(), 1092);
            QCOMPARE(f.window->model().number(QStringLiteral("KI%1Held").arg(n)), held);
            // Going back to seconds shows the held value, not the one first typed, so 90 s comes
            // back as 60. The range has to be widened before the value is set, or a spin box still
            // limited to 1092 would cut 65520 down.
            unit->choose(0);
            QCOMPARE(spin->value(), held);
            QCOMPARE(spin->maximum(), 65535);
        }
    }

    void minutesTypedAreHeldAsSeconds() {
        WindowFixture f;
        f.window->openForKind(70);
        f.find<RadioGroup>(QStringLiteral("KI1SECMIN"))->choose(1);
        f.find<QSpinBox>(QStringLiteral("SpinKI1"))->setValue(2);
        // The model holds seconds whichever unit is shown: 2 minutes are 120.
        QCOMPARE(f.window->model().number(QStringLiteral("KI1Held")), 120);
    }

    void bistableOutputGreysTimeAndUnit() {
        WindowFixture f;
        f.window->openForKind(70);
        f.find<QSpinBox>(QStringLiteral("SpinKI2"))->setValue(45);
        f.find<QComboBox>(QStringLiteral("ComboKi2"))->setCurrentIndex(1);
        QVERIFY(!f.find<QSpinBox>(QStringLiteral("SpinKI2"))->isEnabled());
        QVERIFY(!f.find<RadioGroup>(QStringLiteral("KI2SECMIN"))->isEnabled());
        // Greying the time does not reset it, so the 45 s are still there when the output is
        // switched back.
        QCOMPARE(f.window->model().number(QStringLiteral("KI2Held")), 45);
        f.find<QComboBox>(QStringLiteral("ComboKi2"))->setCurrentIndex(0);
        QVERIFY(f.find<QSpinBox>(QStringLiteral("SpinKI2"))->isEnabled());
    }

    void accentWarningOnce_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("warning");
        QTest::newRow("input 2, Hungarian")
            << QStringLiteral("0") << QStringLiteral("riasztas2")
            << QStringLiteral("ékezetes karakterek rosszul jelenhetnek meg a telefonon, kérem ne "
                              "használjon ékezetes karaktereket!");
        QTest::newRow("speed, English")
            << QStringLiteral("1") << QStringLiteral("riasztas5")
            << QStringLiteral("Please use characters only from the English "
                              "alphabet!");
        QTest::newRow("restore text") << QStringLiteral("0") << QStringLiteral("Edit8")
                                      << QStringLiteral("ékezetes karakterek rosszul jelenhetnek "
                                                        "meg a telefonon, kérem ne használjon "
                                                        "ékezetes karaktereket!");
    }
    void accentWarningOnce() {
        QFETCH(QString, language);
        QFETCH(QString, field);
        QFETCH(QString, warning);
        WindowFixture f(1, 90, 28, language);
        f.window->openForKind(90);
        typeInto(f, field, QStringLiteral("Riasztás"));
        // Comparing the whole list checks the wording in the chosen language and also that exactly
        // one message was shown.
        QCOMPARE(f.prompter.messages, QStringList{warning});
        typeText(f.find<QLineEdit>(field), QStringLiteral("ő ü"));
        QCOMPARE(f.prompter.messages.size(), 1);
        // The warning does not block anything: the accented letters typed after it stay in the
        // field.
        QCOMPARE(f.find<QLineEdit>(field)->text(), QStringLiteral("Riasztáső ü"));
        // Showing a page with pick lists allows the next warning.
        showPage(f, QStringLiteral("TabSheet13"));
        typeText(f.find<QLineEdit>(field), QStringLiteral("é"));
        QCOMPARE(f.prompter.messages.size(), 2);
    }

    void lifeSignalAndRedirectionSwitches() {
        WindowFixture f;
        f.window->openForKind(70);
        auto* lifeSignal = f.find<QCheckBox>(QStringLiteral("CheckBox11"));
        for (const char* spin : {"SpinEdit1", "SpinEdit2", "SpinEdit3"})
            QVERIFY(!f.find<QSpinBox>(QString::fromLatin1(spin))->isEnabled());
        lifeSignal->click();
        for (const char* spin : {"SpinEdit1", "SpinEdit2", "SpinEdit3"})
            QVERIFY(f.find<QSpinBox>(QString::fromLatin1(spin))->isEnabled());
        QVERIFY(f.window->model().flag(QStringLiteral("CheckBox11")));

        auto* redirect = f.find<QCheckBox>(QStringLiteral("CheckEgyeb2"));
        auto* target = f.find<QComboBox>(QStringLiteral("ComboBox11"));
        QVERIFY(!target->isEnabled());
        redirect->click();
        QVERIFY(target->isEnabled());
        target->setCurrentIndex(2);
        QCOMPARE(f.window->model().number(QStringLiteral("ComboBox11")), 2);
        // A second click clears the box again, and the target has to follow it in both directions.
        redirect->click();
        QVERIFY(!target->isEnabled());
    }

    void temperatureLimits() {
        WindowFixture f;
        f.window->openForKind(70);
        auto* maxOn = f.find<QCheckBox>(QStringLiteral("hkompmax"));
        auto* max = f.find<QSpinBox>(QStringLiteral("SpinEdit6"));
        auto* minOn = f.find<QCheckBox>(QStringLiteral("hkompmin"));
        QVERIFY(maxOn->isEnabled());
        // A limit can be edited only when its own box is checked and the type allows limits, so it
        // starts disabled although its box is enabled.
        QVERIFY(!max->isEnabled());
        maxOn->click();
        QVERIFY(max->isEnabled());
        max->setValue(45);
        // Index 0 disables the boxes and the limit together, but the check mark and the 45 are
        // kept.
        chooseType(f, QStringLiteral("ComboBox13"), 0);
        QVERIFY(!maxOn->isEnabled());
        QVERIFY(!minOn->isEnabled());
        QVERIFY(!max->isEnabled());
        QVERIFY(maxOn->isChecked());
        QCOMPARE(f.window->model().number(QStringLiteral("SpinEdit6")), 45);
        chooseType(f, QStringLiteral("ComboBox13"), 1);
        // The kept check mark enables the limit again without another click. The minimum's box was
        // never checked, so its limit stays disabled.
        QVERIFY(max->isEnabled());
        QVERIFY(!f.find<QSpinBox>(QStringLiteral("SpinEdit7"))->isEnabled());
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(WindowPagesTest)
#include "tst_window_pages.moc"
