// The configurator's modem functions and phonebook page on an in-process virtual module with
// its modem, ticked by the test.
#include "gsm/SimPhonebookFile.h"
#include "sim/VirtualModem.h"
#include "support/Screens.h"
#include "support/WindowFixture.h"
#include "ui/module/CallerIdPage.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;
using quorda::sim::VirtualModem;

namespace {

// Each test builds its own instance, so no queued answer, modem state or byte count passes from
// one test to the next. The constructor leaves the window open and the traffic of opening
// finished. Tests then queue answers in the prompter, trigger a menu item or button and run until
// idle.
struct ModemWindow : WindowFixture {
    // The language is passed as a settings number in text: "0" gives Hungarian texts and "1"
    // English ones, as the rows of pageAfterRead show. The modem's SIM starts locked with PIN
    // 1234, so a test that needs the SIM must unlock it first.
    explicit ModemWindow(const QString& language = QStringLiteral("0"))
        : WindowFixture(1, 71, 28, language), modem(QStringLiteral("1234")) {
        // The modem is attached before the window opens, so whatever the opening asks already
        // meets a module with a modem.
        module.attachModem(&modem);
        window->openForKind(71);
        idle = runUntilIdle();
        // Taken last, after the run to idle, so that the traffic of opening the window does not
        // count as sent by the test.
        written = link->written().size();
    }
    // Looks the action up by its object name, not its visible text, so it works in both languages.
    // The result is used directly, so the name must exist in the window.
    void trigger(const char* item) { find<QAction>(QString::fromLatin1(item))->trigger(); }
    QLabel* notice() const { return find<QLabel>(QStringLiteral("ModemModeNotice")); }
    QTableWidget* grid() const { return find<QTableWidget>(QStringLiteral("StringGrid1")); }
    QPushButton* button(const char* name) const {
        return find<QPushButton>(QString::fromLatin1(name));
    }
    // Nothing went to the module since the fixture was ready.
    bool nothingSent() {
        // The ticks come before the comparison, since a command that waits for its turn would
        // otherwise be missed. The baseline is the one from the constructor, so this only fits
        // tests that have sent nothing on purpose.
        tick(20);
        return link->written().size() == written;
    }
    // Rows count from 0 without the header. Column 0 is the SIM location, 1 the number and 2 the
    // name. A table cell that was never filled has no item, and it reads as an empty string here.
    QString cell(int row, int column) const {
        auto* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }

    VirtualModem modem;
    // Kept as a field because the QVERIFY macros return from the calling function and belong in a
    // test function, not in a constructor.
    bool idle = false;
    // A length of the written bytes, not a count of commands.
    qsizetype written = 0;
};

} // namespace

class ModemWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Opening the window must not by itself put the module into modem mode, hence the check that
    // the notice is still hidden.
    void menuItemsAreEnabled() {
        ModemWindow w;
        QVERIFY(w.idle);
        for (const char* item : {"SIMPINkdkikapcsolsa1", "Adathvsellenrzs1", "Voicehvstest1",
                                 "SMStest1", "IMEInumber1"})
            QVERIFY2(w.find<QAction>(QString::fromLatin1(item))->isEnabled(), item);
        QVERIFY(w.notice()->isHidden());
    }

    // Cancelling needs its own column, because an empty typed text would otherwise look the same
    // as a closed dialog. An empty message column means that no message may appear.
    void cancelledOrRefusedDialogsSendNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("PIN cancelled") << "SIMPINkdkikapcsolsa1" << true << ""
                                       << "";
        // The PINs of 3 and 5 digits lie on both sides of the accepted 1234, so a check of only
        // the lower or only the upper length fails one of the rows.
        QTest::newRow("PIN of 3") << "SIMPINkdkikapcsolsa1" << false << "123"
                                  << "Bad PIN";
        QTest::newRow("PIN of 5") << "SIMPINkdkikapcsolsa1" << false << "12345"
                                  << "Bad PIN";
        QTest::newRow("data call cancelled") << "Adathvsellenrzs1" << true << ""
                                             << "";
        QTest::newRow("voice call cancelled") << "Voicehvstest1" << true << ""
                                              << "";
        QTest::newRow("SMS cancelled") << "SMStest1" << true << ""
                                       << "";
        QTest::newRow("voice call to letters")
            << "Voicehvstest1" << false << "abc" << QString::fromUtf8("Hibás telefonszám: „abc”");
        // A quote would end the quoted number early in an AT command, so the input is refused
        // before any command is built.
        QTest::newRow("SMS with a quote")
            << "SMStest1" << false << "12\"3" << QString::fromUtf8("Hibás telefonszám: „12\"3”");
    }
    void cancelledOrRefusedDialogsSendNothing() {
        QFETCH(QString, item);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ModemWindow w;
        // An empty optional is the prompter's way to say that the user cancelled; a filled one is
        // the text entered with OK.
        w.prompter.texts << (cancel ? std::optional<QString>() : std::optional<QString>(typed));
        w.trigger(item.toLatin1().constData());
        // Exactly one question: a refused input ends the action and does not ask again.
        QCOMPARE(w.prompter.textQuestions.size(), 1);
        // State 0 is the sequencer at rest. It is checked before the ticks, so that a command
        // started and finished in between cannot hide.
        QCOMPARE(w.window->session().sequencer().state(), 0);
        QVERIFY(w.nothingSent());
        // value(0) gives an empty string when the list is empty, so an absent message fails the
        // check instead of reading outside the list.
        if (message.isEmpty())
            QVERIFY(w.prompter.messages.isEmpty());
        else
            QVERIFY2(w.prompter.messages.value(0).startsWith(message),
                     qPrintable(w.prompter.messages.value(0)));
    }

    // A SIM whose lock is already off refuses the switch-off as "not allowed": the message
    // says the lock may already be off; a wrong PIN gets no such hint.
    void pinAlreadyOffIsHinted() {
        ModemWindow w;
        const QString hint = uiText(TextId::PinErrorHint, Language::Hungarian);
        // One answer for each of the three triggers below: a wrong PIN, the right one, which turns
        // the lock off, and the right one again when there is nothing left to turn off.
        w.prompter.texts << QStringLiteral("0000") << QStringLiteral("1234")
                         << QStringLiteral("1234");
        w.trigger("SIMPINkdkikapcsolsa1");
        QVERIFY(w.runUntilIdle());
        QVERIFY2(!w.prompter.messages.value(0).contains(hint),
                 qPrintable(w.prompter.messages.value(0)));
        w.trigger("SIMPINkdkikapcsolsa1");
        QVERIFY(w.runUntilIdle());
        QVERIFY(!w.modem.pinLockEnabled());
        w.trigger("SIMPINkdkikapcsolsa1");
        QVERIFY(w.runUntilIdle());
        // The last message is read, not a fixed index, so the check does not depend on how many
        // messages the earlier attempts left.
        QVERIFY2(w.prompter.messages.last().contains(QStringLiteral("CME ERROR: 3")),
                 qPrintable(w.prompter.messages.join(QLatin1Char('|'))));
        QVERIFY(w.prompter.messages.last().endsWith(hint));
    }

    void pinOffThenRestartEndsModemMode() {
        ModemWindow w;
        // The first answer is wrong and the second right, so the test sees both outcomes in one
        // modem session.
        w.prompter.texts << QStringLiteral("0000") << QStringLiteral("1234");
        w.trigger("SIMPINkdkikapcsolsa1");
        // The prompter records title and question as one string with a bar between them.
        QCOMPARE(w.prompter.textQuestions.first(),
                 QString::fromUtf8("PIN kód kikapcsolás|Kérjük adja meg a SIM kártya PIN kódját"));
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), QStringLiteral("SIM PIN CODE OFF, ERROR"));
        QVERIFY(w.prompter.messages.value(0).startsWith(QStringLiteral("PIN kód hiba")));
        QVERIFY(w.modem.pinLockEnabled());
        // The notice shows even though the PIN was refused: the attempt alone has put the module
        // into modem mode, and a failed command does not take it out again.
        QVERIFY(!w.notice()->isHidden());
        QCOMPARE(w.notice()->text(), QString::fromUtf8("Modem módban, amíg újra nem indítja"));

        w.trigger("SIMPINkdkikapcsolsa1");
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), QStringLiteral("PIN CODE OFF"));
        QVERIFY(!w.modem.pinLockEnabled());

        // Activating the window in modem mode asks the module nothing.
        const auto before = w.link->written().size();
        // The baseline is taken anew just above, because the PIN commands have already written
        // bytes and nothingSent() would count them.
        w.window->activate();
        w.tick(10);
        QCOMPARE(w.link->written().size(), before);

        w.button("BitBtn4")->click(); // restart, confirmed
        QVERIFY(w.runUntilIdle());
        // The module's own state is checked as well as the notice, so a notice that is merely
        // hidden while the modem mode goes on would fail.
        QVERIFY(!w.module.inModemMode());
        QVERIFY(w.notice()->isHidden());
    }

    void callsSmsAndImei() {
        ModemWindow w;
        // Used up in the order of the triggers: voice call, data call, then the first SMS. The
        // second SMS gets its own answer further down.
        w.prompter.texts << QStringLiteral("+3611") << QStringLiteral("+3622")
                         << QStringLiteral("+36301234567");
        w.trigger("Voicehvstest1");
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), QStringLiteral("Test send..."));
        w.trigger("Adathvsellenrzs1");
        QVERIFY(w.runUntilIdle());
        // In the dial command a trailing semicolon asks for a voice call. The list therefore
        // proves both the order of the two calls and that the data call went out without it.
        QCOMPARE(w.modem.dialed(), (QVector<QByteArray>{"+3611;", "+3622"}));
        // A SIM still locked refuses the message; the answer is shown.
        w.trigger("SMStest1");
        QVERIFY(w.runUntilIdle());
        // Error 11 is the modem's "SIM PIN required". The text after the colon is the modem's
        // answer as it came, which the message passes on.
        QCOMPARE(w.prompter.messages.last(),
                 QStringLiteral("A teszt SMS nem ment el: +CME ERROR: 11"));
        QVERIFY(w.modem.messages().isEmpty());
        // Goes straight into the modem, past the window and the link, so the SIM is unlocked
        // without the sequencer taking part.
        w.modem.feed("AT+CPIN=\"1234\"\r");
        w.prompter.texts << QStringLiteral("+36301234567");
        w.trigger("SMStest1");
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.prompter.messages.last(), QStringLiteral("Teszt SMS elküldve (+CMGS: 1)"));
        // The modem's own store is compared too, so a success message without a delivered text
        // would not pass.
        QCOMPARE(w.modem.messages().first().text, QByteArray("Teszt SMS"));

        w.trigger("IMEInumber1");
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.prompter.messages.last(), QStringLiteral("IMEI number: 356938035643809"));
    }

    void phonebookPage() {
        ModemWindow w;
        w.modem.feed("AT+CPIN=\"1234\"\r");
        // The map key is the SIM location. The gap between 3 and 5 shows whether the page lists
        // used locations only or every one.
        w.modem.phonebook()[3] = {"+3611", "Anna"};
        // The modem holds names as code page bytes, where E9 is é; the grid has to show the
        // decoded letter.
        w.modem.phonebook()[5] = {"0655", "B\xE9la"};
        QCOMPARE(w.grid()->rowCount(), 4); // five rows with the header
        QVERIFY(w.button("BitBtn5")->isEnabled());
        // Writing stays locked until a read has told the page which locations the SIM uses, and
        // the write needs that list to erase the leftovers.
        QVERIFY(!w.button("BitBtn6")->isEnabled());

        w.button("BitBtn5")->click();
        // The button is disabled while the read runs, so a second click cannot start another one
        // on top of it.
        QVERIFY(!w.button("BitBtn5")->isEnabled());
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), QStringLiteral("GSM telefonkönyv beolvasva"));
        // Two used locations give two rows, although the grid had four before the read. The rows
        // are packed, and column 0 keeps the original location.
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.cell(0, 0), QStringLiteral("3"));
        QCOMPARE(w.cell(0, 1), QStringLiteral("+3611"));
        QCOMPARE(w.cell(1, 0), QStringLiteral("5"));
        QCOMPARE(w.cell(1, 2), QString::fromUtf8("Béla"));
        QVERIFY(w.button("BitBtn5")->isEnabled());
        QVERIFY(w.button("BitBtn6")->isEnabled());

        // Edit in the grid: a new number for Anna, Béla removed, a new row.
        w.grid()->item(0, 1)->setText(QStringLiteral("+3699"));
        // Clearing number and name is how a row is removed; the row itself stays in the grid and
        // keeps its position.
        w.grid()->item(1, 1)->setText(QString());
        w.grid()->item(1, 2)->setText(QString());
        w.button("Button2")->click();
        QCOMPARE(w.grid()->rowCount(), 3);
        w.grid()->setItem(2, 1, new QTableWidgetItem(QStringLiteral("+3633")));
        w.button("BitBtn6")->click();
        QVERIFY(!w.button("BitBtn6")->isEnabled());
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), QStringLiteral("Phonebook write OK"));
        QVERIFY(w.button("BitBtn6")->isEnabled());
        // The location written is the grid row counted from 1, not the one read. Anna moves from 3
        // to 1, the emptied row 2 is skipped, and the new row 3 overwrites location 3 with the
        // name SIM3 made from its number. Location 5 was in use at the read but has no row now, so
        // it is erased.
        const std::map<int, VirtualModem::Entry> expected = {{1, {"+3699", "Anna"}},
                                                             {3, {"+3633", "SIM3"}}};
        QCOMPARE(w.modem.phonebook(), expected);

        // A row that cannot be sent is named, and nothing at all is sent.
        w.grid()->item(0, 2)->setText(QStringLiteral("An\"na"));
        const auto before = w.link->written().size();
        w.button("BitBtn6")->click();
        QCOMPARE(w.prompter.messages.last(),
                 QString::fromUtf8("A telefonkönyv 1. sora nem küldhető el: Hibás név: „An\"na” "
                                   "(idézőjel és vezérlőkarakter nem lehet benne, legfeljebb 33 "
                                   "karakter). Semmi sem lett elküldve."));
        w.tick(20);
        QCOMPARE(w.link->written().size(), before);
        QVERIFY(w.button("BitBtn6")->isEnabled());

        // A row the SIM refuses ends the write with its number; no "write OK".
        w.grid()->item(0, 2)->setText(QStringLiteral("Anna"));
        // The modem refuses commands that begin with this text, so row 1 is still accepted and the
        // write fails on row 3.
        w.modem.setRefusals({QStringLiteral("AT+CPBW=003")}, "+CME ERROR: 20");
        w.button("BitBtn6")->click();
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.prompter.messages.last(),
                 QString::fromUtf8("A SIM nem fogadta el a telefonkönyv 3. sorát (+CME ERROR: 20); "
                                   "az írás leállt."));
        QVERIFY(w.activity() != QStringLiteral("Phonebook write OK"));
        // After a failed write the button comes back, so that the user can correct the row and try
        // again.
        QVERIFY(w.button("BitBtn6")->isEnabled());
    }

    // Runs the same read in both languages; the expected texts cover the tab, the button and the
    // activity line.
    void pageAfterRead_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("ready");
        QTest::newRow("hu") << "0" << QString::fromUtf8("Szám azonosítás")
                            << QString::fromUtf8("Olvasás")
                            << QString::fromUtf8("GSM telefonkönyv beolvasva");
        QTest::newRow("en") << "1"
                            << "Caller ID"
                            << "Read"
                            << "GSM phonebook read, ready";
    }
    void pageAfterRead() {
        QFETCH(QString, language);
        QFETCH(QString, tab);
        QFETCH(QString, read);
        QFETCH(QString, ready);
        ModemWindow w(language);
        w.modem.feed("AT+CPIN=\"1234\"\r");
        w.modem.phonebook()[3] = {"+36301234567", "Kiss Anna"};
        w.modem.phonebook()[5] = {"+36209876543", "Nagy B\xE9la"};
        // A two-digit location as the last one: sorting by text would put 12 before 3, while the
        // test expects it in row 2.
        w.modem.phonebook()[12] = {"0612345678", "Iroda"};
        QTabWidget* pages = w.window->pages();
        pages->setCurrentWidget(w.find<QWidget>(QStringLiteral("TabSheet15")));
        QCOMPARE(pages->tabText(pages->currentIndex()), tab);
        QCOMPARE(w.button("BitBtn5")->text(), read);
        w.button("BitBtn5")->click();
        QVERIFY(w.runUntilIdle());
        QCOMPARE(w.activity(), ready);
        QCOMPARE(w.grid()->rowCount(), 3);
        QCOMPARE(w.cell(2, 0), QStringLiteral("12"));
        // Reading the phonebook puts the module into modem mode as well, and it stays there after
        // the read is done.
        QVERIFY(!w.notice()->isHidden());
        // Pictures are saved only when a folder for them is set; otherwise the test ends with the
        // checks above.
        if (!screensFolder().isEmpty()) {
            w.window->resize(1010, 700);
            // Lets the resize and its layout take effect before the picture is taken.
            QCoreApplication::processEvents();
            QVERIFY(saveScreen(w.window.get(),
                               QStringLiteral("%1_phonebook_after_read.png")
                                   .arg(language == QLatin1String("0") ? QStringLiteral("hu")
                                                                       : QStringLiteral("en"))));
        }
    }

    void phonebookFiles() {
        ModemWindow w;
        const QString path = w.dir.filePath(QStringLiteral("book.sim"));
        // The cells of a fresh grid have no items yet, so they are set, not edited. The table
        // takes ownership of them.
        w.grid()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("+3612")));
        w.grid()->setItem(0, 2, new QTableWidgetItem(QString::fromUtf8("Ödön")));
        // The same path answers the save dialog now and the open dialogs later.
        w.prompter.file = path;
        w.button("Button3")->click();
        QCOMPARE(w.prompter.filters.last(), QStringLiteral("SIM nevek (*.sim)"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // One line for the row count and two for each of 250 rows: 1 + 250 * 2 = 501.
        QCOMPARE(bytes.count("\r\n"), 501);
        // The count 5 is the four grid rows plus the header. The literal is split after D6 because
        // the following d would be read as another hex digit.
        QVERIFY(bytes.startsWith("5\r\n+3612\r\n\xD6"
                                 "d\xF6n\r\n"));
        file.close();

        // A file cut short is refused whole: the grid keeps its rows.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3\r\n111\r\nEgy\r\n222\r\n");
        file.close();
        w.button("Button4")->click();
        QVERIFY2(w.prompter.messages.last().contains(
                     QStringLiteral("4 sort tartalmaz, egy SIM névfájl 501 sorból áll")),
                 qPrintable(w.prompter.messages.last()));
        QCOMPARE(w.cell(0, 2), QString::fromUtf8("Ödön"));

        QByteArray whole = "3\r\n111\r\nEgy\r\n222\r\n";
        // The text above has 4 lines, and 497 empty ones bring it to the required 501. Its count
        // of 3 includes the header, so the grid gets 2 rows.
        whole += QByteArray(497, '\n').replace("\n", "\r\n");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(whole);
        file.close();
        w.button("Button4")->click();
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.cell(0, 2), QStringLiteral("Egy"));
        QCOMPARE(w.cell(1, 1), QStringLiteral("222"));

        // The first line is not a number. The message has to quote it, and the rows of the
        // previous load must stay.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("sok\r\n999\r\n");
        file.close();
        w.button("Button4")->click();
        QVERIFY(w.prompter.messages.last().contains(QStringLiteral("sok")));
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.cell(0, 2), QStringLiteral("Egy"));
        // Works for the whole test because saving and loading a file concern only the grid.
        QVERIFY(w.nothingSent());
    }
};

// The widgets need a full QApplication, which this macro creates. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ModemWindowTest)
#include "tst_modem_window.moc"
