// The main window's logic without widgets: start-up, activation, detection and dispatch,
// driven by ticking its hand-held tick sources.
#include "base/LanguageState.h"
#include "link/Frame.h"
#include "shell/DeviceSelectionModel.h"
#include "shell/ShellController.h"
#include "support/FakeLink.h"
#include "support/HandTicks.h"
#include "support/TempSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace quorda;
using link::makeFrame;

namespace {

// One main window's worth of core objects on a fake port.
struct Rig {
    // Members are built in the order they are declared below, whatever the order of this list:
    // ticks first, because selection and shell both take a maker from it, then selection before
    // shell. That order is also why folder can be passed to selection and still be moved into
    // ShellOptions afterwards; with the two members swapped, selection would get a moved-from
    // string.
    explicit Rig(Edition edition = Edition{1}, QString portOverride = {}, QString folder = {})
        : language(edition), selection(edition, language, folder, ticks.maker()),
          shell(ShellOptions{edition, std::move(portOverride), std::move(folder)}, port, selection,
                language, ticks.maker()) {}

    // One tick of the source for use, if the shell has it running.
    void tick(ShellTick use) { ticks[use].tick(); }
    // A valid answer carrying kind in byte 3.
    void answer(int kind) { port.inject(makeFrame(0xAB, 0, 0xFF, static_cast<quint8>(kind))); }
    // The shell started, its first probe out and answered with kind.
    void detect(int kind) {
        // Each step needs the one before: activate() opens the port and puts the probe into
        // kProbeA, the tick sends the question, and then the answer is injected. Startup is not
        // ticked here, so a test that needs the language or selection window must tick it itself.
        shell.activate();
        tick(ShellTick::Probe);
        answer(kind);
    }

    // Must stay the first member: selection and shell get their tick sources from it while they
    // are constructed, and as the first one built it is also the last one destroyed.
    TickSet<ShellTick> ticks;
    FakeLink port;
    LanguageState language;
    DeviceSelectionModel selection;
    ShellController shell;
};

} // namespace

