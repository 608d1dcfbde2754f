// The desktop tool from detection on, with the GPRS communicator (kind 30) and the converter
// (kind 50) played by quorda-sim over a pseudo-terminal through the real serial port code
// and the real timers: read, edit, send, read back; with a bad line and wrong replies; the
// converter's one-shot commands after the Yes.
#include "devices/ConverterMemory.h"
#include "devices/DeviceSession.h"
#include "devices/MemoryMap.h"
#include "link/Frame.h"
#include "shell/ShellController.h"
#include "sim/DeviceFactory.h"
#include "support/DeviceFaults.h"
#include "support/RecordingPrompter.h"
#include "support/RegisteredSnapshots.h"
#include "support/ShellOnPort.h"
#include "support/SimProcess.h"
#include "support/TempSettings.h"
#include "ui/devices/ConverterWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/shell/ApplicationShell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using quorda::devices::DeviceSession;
using quorda::devices::ui::GprsCommunicatorWindow;

namespace {

// The two delays add up to about 5 s, so 20 s leaves some 15 s for the rows whose first answer is
// spoilt and which need another probe.
constexpr int kDetectWaitMs = 20000; // first probe after 3 s, dispatch 2 s after the answer
// The limit for one whole read or send. The QTRY macros return as soon as their condition holds,
// so a generous limit costs time only when a test fails.
constexpr int kRunWaitMs = 180000;

// Stores a language before the shell is built. With none stored, start() puts up the language
// window first and detection would wait for a click.
std::unique_ptr<ApplicationShell> makeShell(const TempSettings& settings, const QString& port) {
    settings.write(QStringLiteral("Language"), QStringLiteral("0"));
    return shellOnPort(settings, port);
}

// Joins only the bytes the map reads, in the order of its ranges, so addresses the tool never asks
// for do not count in a comparison. Both sides of a comparison must use the same map. mid() gives
// fewer bytes past the end, so a memory that is too short yields a shorter string and the
// comparison fails.
QByteArray readRanges(const devices::MemoryMap& map, const QByteArray& memory) {
    QByteArray bytes;
    for (const devices::AddressRange& r : map.readRanges)
        bytes += memory.mid(r.first, r.count);
    return bytes;
}

// Goes through the keyboard because QLineEdit::setText() would not emit textEdited() and would not
// meet the field's handling of single keys.
void setText(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The same list goes to the simulator at the start and to faultsNotSeen() at the end, so what is
// checked is what was asked for.
QStringList faultOptions(bool faults, int kind) {
    return faults ? deviceLineFaults(kind) : QStringList{};
}

} // namespace

class ShellDevicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // The settings' folder holds the site register too (TempSettings points QUORDA_REGISTER
    // there).
    void init() { m_settings = std::make_unique<TempSettings>(); }
    // Qt Test runs init() and cleanup() around each data row, so rows share neither settings nor
    // register entries. The shell is a local of the test function and is gone before the folder is
    // dropped here, even when a QVERIFY returns early.
    void cleanup() { m_settings.reset(); }

