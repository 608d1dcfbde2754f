// No window is a dead end: the port window leads back to detection, detection says at once
// why its port cannot be used, the port search ends, and the kind-30 window has a Stop (and
// Escape) and says what runs, that it finished, that the device does not answer or that its
// port was lost, for every later operation too.
#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "link/Frame.h"
#include "shell/DeviceSelectionModel.h"
#include "support/FakeLink.h"
#include "support/HandTicks.h"
#include "support/Screens.h"
#include "support/TempSettings.h"
#include "ui/devices/DeviceRunNotice.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/PortSelectionWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::ui;
using quorda::devices::ui::GprsCommunicatorWindow;

namespace {

// A port that may be missing (every open fails, as for a name the system does not have) or
// lost while open.
class TroubleLink : public FakeLink {
public:
    bool missing = false;

    bool open() override {
        if (missing) {
            m_up = false;
            emit openFailed(portName(), QStringLiteral("No such file or directory"));
            return false;
        }
        FakeLink::open();
        m_up = true;
        return true;
    }
    void close() override {
        FakeLink::close();
        m_up = false;
    }
    bool isOpen() const override { return m_up; }
    void lose() {
        m_up = false;
        missing = true;
        emit portLost(portName(), QStringLiteral("Resource temporarily unavailable"));
    }

private:
    bool m_up = false;
};

std::unique_ptr<ApplicationShell> makeShell(const TempSettings& settings, bool missing = false,
                                            ShellTicks ticks = {}) {
    ShellSetup setup;
    setup.portNaming = PortCatalog::Naming::ComNames;
    setup.options.edition = Edition{1};
    setup.options.startFolder = settings.folder();
    setup.makeLink = [missing] {
        auto link = std::make_unique<TroubleLink>();
        link->missing = missing;
        return link;
    };
    setup.systemPorts = [] { return QList<PortChoice>{}; };
    setup.ticks = std::move(ticks);
    return std::make_unique<ApplicationShell>(std::move(setup));
}

TroubleLink& mainPort(ApplicationShell& shell) {
    return static_cast<TroubleLink&>(shell.mainLink());
}

template <typename T> T* child(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qWarning("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

const char* kLanguageFiles[] = {"hu", "en", "de", "sl"};

} // namespace

class NeverStuckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    // "Rendben" stores the port and detection goes on there; "Mégse" and Escape store
    // nothing and detection goes on where it was. The program ends in no case.
    void portWindowLeadsBackToDetection_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("port");
        QTest::newRow("ok") << "okButton"
                            << "COM6";
        QTest::newRow("cancel") << "cancelButton"
                                << "COM2";
        QTest::newRow("escape") << QString() << "COM2";
    }
    void portWindowLeadsBackToDetection() {
        QFETCH(QString, how);
        QFETCH(QString, port);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        m_settings->write(setting::kComPort, QStringLiteral("COM2"));
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, false, ticks.maker());
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        child<QPushButton>(shell->selectionWindow(), QStringLiteral("comPortButton"))->click();
        QVERIFY(!mainPort(*shell).isOpen());
        PortSelectionWindow* ports = shell->portSelectionWindow();
        QVERIFY(ports->isVisible());
        QCOMPARE(child<QPushButton>(ports, QStringLiteral("okButton"))->text(),
                 QStringLiteral("Rendben"));
        child<QAbstractButton>(ports, QStringLiteral("COM6"))->click();
        if (how.isEmpty())
            QTest::keyClick(ports, Qt::Key_Escape);
        else
            child<QPushButton>(ports, how)->click();

