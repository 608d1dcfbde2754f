// The configurator's safe write against quorda-sim over a pseudo-terminal: the change list
// before a send names exactly the edited settings, Cancel sends nothing, every read and send
// leaves a snapshot in the site register that opens like a profile, and verify after sending
// reads the module back.
#include "base/AtomicFile.h"
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "sim/VirtualModule.h"
#include "sites/SiteRegister.h"
#include "support/ConfiguratorPanels.h"
#include "support/RecordingPrompter.h"
#include "support/SimProcess.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::config::ui;

namespace {

constexpr int kKind = 71;
constexpr int kWaitMs = 60000;
const QString kReadDone = QStringLiteral("Összes adat kiolvasása sikeres!");
const QString kSendDone = QStringLiteral("Adatküldés sikeres!");

void click(ModuleConfiguratorWindow& window, const char* button) {
    window.findChild<QPushButton*>(QLatin1String(button))->click();
}

void edit(ModuleConfiguratorWindow& window, const char* name, const QString& text) {
    window.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
}

// Runs the event loop until the condition holds: replies are handled as they arrive, not
// after the sleeps of QTest::qWaitFor, so a transfer runs at the pseudo-terminal's pace.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(20);
    if (!condition())
        loop.exec();
    return condition();
}

// What the module was told to store since `from` bytes of its log.
QVector<int> writtenSince(SimProcess& sim, int from) {
    sim::VirtualModule replayed(kKind, 28);
    replayed.feed(sim.received().mid(from));
    return replayed.writtenAddresses();
}

} // namespace

class ConfiguratorSafeWriteTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_run = 0;
    QString backups() const { return m_dir.filePath(QStringLiteral("backups")); }
    QString registerPath() const {
        return m_dir.filePath(QStringLiteral("register-%1.sqlite").arg(m_run));
    }
    // The snapshots of this test's register, newest first.
    QList<sites::SnapshotInfo> snapshots() const {
        sites::SiteRegister reg;
        return reg.open(registerPath()) ? reg.snapshots() : QList<sites::SnapshotInfo>{};
    }
    SettingsModel snapshotModel(qint64 id) const {
        sites::SiteRegister reg;
        link::ConfigImage image{};
        SettingsModel model;
        if (!reg.open(registerPath()))
            return model;
        const QByteArray content = reg.snapshot(id)->content;
        std::copy(content.cbegin(), content.cend(), reinterpret_cast<char*>(image.data()));
        DecodeImage(image, model, {kKind, QString(), 1, GprsPresets::builtIn()});
        return model;
    }

    std::unique_ptr<ModuleConfiguratorWindow> open(SimProcess& sim, RecordingPrompter& prompter) {
        auto window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, Language::Hungarian);
        window->setPrompter(&prompter);
        window->setPortOverride(sim.devicePath());
        window->openForKind(kKind);
        // The activation's version query first, as an installer sees it before pressing a button.
        [[maybe_unused]] const bool known = waitUntil(
            [&] {
                return window->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text() ==
                       QStringLiteral("Sw: 2.8");
            },
            20000);
        return window;
    }

    bool waitFor(ModuleConfiguratorWindow& window, SimProcess& sim, const QString& text) {
        const bool reached = waitUntil([&] { return activity(window) == text; }, kWaitMs);
        if (!reached)
            qWarning() << "activity:" << activity(window);
        return reached;
    }

    // Reads the module in the window; false when it does not finish.
    bool read(ModuleConfiguratorWindow& window, SimProcess& sim) {
        click(window, "BitBtn2");
        return waitFor(window, sim, kReadDone);
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<link::Outcome>();
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        qputenv("QUORDA_BACKUP_DIR", backups().toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    QStringLiteral("0"));
    }
    void init() {
        QDir(backups()).removeRecursively();
        // A register of its own for each test.
        ++m_run;
        qputenv("QUORDA_REGISTER", registerPath().toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kVerify,
                                    QStringLiteral("False"));
    }

    void sendShowsTheEditsKeepsSnapshotsAndVerifies() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        RecordingPrompter prompter;
        auto window = open(sim, prompter);
        QVERIFY(!window->moduleImage());
        // The menu item stores the choice.
        auto* verify = window->findChild<QAction*>(QStringLiteral("VerifyAfterSend"));
        QVERIFY(verify && verify->isCheckable() && !verify->isChecked());
        QCOMPARE(verify->text(), QStringLiteral("Ellenőrzés küldés után"));
        verify->trigger();
        QCOMPARE(SettingsStore::ReadSetting(Edition{1}.settingsKey(), setting::kVerify),
                 QStringLiteral("True"));

        edit(*window, "Edit2", QStringLiteral("Kovács Béla"));
        QVERIFY(read(*window, sim));
        QVERIFY(window->moduleImage().has_value());
        QCOMPARE(snapshots().size(), 1);
        QCOMPARE(snapshots().first().clientName, QStringLiteral("Kovács Béla"));

        edit(*window, "MaskEdit2", QStringLiteral("+36707778899"));
        edit(*window, "riasztas2", QStringLiteral("Hatso kapu nyitva"));
        click(*window, "BitBtn1");
        QVERIFY(waitFor(*window, sim, QStringLiteral("Adatküldés sikeres, ellenőrizve!")));
        QCOMPARE(prompter.changeLists.size(), 1);
        const ChangeList& list = prompter.changeLists.first();
        QCOMPARE(list.title, QStringLiteral("Változások küldés előtt"));
        QCOMPARE(list.send, QStringLiteral("Elküldés"));
        // The window's language names the settings.
        QCOMPARE(list.lines,
                 (QStringList{"[Telefonszámok]", "  2. telefonszám: \"\" -> \"+36707778899\"",
                              "[2. bemenet]",
                              "  2. bemenet – SMS szöveg: \"2 bemenet riasztas\" -> \"Hatso kapu "
                              "nyitva\""}));
        QVERIFY(prompter.questions.isEmpty());
        QVERIFY(prompter.readFirstQuestions.isEmpty());
        QVERIFY(prompter.messages.isEmpty());

        // The read's snapshot and the send's, both at the client's site: the read holds the
        // module from before the send, the send what it holds now. The read back of the
        // verify is part of the send, no visit of its own.
        const auto entries = snapshots();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).operation, sites::Operation::Send);
        QCOMPARE(entries.at(1).operation, sites::Operation::Read);
        QCOMPARE(entries.at(0).clientName, QStringLiteral("Kovács Béla"));
        QCOMPARE(snapshotModel(entries.at(1).id).text(QStringLiteral("MaskEdit2")), QString());
        QCOMPARE(snapshotModel(entries.at(1).id).text(QStringLiteral("MaskEdit1")),
                 QStringLiteral("+36301234567"));
        QCOMPARE(snapshotModel(entries.at(0).id).text(QStringLiteral("MaskEdit2")),
                 QStringLiteral("+36707778899"));

        // A second send of the same pages has nothing to change.
        click(*window, "BitBtn1");
        QVERIFY(waitFor(*window, sim, QStringLiteral("Adatküldés sikeres, ellenőrizve!")));
        QCOMPARE(prompter.changeLists.size(), 2);
        QVERIFY(prompter.changeLists.last().lines.isEmpty());
        QCOMPARE(prompter.changeLists.last().none, QStringLiteral("Egy beállítás sem változik."));

        // "Restore backup…" lists the snapshots of this kind and opens the chosen one.
        prompter.backupAnswer = entries.at(1).id;
        window->findChild<QAction*>(QStringLiteral("RestoreBackup"))->trigger();
        QCOMPARE(prompter.backupChoices.size(), 1);
        QCOMPARE(prompter.backupChoices.first().entries.size(), 3);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("MaskEdit2"))->text(), QString());
        window->close();
    }

    void cancelSendsNothing() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        RecordingPrompter prompter;
        auto window = open(sim, prompter);
        QVERIFY(read(*window, sim));
        edit(*window, "MaskEdit3", QStringLiteral("+36301110000"));
        prompter.changesAnswer = false;
        const int before = sim.received().size();
        click(*window, "BitBtn1");
        QCOMPARE(activity(*window), QStringLiteral("Küldés megszakítva, semmi sem ment el."));
        QCOMPARE(prompter.changeLists.size(), 1);
        QCOMPARE(prompter.changeLists.first().lines.size(), 2);
        QTest::qWait(300);
        QVERIFY(writtenSince(sim, before).isEmpty());
        QVERIFY(!window->session().sequencer().isBusy());
        // Only the read's snapshot: a cancelled send leaves none.
        QCOMPARE(snapshots().size(), 1);
        window->close();
    }

    void sendWithoutReadAsksToReadFirst() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        RecordingPrompter prompter;
        prompter.readFirstAnswer = true;
        auto window = open(sim, prompter);
        edit(*window, "MaskEdit1", QStringLiteral("+36205556677"));
        click(*window, "BitBtn1");
        QVERIFY(waitFor(*window, sim, kSendDone));
        QCOMPARE(prompter.readFirstQuestions,
                 QStringList{QStringLiteral("A modul még nem volt kiolvasva. Kiolvassa és elmenti "
                                            "előbb a modul beállításait?")});
        // The read did not replace the edits on the pages; the list compares them with the
        // module's factory configuration.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->text(),
                 QStringLiteral("+36205556677"));
        QCOMPARE(prompter.changeLists.size(), 1);
        QVERIFY2(prompter.changeLists.first().lines.contains(
                     "  1. telefonszám: \"+36301234567\" -> \"+36205556677\""),
                 qPrintable(prompter.changeLists.first().lines.join('\n')));
        // The read before the send and the send.
        const auto entries = snapshots();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(1).operation, sites::Operation::Read);
        QCOMPARE(entries.at(0).operation, sites::Operation::Send);
        window->close();
    }

    void verifyNamesTheSettingStoredWrongly() {
        SimProcess sim;
        // A position of the edited phone number: after a read only the changes are sent.
        QVERIFY(sim.start({"--kind", "71", "--corrupt-store", "273"}));
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kVerify,
                                    QStringLiteral("True"));
        RecordingPrompter prompter;
        auto window = open(sim, prompter);
        QVERIFY(window->findChild<QAction*>(QStringLiteral("VerifyAfterSend"))->isChecked());
        QVERIFY(read(*window, sim));
        edit(*window, "MaskEdit2", QStringLiteral("+36707778899"));
        click(*window, "BitBtn1");
        QVERIFY(waitFor(*window, sim, QStringLiteral("Ellenőrzés sikertelen!")));
        QTRY_COMPARE(prompter.messages.size(), 1);
        const QString report = prompter.messages.first();
        QVERIFY2(report.startsWith(QStringLiteral("Az ellenőrzés hibát talált")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("2. telefonszám: küldve")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("cím(ek): 273")), qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("\nellenőrizve")));
        window->close();
    }
};

QTEST_MAIN(ConfiguratorSafeWriteTest)
#include "tst_configurator_safewrite.moc"