    // The window's detection after a wrong first probe answer (a refusal naming kind 187, an
    // answer to another read, a garbled frame): the right window opens.
    void detectionAfterAWrongFirstAnswer_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("negative") << QStringLiteral("negative");
        QTest::newRow("stale") << QStringLiteral("stale");
        QTest::newRow("damaged") << QStringLiteral("damaged");
    }
    void detectionAfterAWrongFirstAnswer() {
        QFETCH(QString, fault);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "30", "--first-probe", fault}));
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        GprsCommunicatorWindow* window = shell->mainWindow();
        auto* read = window->findChild<QPushButton*>(QStringLiteral("readButton"));
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && read->isEnabled(), kDetectWaitMs);
        QCOMPARE(window->deviceLabel(), QStringLiteral("Quorda-GPRS-CID found"));
        // One probe drew the spoilt answer and at least one more the right one. A count of 1 would
        // mean that the window opened on the wrong answer.
        QVERIFY(sim.received().count(quorda::link::makeReadFrame(255)) >= 2);
        shell->endProgram();
    }

    void gprsCommunicator_data() {
        QTest::addColumn<bool>("faults");
        QTest::newRow("clean line") << false;
        QTest::newRow("dropped, duplicated, late, negative, wrong echo") << true;
    }
    void gprsCommunicator() {
        QFETCH(bool, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "30"} + faultOptions(faults, 30)));
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        // For kind 30 the main window is itself the device window. The converter has a window of
        // its own and leaves this one hidden.
        GprsCommunicatorWindow* window = shell->mainWindow();
        auto* read = window->findChild<QPushButton*>(QStringLiteral("readButton"));
        auto* send = window->findChild<QPushButton*>(QStringLiteral("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && read->isEnabled(), kDetectWaitMs);
        QCOMPARE(window->deviceLabel(), QStringLiteral("Quorda-GPRS-CID found"));

        DeviceSession& session = shell->gprsSession();
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(session.hasCompleteRead() && read->isEnabled(), kRunWaitMs);
        const devices::MemoryMap& map = session.map();
        // Never a shifted byte: exactly the device's memory.
        QCOMPARE(readRanges(map, session.memory()).toHex(),
                 readRanges(map, sim::deviceFactoryMemory(30)).toHex());
        auto* code = window->findChild<QLineEdit*>(QStringLiteral("clientCode"));
        QCOMPARE(code->text(), QStringLiteral("1234"));

        window->findChild<QRadioButton*>(QStringLiteral("accountManual"))->click();
        // Typed in lower case to show that the field turns letters into capitals. The register
        // entry after the send holds 5E6F as well.
        setText(code, QStringLiteral("5e6f"));
        QCOMPARE(code->text(), QStringLiteral("5E6F"));
        window->findChild<QComboBox*>(QStringLiteral("lineSimulator"))->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it by hand.
        emit window->findChild<QComboBox*>(QStringLiteral("lineSimulator"))->activated(2);
        // click() toggles. The box is on after the first read, so one click turns it off, and the
        // check after the read back expects it off.
        window->findChild<QCheckBox*>(QStringLiteral("tamperRestoreOn"))->click();
        setText(window->findChild<QLineEdit*>(QStringLiteral("inputAlarm6")),
                QStringLiteral("18113AA1AA1"));
        const devices::DeviceValues edited = window->editedValues();
        // The manual account button, the client code, the line simulator, the tamper restore box
        // and input alarm 6 make 5. A sixth value would mean that the window reports a field
        // nobody touched.
        QCOMPARE(edited.size(), 5);
        send->click();
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);

        // Read back in the same window: the edits, and everything else as before.
        const devices::DeviceValues before =
            devices::decodeMemory(map, sim::deviceFactoryMemory(30));
        read->click();
        // Waits on busy() because hasCompleteRead() may still be true from the first read. This
        // relies on click() having started the run before it returns.
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);
        const devices::DeviceValues after = session.values();
        // Walks every value of the factory memory. The second argument of edited.value() is the
        // fallback: an edited key must come back with its edit, an untouched one with its factory
        // value. A key that appears only in the read back is not looked at.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), edited.value(it.key(), it.value()).toUpper());
        QCOMPARE(code->text(), QStringLiteral("5E6F"));
        QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("tamperRestoreOn"))->isChecked());
        // Each read and the send in the site register, with what the device held after it.
        QCOMPARE(registeredSnapshots(m_settings->folder(), 30, QStringLiteral("account")),
                 (QStringList{"read 30 5E6F", "send 30 5E6F", "read 30 1234"}));
        const QStringList asked = faultOptions(faults, 30);
        // Without this the faulty row could pass on a line that happened to stay clean.
        QVERIFY2(sim.faultsNotSeen(asked).isEmpty(),
                 qPrintable(sim.faultsNotSeen(asked).join(' ')));
        shell->endProgram();
    }

    void converter_data() {
        QTest::addColumn<bool>("faults");
        QTest::newRow("clean line") << false;
        QTest::newRow("dropped, duplicated, late, negative, wrong echo") << true;
    }
    void converter() {
        QFETCH(bool, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "50"} + faultOptions(faults, 50)));
        auto shell = makeShell(*m_settings, sim.devicePath());
        shell->start();
        devices::ui::ConverterWindow* window = shell->converterWindow();
        RecordingPrompter prompter;
        // The prompter answers the window's questions with its answer flag and records them, so no
        // dialog blocks the test.
        window->setPrompter(&prompter);
        auto* read = window->findChild<QPushButton*>(QStringLiteral("readButton"));
        auto* send = window->findChild<QPushButton*>(QStringLiteral("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kDetectWaitMs);
        // The version exchange may need repeats in the faulty row, so it gets the longer limit and
        // a wait separate from detection.
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), kRunWaitMs); // the version answered
        QVERIFY(!shell->mainWindow()->isVisible());

        DeviceSession& session = window->session();
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(session.hasCompleteRead() && read->isEnabled(), kRunWaitMs);
        const devices::MemoryMap& map = session.map();
        QCOMPARE(readRanges(map, session.memory()).toHex(),
                 readRanges(map, sim::deviceFactoryMemory(50)).toHex());

        setText(window->findChild<QLineEdit*>(QStringLiteral("apn")),
                QStringLiteral("apn.example.net"));
        setText(window->findChild<QLineEdit*>(QStringLiteral("clientCode")),
                QStringLiteral("4321"));
        window->findChild<QCheckBox*>(QStringLiteral("moduleLostOn"))->click();
        const devices::DeviceValues edited = window->editedValues();
        // The access point name, the client code and the module lost box make 3.
        QCOMPARE(edited.size(), 3);
        send->click();
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);

        const devices::DeviceValues before =
            devices::decodeMemory(map, sim::deviceFactoryMemory(50));
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), kRunWaitMs);
        const devices::DeviceValues after = session.values();
        // No toUpper() here, unlike the communicator test: the access point name goes out and
        // comes back in lower case.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), edited.value(it.key(), it.value()));
        // The list runs from newest to oldest: second read, send, first read. Only the oldest
        // still has the factory name.
        QCOMPARE(registeredSnapshots(m_settings->folder(), 50, QStringLiteral("apn")),
                 (QStringList{"read 50 apn.example.net", "send 50 apn.example.net",
                              "read 50 " + before.value(QStringLiteral("apn"))}));
        const QStringList asked = faultOptions(faults, 50);
        QVERIFY2(sim.faultsNotSeen(asked).isEmpty(),
                 qPrintable(sim.faultsNotSeen(asked).join(' ')));

        // Only on the clean line, because the checks below compare the exact list of command
        // frames.
        if (!faults) {
            // The one-shot commands: nothing on No, each once after Yes.
            prompter.answer = false;
            // No wait is needed after the No. A frame sent in spite of it would show up as an
            // extra Restart in the list compared at the end.
            window->findChild<QPushButton*>(QStringLiteral("restartButton"))->click();
            prompter.answer = true;
            window->findChild<QPushButton*>(QStringLiteral("restartButton"))->click();
            // Waiting for each frame before the next command keeps the order fixed: restart,
            // telnet, route.
            QTRY_COMPARE_WITH_TIMEOUT(sim.commandFrames().size(), 1, 10000);
            window->findChild<QAction*>(QStringLiteral("telnetAction"))->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(sim.commandFrames().size(), 2, 10000);
            window->findChild<QAction*>(QStringLiteral("routeAction"))->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(sim.commandFrames().size(), 3, 10000);
            // Leaves time for a repeated or late frame to arrive, which would then break the exact
            // comparison.
            QTest::qWait(1500);
            using devices::ConverterCommand;
            QCOMPARE(
                sim.commandFrames(),
                (QList<QByteArray>{devices::converterCommandFrame(ConverterCommand::Restart),
                                   devices::converterCommandFrame(ConverterCommand::Telnet),
                                   devices::converterCommandFrame(ConverterCommand::GsmRoute)}));
            // Restart asks twice, once for the No and once for the Yes, and telnet and route ask
            // once each: 4 questions for 3 frames.
            QCOMPARE(prompter.questions.size(), 4);
        }
        // Closing the converter ends the program.
        window->close();
        QVERIFY(shell->finished());
    }
};

// QTEST_MAIN makes the QApplication that the widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(ShellDevicesTest)
#include "tst_shell_devices.moc"