// Each test builds its own Rig, moves time on by hand with tick(), and reads the outcome from
// signal spies, the selection model, the fake port or the stored settings. Nothing waits for real
// time, so the periods are only checked as numbers.
class ShellControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // Qt Test calls init() before each test function and each data row, so a value stored by one
    // row does not reach the next. The settings exist before the test body runs because some
    // bodies write to them before they build a Rig.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    // Building the shell is enough to run Startup and Probe. Dispatch has its period from the
    // start but stays idle until there is something to open.
    void timersHaveTheirPeriods() {
        Rig rig;
        QVERIFY(rig.ticks[ShellTick::Startup].isActive());
        QCOMPARE(rig.ticks[ShellTick::Startup].interval(), 250);
        QVERIFY(rig.ticks[ShellTick::Probe].isActive());
        QCOMPARE(rig.ticks[ShellTick::Probe].interval(), 3000);
        QVERIFY(!rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(rig.ticks[ShellTick::Dispatch].interval(), 2000);
        rig.shell.activate();
        rig.tick(ShellTick::Probe);
        // The first probe tick after activation shortens the period from 3000 to 150, so the
        // probes that follow come quickly.
        QCOMPARE(rig.ticks[ShellTick::Probe].interval(), 150);
    }

    void startup_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asksLanguage");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("first start asks") << 1 << QString() << true << QString();
        QTest::newRow("language known") << 1 << QStringLiteral("2") << false << QStringLiteral("2");
        // A stored language counts as chosen even when its number is out of range: 7 leads
        // straight to the selection window and is left in the settings as it is.
        QTest::newRow("out-of-range value still counts")
            << 1 << QStringLiteral("7") << false << QStringLiteral("7");
        // With nothing stored, edition 20 does not ask; start-up itself writes 1 and goes on to
        // the selection window. Edition 50 in the next row asks just as edition 1 does.
        QTest::newRow("edition 20 stores English")
            << 20 << QString() << false << QStringLiteral("1");
        QTest::newRow("edition 50 asks") << 50 << QString() << true << QString();
    }
    void startup() {
        QFETCH(int, edition);
        QFETCH(QString, stored);
        QFETCH(bool, asksLanguage);
        QFETCH(QString, storedAfter);
        // An empty column stands for a key that was never written, not for a stored empty string.
        // The write comes before the Rig so that the core objects find the value from the start.
        if (!stored.isEmpty())
            m_settings->write(setting::kLanguage, stored, Edition{edition});
        Rig rig{Edition{edition}};
        QSignalSpy hide(&rig.shell, &ShellController::mainWindowHideRequested);
        QSignalSpy languageWindow(&rig.shell, &ShellController::languageWindowRequested);
        QSignalSpy selection(&rig.shell, &ShellController::selectionWindowRequested);
        rig.tick(ShellTick::Startup);
        QCOMPARE(hide.size(), 1);
        QCOMPARE(languageWindow.size(), asksLanguage ? 1 : 0);
        QCOMPARE(selection.size(), asksLanguage ? 0 : 1);
        // Startup stops after one tick, whichever window it asked for. languageWindowClosed() is
        // what starts it again.
        QVERIFY(!rig.ticks[ShellTick::Startup].isActive());
        QCOMPARE(m_settings->read(setting::kLanguage, Edition{edition}), storedAfter);
    }

    // Start-up takes two rounds here. The first tick finds no language and asks for the language
    // window; closing that window starts Startup again, and the second tick finds the choice and
    // asks for the selection window.
    void languageChoiceLeadsToSelection() {
        Rig rig;
        QSignalSpy selection(&rig.shell, &ShellController::selectionWindowRequested);
        rig.tick(ShellTick::Startup);
        rig.language.choose(LanguageState::kSlovenian);
        rig.shell.languageWindowClosed();
        QVERIFY(rig.ticks[ShellTick::Startup].isActive());
        rig.tick(ShellTick::Startup);
        QCOMPARE(selection.size(), 1);
    }

    // A device that answers while the language window is up must not be opened behind it. The
    // shell notes the kind and sets dispatchPending() instead of starting Dispatch; the pending
    // dispatch is taken up when the selection window is asked for.
    void firstStartWaitsForTheLanguageBeforeDispatch() {
        Rig rig;
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        QSignalSpy closeSelection(&rig.shell, &ShellController::selectionWindowCloseRequested);
        QSignalSpy selection(&rig.shell, &ShellController::selectionWindowRequested);
        rig.tick(ShellTick::Startup); // nothing stored: the language window is up
        rig.detect(71);
        QCOMPARE(rig.shell.detectedKind(), 71);
        QVERIFY(!rig.ticks[ShellTick::Dispatch].isActive());
        QVERIFY(rig.shell.dispatchPending());
        // The probe keeps the port and keeps asking while the user chooses.
        for (int i = 0; i < 4; ++i)
            rig.tick(ShellTick::Probe);
        QVERIFY(rig.shell.probe().state() != 0);
        QVERIFY(rig.port.isOpen());
        QCOMPARE(dispatched.size(), 0);

        rig.language.choose(LanguageState::kGerman);
        rig.shell.languageWindowClosed();
        // This tick does two things: it asks for the selection window and turns the pending
        // detection into a running Dispatch source. The full dispatch time still has to pass, so
        // nothing is dispatched until the Dispatch tick below.
        rig.tick(ShellTick::Startup);
        QCOMPARE(selection.size(), 1);
        QCOMPARE(m_settings->read(setting::kLanguage), QStringLiteral("2"));
        QVERIFY(!rig.shell.dispatchPending());
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(dispatched.size(), 0);
        rig.tick(ShellTick::Dispatch);
        QCOMPARE(dispatched.size(), 1);
        QCOMPARE(dispatched.at(0).at(0).value<DispatchRow>().kind, 71);
        QCOMPARE(closeSelection.size(), 1);
    }

    // Empty cells mean that the setting is not written or that no port was given for the run. COM1
    // and 9600 are what the shell falls back to.
    void activation_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("baud");
        QTest::newRow("nothing stored") << QString() << QString() << QString() << "COM1" << 9600;
        QTest::newRow("stored port") << "COM4" << QString() << "0"
                                     << "COM4" << 9600;
        QTest::newRow("device path")
            << "/dev/ttyUSB0" << QString() << QString() << "/dev/ttyUSB0" << 9600;
        QTest::newRow("run port wins") << "COM4"
                                       << "/dev/pts/9" << QString() << "/dev/pts/9" << 9600;
        QTest::newRow("slow line") << "COM2" << QString() << "TALVO"
                                   << "COM2" << 4800;
        // The mode is compared with its case: TALVO gives 4800, while talvo leaves the line at
        // 9600.
        QTest::newRow("mode is exact") << "COM2" << QString() << "talvo"
                                       << "COM2" << 9600;
    }
    void activation() {
        QFETCH(QString, stored);
        QFETCH(QString, override);
        QFETCH(QString, mode);
        QFETCH(QString, port);
        QFETCH(int, baud);
        if (!stored.isEmpty())
            m_settings->write(setting::kComPort, stored);
        if (!mode.isEmpty())
            m_settings->write(setting::kMode, mode);
        // The folder goes in with the Rig and is expected back under kStartDir, which activate()
        // writes.
        Rig rig{Edition{1}, override, m_settings->folder()};
        rig.shell.activate();
        QCOMPARE(rig.port.portName(), port);
        QCOMPARE(rig.port.baud_, baud);
        QVERIFY(rig.port.isOpen());
        // The probe is already in kProbeA after activate(), before any probe tick has sent a
        // question.
        QCOMPARE(rig.shell.probe().state(), quorda::link::state::kProbeA);
        QCOMPARE(rig.selection.status(0), port);
        QCOMPARE(m_settings->read(setting::kStartDir), m_settings->folder());
        // The run's port is never stored, and a missing one is not written either.
        QCOMPARE(m_settings->read(setting::kComPort), stored);
        // Only the 4800 row expects the TALVO/4800 caption, so the flag is derived from the baud
        // column. Panels 1, 3 and 4 must carry it in that row and must not carry it in the others.
        const bool talvo = baud == 4800;
        for (int panel : {1, 3, 4})
            QCOMPARE(rig.selection.panelCaption(panel) == QLatin1String("TALVO/4800"), talvo);
    }

    // An answer of 71 updates the status text, blinks panel 3 and starts Dispatch, but opens
    // nothing yet. The Dispatch tick then sends the row, asks for the selection window to close
    // and ends the probing.
    void detectionBlinksAndDispatchesTwoSecondsLater() {
        Rig rig;
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        QSignalSpy closeSelection(&rig.shell, &ShellController::selectionWindowCloseRequested);
        rig.detect(71);
        QCOMPARE(rig.shell.detectedKind(), 71);
        QCOMPARE(rig.selection.status(1), QStringLiteral("Gsm: 71"));
        QCOMPARE(rig.selection.blinkPanel(), 3);
        QVERIFY(rig.ticks[ShellTick::Blink].isActive());
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(dispatched.size(), 0);

        rig.tick(ShellTick::Dispatch);
        QVERIFY(!rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(dispatched.size(), 1);
        QCOMPARE(dispatched.at(0).at(0).value<DispatchRow>().kind, 71);
        QCOMPARE(closeSelection.size(), 1);
        // State 0 means that probing has ended. The port is not released in the same step, so
        // whoever handles dispatchRequested cannot count on having it yet.
        QCOMPARE(rig.shell.probe().state(), 0);
        // The next probe tick hands the port over.
        QVERIFY(!rig.shell.portReleased());
        rig.tick(ShellTick::Probe);
        QVERIFY(rig.shell.portReleased());
        QVERIFY(!rig.port.isOpen());
    }

    void laterKindWithinDispatchTimeIsOpened() {
        Rig rig;
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        rig.detect(80);
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
        // The number of starts is kept because isActive() would be true after a restart as well
        // and could not show the difference.
        const int starts = rig.ticks[ShellTick::Dispatch].starts();
        // Three held ticks, then the next probe goes out and a second module answers.
        for (int i = 0; i < 4; ++i)
            rig.tick(ShellTick::Probe);
        rig.answer(100);
        QCOMPARE(rig.selection.blinkPanel(), 7);
        // The second answer does not start the running DispatchTimer again: its time runs on.
        QCOMPARE(rig.ticks[ShellTick::Dispatch].starts(), starts);
        rig.tick(ShellTick::Dispatch);
        QCOMPARE(dispatched.size(), 1);
        // The kind is taken when Dispatch ticks, not when it was started: 80 started the source,
        // 100 came later, and 100 is the one opened.
        QCOMPARE(dispatched.at(0).at(0).value<DispatchRow>().kind, 100);
    }

    void unknownKindOpensNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("40") << 40;
        QTest::newRow("255, an unprogrammed device") << 255;
    }
    // An unknown kind still shows in the status text, so the user sees that something answered. It
    // starts no Dispatch and blinks no panel, and the probe stays in kProbeA to go on asking.
    void unknownKindOpensNothing() {
        QFETCH(int, kind);
        Rig rig;
        rig.detect(kind);
        QCOMPARE(rig.selection.status(1), QStringLiteral("Gsm: %1").arg(kind));
        QVERIFY(!rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(rig.selection.blinkPanel(), 0);
        QCOMPARE(rig.shell.probe().state(), quorda::link::state::kProbeA);
    }

    // The area tracker has a row of its own in the dispatch table; a detection reaches it
    // like the other tracker (no panel blinks).
    void areaTrackerIsOpenedByADetection() {
        Rig rig;
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        rig.detect(61);
        QCOMPARE(rig.selection.status(1), QStringLiteral("Gsm: 61"));
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(rig.selection.blinkPanel(), 0);
        rig.tick(ShellTick::Dispatch);
        QCOMPARE(dispatched.size(), 1);
        // The signal carries the whole table row, so the receiver learns the target and its state
        // along with the kind and needs no lookup of its own.
        const DispatchRow row = dispatched.at(0).at(0).value<DispatchRow>();
        QCOMPARE(row.kind, 61);
        QCOMPARE(row.target, DispatchTarget::AreaTrackerWindow);
        QCOMPARE(row.targetState, 1);
        QCOMPARE(rig.shell.probe().state(), 0);
    }

    // Dispatch is started by 71, but 40 arrives before it ticks. The tick goes by the latest kind,
    // which has no row, so it neither dispatches nor closes the selection window, and probing goes
    // on.
    void unknownKindAfterAKnownOneKeepsTheSelectionOpen() {
        Rig rig;
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        QSignalSpy closeSelection(&rig.shell, &ShellController::selectionWindowCloseRequested);
        rig.detect(71);
        for (int i = 0; i < 4; ++i)
            rig.tick(ShellTick::Probe);
        rig.answer(40);
        rig.tick(ShellTick::Dispatch);
        QCOMPARE(dispatched.size(), 0);
        QCOMPARE(closeSelection.size(), 0);
        QVERIFY(rig.shell.probe().state() != 0); // still probing, the port stays here
        // The next known answer starts over.
        for (int i = 0; i < 4; ++i)
            rig.tick(ShellTick::Probe);
        rig.answer(71);
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
    }

    // chooseDemo(3) leaves panel 3 blinking and Dispatch running. Kind 60 has no panel, so the
    // answer must clear the old panel and stop Blink, while Dispatch has to be running afterwards
    // because 60 can still be opened.
    void kind60StopsTheBlinking() {
        Rig rig;
        rig.shell.chooseDemo(3);
        QVERIFY(rig.ticks[ShellTick::Blink].isActive());
        rig.detect(60);
        QCOMPARE(rig.selection.blinkPanel(), 0);
        QVERIFY(!rig.ticks[ShellTick::Blink].isActive());
        QVERIFY(rig.ticks[ShellTick::Dispatch].isActive());
    }

    // Panel 2 is left out because it has no demo; panelTwoHasNoDemo() covers it. The last column
    // tells which panels also send demoVersionChosen.
    void demoChoice_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("demoVersion");
        QTest::newRow("panel 1") << 1 << 80 << true;
        QTest::newRow("panel 3") << 3 << 71 << true;
        QTest::newRow("panel 4") << 4 << 30 << false;
        QTest::newRow("panel 5") << 5 << 50 << false;
        QTest::newRow("panel 6") << 6 << 90 << false;
        QTest::newRow("panel 7") << 7 << 100 << false;
    }
    // A demo choice sets detectedKind() and goes through the same blinking and Dispatch tick as a
    // real answer. It needs no activate(), so it works without an open port.
    void demoChoice() {
        QFETCH(int, panel);
        QFETCH(int, kind);
        QFETCH(bool, demoVersion);
        Rig rig;
        QSignalSpy version(&rig.shell, &ShellController::demoVersionChosen);
        QSignalSpy dispatched(&rig.shell, &ShellController::dispatchRequested);
        rig.shell.chooseDemo(panel);
        QCOMPARE(rig.shell.detectedKind(), kind);
        QCOMPARE(rig.selection.blinkPanel(), panel);
        QVERIFY(rig.ticks[ShellTick::Blink].isActive());
        QCOMPARE(version.size(), demoVersion ? 1 : 0);
        // The version sent is 50 for both panels that send one. The size check above returns from
        // the test when it fails, so at(0) is reached only when there is an entry.
        if (demoVersion)
            QCOMPARE(version.at(0).at(0).toInt(), 50);
        rig.tick(ShellTick::Dispatch);
        QCOMPARE(dispatched.size(), 1);
        QCOMPARE(dispatched.at(0).at(0).value<DispatchRow>().kind, kind);
    }

    void panelTwoHasNoDemo() {
        Rig rig;
        rig.shell.chooseDemo(2);
        QVERIFY(!rig.ticks[ShellTick::Dispatch].isActive());
        QCOMPARE(rig.shell.detectedKind(), 0);
    }

    // No answer comes between the two probe ticks, so both send and TX reaches 2. The damaged
    // frame counts as received and as bad: RX and BAD both go to 1.
    void countersReachTheStatusBar() {
        Rig rig;
        rig.shell.activate();
        rig.tick(ShellTick::Probe);
        rig.tick(ShellTick::Probe);
        QByteArray badComplement = makeFrame(0xAB, 0, 0xFF, 70);
        // Flipping a single bit of byte 4 is enough to make an otherwise valid answer of kind 70
        // fail its check.
        badComplement[4] = char(badComplement[4] ^ 0x10);
        rig.port.inject(badComplement);
        QCOMPARE(rig.selection.status(2), QStringLiteral("TX: 2"));
        QCOMPARE(rig.selection.status(3), QStringLiteral("RX: 1"));
        QCOMPARE(rig.selection.status(4), QStringLiteral("BAD: 1"));
    }

    void portSearchClosesTheMainPort() {
        Rig rig;
        rig.shell.activate();
        QVERIFY(rig.port.isOpen());
        rig.shell.releasePortForSearch();
        QVERIFY(!rig.port.isOpen());
        // The probe keeps its state but does not take the port back by itself.
        rig.tick(ShellTick::Probe);
        QVERIFY(!rig.port.isOpen());
    }
};

// A QCoreApplication is enough because no widgets are created. The .moc include below is needed
// since the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(ShellControllerTest)
#include "tst_shell_controller.moc"
