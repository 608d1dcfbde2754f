// The GPRS communicator's window (the main window, kind 30), the converter's window (kind 50)
// and its help, from detection on, against virtual devices over in-process links.
#include "devices/ConverterMemory.h"
#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "link/Frame.h"
#include "shell/ShellController.h"
#include "sim/DeviceFactory.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualDevice.h"
#include "support/RecordingPrompter.h"
#include "support/Screens.h"
#include "support/TempSettings.h"
#include "ui/devices/ConverterHelpWindow.h"
#include "ui/devices/ConverterWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/shell/ApplicationShell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using quorda::devices::DeviceSession;
using quorda::devices::ui::ConverterWindow;
using quorda::devices::ui::GprsCommunicatorWindow;
using quorda::sim::SimulatedLink;
using quorda::sim::VirtualDevice;

namespace {

// Upper limit for one whole device run. The QTRY macros return as soon as their condition holds,
// so a large value costs time only when a run hangs.
constexpr int kRunWaitMs = 30000;

// Looks the widget up by object name anywhere below the window. On a miss it logs both names and
// returns null; the tests use the result at once, so that warning is what tells which name no
// longer matches.
template <typename T> T* child(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qWarning("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

// Every port of the tool is a cable to the same virtual device.
struct Bench {
    // Builds the shell around a device with the factory memory of its kind. Language is the stored
    // index as text: "0" gives the Hungarian texts, "1" the English ones. The link factory
    // captures this, so a Bench has to stay where it was built.
    Bench(const TempSettings& settings, int kind, QString language = QStringLiteral("0"))
        : device(kind, sim::deviceFactoryVersion(kind), sim::deviceFactoryMemory(kind)) {
        // Written before the shell exists, so the language is in place whenever the shell reads
        // its settings.
        settings.write(QStringLiteral("Language"), language);
        ShellSetup setup;
        setup.options.edition = Edition{1};
        setup.options.startFolder = settings.folder();
        setup.options.portOverride = QStringLiteral("/dev/ttyVIRTUAL0");
        // An empty list keeps the real ports of the machine out of the test; the only port name
        // comes from portOverride.
        setup.systemPorts = [] { return QList<PortChoice>{}; };
        // Each call makes a new link to the one shared device, so what one window writes another
        // can read. Ownership goes to the caller; links keeps bare pointers in order of creation,
        // valid only while the shell keeps those links alive.
        setup.makeLink = [this]() -> std::unique_ptr<link::SerialLink> {
            auto line = std::make_unique<SimulatedLink>(device);
            line->setAutoDeliver(true);
            links.append(line.get());
            return line;
        };
        shell = std::make_unique<ApplicationShell>(std::move(setup));
    }

    // Start, the selection window, then probe until the device's kind is known and dispatch.
    bool detectAndDispatch() {
        shell->start();
        // The probe is reached through the running event loop, hence the wait; from here on the
        // startup, probe and dispatch steps are called by hand, in this order.
        if (!QTest::qWaitFor([this] { return shell->controller().probe().state() == 10; }, 5000))
            return false;
        shell->controller().startupTick();
        // At most 20 probes, so a kind that is never recognised ends in a failed test and not in
        // an endless loop. Events are processed after each tick so that queued work can run before
        // the kind is looked at again.
        for (int i = 0; i < 20 && shell->controller().detectedKind() != device.kind(); ++i) {
            shell->controller().probeTick();
            QCoreApplication::processEvents();
        }
        // The loop also ends when its 20 ticks are spent, so the kind is compared once more before
        // dispatching.
        if (shell->controller().detectedKind() != device.kind())
            return false;
        shell->controller().dispatchTick();
        return true;
    }

    // The order of these members matters: the device is built first and destroyed last, while the
    // shell, declared last, goes first and takes the links that talk to the device with it.
    VirtualDevice device;
    QList<SimulatedLink*> links;
    std::unique_ptr<ApplicationShell> shell;
};

} // namespace

// Runs the real shell and windows end to end: every test makes its own Bench, clicks widgets found
// by object name, waits for the session to go idle and then compares the memory of the virtual
// device byte by byte.
class DeviceWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // Runs before every test and every data row, so no stored setting carries over from one to the
    // next.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    // The Bench is local to the test function and already gone here, so the settings folder
    // outlives the shell that uses it.
    void cleanup() { m_settings.reset(); }

    // Kind 30: read, edit, send; what the user did not edit stays as the device had it.
    void gprsReadEditSend() {
        Bench bench(*m_settings, 30);
        // A period the list cannot show exactly, a manual mode stored as 2, used bytes in
        // the unused slots 16 and 17.
        bench.device.memory()[0] = char(0x01);
        // Bytes 0 and 1 hold the period with the high byte first: 0x012C is 300. The list shows it
        // as entry 1, and the send has to bring back these same two bytes.
        bench.device.memory()[1] = char(0x2C);
        // Two slots of 11 bytes get the values 0x20 to 0x35. As no two are equal, a lost or
        // shifted byte shows up in the comparison after the send.
        for (int i = 0; i < 22; ++i)
            bench.device.memory()[devices::gprsCidSlotAddress(16) + i] = char(0x20 + i);
        QVERIFY(bench.detectAndDispatch());
        GprsCommunicatorWindow* window = bench.shell->mainWindow();
        QVERIFY(window->isVisible());
        auto* read = child<QPushButton>(window, QStringLiteral("readButton"));
        auto* send = child<QPushButton>(window, QStringLiteral("sendButton"));
        QVERIFY(read->isEnabled());

        read->click();
        // Checked without returning to the event loop: the click itself has to make the session
        // busy and disable both buttons.
        QVERIFY(!read->isEnabled()); // no second run while one is going
        QVERIFY(!send->isEnabled());
        DeviceSession& session = bench.shell->gprsSession();
        // Waiting for both conditions matters: an idle session alone could also mean that the run
        // ended without a complete read.
        QTRY_VERIFY_WITH_TIMEOUT(session.hasCompleteRead() && !session.busy(), kRunWaitMs);
        QVERIFY(read->isEnabled());
        QCOMPARE(child<QComboBox>(window, QStringLiteral("lifeSignal"))->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("clientCode"))->text(),
                 QStringLiteral("1234"));
        QVERIFY(child<QRadioButton>(window, QStringLiteral("accountAutomatic"))->isChecked());
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("tamperAlarm"))->text(),
                 QStringLiteral("18113ABAAA1"));
        QVERIFY(child<QCheckBox>(window, QStringLiteral("inputAlarm3On"))->isChecked());
        QVERIFY(saveScreen(window, QStringLiteral("gprs-communicator-after-read-hu.png")));

        // Manual account, lower case typed: shown and stored in upper case.
        child<QRadioButton>(window, QStringLiteral("accountManual"))->click();
        auto* code = child<QLineEdit>(window, QStringLiteral("clientCode"));
        QVERIFY(code->isEnabled());
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("ab10"));
        // The account field drops a typed 0, unlike the message fields below, which turn it into
        // A. So "ab10" leaves three characters, and there is still room for the "c".
        QCOMPARE(code->text(), QStringLiteral("AB1"));
        QTest::keyClicks(code, QStringLiteral("c"));
        QCOMPARE(code->text(), QStringLiteral("AB1C"));
        // A message switched off, a "0" typed becomes "A".
        child<QCheckBox>(window, QStringLiteral("inputAlarm2On"))->click();
        auto* restore = child<QLineEdit>(window, QStringLiteral("inputRestore1"));
        restore->selectAll();
        QTest::keyClicks(restore, QStringLiteral("1831300"));
        QCOMPARE(restore->text(), QStringLiteral("18313AA"));
        send->click();
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);
        const QByteArray& memory = bench.device.memory();
        // Byte 3 is the account mode, 00 after the click on accountManual; the period in front of
        // it is not rounded to the list entry.
        QCOMPARE(memory.mid(0, 4).toHex(), QByteArray("012c0100")); // period as read
        // One byte per account digit, holding its hexadecimal value: "AB1C" becomes 0a 0b 01 0c.
        QCOMPARE(memory.mid(256, 4).toHex(), QByteArray("0a0b010c"));
        // A switched-off message keeps its slot and is marked by the top bit of the slot's first
        // byte. Slot 1 belongs to inputAlarm2.
        QCOMPARE(static_cast<std::uint8_t>(memory[devices::gprsCidSlotAddress(1)]) & 0x80, 0x80);
        // Slot 8 belongs to inputRestore1. "18313AA" is stored as one byte per character, 01 08 03
        // 01 03 0a 0a, and the remaining four of the 11 bytes are filled with 0x58. The first byte
        // has no top bit, as this message is on.
        QCOMPARE(memory.mid(devices::gprsCidSlotAddress(8), 11).toHex(),
                 QByteArray("01080301030a0a58585858"));
        for (int i = 0; i < 22; ++i)
            QCOMPARE(int(memory[devices::gprsCidSlotAddress(16) + i]), 0x20 + i);
        // The window shows what the device now holds.
        QCOMPARE(code->text(), QStringLiteral("AB1C"));
        QVERIFY(!child<QCheckBox>(window, QStringLiteral("inputAlarm2On"))->isChecked());
    }

    // Activating the main window during a read leaves the read alone: the probe does not
    // start again and takes no port from under it.
    void activationDuringARunLeavesItAlone() {
        Bench bench(*m_settings, 30);
        QVERIFY(bench.detectAndDispatch());
        ShellController& controller = bench.shell->controller();
        DeviceSession& session = bench.shell->gprsSession();
        // The read needs the port, which the main window's own link has to let go of first.
        QTRY_VERIFY_WITH_TIMEOUT(controller.portReleased(), 5000);
        // Replies are handed over one at a time, so the read is caught in the middle.
        auto& line = static_cast<SimulatedLink&>(bench.shell->gprsLink());
        // The cast above holds because makeLink creates nothing but SimulatedLink objects.
        line.setAutoDeliver(false);
        child<QPushButton>(bench.shell->mainWindow(), QStringLiteral("readButton"))->click();
        // Stops once 30 addresses have been read, well inside the run. When there is no reply to
        // deliver, the short wait lets the timers run and send the next request; the limit of 200
        // rounds keeps a stalled read from looping forever.
        for (int i = 0; i < 200 && bench.device.readAddresses().size() < 30; ++i) {
            if (line.deliver(1) == 0)
                QTest::qWait(20);
        }
        QVERIFY(session.busy());
        // The first link ever made is the main window's own port. Its count of written frames is
        // the baseline that shows whether a probe went out during the read.
        const int probesBefore = static_cast<int>(bench.links.first()->written().size());
        // The signal is emitted directly, so the test does not depend on the desktop really giving
        // the window focus.
        emit bench.shell->mainWindow()->activated();
        // The state stays 0 here, while the same signal at the end of the test, with the session
        // idle, brings it to 10.
        QCOMPARE(controller.probe().state(), 0);
        QVERIFY(controller.portReleased());
        line.setAutoDeliver(true);
        // Hands over a reply that may have been queued while delivery was manual, so the read can
        // go on.
        line.deliver();
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);
        // The main window's own port sent nothing meanwhile.
        QCOMPARE(static_cast<int>(bench.links.first()->written().size()), probesBefore);
        QVERIFY(session.hasCompleteRead());
        QCOMPARE(session.values().value(QStringLiteral("account")), QStringLiteral("1234"));
        // Idle again: the next activation may probe as before.
        emit bench.shell->mainWindow()->activated();
        QCOMPARE(controller.probe().state(), 10);
    }

    // Kind 50: version, read, a refused send, a send, the one-shot commands, the help.
    void converterFromDetection() {
        Bench bench(*m_settings, 50);
        QVERIFY(bench.detectAndDispatch());
        ConverterWindow* window = bench.shell->converterWindow();
        QVERIFY(window->isVisible());
        QVERIFY(!bench.shell->mainWindow()->isVisible());
        RecordingPrompter prompter;
        // Messages and questions are recorded and answered by the test, so no dialog waits for a
        // user.
        window->setPrompter(&prompter);
        auto* read = child<QPushButton>(window, QStringLiteral("readButton"));
        auto* send = child<QPushButton>(window, QStringLiteral("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs); // after the version
        QCOMPARE(child<QLabel>(window, QStringLiteral("versionLabel"))->text(),
                 QStringLiteral("szoftver verzió> 1.7"));
        // The port the main window used, not a stored "comport".
        QCOMPARE(window->port().portName(), QStringLiteral("/dev/ttyVIRTUAL0"));

        // Without an account code nothing is sent.
        auto* code = child<QLineEdit>(window, QStringLiteral("clientCode"));
        QVERIFY(code->text().isEmpty());
        send->click();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first(),
                 QStringLiteral("Rendszerüzenetek ügyfélazonosító kitöltése kötelező"));
        // The red style marks the missing code. It has to be gone after the read below, which
        // fills the field.
        QVERIFY(code->styleSheet().contains(QLatin1String("red")));
        QVERIFY(!window->session().busy());

        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->session().hasCompleteRead() && !window->session().busy(),
                                 kRunWaitMs);
        QCOMPARE(code->text(), QStringLiteral("1234"));
        QVERIFY(code->styleSheet().isEmpty());
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("apn"))->text(),
                 QStringLiteral("internet"));
        QCOMPARE(child<QSpinBox>(window, QStringLiteral("sensitivity"))->value(), 510);
        QCOMPARE(child<QComboBox>(window, QStringLiteral("lineSimulator"))->currentIndex(), 1);
        QVERIFY(saveScreen(window, QStringLiteral("converter-after-read-hu.png")));

        // The APN field takes only what the converter can store.
        auto* apn = child<QLineEdit>(window, QStringLiteral("apn"));
        apn->selectAll();
        QTest::keyClicks(apn, QStringLiteral("w"));
        // The accented letter is sent as a hand-made key event with its text. It has to be dropped
        // without disturbing the letters typed before and after it.
        QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é"));
        QApplication::sendEvent(apn, &accent);
        QTest::keyClicks(apn, QStringLiteral("b.example"));
        QCOMPARE(apn->text(), QStringLiteral("wb.example"));
        QCOMPARE(apn->maxLength(), 32);
        // The typed APN has to survive this click, since the send that follows is expected to
        // store it.
        child<QPushButton>(window, QStringLiteral("resetButton"))->click();
        send->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->session().busy(), kRunWaitMs);
        // The APN starts at address 128 and ends with a carriage return: ten characters and the
        // terminator make the 11 bytes compared.
        QCOMPARE(bench.device.memory().mid(128, 11), QByteArray("wb.example\r"));
        // The sensitivity is stored with the low byte first, unlike the period of kind 30: fe 01
        // is 0x01FE, the 510 shown after the read.
        QCOMPARE(bench.device.memory().mid(113, 2).toHex(), QByteArray("fe01"));

        // Each one-shot command goes out once, after the Yes.
        prompter.answer = false;
        child<QPushButton>(window, QStringLiteral("restartButton"))->click();
        QCOMPARE(prompter.questions.size(), 1);
        // A command is sent by a later tick, so looking at once would prove nothing; the wait
        // gives a wrongly queued frame time to arrive.
        QTest::qWait(800);
        QVERIFY(bench.device.commandFrames().isEmpty());
        prompter.answer = true;
        const QList<std::pair<QString, devices::ConverterCommand>> commands{
            {QStringLiteral("restartButton"), devices::ConverterCommand::Restart},
            {QStringLiteral("telnetAction"), devices::ConverterCommand::Telnet},
            {QStringLiteral("routeAction"), devices::ConverterCommand::GsmRoute}};
        QVector<QByteArray> expected;
        for (const auto& [name, command] : commands) {
            // A plain findChild, because child() would log a warning for the two names that belong
            // to actions and not to buttons.
            if (auto* button = window->findChild<QPushButton*>(name))
                button->click();
            else
                child<QAction>(window, name)->trigger();
            expected.append(devices::converterCommandFrame(command));
            // The whole list is compared, so order and repeats count too. Each command has to
            // arrive before the next is triggered, as a new command ends the run in progress.
            QTRY_COMPARE_WITH_TIMEOUT(bench.device.commandFrames(), expected, kRunWaitMs);
        }
        QTest::qWait(1500); // a few more ticks: nothing is repeated
        QCOMPARE(bench.device.commandFrames(), expected);
        // The first question is left out: it is the restart that was answered with No.
        QCOMPARE(prompter.questions.mid(1),
                 (QStringList{QStringLiteral("Biztosan újra akarja indítani az átalakítót?"),
                              QStringLiteral("Biztosan leállítja az átalakítót és belép TELNET "
                                             "módba?"),
                              QStringLiteral("Biztosan leállítja az átalakítót és belép GSM ROUTE "
                                             "módba?")}));

        // Closing the window ends the program.
        QVERIFY(!bench.shell->finished());
        window->close();
        QVERIFY(bench.shell->finished());
        QVERIFY(!bench.shell->mainWindow()->isVisible());
    }

    void converterSendWithoutReadReadsFirst() {
        Bench bench(*m_settings, 50);
        for (int a = 44; a < 106; ++a)
            bench.device.memory()[a] = char(a);
        QVERIFY(bench.detectAndDispatch());
        ConverterWindow* window = bench.shell->converterWindow();
        auto* send = child<QPushButton>(window, QStringLiteral("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kRunWaitMs);
        auto* code = child<QLineEdit>(window, QStringLiteral("clientCode"));
        // The account is the only thing edited, so every other byte the send writes has to come
        // from the read it makes first.
        QTest::keyClicks(code, QStringLiteral("9876"));
        send->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->session().busy(), kRunWaitMs);
        const QByteArray& memory = bench.device.memory();
        QCOMPARE(memory.mid(106, 4).toHex(), QByteArray("09080706"));
        // Each of these bytes was set to its own address, 44 to 105, so a wrong value here also
        // tells which address it was taken from.
        for (int a = 44; a < 106; ++a)
            QCOMPARE(int(static_cast<std::uint8_t>(memory[a])), a);
        // Not the window's initial texts: the device's own APN and messages stay.
        QCOMPARE(memory.mid(128, 9), QByteArray("internet\r"));
        QCOMPARE(window->session().values().value(QStringLiteral("moduleLost")),
                 QStringLiteral("18135AAAAA1"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("apn"))->text(),
                 QStringLiteral("internet"));
    }

    void helpWindow_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("hu") << 0 << "hu";
        QTest::newRow("en") << 1 << "en";
    }
    void helpWindow() {
        QFETCH(int, language);
        QFETCH(QString, suffix);
        Bench bench(*m_settings, 50, QString::number(language));
        QVERIFY(bench.detectAndDispatch());
        ConverterWindow* window = bench.shell->converterWindow();
        QTRY_VERIFY_WITH_TIMEOUT(
            child<QPushButton>(window, QStringLiteral("readButton"))->isEnabled(), kRunWaitMs);
        child<QAction>(window, QStringLiteral("descriptionAction"))->trigger();
        auto* help = window->helpWindow();
        QVERIFY(help->isVisible());
        // Modal, yet trigger() has already returned with the help open; a blocking dialog would
        // stop the test at that call.
        QVERIFY(help->isModal());
        QCOMPARE(help->windowTitle(),
                 uiText(TextId::ConverterHelpTitle, languageFromIndex(language)));
        QVERIFY(!(help->windowFlags() & Qt::WindowCloseButtonHint));
        auto* guide = child<QPlainTextEdit>(help, QStringLiteral("guideText"));
        auto* telnet = child<QPlainTextEdit>(help, QStringLiteral("telnetText"));
        QVERIFY(guide->isVisible());
        QVERIFY(!telnet->isVisible());
        // These two texts are expected in both language rows, so the guide keeps them whatever the
        // language of the window.
        QVERIFY(guide->toPlainText().contains(QLatin1String("MT [2byte] + QXZY [4byte]")));
        QVERIFY(guide->toPlainText().contains(QLatin1String("multiple of 15")));
        QVERIFY(saveScreen(help, QStringLiteral("converter-help-%1.png").arg(suffix)));
        child<QPushButton>(help, QStringLiteral("telnetButton"))->click();
        QVERIFY(!guide->isVisible());
        QVERIFY(telnet->isVisible());
        QVERIFY(telnet->isReadOnly());
        QVERIFY(telnet->toPlainText().contains(QLatin1String("ConnectMode                  D6")));
        QVERIFY(saveScreen(help, QStringLiteral("converter-help-telnet-%1.png").arg(suffix)));
        child<QPushButton>(help, QStringLiteral("okButton"))->click();
        QVERIFY(!help->isVisible());
        // The same help object is shown again, and it has to open on the guide although it was
        // closed on the telnet page.
        child<QAction>(window, QStringLiteral("descriptionAction"))->trigger();
        QVERIFY(guide->isVisible());
        QVERIFY(!telnet->isVisible());
        child<QPushButton>(help, QStringLiteral("okButton"))->click();
        // Only the English row reads the device for a screenshot; the Hungarian one is saved by
        // converterFromDetection.
        if (language == 1) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Converter"));
            window->session().read();
            QTRY_VERIFY_WITH_TIMEOUT(!window->session().busy(), kRunWaitMs);
            QVERIFY(saveScreen(window, QStringLiteral("converter-after-read-en.png")));
        }
    }

    void gprsWindowInEnglish() {
        Bench bench(*m_settings, 30, QStringLiteral("1"));
        QVERIFY(bench.detectAndDispatch());
        GprsCommunicatorWindow* window = bench.shell->mainWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorda_GPRS configurator"));
        QCOMPARE(child<QCheckBox>(window, QStringLiteral("inputAlarm5On"))->text(),
                 QStringLiteral("Input5 alarm"));
        child<QPushButton>(window, QStringLiteral("readButton"))->click();
        // Waiting for idle alone is enough here, because the click makes the session busy before
        // it returns.
        QTRY_VERIFY_WITH_TIMEOUT(!bench.shell->gprsSession().busy(), kRunWaitMs);
        QVERIFY(saveScreen(window, QStringLiteral("gprs-communicator-after-read-en.png")));
    }
};

// The windows need a full QApplication, so this test uses QTEST_MAIN and not the guiless variant
// of the link and session tests.
QTEST_MAIN(DeviceWindowsTest)
#include "tst_device_windows.moc"
