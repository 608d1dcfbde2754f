// The tracker windows tell the user when the device gives no acceptable answer, and Stop ends
// the endless asking.
#include "link/Frame.h"
#include "support/FakeLink.h"
#include "ui/devices/AreaTrackerWindow.h"
#include "ui/devices/GprsTrackerWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace quorda;
using namespace quorda::devices;
using namespace quorda::devices::ui;

namespace {

// The port name is made up, but it matters: the expected notes begin with it. The port counts as
// released at once, so starting an operation does not have to wait for it.
ShellContext context() {
    ShellContext c;
    c.portName = [] { return QStringLiteral("ttyTRACK"); };
    c.portReleased = [] { return true; };
    return c;
}

// Ticks the link until the note would be due; the device behind the fake port never answers.
void tickPastSilence(TrackerLink& link) {
    // The end is fixed before the loop from the link's own clock, so no real time has to pass. The
    // extra tick carries the link beyond the limit instead of just up to it.
    const qint64 until = link.elapsedMs() + TrackerLink::kNotAnsweringMs + TrackerLink::kTickMs;
    while (link.elapsedMs() < until)
        link.tick();
}

// Ends the program when the widget is missing, so the tests can use the result without a null
// check.
template <typename T> T* child(QWidget* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

} // namespace

class TrackerWindowStatusTest : public QObject {
    Q_OBJECT
private slots:
    void areaTrackerNotAnswering_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("note");
        QTest::newRow("Hungarian") << 0 << "ttyTRACK: a készülék nem válaszol, ismétlés...";
        QTest::newRow("English") << 1 << "ttyTRACK: the device does not answer, retrying...";
        QTest::newRow("German") << 2 << "ttyTRACK: das Gerät antwortet nicht, Wiederholung...";
        QTest::newRow("Slovenian") << 3 << "ttyTRACK: naprava se ne odziva, ponavljam...";
    }
    void areaTrackerNotAnswering() {
        QFETCH(int, language);
        QFETCH(QString, note);
        auto owned = std::make_unique<FakeLink>();
        // The plain pointer is taken before ownership moves into the window. It stays valid as
        // long as the window does and gives the test access to what was written.
        FakeLink* port = owned.get();
        AreaTrackerWindow window(context(), std::move(owned));
        window.setLanguage(static_cast<Language>(language));
        // This window begins asking on start(1), so Stop is enabled without a click; the GPRS
        // window below is started with 0 and waits for its read button.
        window.start(1);
        auto* status = child<QStatusBar>(&window, QStringLiteral("statusBar"));
        auto* stop = child<QPushButton>(&window, QStringLiteral("stopButton"));
        auto* read = child<QPushButton>(&window, QStringLiteral("readButton"));
        QVERIFY(stop->isEnabled());
        QVERIFY(!read->isEnabled());
        TrackerLink& link = window.session().trackerLink();
        // A single tick is still within the allowed silence, so the note must not appear yet.
        link.tick();
        QVERIFY(status->currentMessage().isEmpty());
        tickPastSilence(link);
        QCOMPARE(status->currentMessage(), note);
        QVERIFY(port->written.size() > 10); // still asking
        stop->click();
        QVERIFY(!window.session().busy());
        // Stopped is said, not left blank.
        QCOMPARE(status->currentMessage(),
                 uiText(TextId::OperationStopped, static_cast<Language>(language)));
        QVERIFY(read->isEnabled());
        QVERIFY(!stop->isEnabled());
        // Counted after Stop, so that one more tick would reveal any request still being sent.
        const qsizetype sent = port->written.size();
        link.tick();
        QCOMPARE(port->written.size(), sent);
        QVERIFY(!port->isOpen());
    }

    void gprsTrackerNotAnswering() {
        auto owned = std::make_unique<FakeLink>();
        FakeLink* port = owned.get();
        GprsTrackerWindow window(context(), std::move(owned));
        window.setLanguage(Language::English);
        window.start(0);
        auto* stop = child<QPushButton>(&window, QStringLiteral("stopButton"));
        auto* read = child<QPushButton>(&window, QStringLiteral("readButton"));
        auto* panel = child<QLabel>(&window, QStringLiteral("panel4"));
        QVERIFY(!stop->isEnabled());
        read->click();
        QVERIFY(stop->isEnabled());
        // The same label shows the operation and the note, so the operation's text is saved to
        // check that it comes back.
        const QString operation = panel->text();
        QVERIFY(!operation.isEmpty());
        TrackerLink& link = window.session().trackerLink();
        tickPastSilence(link);
        QCOMPARE(panel->text(),
                 QStringLiteral("ttyTRACK: the device does not answer, retrying..."));
        // The device answers at last: the operation shows again.
        port->inject(link::makeFrame(0xAB, 0x00, 0x00, 0x42));
        QCOMPARE(panel->text(), operation);
        // The answer restarts the wait: a second full silence must bring the note again, and Stop
        // must then put the operation's text back.
        tickPastSilence(link);
        QVERIFY(panel->text() != operation);
        stop->click();
        QVERIFY(!window.session().busy());
        QCOMPARE(panel->text(), operation);
        QVERIFY(read->isEnabled());
    }
};

QTEST_MAIN(TrackerWindowStatusTest)
#include "tst_tracker_window_status.moc"
