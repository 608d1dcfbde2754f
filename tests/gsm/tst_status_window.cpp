/*
 * Drives the GSM module status window against a fake port and checks what the user would see. Each
 * test builds a StatusRig, which sets the device data on the sequencer, prepares the poll and
 * shows the window. Polled data then takes one path: cycle() answers the read commands from a byte
 * array, the poll takes the answers in, and the tests read labels, fields and lamp properties from
 * the window. Two clocks are turned by hand: seq.tick() moves the link along, while
 * seconds->tick() runs the window's own link check. A test therefore has to tick the right one
 * before it looks at a result.
 */
#include "gsm/StatusPoll.h"
#include "link/CommandSequencer.h"
#include "link/Frame.h"
#include "support/FakeLink.h"
#include "support/HandTicks.h"
#include "ui/gsm/ModuleStatusWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm;
using namespace quorda::link;

// The status window on a fake port: one cycle of the given status area, then what it shows.
struct StatusRig {
    // Declaration order matters here: each object is built from the one above it, and destruction
    // runs backwards, so the window goes before the poll, the sequencer and the port.
    FakeLink port;
    CommandSequencer seq{port};
    StatusPoll poll{seq};
    std::unique_ptr<quorda::gsm::ui::ModuleStatusWindow> window;
    HandTicks* seconds = nullptr; // owned by the window
    // Kind, version and language are set on the sequencer before the window is built and the poll
    // prepared. The raw pointer to the hand-driven timer is taken before std::move gives up
    // ownership, so it may be used only while the window exists.
    StatusRig(int kind, int version, int edition, bool serviceMode, Language language) {
        seq.setDeviceKind(kind);
        seq.setModuleSoftwareVersion(version);
        seq.setLanguage(language);
        auto hand = std::make_unique<HandTicks>();
        seconds = hand.get();
        window = std::make_unique<quorda::gsm::ui::ModuleStatusWindow>(
            poll, language, edition, serviceMode, std::move(hand));
        poll.prepare();
        window->show();
    }
    // Plays the module for one whole poll cycle. The area holds the bytes from address 512 on, so
    // area[4] answers a read of address 516, and it must be long enough for each address the poll
    // asks for.
    void cycle(const QByteArray& area) {
        seq.tick();
        const int cycles = poll.cycles();
        // There is no tick in this loop: it relies on each answer bringing out the next command.
        // The guard of 40 rounds ends the loop if the cycle count does not move, so a fault shows
        // up as a failed check and not as a hang.
        for (int guard = 0; guard < 40 && poll.cycles() == cycles; ++guard) {
            const QByteArray cmd = port.lastWritten();
            // The address is split over the command: byte 0 is the high part and byte 2 the low
            // part, so 0x02 and 0x04 give 0x0204, which is 516 and picks area[4].
            const int address = (std::uint8_t(cmd[0]) << 8) | std::uint8_t(cmd[2]);
            port.inject(makeFrame(0xAB, 2, std::uint8_t(address & 0xFF),
                                  std::uint8_t(area[address - 512])));
        }
        for (int i = 0; i < 6; ++i)
            seq.tick(); // the pause after a cycle: the next one starts
    }
    // Looks a child up by its object name and gives null if there is none of that name and type.
    // Callers use the result unchecked, so renaming a widget makes these tests crash instead of
    // fail.
    template <typename T> T* find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString lamp(const char* name) { return find<QLabel>(name)->property("lamp").toString(); }
};

class StatusWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The rig has already shown the window, so the first checks see the poll running. Closing must
    // put both the sequencer state and the read variant back to 0 and stop the timer.
    void showingStartsPollingClosingStops() {
        StatusRig r(71, 30, 1, false, Language::Hungarian);
        QCOMPARE(r.seq.state(), 5);
        QCOMPARE(r.poll.readVariant(), 2);
        QVERIFY(r.find<QPushButton>("TestEndButton")->isHidden());
        // The link check runs each second while the window is shown.
        QVERIFY(r.seconds->isActive());
        QCOMPARE(r.seconds->interval(), 1000);
        r.window->close();
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.poll.readVariant(), 0);
        QVERIFY(!r.seconds->isActive());
    }

    // The link text is worked out on the window's second tick, not when an answer arrives. With no
    // cycle done yet, the first tick already reports the error.
    void linkPanelFollowsCycles() {
        StatusRig r(71, 30, 1, false, Language::English);
        r.seconds->tick();
        QCOMPARE(r.window->linkText(), QStringLiteral("COM ERROR"));
        QVERIFY(r.find<QWidget>("StatusBar")->property("red").toBool());
        QByteArray area(32, '\0');
        area[4] = char(0x80);
        r.cycle(area);
        // One finished cycle keeps the link good for three second ticks. The fourth without a new
        // cycle turns the text back to the error.
        for (int i = 0; i < 3; ++i) {
            r.seconds->tick();
            QCOMPARE(r.window->linkText(), QStringLiteral("COM OK"));
            QVERIFY(!r.find<QWidget>("StatusBar")->property("red").toBool());
        }
        r.seconds->tick();
        QCOMPARE(r.window->linkText(), QStringLiteral("COM ERROR"));
    }

    // The lamp string is compared even where a panel is hidden: the edition 50 row expects "off"
    // for output 2 although that panel is not visible. That row differs from the first only in its
    // edition, so it shows what the edition alone takes away.
    void panelsAndFieldsPerKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("lamps"); // in1..in4 tamper supply out1 out2
        QTest::addColumn<bool>("temperature");
        QTest::addColumn<bool>("output2");
        QTest::addColumn<bool>("contactId");
        QTest::newRow("71") << 71 << 30 << 1 << "on off on off on off on off" << true << true
                            << false;
        QTest::newRow("80") << 80 << 30 << 1 << "on off none none on none on none" << false << true
                            << false;
        QTest::newRow("100 v25") << 100 << 25 << 1 << "none none none none on none none none"
                                 << true << true << true;
        QTest::newRow("edition 50")
            << 71 << 30 << 50 << "on off on off on off on off" << false << false << false;
        QTest::newRow("70 v17") << 70 << 17 << 1 << "on off on off on off on off" << false << true
                                << false;
    }
    void panelsAndFieldsPerKind() {
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(int, edition);
        QFETCH(QString, lamps);
        QFETCH(bool, temperature);
        QFETCH(bool, output2);
        QFETCH(bool, contactId);
        StatusRig r(kind, version, edition, false, Language::Hungarian);
        // The filler 0x01 is not arbitrary: the ContactID fields checked below expect nothing but
        // the digit 1.
        QByteArray area(32, '\x01');
        area[0] = char(0x05);
        area[3] = char(17);
        // The low bits 0101 in 0x05 and 0x85 alternate, so two neighbouring lamps swapped by
        // mistake would show. As a temperature, 0x85 is a sign bit with size 5, hence -5; read as
        // two's complement it would be -123.
        area[4] = char(0x85);
        area[5] = '0';
        area[6] = '9';
        area[7] = '4';
        area[8] = '5';
        area[9] = char(0x85);
        r.cycle(area);
        r.cycle(area); // kind 100: the second cycle brings the ContactID half
        const QStringList got = {r.lamp("Input1Panel"),  r.lamp("Input2Panel"),
                                 r.lamp("Input3Panel"),  r.lamp("Input4Panel"),
                                 r.lamp("TamperPanel"),  r.lamp("SupplyPanel"),
                                 r.lamp("Output1Panel"), r.lamp("Output2Panel")};
        QCOMPARE(got.join(QLatin1Char(' ')), lamps);
        QCOMPARE(r.find<QProgressBar>("SignalGauge")->value(), 17);
        QCOMPARE(r.find<QProgressBar>("SignalGauge")->property("band").toString(),
                 QStringLiteral("green"));
        // isVisible() is true only if the parents are shown too, which holds because the rig shows
        // the window.
        QCOMPARE(r.find<QLineEdit>("TemperatureField")->isVisible(), temperature);
        QCOMPARE(r.find<QLabel>("Label11")->isVisible(), temperature);
        if (temperature)
            QCOMPARE(r.find<QLineEdit>("TemperatureField")->text(), QStringLiteral("-5"));
        QCOMPARE(r.find<QLabel>("Output2Panel")->isVisible(), output2);
        QCOMPARE(r.find<QLineEdit>("CidField")->isVisible(), contactId);
        QCOMPARE(r.find<QLabel>("LabelAccount")->isVisible(), contactId);
        if (contactId) {
            QCOMPARE(r.find<QLineEdit>("CidField")->text(), QStringLiteral("1111111111111111"));
            QCOMPARE(r.find<QLineEdit>("EventField")->text(), QStringLiteral("E111"));
            QCOMPARE(r.window->height(), 620);
            QCOMPARE(r.window->clockText(), QString());
        } else {
            // The clock text comes from the four characters in area[5] to area[8], '0' '9' '4'
            // '5'. On the ContactID row the same bytes must leave it empty.
            QCOMPARE(r.window->clockText(), QStringLiteral("GSM Time: 09:45"));
        }
        QCOMPARE(r.find<QLineEdit>("RegistrationField")->text(),
                 QStringLiteral("Saját hálózatra feljelentkezve"));
    }

    void testModeEndInServiceMode() {
        StatusRig r(71, 30, 1, true, Language::German);
        QPushButton* end = r.find<QPushButton>("TestEndButton");
        QVERIFY(!end->isHidden());
        QCOMPARE(end->text(), QStringLiteral("Test ENDE"));
        // The click takes the sequencer out of polling into state 250, but the command goes out
        // only on the next tick.
        end->click();
        QCOMPARE(r.seq.state(), 250);
        r.seq.tick();
        QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("00014BBBF906"));
        // The answer repeats the command's bytes 01 4B BB behind a leading 0xAB. It ends the
        // operation, and the link panel then shows the result without a second tick.
        r.port.inject(makeFrame(0xAB, 0x01, 0x4B, 0xBB));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.window->linkText(), QStringLiteral("REG OK"));
    }

    void captionsInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("supply");
        QTest::newRow("hu") << 0 << "Modul állapot"
                            << "Tápfesz:";
        QTest::newRow("en") << 1 << "Modul status"
                            << "Power supply:";
        QTest::newRow("de") << 2 << "Modul Status"
                            << "Spannungsüberwachung:";
        QTest::newRow("sl") << 3 << "Status modula"
                            << "Napajanje:";
    }
    void captionsInEachLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, supply);
        StatusRig r(71, 30, 1, false, languageFromIndex(language));
        QCOMPARE(r.window->windowTitle(), title);
        QCOMPARE(r.find<QLabel>("Label10")->text(), supply);
        QVERIFY(!r.find<QPushButton>("BitBtn3")->text().isEmpty());
    }
};

// Widgets need a full application object, so this test cannot use the guiless main that suits
// tests without a window.
QTEST_MAIN(StatusWindowTest)
#include "tst_status_window.moc"
