// The configurator's monitor window and the "Hangok" page against quorda-sim over a
// pseudo-terminal, through the real serial port code and the window's own timer; the support
// upload against a TCP server of the test on the loopback address. With QUORDA_SCREENS_DIR
// set, the monitor window with its trace and the voice page during an upload are saved there.
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "gsm/MonitorCapture.h"
#include "gsm/SupportUpload.h"
#include "link/Frame.h"
#include "sim/VirtualMonitor.h"
#include "support/ConfiguratorPanels.h"
#include "support/HandTicks.h"
#include "support/RecordingPrompter.h"
#include "support/Screens.h"
#include "support/SimProcess.h"
#include "support/TcpServers.h"
#include "support/TestFiles.h"
#include "support/WavBuilder.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/gsm/MonitorWindow.h"
#include "ui/gsm/UploadFunctions.h"
#include "ui/module/VoicePage.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

// An upper limit for the polling macros, not a pause: each wait ends as soon as its condition
// holds.
constexpr int kWaitMs = 60000;
// Fifteen digits. The number that monitorWindow expects to be refused is the same one without its
// last digit.
const QString kImei = QStringLiteral("356938035643809");

// Repeatable sound data: byte i is i * 13 + 5 cut to eight bits, so the bytes run 5, 18, 31 and so
// on, and i = 20 gives 265, stored as 9. Since 13 is odd, the pattern goes through 256 different
// values before it repeats, and a lost or swapped block shows when the received slot is compared.
QByteArray sound(int n) {
    QByteArray s(n, '\0');
    for (int i = 0; i < n; ++i)
        s[i] = char((i * 13 + 5) & 0xFF);
    return s;
}

struct Window {
    // The prompter and the port are set before openForKind, because opening already starts talking
    // to the module: the tests do nothing more than wait for the version label afterwards. The
    // tick factory keeps `this` and is called later, when the monitor window opens, so a Window
    // has to stay where it was built.
    Window(const QString& port, Language language = Language::Hungarian) {
        // The monitor's stamps are the test's; everything else runs on its timers.
        auto handStamps = [this](config::ui::WindowTick use) -> std::unique_ptr<link::TickSource> {
            if (use != config::ui::WindowTick::MonitorStamp)
                return nullptr;
            // The plain pointer is taken before ownership goes to the caller; through it the test
            // drives the stamps by hand.
            auto hand = std::make_unique<HandTicks>();
            stamps = hand.get();
            return hand;
        };
        window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, language, nullptr, handStamps);
        window->setPrompter(&prompter);
        window->setPortOverride(port);
        window->openForKind(71);
    }
    // Gives null when no child of type T has this object name. The callers use the result
    // directly, so the names here have to follow the names in the window.
    template <typename T> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    gsm::ModuleSession& session() { return window->session(); }
    // Declared before `window`, so it is destroyed after it: the window holds a plain pointer to
    // the prompter.
    RecordingPrompter prompter;
    std::unique_ptr<ModuleConfiguratorWindow> window;
    HandTicks* stamps = nullptr; // owned by the monitor window, once open
};

} // namespace

