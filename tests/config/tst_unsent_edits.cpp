// No lost edits in the configurator: the title marks edits that were neither sent nor saved,
// closing, opening a profile, reading the module and restoring a backup over them ask first
// (send, save, discard, cancel), and Ctrl+Z takes back the last field edit.
#include "config/ProfileFile.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;
using Choice = UnsentEdits::Choice;

// Lets QTest keep a Choice in a data column and QFETCH read it back. The macro specialises a
// template of Qt, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(UnsentEdits::Choice)

namespace {

// Compared word for word with what the window asked, so a change of the Hungarian text has to be
// made here too.
const QString kQuestion =
    QStringLiteral("A lapokon elküldetlen és mentetlen módosítások vannak. Mi legyen velük?");

// setText emits textChanged but not textEdited, so the window notices these edits only through the
// former. The name must be that of an existing line edit, as the pointer is used unchecked.
void edit(WindowFixture& f, const char* name, const QString& text) {
    f.find<QLineEdit>(QLatin1String(name))->setText(text);
}

// Writes a profile in which just the phone field is set and returns its path, or an empty string
// when writing fails, which the caller has to check. The file lies in the fixture's directory.
QString profileOf(WindowFixture& f, const QString& phone) {
    SettingsModel model;
    model.setValue(QStringLiteral("MaskEdit1"), phone);
    link::ConfigImage image{};
    // The image is encoded from the model first, because write takes both. The 70 is the same kind
    // in both calls and in the windows that open the file.
    EncodeImage(model, image, {70, QString(), 1, GprsPresets::builtIn()});
    const QString path = f.dir.filePath(QStringLiteral("other.dat"));
    return ProfileFile::write(path, image, model, 70) ? path : QString();
}

} // namespace

// Each test opens a window, lets the fixture run until idle, edits fields and then takes a step
// such as a click or a close. The prompter stands in for the dialogs: its answer and file name
// must be set before the step, and the questions it collected are read afterwards.
class UnsentEditsTest : public QObject {
    Q_OBJECT

private slots:
    void titleMarksUnsentEdits() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        // Read once the window is idle, this title is the baseline: with edits it must be the same
        // text plus " *", and without them exactly this again.
        const QString clean = f.window->windowTitle();
        QVERIFY(!f.window->hasUnsentEdits());
        QVERIFY(!clean.endsWith(QStringLiteral(" *")));
        edit(f, "MaskEdit2", QStringLiteral("+36301112233"));
        QVERIFY(f.window->hasUnsentEdits());
        QCOMPARE(f.window->windowTitle(), clean + QStringLiteral(" *"));
        // Typing the value back is no edit any more.
        edit(f, "MaskEdit2", QString());
        QCOMPARE(f.window->windowTitle(), clean);

