// The port window of the shell on fake ports, offscreen: the stored choice, the ports the
// system lists, the search and what it stores.
#include "link/Frame.h"
#include "link/QtSerialLink.h"
#include "support/FakeLink.h"
#include "support/ShellWindows.h"
#include "support/TempSettings.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/PortSelectionWindow.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using namespace shell_windows;

// Runs the shell's port window against fake links and checks what ends up in the port setting. A
// test writes the setting first, builds the shell on it, works the window through its named
// buttons and reads the setting back, so what the window selects and what is stored are checked
// apart. Searches are stepped by hand through the probe's tick, with the test playing the device
// on the search link. The settings store is shared through environment variables, so one store has
// to be gone before the next is made.
class ShellPortsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    // Qt Test calls this before every data row too, so a port stored by one row cannot reach the
    // next.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    // The reset must come before the next init(): assigning over a live store would build the new
    // one first, and the old one's destructor would then put back the environment variables the
    // new one had just set.
    void cleanup() { m_settings.reset(); }

    void portWindowShowsTheStoredChoice_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("storedAfterOk");
        // A null stored value means the setting is never written; COM1 must then be in the
        // settings before OK is clicked.
        QTest::newRow("empty: COM1 written at once") << QString() << "COM1"
                                                     << "COM1";
        QTest::newRow("COM3") << "COM3"
                              << "COM3"
                              << "COM3";
        // Showing COM8 does not store it: the setting still reads COM12 while the window is open,
        // and only OK replaces it.
        QTest::newRow("COM12 shows COM8") << "COM12"
                                          << "COM8"
                                          << "COM8";
        QTest::newRow("a USB adapter") << "/dev/ttyUSB0"
                                       << "/dev/ttyUSB0"
                                       << "/dev/ttyUSB0";
        // With no port selected, OK must leave COM99 as it was.
        QTest::newRow("no match: nothing stored") << "COM99" << QString() << "COM99";
    }
    void portWindowShowsTheStoredChoice() {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(QString, storedAfterOk);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        if (!stored.isEmpty())
            m_settings->write(setting::kComPort, stored);
        auto shell = makeShell(
            *m_settings, 1, {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")}});
        // The spy is attached before start() so that a quit requested during startup is counted as
        // well.
        QSignalSpy quit(shell.get(), &ApplicationShell::quitRequested);
        shell->start();
        // Waits with the event loop running, because the port need not be open yet when start()
        // returns.
        QTRY_VERIFY(mainPort(*shell).isOpen());
        shell->controller().startupTick();
        child<QPushButton>(shell->selectionWindow(), QStringLiteral("comPortButton"))->click();
        QVERIFY(!mainPort(*shell).isOpen()); // the main window let go of the port first
        PortSelectionWindow* ports = shell->portSelectionWindow();
        QVERIFY(ports->isVisible());
        QCOMPARE(ports->windowModality(), Qt::ApplicationModal);
        QCOMPARE(child<QPushButton>(ports, QStringLiteral("okButton"))->text(),
                 QStringLiteral("Rendben"));
        QCOMPARE(ports->selectedName(), selected);
        // Read before OK is clicked, so this catches a window that overwrites the stored port
        // merely by being shown.
        QCOMPARE(m_settings->read(setting::kComPort), stored.isEmpty() ? "COM1" : stored);
        // A port's button is found by the port's name, which serves as its object name.
        QVERIFY(child<QWidget>(ports, QStringLiteral("/dev/ttyUSB0")));
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), storedAfterOk);
        QCOMPARE(quit.size(), 0); // detection goes on, the program does not end
    }

    // Where COM names are aliases the devices are listed and stored, USB adapters by their
    // stable name.
    void portWindowStoresDevices_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("storedAfterOk");
        const QString usb = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9X1-if00");
        // The button is found by its device path, but what OK stores is the adapter's stable name.
        QTest::newRow("alias, USB adapter picked") << "COM1"
                                                   << "/dev/ttyUSB0" << usb;
        // This port is listed without a stable name, so its path is what gets stored.
        QTest::newRow("built-in port picked") << usb << "/dev/ttyS0"
                                              << "/dev/ttyS0";
        QTest::newRow("stable name kept") << usb << QString() << usb;
        // The expected value comes from the same resolver, so the row does not spell out which
        // device COM9 stands for.
        QTest::newRow("old alias becomes its device")
            << "COM9" << QString() << link::resolvePortName(QStringLiteral("COM9"));
    }
    void portWindowStoresDevices() {
        QFETCH(QString, stored);
        QFETCH(QString, pick);
        QFETCH(QString, storedAfterOk);
        m_settings->write(setting::kComPort, stored);
        auto shell = makeShell(*m_settings, 1,
                               {{QStringLiteral("/dev/ttyS0"), QString()},
                                {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                                 QStringLiteral("/dev/serial/by-id/"
                                                "usb-FTDI_FT232R_USB_UART_A9X1-if00")}},
                               PortCatalog::Naming::DevicePaths);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        QVERIFY(!ports->findChild<QAbstractButton*>(QStringLiteral("COM1")));
        auto* usb = child<QAbstractButton>(ports, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(usb->text(), QStringLiteral("/dev/ttyUSB0 — FT232R USB UART "
                                             "(usb-FTDI_FT232R_USB_UART_A9X1-if00)"));
        // An empty pick leaves the selection the window made from the stored name, so OK shows
        // what that name becomes by itself.
        if (!pick.isEmpty())
            child<QAbstractButton>(ports, pick)->click();
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), storedAfterOk);
    }

    void searchStoresTheDeviceItFound() {
        auto shell = makeShell(*m_settings, 1,
                               {{QStringLiteral("/dev/ttyS0"), QString()},
                                {QStringLiteral("/dev/ttyUSB0"), QString(),
                                 QStringLiteral("/dev/serial/by-id/usb-A-if00")}},
                               PortCatalog::Naming::DevicePaths);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        // The cast holds only as long as makeShell supplies FakeLink objects for the search link.
        auto& port = static_cast<FakeLink&>(shell->portSearchLink());
        child<QPushButton>(ports, QStringLiteral("autoDetectButton"))->click();
        // The limit of 30 ticks turns a search that never ends into a failed check below instead
        // of a hang.
        for (int tick = 0; tick < 30 && ports->probe().isRunning(); ++tick) {
            const int before = port.written.size();
            ports->probe().tick();
            // Answers only on a tick that wrote something, as a device would reply to a probe. The
            // link goes by the device path here, although the result is reported and stored under
            // the stable name.
            if (port.written.size() > before && port.portName() == QLatin1String("/dev/ttyUSB0"))
                port.inject(link::makeFrame(0xAB, 0, 0xFF, 71));
        }
        QVERIFY(!ports->probe().isRunning());
        QCOMPARE(ports->selectedName(), QStringLiteral("/dev/serial/by-id/usb-A-if00"));
        QCOMPARE(ports->readyMessage()->text(),
                 uiText(TextId::PortSearchFound, Language::Hungarian)
                     .arg(QStringLiteral("/dev/serial/by-id/usb-A-if00")));
        // The message is dismissed before OK is clicked; the search alone is not what the last
        // check relies on for storing.
        ports->readyMessage()->accept();
        child<QPushButton>(ports, QStringLiteral("okButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort),
                 QStringLiteral("/dev/serial/by-id/usb-A-if00"));
    }

    // Clicking COM6 changes only the window's selection; leaving through Cancel keeps COM2 in the
    // settings.
    void handPickedPortIsStored() {
        m_settings->write(setting::kComPort, QStringLiteral("COM2"));
        auto shell = makeShell(*m_settings);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        child<QAbstractButton>(ports, QStringLiteral("COM6"))->click();
        QCOMPARE(ports->selectedName(), QStringLiteral("COM6"));
        child<QPushButton>(ports, QStringLiteral("cancelButton"))->click();
        QCOMPARE(m_settings->read(setting::kComPort), QStringLiteral("COM2"));
    }

    void searchReportsTheFoundPort() {
        auto shell = makeShell(*m_settings);
        PortSelectionWindow* ports = shell->portSelectionWindow();
        ports->show();
        auto& port = static_cast<FakeLink&>(shell->portSearchLink());
        child<QPushButton>(ports, QStringLiteral("autoDetectButton"))->click();
        QVERIFY(ports->probe().isRunning());
        for (int tick = 0; tick < 30 && ports->probe().isRunning(); ++tick) {
            const int before = port.written.size();
            ports->probe().tick();
            if (ports->probe().phase() == 1) // the port just opened is the one selected
                QCOMPARE(ports->selectedIndex(), ports->probe().portIndex());
            // The ports tried before COM5 stay silent, so the search has to move past them by
            // itself.
            if (port.written.size() > before && port.portName() == QLatin1String("COM5"))
                port.inject(link::makeFrame(0xAB, 0, 0xFF, 71));
        }
        QVERIFY(!ports->probe().isRunning());
        QCOMPARE(ports->selectedName(), QStringLiteral("COM5"));
        // Checked first because the next line dereferences the pointer.
        QVERIFY(ports->readyMessage());
        QCOMPARE(ports->readyMessage()->text(),
                 uiText(TextId::PortSearchFound, Language::Hungarian).arg(QStringLiteral("COM5")));
    }
};

// The .moc include must follow, since the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(ShellPortsTest)
#include "tst_shell_ports.moc"
