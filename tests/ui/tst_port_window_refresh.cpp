// The port window follows adapters plugged in and out while it is open: it asks the system
// again every second (there is no notice) and keeps the selected device selected.
#include "support/FakeLink.h"
#include "support/TempSettings.h"
#include "ui/shell/PortSelectionWindow.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace quorda;
using namespace quorda::ui;

namespace {

const PortChoice kOnboard(QStringLiteral("/dev/ttyS0"), QStringLiteral("16550A"));
const PortChoice kFtdi(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                       QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0"));
const PortChoice kCh340(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("USB Serial"),
                        QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"));

} // namespace

class PortWindowRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void listFollowsPluggedAdapters() {
        TempSettings settings;
        settings.write(setting::kComPort, kFtdi.stableName);
        QList<PortChoice> present{kOnboard, kFtdi};
        FakeLink link;
        PortSelectionWindow window(
            Edition{1}, link, [&] { return present; }, QString(), PortCatalog::Naming::DevicePaths);
        window.activate();
        QCOMPARE(window.catalog().size(), 2);
        QCOMPARE(window.selectedName(), kFtdi.stableName);

        // Another adapter comes, listed before the selected one: the selection stays.
        present = {kOnboard, kCh340, kFtdi};
        window.refreshPorts();
        QCOMPARE(window.catalog().size(), 3);
        QVERIFY(window.findChild<QRadioButton*>(kCh340.name));
        QCOMPARE(window.selectedName(), kFtdi.stableName);

        // The user picks the new one; then the old one goes away.
        window.findChild<QRadioButton*>(kCh340.name)->setChecked(true);
        present = {kOnboard, kCh340};
        window.refreshPorts();
        QCOMPARE(window.catalog().size(), 2);
        QVERIFY(!window.findChild<QRadioButton*>(kFtdi.name));
        QCOMPARE(window.selectedName(), kCh340.stableName);

        // Nothing changed: the same buttons stay (a click in progress is not disturbed).
        QRadioButton* before = window.findChild<QRadioButton*>(kCh340.name);
        window.refreshPorts();
        QCOMPARE(window.findChild<QRadioButton*>(kCh340.name), before);
    }

    void pollsOnlyWhileShown() {
        TempSettings settings;
        FakeLink link;
        PortSelectionWindow window(
            Edition{1}, link, [] { return QList<PortChoice>{kOnboard}; }, QString(),
            PortCatalog::Naming::DevicePaths);
        auto* poll = window.findChild<QTimer*>(QStringLiteral("portPollTimer"));
        QVERIFY(poll);
        QVERIFY(!poll->isActive());
        window.show();
        QVERIFY(poll->isActive());
        QCOMPARE(poll->interval(), PortSelectionWindow::kPollMs);
        window.hide();
        QVERIFY(!poll->isActive());
    }
};

QTEST_MAIN(PortWindowRefreshTest)
#include "tst_port_window_refresh.moc"