// The test functions share one temporary directory and one settings file, but each starts its own
// simulator and window. A setting written by one function stays for the next ones, so a function
// that depends on a setting writes it itself.
class UploadWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Runs once before the other slots. The environment variable has to be set before the first
    // WriteSetting, so that the settings go to the temporary directory.
    void initTestCase() {
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    QStringLiteral("0"));
    }

    void monitorItemFollowsVersion() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--version", "15"}));
        Window w(sim.devicePath());
        // The wait gives the next check its meaning: a disabled item before the version has
        // arrived would say nothing about version 1.5. The opposite case, 2.8 with the item
        // enabled, is at the start of monitorWindow.
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 1.5"),
                                  kWaitMs);
        QVERIFY(!w.find<QAction>("Monitor1")->isEnabled());
    }

    // Trace in, stamp, save, upload (fine, then to a silent server while the window keeps
    // working), close: every byte captured, the monitor switched off.
    void monitorWindow() {
        SimProcess sim;
        // The simulator's bytes come in pieces of 100, so trace lines are cut wherever a piece
        // happens to end.
        QVERIFY(sim.start({"--kind", "71", "--chunk", "100"}));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        QAction* item = w.find<QAction>("Monitor1");
        QVERIFY(item->isEnabled());
        item->trigger();
        auto* monitor = w.window->findChild<gsm::ui::MonitorWindow*>();
        QVERIFY(monitor);
        QVERIFY(monitor->isVisible());
        auto* view = monitor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        // A reference to the live capture: later calls to received() see what has come in since.
        // Where the test needs a fixed state, it takes a copy.
        const gsm::MonitorCapture& capture = w.session().monitor();
        QTRY_VERIFY_WITH_TIMEOUT(capture.received().size() > 6000, kWaitMs);
        // The first stamp comes a second after showing, the next ones at the stamp period.
        QVERIFY(w.stamps && w.stamps->isActive());
        // The stamp source is ticked by hand, so no stamp can appear while the trace is being
        // awaited. One tick must do two things: put the stamp line into the view and change the
        // interval from the first period to the regular one.
        QCOMPARE(w.stamps->interval(), gsm::ui::MonitorWindow::kFirstStampMs);
        QVERIFY(!view->toPlainText().contains(QStringLiteral("##########")));
        w.stamps->tick();
        QVERIFY(view->toPlainText().contains(QStringLiteral("##########")));
        // The letters ő and ű do not exist in Latin-1, so this line also checks how the module's
        // bytes are turned into text.
        QVERIFY(view->toPlainText().contains(QStringLiteral("0000001 Térerő mérés [1] ő ű Ő Ű")));
        QCOMPARE(w.stamps->interval(), gsm::MonitorCapture::kStampIntervalMs);
        saveScreen(monitor, QStringLiteral("monitor-window-hu.png"));

        // The name is given without an extension; the window adds .TXT. The comparison follows the
        // click without a return to the event loop in the test, so the trace does not grow between
        // the saving and the check.
        w.prompter.file = path(QStringLiteral("trace"));
        monitor->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(readFile(path(QStringLiteral("trace.TXT"))), capture.fileText());

        // A server that reads everything and closes.
        ReadingServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Listening without a port number lets the system pick a free one, so the setting can be
        // written only after listen(). The monitor window stays open while this setting changes
        // three times, so each send has to use the current value.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kSupportServer,
                                    QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        w.prompter.texts << QStringLiteral("35693803564380"); // 14 digits
        monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QCOMPARE(w.prompter.messages.last(), QStringLiteral("Nem megfelelő IMEI szám!"));
        // The line break in the description must not break the one-line header of the upload: CR
        // and LF each become a space, which is why two spaces stand between "jelez" and "soha" in
        // the expected bytes.
        w.prompter.texts << kImei << QStringLiteral("nem jelez\r\nsoha");
        // Copied before the click, because the trace keeps growing during the upload while the
        // server must get the text as it was at the moment of sending.
        const QByteArray textAtSend = capture.text();
        const auto before = w.prompter.messages.size();
        monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.prompter.messages.size() > before, kWaitMs);
        QCOMPARE(w.prompter.messages.last(), QStringLiteral("OK"));
        // The version goes out as the plain 28 that the label shows as 2.8, and \xF3 is the
        // single-byte ó. The whole stream is compared, so a missing end mark or a trace byte too
        // many fails here.
        QCOMPARE(server.arrived, "KVX_START" + kImei.toLatin1() +
                                     " Szoftver verzi\xF3:28\nnem jelez  soha\n" + textAtSend +
                                     "KVX_STOP");

        // A server that takes the connection and never reads: the window goes on meanwhile.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The system still completes the connection from the listen queue, but Qt does not take it
        // over, so the sender is connected to a peer that reads nothing.
        silent.pauseAccepting();
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kSupportServer,
                                    QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
        // These limits decide how soon the sender gives up. They have to leave time for the 3000
        // trace bytes awaited below, where busy() must still be true.
        monitor->sender().setTimeouts(5000, 3000);
        w.prompter.texts << kImei << QString();
        const auto messages = w.prompter.messages.size();
        monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QVERIFY(monitor->sender().busy());
        // The button is off while a send runs, so a second one cannot be started over it.
        QVERIFY(!monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled());
        const auto traceBefore = capture.received().size();
        // Clearing empties the view but not the capture: the byte counts at the end of the test
        // still cover the trace from its beginning.
        monitor->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QVERIFY(view->toPlainText().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(capture.received().size() > traceBefore + 3000, kWaitMs);
        // Shows that the new trace bytes came in during the upload and not after it had failed.
        QVERIFY(monitor->sender().busy());
        QVERIFY(!view->toPlainText().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(w.prompter.messages.size() > messages, kWaitMs);
        QVERIFY2(w.prompter.messages.last().startsWith(QStringLiteral("Sikertelen küldés: ")),
                 qPrintable(w.prompter.messages.last()));
        QVERIFY(monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled());

        // Nobody listens: refused.
        const quint16 closedPort = silent.serverPort();
        silent.close();
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kSupportServer,
                                    QStringLiteral("127.0.0.1:%1").arg(closedPort));
        w.prompter.texts << kImei << QString();
        const auto beforeRefused = w.prompter.messages.size();
        monitor->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.prompter.messages.size() > beforeRefused, kWaitMs);
        QVERIFY2(w.prompter.messages.last().startsWith(QStringLiteral("Sikertelen küldés: ")) &&
                     w.prompter.messages.last().contains(QStringLiteral("visszautasította")),
                 qPrintable(w.prompter.messages.last()));

        monitor->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        // State 0 is the idle sequencer. The events then have to be exactly one switch on and one
        // switch off, and the trace is copied only after both waits.
        QTRY_COMPARE_WITH_TIMEOUT(w.session().sequencer().state(), 0, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(sim.events("monitor "),
                                  (QList<QByteArray>{"monitor on", "monitor off"}), kWaitMs);
        const QByteArray got = capture.received();
        // The content is compared with the same length of the expected trace. That alone would
        // miss a lost end, so the length is compared with what the simulator sent as well.
        QVERIFY(got == sim::VirtualMonitor::trace(int(got.size())));
        // Trace bytes can also leave the simulator behind an answer. Each answer therefore counts
        // with what it has beyond one short frame: a bare frame adds 0, a frame with 40 trace
        // bytes after it adds 40.
        qsizetype sent = sim.streamed().size();
        for (const auto& answer : sim.answers())
            sent += answer.bytes.size() - link::kShortFrameSize;
        QCOMPARE(got.size(), sent);
        const QByteArray commands = sim.received();
        // A command may be sent a second time but not a third; the event list above still allows
        // one switch in each direction.
        QVERIFY(commands.count(gsm::MonitorCapture::onCommand()) <= 2);
        QVERIFY(commands.count(gsm::MonitorCapture::offCommand()) <= 2);
    }

    // The faults touch the acknowledgements, not the sound data, so voicePage expects the complete
    // slot in every row; only the message to the user differs.
    void voicePage_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("faulty");
        QTest::newRow("clean line") << QStringList{} << false;
        QTest::newRow("wrong acknowledgement") << QStringList{"--upload-wrong-ack", "2"} << true;
        // The fourth acknowledgement is the last one for the 1200 bytes that voicePage sends. With
        // another length this number has to be looked at again.
        QTest::newRow("last acknowledgement lost") << QStringList{"--upload-lost-ack", "4"} << true;
    }
    void voicePage() {
        QFETCH(QStringList, faults);
        QFETCH(bool, faulty);
        // A directory for each row: a slot file left by an earlier row would satisfy the wait for
        // the upload at once.
        const QString uploads = path(QStringLiteral("up-%1").arg(QTest::currentDataTag()));
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71", "--baud", "38400", "--upload-dir", uploads} +
                          faults));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        auto* page = w.window->findChild<VoicePage*>();
        // The page has to be the current one, because isVisible() is false for a progress bar on a
        // hidden tab.
        w.window->pages()->setCurrentWidget(page);

        w.find<QPushButton>("Button9")->click();
        QCOMPARE(w.prompter.messages.last(), QStringLiteral("Nincs fájl"));

        const QString bad = path(QStringLiteral("bad.wav"));
        // The second argument makes this file differ from the accepted one below. A refused file
        // must leave the field empty, not just bring up a message.
        QVERIFY(writeFile(bad, wavFile(sound(100), 22050)));
        w.prompter.file = bad;
        QTest::mouseClick(w.find<QLineEdit>("VoiceFile2"), Qt::LeftButton);
        QVERIFY(w.prompter.messages.last().startsWith(QStringLiteral("Rossz formátum")));
        QVERIFY(w.find<QLineEdit>("VoiceFile2")->text().isEmpty());

        const QByteArray data = sound(1200);
        const QString good = path(QStringLiteral("good.wav"));
        QVERIFY(writeFile(good, wavFile(data)));
        w.prompter.file = good;
        QTest::mouseClick(w.find<QLineEdit>("VoiceFile2"), Qt::LeftButton);
        QCOMPARE(w.find<QLineEdit>("VoiceFile2")->text(), good);
        QCOMPARE(w.prompter.folders.last(), m_dir.path()); // remembered from the last pick

        // The count tells the outcomes apart: a clean upload adds no message and reports in the
        // activity panel, a faulty one adds exactly one message.
        const auto messages = w.prompter.messages.size();
        w.find<QPushButton>("Button9")->click();
        QVERIFY(w.find<QProgressBar>("ProgressBar2")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QProgressBar>("ProgressBar2")->value() >= 1, kWaitMs);
        if (!faulty)
            saveScreen(w.window.get(), QStringLiteral("voice-upload-hu.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.session().upload().running(), kWaitMs);
        QVERIFY(!w.find<QProgressBar>("ProgressBar2")->isVisible());
        // The simulator is a process of its own and may write the slot file a little after the
        // window has finished, so the file is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(uploads + QStringLiteral("/slot-0400.bin")),
                                 kWaitMs);
        QCOMPARE(readFile(uploads + QStringLiteral("/slot-0400.bin")), expectedSlot(data));
        if (faulty) {
            QCOMPARE(w.prompter.messages.size(), messages + 1);
            QCOMPARE(w.prompter.messages.last(), QStringLiteral("Hibás átvitel"));
        } else {
            QCOMPARE(w.prompter.messages.size(), messages);
            QCOMPARE(activity(*w.window), QStringLiteral("Hangfile feltöltése sikeres!"));
        }
    }

    // Leaving the page stops the upload and says so; the module gets no more blocks.
    void leavingThePageStopsTheUpload() {
        SimProcess sim;
        // At ten bits a byte, 40000 bytes take about 42 seconds at 9600 baud, so the page is left
        // well before the upload could end by itself.
        QVERIFY(sim.start({"--kind", "71", "--baud", "9600"}));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        auto* page = w.window->findChild<VoicePage*>();
        w.window->pages()->setCurrentWidget(page);
        const QString file = path(QStringLiteral("long.wav"));
        QVERIFY(writeFile(file, wavFile(sound(40000))));
        // Sets the file without the file dialog. Index 0 belongs to Button8, the first slot.
        page->setFile(0, file);
        w.find<QPushButton>("Button8")->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QProgressBar>("ProgressBar2")->value() >= 2, kWaitMs);
        const auto messages = w.prompter.messages.size();
        // The checks below follow without any wait: the upload must be stopped and the sequencer
        // idle by the time the page change returns.
        w.window->pages()->setCurrentIndex(0);
        QVERIFY(!w.session().upload().running());
        QCOMPARE(w.session().sequencer().state(), 0);
        QCOMPARE(w.prompter.messages.size(), messages + 1);
        QVERIFY(w.prompter.messages.last().contains(QStringLiteral("megszakadt")));
        QVERIFY(!w.find<QProgressBar>("ProgressBar2")->isVisible());
    }

    void sirenAsksForItsFile() {
        // The mode is written before the window is built; with it the siren and fast write buttons
        // are expected to show.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, serviceAccessCode());
        const QString uploads = path(QStringLiteral("up-siren"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--upload-dir", uploads}));
        Window w(sim.devicePath());
        QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("StatusPanel2")->text(), QStringLiteral("Sw: 2.8"),
                                  kWaitMs);
        auto* siren = w.find<QPushButton>("SirenUpload");
        QVERIFY(siren->isVisible() && siren->isEnabled());
        QVERIFY(w.find<QPushButton>("FastImageWrite")->isVisible());
        const QByteArray data = sound(700);
        const QString file = path(QStringLiteral("sziréna.wav"));
        QVERIFY(writeFile(file, wavFile(data)));
        // No file has been chosen beforehand: the click itself asks for one and then starts the
        // upload. The accented file name goes the same way.
        w.prompter.file = file;
        siren->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(uploads + QStringLiteral("/slot-0F00.bin")),
                                 kWaitMs);
        QCOMPARE(readFile(uploads + QStringLiteral("/slot-0F00.bin")), expectedSlot(data));
        // The mode lives in the shared settings file, so it is put back for whatever runs after
        // this.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, QStringLiteral("0"));
    }
};

// Creates the QApplication that the widgets need and runs the slots. The .moc include has to
// follow because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(UploadWindowsTest)
#include "tst_upload_windows.moc"
