// The configurator's modem functions against quorda-sim over a pseudo-terminal, through the
// real serial port code and the window's own timer: PIN off (wrong, then right), IMEI, test
// SMS and call, and the phonebook page read, edited, written and read back.
#include "base/SettingsStore.h"
#include "gsm/ModemPassThrough.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "support/ConfiguratorPanels.h"
#include "support/RecordingPrompter.h"
#include "support/SimProcess.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

// The longest a wait may last, lost answers and repeated commands included; a wait that succeeds
// ends earlier.
constexpr int kWaitMs = 60000;

QByteArray simFile(const QMap<int, QPair<QByteArray, QByteArray>>& rows) {
    QByteArray out = "6\r\n";
    for (int r = 1; r <= 250; ++r)
        out += rows.value(r).first + "\r\n" + rows.value(r).second + "\r\n";
    return out;
}

struct Window {
    // Opening the kind starts the exchange with the module, so the prompter and the port must be
    // in place before it.
    explicit Window(const QString& port) {
        window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, Language::Hungarian);
        window->setPrompter(&prompter);
        window->setPortOverride(port);
        window->openForKind(71);
    }
    // Null when there is no such child; the callers use the result without a check, so these names
    // must match the window's object names.
    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // The leading :: is needed: without it the name would find this member and not the free
    // helper.
    QString activity() const { return ::activity(*window); }
    // A cell that has not been given an item is null in a QTableWidget; here it reads as empty
    // text, the same as a cleared cell.
    QString cell(int row, int column) const {
        auto* item = find<QTableWidget>("StringGrid1")->item(row, column);
        return item ? item->text() : QString();
    }
    // One string for each grid row, as position|number|name, for example "3|+36301111111|Anna".
    // Comparing the whole list also catches rows that are too many or out of order.
    QStringList gridRows() const {
        QStringList rows;
        auto* grid = find<QTableWidget>("StringGrid1");
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << cell(r, 0) + QLatin1Char('|') + cell(r, 1) + QLatin1Char('|') + cell(r, 2);
        return rows;
    }
    // Stands before `window` so that it outlives it; the window keeps a plain pointer to it.
    RecordingPrompter prompter;
    std::unique_ptr<ModuleConfiguratorWindow> window;
};

} // namespace

