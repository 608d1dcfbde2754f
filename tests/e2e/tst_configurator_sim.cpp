// The configurator window against quorda-sim over a pseudo-terminal, through the real serial
// port code: read the module, edit a number and a text, send, and read the module back.
#include "base/SettingsStore.h"
#include "config/ImageCodec.h"
#include "gsm/ModuleSession.h"
#include "link/SequencerClock.h"
#include "support/ConfiguratorPanels.h"
#include "support/RecordingPrompter.h"
#include "support/SimProcess.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/module/PhonePickList.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

constexpr int kKind = 71;
// Upper limit in milliseconds for one whole transfer, used for the window's read, its send and the
// separate read back. The waits end as soon as their condition holds, so a large value costs time
// only on failure.
constexpr int kTransferWaitMs = 120000;

// The name must belong to an existing QLineEdit: findChild gives null otherwise, and the callers
// dereference the result at once.
QLineEdit* field(ModuleConfiguratorWindow& window, const QString& name) {
    return window.findChild<QLineEdit*>(name);
}

// Reads the whole module through a session of its own and decodes it.
bool readModule(const QString& port, SettingsModel& model) {
    // This session opens the port itself, so the caller has to have released it first. The test
    // destroys its window before calling here.
    gsm::ModuleSession session;
    link::CommandSequencer& seq = session.sequencer();
    seq.setPortNameSource([port] { return port; });
    seq.setDeviceKind(kKind);
    link::SequencerClock clock(seq);
    // The spy is attached before readAll() starts the transfer, so an early finished signal cannot
    // be missed.
    QSignalSpy finished(&seq, &link::CommandSequencer::finished);
    session.transfer().readAll();
    clock.start();
    const bool done = QTest::qWaitFor(
        [&] {
            // Calling last() on an empty spy is not allowed, hence the test before it. An outcome
            // other than ReadAll does not end the wait: it goes on until a later ReadAll or the
            // timeout, and then the function returns false and leaves the model untouched.
            return !finished.isEmpty() &&
                   finished.last().at(0).value<link::Outcome>() == link::Outcome::ReadAll;
        },
        kTransferWaitMs);
    // Clock and link are shut down after a timeout as well as after success. The image is decoded
    // afterwards from the sequencer's own copy, which needs no open port.
    clock.stop();
    session.serialLink().close();
    if (done)
        DecodeImage(seq.image(), model, {kKind, QString(), 1, GprsPresets::builtIn()});
    return done;
}

} // namespace

// One pass through the whole chain: a model is encoded into a file, the simulator loads it as
// module memory, the window reads it, two fields are edited and sent, and an independent session
// reads the result. Checking through a second session shows what the module holds, not what the
// window remembers.
class ConfiguratorSimTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        qRegisterMetaType<link::Outcome>();
        // Both paths are set before a window exists and point into the temporary directory, so the
        // test leaves the user's own settings and backups alone.
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        qputenv("QUORDA_BACKUP_DIR", m_dir.filePath(QStringLiteral("backups")).toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    QStringLiteral("0"));
    }

    void readEditSendReadBack() {
        // The module's memory: an encoded configuration of the test's own.
        SettingsModel stored;
        stored.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301112233"));
        stored.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36204445566"));
        stored.setValue(QStringLiteral("riasztas"), QStringLiteral("Bejarati ajto"));
        // Bit n stands for entry n of the pick list: 0b11 is 3, so items 0 and 1 are expected to
        // be checked after the read.
        stored.setValue(QStringLiteral("SMSst1"), 0b11);
        stored.setValue(QStringLiteral("SpinEdit4"), 45);
        link::ConfigImage image{};
        EncodeImage(stored, image, {kKind, QString(), 1, GprsPresets::builtIn()});
        const QString imageFile = m_dir.filePath(QStringLiteral("module.bin"));
        QFile file(imageFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Just the first kBasicAreaSize bytes of the image go into the file. It is closed before
        // the simulator starts, so the data is flushed by the time the simulator opens it.
        file.write(reinterpret_cast<const char*>(image.data()), link::kBasicAreaSize);
        file.close();

        SimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--kind"), QString::number(kKind),
                           QStringLiteral("--version"), QStringLiteral("28"),
                           QStringLiteral("--image"), imageFile}));

        RecordingPrompter prompter;
        // The window is held by pointer so that it can be destroyed in the middle of the test. The
        // prompter is declared earlier because the window keeps a pointer to it.
        auto window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, Language::Hungarian);
        window->setPrompter(&prompter);
        window->setPortOverride(sim.devicePath());
        window->openForKind(kKind);
        auto* statusPort = window->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
        // Version 28 given to the simulator appears as "Sw: 2.8". Waiting for it proves the link
        // works before the read button is pressed.
        QTRY_COMPARE_WITH_TIMEOUT(
            window->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(),
            QStringLiteral("Sw: 2.8"), 20000);
        QCOMPARE(statusPort->toolTip(), sim.devicePath()); // the text may lose its middle

        window->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            activity(*window), QStringLiteral("Összes adat kiolvasása sikeres!"), kTransferWaitMs);
        QCOMPARE(field(*window, QStringLiteral("MaskEdit1"))->text(),
                 QStringLiteral("+36301112233"));
        QCOMPARE(field(*window, QStringLiteral("riasztas"))->text(),
                 QStringLiteral("Bejarati ajto"));
        auto* sms1 = window->findChild<PhonePickList*>(QStringLiteral("SMSst1"));
        QVERIFY(sms1->isItemChecked(0) && sms1->isItemChecked(1));
        QCOMPARE(window->model().number(QStringLiteral("SpinEdit4")), 45);

        // MaskEdit2 replaces a stored number, while riasztas2 was not set in the stored model, so
        // the send covers both an overwritten and a newly filled setting.
        field(*window, QStringLiteral("MaskEdit2"))->setText(QStringLiteral("+36707778899"));
        field(*window, QStringLiteral("riasztas2"))->setText(QStringLiteral("Hatso kapu nyitva"));
        window->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(activity(*window), QStringLiteral("Adatküldés sikeres!"),
                                  kTransferWaitMs);
        QVERIFY(prompter.questions.isEmpty());
        window->close();
        window.reset();

        SettingsModel module;
        QVERIFY(readModule(sim.devicePath(), module));
        QCOMPARE(module.text(QStringLiteral("MaskEdit2")), QStringLiteral("+36707778899"));
        QCOMPARE(module.text(QStringLiteral("riasztas2")), QStringLiteral("Hatso kapu nyitva"));
        // These three were not edited. They must come through the send with the values from the
        // image file.
        QCOMPARE(module.text(QStringLiteral("MaskEdit1")), QStringLiteral("+36301112233"));
        QCOMPARE(module.number(QStringLiteral("SMSst1")), 0b11);
        QCOMPARE(module.number(QStringLiteral("SpinEdit4")), 45);
    }
};

QTEST_MAIN(ConfiguratorSimTest)
#include "tst_configurator_sim.moc"