        QVERIFY(!ports->isVisible());
        QCOMPARE(m_settings->read(setting::kComPort), port);
        QCOMPARE(quit.size(), 0);
        QVERIFY(!shell->finished());
        QVERIFY(shell->selectionWindow()->isVisible());
        QVERIFY(mainPort(*shell).isOpen());
        QCOMPARE(mainPort(*shell).portName(), port);
        QCOMPARE(shell->controller().probe().state(), quorda::link::state::kProbeA);
        // Detection really goes on: a device that answers there is dispatched.
        shell->controller().probeTick();
        QCOMPARE(mainPort(*shell).lastWritten(), DetectionProbe::probeA());
        mainPort(*shell).inject(link::makeFrame(0xAB, 0, 0xFF, 70));
        QCOMPARE(shell->controller().detectedKind(), 70);
        QVERIFY(ticks[ShellTick::Dispatch].isActive());
    }

    // The search says which port it tries, can be stopped, and ends by itself after one
    // round without an answer, saying so.
    void portSearchEndsAndSaysSo_data() {
        QTest::addColumn<int>("language");
        for (int language = 0; language < 4; ++language)
            QTest::newRow(kLanguageFiles[language]) << language;
    }
    void portSearchEndsAndSaysSo() {
        QFETCH(int, language);
        const Language shown = languageFromIndex(language);
        m_settings->write(setting::kLanguage, QString::number(language));
        auto shell = makeShell(*m_settings);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->setLanguage(shown);
        ports->show();
        auto* search = child<QPushButton>(ports, QStringLiteral("autoDetectButton"));
        auto* status = child<QLabel>(ports, QStringLiteral("searchStatus"));
        QCOMPARE(search->text(), uiText(TextId::PortSearchButton, shown));

        // Stopped by hand.
        search->click();
        QVERIFY(ports->probe().isRunning());
        QCOMPARE(search->text(), uiText(TextId::PortSearchStop, shown));
        ports->probe().tick();
        // The port as the list shows it.
        QCOMPARE(
            status->text(),
            uiText(TextId::PortSearching, shown).arg(ports->catalog().choices().at(0).label()));
        QVERIFY(status->text().contains(QStringLiteral("COM1")));
        search->click();
        QVERIFY(!ports->probe().isRunning());
        QVERIFY(!shell->portSearchLink().isOpen());

        // One round over every port, nothing answers: the search ends.
        search->click();
        const int candidates = static_cast<int>(ports->probe().candidates().size());
        QVERIFY(candidates > 0);
        for (int tick = 0; tick < 3 * candidates + 3 && ports->probe().isRunning(); ++tick) {
            ports->probe().tick();
            QCoreApplication::processEvents();
        }
        QVERIFY(!ports->probe().isRunning());
        QVERIFY(!shell->portSearchLink().isOpen());
        QCOMPARE(status->text(), uiText(TextId::PortSearchNothing, shown));
        QCOMPARE(search->text(), uiText(TextId::PortSearchButton, shown));
        saveScreen(ports,
                   QStringLiteral("port-window-nothing-%1.png").arg(kLanguageFiles[language]));
    }

    // A port that does not exist is said at once, in the user's language, with the way out;
    // the send counter does not count sends that never left.
    void missingPortIsSaidAtOnce_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("Hungarian") << 0 << "nem létezik";
        QTest::newRow("English") << 1 << "does not exist";
        QTest::newRow("German") << 2 << "existiert nicht";
        QTest::newRow("Slovenian") << 3 << "ne obstaja";
    }
    void missingPortIsSaidAtOnce() {
        QFETCH(int, language);
        QFETCH(QString, doctor);
        m_settings->write(setting::kLanguage, QString::number(language));
        m_settings->write(setting::kComPort, QStringLiteral("/dev/ttyQUORDA_NOT_THERE"));
        auto shell = makeShell(*m_settings, true);
        shell->start();
        QTRY_COMPARE(shell->controller().probe().state(), quorda::link::state::kProbeA);
        shell->controller().startupTick();
        const QString notice = shell->selectionModel().notice();
        QVERIFY2(notice.contains(doctor), qPrintable(notice));
        QVERIFY(notice.endsWith(uiText(TextId::DetectionPortHint, languageFromIndex(language))));
        for (int i = 0; i < 10; ++i)
            shell->controller().probeTick();
        QCOMPARE(shell->selectionModel().status(2), QStringLiteral("TX: 0"));
        auto* shown = child<QLabel>(shell->selectionWindow(), QStringLiteral("detectionNotice"));
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), notice);
        QCOMPARE(shown->toolTip(), notice);
        saveScreen(shell->selectionWindow(),
                   QStringLiteral("selection-port-missing-%1.png").arg(kLanguageFiles[language]));
    }

    // A port that opens but where nothing answers gets a notice too; the first answer ends it.
    void silentPortGetsANotice() {
        m_settings->write(setting::kLanguage, QStringLiteral("1"));
        auto shell = makeShell(*m_settings);
        shell->start();
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        for (int i = 0; i < ShellController::kSilentProbeSteps + 5; ++i)
            shell->controller().probeTick();
        const QString notice = shell->selectionModel().notice();
        QVERIFY2(notice.startsWith(uiText(TextId::DetectionNoAnswer, Language::English)
                                       .arg(mainPort(*shell).portName())),
                 qPrintable(notice));
        mainPort(*shell).inject(link::makeFrame(0xAB, 0, 0xFF, 70));
        QVERIFY(shell->selectionModel().notice().isEmpty());
    }

    // The kind-30 window: Stop and Escape end a silent read without quitting; the notice says
    // the device does not answer; a lost port is said at once with the system's words last,
    // and a later read on the port that is still gone is told so as well.
    void kind30WindowStopsAndTells_data() {
        QTest::addColumn<int>("language");
        for (int language = 0; language < 4; ++language)
            QTest::newRow(kLanguageFiles[language]) << language;
    }
    void kind30WindowStopsAndTells() {
        QFETCH(int, language);
        const Language shown = languageFromIndex(language);
        TroubleLink port;
        port.setPortName(QStringLiteral("ttyK30"));
        devices::DeviceSession session(devices::gprsCidMap(), port,
                                       devices::DeviceLink::kMainWindowTiming);
        GprsCommunicatorWindow window;
        window.attachSession(&session);
        window.setLanguage(shown);
        window.enableTransferButtons();
        window.show();
        auto* read = child<QPushButton>(&window, QStringLiteral("readButton"));
        auto* stop = child<QPushButton>(&window, QStringLiteral("stopButton"));
        auto* message = child<QLabel>(&window, QStringLiteral("statusMessage"));
        QVERIFY(!stop->isEnabled());

        read->click();
        QVERIFY(session.busy());
        QVERIFY(stop->isEnabled());
        QCOMPARE(message->text(), uiText(TextId::ReadRunning, shown));
        const QString silent = uiText(TextId::DeviceNotAnswering, shown).arg("ttyK30");
        for (int i = 0; i < 12 && message->text() != silent; ++i)
            session.link().tick();
        QCOMPARE(message->text(), silent);
        saveScreen(&window,
                   QStringLiteral("gprs-communicator-silent-%1.png").arg(kLanguageFiles[language]));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!session.busy());
        QVERIFY(window.isVisible());
        QCOMPARE(message->text(), uiText(TextId::OperationStopped, shown));
        QVERIFY(!stop->isEnabled());

        // Lost during a read: said at once, what to do first, the system's words last.
        read->click();
        session.link().tick();
        port.lose();
        QVERIFY2(message->text().endsWith(
                     uiText(TextId::SystemReason, shown).arg("Resource temporarily unavailable")),
                 qPrintable(message->text()));
        QVERIFY(message->text().startsWith(QStringLiteral("ttyK30 ")));
        const QString lost = message->text();
        stop->click();
        QVERIFY(!session.busy());
        // The next read on the port that is still gone hears of it too.
        read->click();
        for (int i = 0; i < 12 && message->text() != lost; ++i)
            session.link().tick();
        QCOMPARE(message->text(), lost);
        QVERIFY(stop->isEnabled());
        stop->click();
        QVERIFY(!session.busy());
    }
};

QTEST_MAIN(NeverStuckTest)
#include "tst_never_stuck.moc"