        // A send makes the pages what the module holds.
        edit(f, "MaskEdit2", QStringLiteral("+36301112233"));
        // The success text is checked before the mark, so the mark is known to have gone after a
        // send that worked.
        f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.activity(), QStringLiteral("Adatküldés sikeres!"));
        QVERIFY(!f.window->hasUnsentEdits());
        QCOMPARE(f.window->windowTitle(), clean);
        // So does a save.
        edit(f, "MaskEdit3", QStringLiteral("+36304445566"));
        f.prompter.file = f.dir.filePath(QStringLiteral("saved.dat"));
        f.find<QPushButton>(QStringLiteral("BitBtn7"))->click();
        QVERIFY(!f.window->hasUnsentEdits());
        // Neither the send nor the save asked anything, though both began with unsent edits.
        QVERIFY(f.prompter.unsentQuestions.isEmpty());
    }

    // Each step over unsent edits asks once; "answer" decides whether it goes on.
    void stepsOverUnsentEditsAsk_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<Choice>("answer");
        QTest::addColumn<bool>("goesOn");
        // Three steps with four answers make twelve rows.
        for (const char* step : {"close", "open", "read"}) {
            QTest::addRow("%s, discard", step) << step << Choice::Discard << true;
            QTest::addRow("%s, cancel", step) << step << Choice::Cancel << false;
            QTest::addRow("%s, save", step) << step << Choice::Save << true;
            // Send does not go on: the transfer to the module takes the place of the step that was
            // asked for.
            QTest::addRow("%s, send", step) << step << Choice::Send << false;
        }
    }
    void stepsOverUnsentEditsAsk() {
        QFETCH(QString, step);
        QFETCH(Choice, answer);
        QFETCH(bool, goesOn);
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        // The window must be visible first, or the visibility check after the step would say
        // nothing about closing.
        f.window->show();
        const QString other = profileOf(f, QStringLiteral("+36209990000"));
        QVERIFY(!other.isEmpty());
        edit(f, "MaskEdit2", QStringLiteral("+36301112233"));
        f.prompter.unsentAnswer = answer;
        // Save asks for a file name, and so does the open: for "open" the same answer
        // serves both (the edits are saved into the profile that then opens).
        f.prompter.file =
            step == QLatin1String("open") ? other : f.dir.filePath(QStringLiteral("saved.dat"));
        // A reference, so that the states read below are the live ones after the click.
        auto& seq = f.window->session().sequencer();

        bool wentOn = false;
        if (step == QLatin1String("close")) {
            wentOn = f.window->close();
        } else if (step == QLatin1String("open")) {
            f.find<QPushButton>(QStringLiteral("BitBtn8"))->click();
            // Counts the file dialogs. Discard brings one, for the open; Save brings two, its own
            // and then the one for the open. After Cancel or Send there is none, so the result is
            // false.
            wentOn = f.prompter.filters.size() == (answer == Choice::Save ? 2 : 1);
        } else {
            f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
            // Read straight after the click, before the fixture runs on: 100 is taken as the read
            // having started, while the Send case below expects 101.
            wentOn = seq.state() == 100;
        }
        // Comparing the whole list checks the wording and also that the question came exactly
        // once.
        QCOMPARE(f.prompter.unsentQuestions, QStringList{kQuestion});
        QCOMPARE(wentOn, goesOn);
        // The window is gone in two rows only, close with Discard and close with Save; in the
        // other ten it must still be there.
        QCOMPARE(f.window->isVisible(), !(step == QLatin1String("close") && goesOn));
        switch (answer) {
        case Choice::Send:
            // The send runs instead; the edits reach the module.
            QCOMPARE(seq.state(), 101);
            QVERIFY(f.runUntilIdle());
            QVERIFY(!f.window->hasUnsentEdits());
            break;
        case Choice::Save: {
            // Opening the file again proves that the save wrote a readable profile. The field is
            // compared for close and read; for open, being readable is all that is checked.
            link::ConfigImage image{};
            SettingsModel model;
            QVERIFY(ProfileFile::open(f.prompter.file, image, model,
                                      {70, QString(), 1, GprsPresets::builtIn()}));
            if (step != QLatin1String("open"))
                QCOMPARE(model.text(QStringLiteral("MaskEdit2")), QStringLiteral("+36301112233"));
            break;
        }
        case Choice::Cancel:
            // Cancel must leave everything as it was: the edit still counts, the field keeps its
            // text and no transfer has begun.
            QVERIFY(f.window->hasUnsentEdits());
            QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit2"))->text(),
                     QStringLiteral("+36301112233"));
            QVERIFY(!seq.isBusy());
            break;
        case Choice::Discard:
            break;
        }
    }

    void noQuestionWithoutEdits() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.window->show();
        // A finished read fills the pages, and that must not count as an edit, or the close after
        // it would ask.
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.runUntilIdle());
        QVERIFY(f.window->close());
        QVERIFY(f.prompter.unsentQuestions.isEmpty());
    }

    // The change list compares with a read of the module of the window's kind only.
    void anotherKindForgetsTheReadModule() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.runUntilIdle());
        QVERIFY(f.window->moduleImage().has_value());
        // Opening the same kind again keeps the image that was read; only the change to another
        // kind below drops it.
        f.window->openForKind(70);
        QVERIFY(f.window->moduleImage().has_value());
        f.window->openForKind(71);
        QVERIFY(!f.window->moduleImage().has_value());
    }

    void undoTakesBackTheLastFieldEdit() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        auto* phone = f.find<QLineEdit>(QStringLiteral("MaskEdit2"));
        // Typing is one edit of the field.
        for (const QString& text :
             {QStringLiteral("+3"), QStringLiteral("+36"), QStringLiteral("+3630")})
            phone->setText(text);
        auto* type = f.find<QComboBox>(QStringLiteral("ComboBox1"));
        QVERIFY(type);
        const int typeBefore = type->currentIndex();
        // The new index must differ from the old one, or no edit would happen: 2 becomes 3, and
        // anything else becomes 2.
        type->setCurrentIndex(typeBefore == 2 ? 3 : 2);
        QVERIFY(f.window->hasUnsentEdits());

        auto* undo = f.find<QShortcut>(QStringLiteral("UndoEdit"));
        QVERIFY(undo);
        QCOMPARE(undo->key(), QKeySequence(QKeySequence::Undo));
        // The signal is sent directly, so the test needs neither key events nor focus; the key
        // itself was compared just before.
        emit undo->activated();
        // Edits come back last first: the combo box returns to its old index while the phone field
        // stays as typed.
        QCOMPARE(type->currentIndex(), typeBefore);
        QCOMPARE(phone->text(), QStringLiteral("+3630"));
        // One step goes from "+3630" straight to the empty field, without stopping at "+36" or
        // "+3", since the three changes count as one edit.
        emit undo->activated();
        QCOMPARE(phone->text(), QString());
        // The model has to follow the field, otherwise a later send or save would still carry the
        // number that was taken back.
        QCOMPARE(f.window->model().text(QStringLiteral("MaskEdit2")), QString());
        QVERIFY(!f.window->hasUnsentEdits());
        QVERIFY(!f.window->windowTitle().endsWith(QStringLiteral(" *")));
        // Nothing left to take back.
        emit undo->activated();
        QCOMPARE(phone->text(), QString());
    }
};

QTEST_MAIN(UnsentEditsTest)
#include "tst_unsent_edits.moc"