// Each test function starts its own simulator, so the PIN, the phonebook and the record of
// received bytes begin afresh. The directory and the settings file are shared.
class WindowModemTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        // Has to come before the first use of SettingsStore, so that the language is written to
        // the temporary file.
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    QStringLiteral("0"));
    }

    void modemFunctions_data() {
        QTest::addColumn<QStringList>("faults");
        // Whether the SMS result reaches the window; on a lossy line the seed fixes it.
        QTest::addColumn<bool>("smsConfirmed");
        QTest::newRow("clean line") << QStringList{} << true;
        QTest::newRow("split at every byte") << QStringList{"--chunk", "1"} << true;
        // The seed keeps the PIN answers: a lost one leaves the PIN unknown, never repeated.
        QTest::newRow("15% dropped") << QStringList{"--drop", "0.15", "--seed", "13"} << true;
    }
    // One session from start to end. The steps build on each other: the modem mode entered by the
    // first function lasts until BitBtn4, and the final checks look at everything the simulator
    // has received.
    void modemFunctions() {
        QFETCH(QStringList, faults);
        QFETCH(bool, smsConfirmed);
        const QString start = m_dir.filePath(QStringLiteral("start.sim"));
        QFile file(start);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(simFile({{3, {"+36301111111", "Anna"}}, {5, {"0612222222", "B\xE9la"}}}));
        // Closed before the simulator starts, so that the other process finds the whole content on
        // disk.
        file.close();
        SimProcess sim;
        QVERIFY(
            sim.start(QStringList{"--kind", "71", "--pin", "1234", "--phonebook", start} + faults));

        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);

        w.prompter.texts << QStringLiteral("9999");
        w.find<QAction>("SIMPINkdkikapcsolsa1")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.prompter.messages.isEmpty(), kWaitMs);
        QVERIFY2(w.prompter.messages.last().startsWith(QStringLiteral("PIN kód hiba")),
                 qPrintable(w.prompter.messages.last()));
        QCOMPARE(w.activity(), QStringLiteral("SIM PIN CODE OFF, ERROR"));
        // A refused PIN does not end the modem mode: the notice stays until the test leaves that
        // mode near the end.
        QVERIFY(w.find<QLabel>("ModemModeNotice")->isVisible());

        w.prompter.texts << QStringLiteral("1234");
        w.find<QAction>("SIMPINkdkikapcsolsa1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("PIN CODE OFF"), kWaitMs);
        // The facility SC with 0 switches off the SIM's PIN request. The PIN in the command shows
        // that the second entry was sent, not the earlier 9999.
        QVERIFY(sim.received().contains("AT+CLCK=\"SC\",0,\"1234\"\r"));

        w.find<QAction>("IMEInumber1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w.prompter.messages.last(),
                                  QStringLiteral("IMEI number: 356938035643809"), kWaitMs);

        {
            w.prompter.texts << QStringLiteral("+36209876543");
            // Earlier messages are still in the list, so the wait is for a new one and not for a
            // particular text.
            const auto before = w.prompter.messages.size();
            w.find<QAction>("SMStest1")->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(w.prompter.messages.size() > before, kWaitMs);
            const QByteArray received = sim.received();
            const auto at = received.indexOf("AT+CMGS=\"+36209876543\"\r");
            QVERIFY(at >= 0);
            // \x1A is Ctrl-Z, which ends the message text for the modem. The text has to come
            // after the line that names the recipient.
            QVERIFY(received.indexOf("Teszt SMS\x1A") > at);
            // The text reached the modem once, and "sent" is said exactly when its result
            // reached the window.
            QCOMPARE(received.count("Teszt SMS\x1A"), 1);
            QCOMPARE(sim.messages(), QList<QByteArray>{"+36209876543 Teszt SMS"});
            // Compares the row's expectation with what the simulator really put on the line. If
            // the seed no longer fits, the test fails here and not at the window's message.
            QCOMPARE(sim.delivered("+CMGS:"), smsConfirmed);
            QCOMPARE(w.prompter.messages.last(),
                     smsConfirmed
                         ? QStringLiteral("Teszt SMS elküldve (+CMGS: 1)")
                         : QString::fromUtf8("A modem nem igazolta vissza a teszt SMS "
                                             "elküldését: lehet, hogy elment, lehet, hogy nem. "
                                             "Újraküldés előtt nézze meg a címzett telefonján."));
        }
        w.prompter.texts << QStringLiteral("+3611");
        w.find<QAction>("Voicehvstest1")->trigger();
        // The semicolon after the number asks the modem for a voice call.
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains("ATD+3611;\r"), kWaitMs);
        w.prompter.texts << std::nullopt; // cancelled: nothing is dialled
        w.find<QAction>("Adathvsellenrzs1")->trigger();
        // A wrongly dialled command would have gone out by the time the sequencer is idle. The
        // check for a bare "ATD\r" at the end of the function relies on this wait.
        QTRY_VERIFY_WITH_TIMEOUT(!w.window->session().sequencer().isBusy(), kWaitMs);

        w.window->pages()->setCurrentWidget(w.window->findChild<QWidget*>("TabSheet15"));
        w.find<QPushButton>("BitBtn5")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("GSM telefonkönyv beolvasva"),
                                  kWaitMs);
        // Only filled positions get a grid row: two rows out of 250 positions, with the position
        // kept in column 0.
        QCOMPARE(w.gridRows(),
                 (QStringList{"3|+36301111111|Anna", QString::fromUtf8("5|0612222222|Béla")}));

        auto* grid = w.find<QTableWidget>("StringGrid1");
        // The edits cover four cases: a changed number, a row emptied completely, an added row
        // left blank and an added row with a number but no name. Button2 adds a row, so after two
        // clicks the grid has rows 0 to 3.
        grid->item(0, 1)->setText(QStringLiteral("+36303333333"));
        grid->item(1, 1)->setText(QString());
        grid->item(1, 2)->setText(QString());
        w.find<QPushButton>("Button2")->click();
        w.find<QPushButton>("Button2")->click();
        grid->setItem(3, 1, new QTableWidgetItem(QStringLiteral("+3644")));
        w.find<QPushButton>("BitBtn6")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("Phonebook write OK"), kWaitMs);

        // The panel says "Phonebook write OK" at this point, so the text of the first read cannot
        // satisfy the wait for the second.
        w.find<QPushButton>("BitBtn5")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("GSM telefonkönyv beolvasva"),
                                  kWaitMs);
        // The write goes by grid row, not by the old position: row 0 lands at position 1, so Anna
        // moves there from 3, and row 3 lands at position 4. The emptied and the blank row leave 2
        // and 3 free, the old entry at 5 is gone, and the missing name is filled in as SIM4.
        QCOMPARE(w.gridRows(), (QStringList{"1|+36303333333|Anna", "4|+3644|SIM4"}));

        w.find<QPushButton>("BitBtn4")->click();
        // The frame that takes the module out of modem mode; the notice must be gone once it has
        // been sent.
        QTRY_VERIFY_WITH_TIMEOUT(sim.received().contains(quorda::link::makeFrame(0, 0xFF, 0xAA, 0)),
                                 kWaitMs);
        QVERIFY(!w.find<QLabel>("ModemModeNotice")->isVisible());
        QVERIFY(!sim.received().contains("ATD\r"));
        w.window->close();
    }

    // A lossy line with half the answers dropped; the seed fixes which, answer by answer.
    void smsOnLossyLine_data() {
        QTest::addColumn<QStringList>("faults");
        // How often the AT+CMGS line goes out: 2 when the prompt is lost and the command has to be
        // repeated, 1 when the prompt arrives and only the result is lost.
        QTest::addColumn<int>("startLines");
        QTest::addColumn<bool>("smsConfirmed");
        QTest::newRow("prompt dropped") << QStringList{"--drop", "0.5", "--seed", "8"} << 2 << true;
        QTest::newRow("result dropped, split")
            << QStringList{"--drop", "0.5", "--seed", "4", "--chunk", "3"} << 1 << false;
    }
    // The danger on a lossy line is a message sent twice. A lost prompt may be answered by
    // repeating the command, since no text has gone out yet; after a lost result the text must not
    // be repeated, and the window has to say that the outcome is unknown.
    void smsOnLossyLine() {
        QFETCH(QStringList, faults);
        QFETCH(int, startLines);
        QFETCH(bool, smsConfirmed);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + faults));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        w.prompter.texts << QStringLiteral("+36209876543");
        const auto before = w.prompter.messages.size();
        w.find<QAction>("SMStest1")->trigger();
        // The modem's answer to the text: the result, on the line or lost.
        auto resultAnswered = [&sim] {
            const QList<SimProcess::Answer> answers = sim.answers();
            return std::any_of(answers.cbegin(), answers.cend(), [](const SimProcess::Answer& a) {
                return a.bytes.contains("+CMGS:");
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(resultAnswered(), kWaitMs);
        QCOMPARE(sim.delivered("+CMGS:"), smsConfirmed);
        if (!smsConfirmed) {
            // Nothing more comes. The modem's result time (tested tick by tick in the core)
            // is brought to its end; until then the window says nothing.
            QCOMPARE(w.prompter.messages.size(), before);
            QCOMPARE(w.window->session().sequencer().state(), quorda::link::state::kSmsResult);
            // Ends the wait for the result early, which must be possible in exactly this state.
            // The message about the unknown outcome then comes through the same path as the poll
            // below expects.
            QVERIFY(w.window->session().modem().stopWaitingForSmsResult());
        }
        QTRY_VERIFY_WITH_TIMEOUT(w.prompter.messages.size() > before, kWaitMs);
        QCOMPARE(w.prompter.messages.last(),
                 smsConfirmed
                     ? QStringLiteral("Teszt SMS elküldve (+CMGS: 1)")
                     : QString::fromUtf8("A modem nem igazolta vissza a teszt SMS elküldését: "
                                         "lehet, hogy elment, lehet, hogy nem. Újraküldés előtt "
                                         "nézze meg a címzett telefonján."));
        const QByteArray received = sim.received();
        // The plain count also finds the lines with an escape in front. With startLines 2 there
        // are two matches, one of them escaped; with 1 there is one match and no escape.
        QCOMPARE(received.count("AT+CMGS=\"+36209876543\"\r"), startLines);
        // A repeated command starts with ESC, which cancels a message entry the modem may still
        // have open. The literal is split because \x1B followed directly by A would be read as one
        // longer hex number.
        QCOMPARE(received.count("\x1B"
                                "AT+CMGS=\"+36209876543\"\r"),
                 startLines - 1);
        // The text reached the modem exactly once, and the modem sent one message.
        QCOMPARE(received.count("Teszt SMS\x1A"), 1);
        QCOMPARE(sim.messages(), QList<QByteArray>{"+36209876543 Teszt SMS"});
        // Neither outcome leaves the modem mode by itself.
        QVERIFY(w.find<QLabel>("ModemModeNotice")->isVisible());
        w.window->close();
    }

    // A .sim file loaded after a read: the write reads the SIM first and makes it equal to
    // the file; the grid keeps what the file said.
    void writeAfterLoadingAFileReadsTheSimFirst() {
        const QString start = m_dir.filePath(QStringLiteral("held.sim"));
        const QString loaded = m_dir.filePath(QStringLiteral("loaded.sim"));
        QFile file(start);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(simFile({{3, {"+3611", "Anna"}}, {5, {"+3655", "Bela"}}}));
        file.close();
        // The QFile object is used again under a second name, which is possible only while it is
        // closed.
        file.setFileName(loaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(simFile({{1, {"+3612", "Egy"}}}));
        file.close();
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--phonebook", start}));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        w.find<QPushButton>("BitBtn5")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("GSM telefonkönyv beolvasva"),
                                  kWaitMs);
        w.prompter.file = loaded;
        w.find<QPushButton>("Button4")->click();
        QCOMPARE(w.cell(0, 1), QStringLiteral("+3612"));
        w.find<QPushButton>("BitBtn6")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("Phonebook write OK"), kWaitMs);
        const QByteArray received = sim.received();
        // One read comes from BitBtn5 and the other from the write itself: what was read before
        // the file was loaded is not relied on.
        QCOMPARE(received.count("AT+CPBR=001\r"), 2);
        // The last read of position 099 comes before the first write command, so reading and
        // writing are not mixed.
        QVERIFY(received.lastIndexOf("AT+CPBR=099\r") < received.indexOf("AT+CPBW="));
        QVERIFY(received.contains("AT+CPBW=001,\"+3612\",129,\"Egy\"\r"));
        // AT+CPBW with a position and nothing after it deletes that entry. These are the two
        // positions the SIM held and the file leaves empty.
        QVERIFY(received.contains("AT+CPBW=003\r"));
        QVERIFY(received.contains("AT+CPBW=005\r"));
        // The write's own read must not replace the loaded rows with what the SIM held, or Anna's
        // entry would be back in the grid.
        QCOMPARE(w.cell(0, 2), QStringLiteral("Egy"));
        w.window->close();
    }

    // The modem refuses the second of three rows. The write has to stop there, name the row and
    // the modem's error, and leave the window ready for the next operation.
    void refusedRow() {
        SimProcess sim;
        QVERIFY(sim.start(
            {"--kind", "71", "--modem-refuse", "AT+CPBW=002", "--modem-error", "+CME ERROR: 21"}));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        w.find<QPushButton>("BitBtn5")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.activity(), QStringLiteral("GSM telefonkönyv beolvasva"),
                                  kWaitMs);
        auto* grid = w.find<QTableWidget>("StringGrid1");
        w.find<QPushButton>("Button2")->click();
        w.find<QPushButton>("Button2")->click();
        w.find<QPushButton>("Button2")->click();
        // The rows get 11, 22 and 33 and go to positions 1, 2 and 3, so the refused 002 has one
        // row before it and one after it.
        for (int r = 0; r < 3; ++r)
            grid->setItem(r, 1, new QTableWidgetItem(QString::number(11 * (r + 1))));
        w.find<QPushButton>("BitBtn6")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.prompter.messages.isEmpty(), kWaitMs);
        QCOMPARE(w.prompter.messages.last(),
                 QString::fromUtf8("A SIM nem fogadta el a telefonkönyv 2. sorát (+CME ERROR: 21); "
                                   "az írás leállt."));
        QVERIFY(w.activity() != QStringLiteral("Phonebook write OK"));
        // The write is over, not repeating: the sequencer is idle, and the next operation's
        // lines follow the refused one directly.
        QVERIFY(!w.window->session().sequencer().isBusy());
        // A further operation shows that the modem line is still usable. It also gives a repeated
        // write the chance to appear in the received bytes before they are counted.
        w.find<QAction>("IMEInumber1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w.prompter.messages.last(),
                                  QStringLiteral("IMEI number: 356938035643809"), kWaitMs);
        const QByteArray received = sim.received();
        QCOMPARE(received.count("AT+CPBW=002"), 1);
        // The row after the refused one was not tried.
        QVERIFY(!received.contains("AT+CPBW=003"));
        QVERIFY(w.find<QPushButton>("BitBtn6")->isEnabled());
        w.window->close();
    }
};

// Provides the QApplication and calls the slots; the .moc include below it is needed because the
// Q_OBJECT class is in this .cpp file.
QTEST_MAIN(WindowModemTest)
#include "tst_window_modem.moc"
