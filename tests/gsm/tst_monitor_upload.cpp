// The monitor trace on the sequencer (acknowledgements inside the stream, chunks longer than
// the receive buffer), the upload message for support, and its sender against a TCP server
// on the loopback address.
#include "base/Cp1250.h"
#include "gsm/MonitorCapture.h"
#include "gsm/SupportUpload.h"
#include "link/CommandSequencer.h"
#include "link/Frame.h"
#include "support/FakeLink.h"
#include "support/TcpServers.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm;
using namespace quorda::link;

namespace {

// The two acknowledgements differ only in their third argument, 1 for on and 0 for off. The tests
// build them with the program's own frame function, so the check byte is right.
const QByteArray kOnAck = makeFrame(0xAB, 0xAC, 1, 0);
const QByteArray kOffAck = makeFrame(0xAB, 0xAC, 0, 0);

// Gives exactly n bytes, so the last line may be cut in its middle. The lines are numbered from
// the seed, so a lost, repeated or swapped piece changes the comparison. The high bytes are
// accented letters of the code page, which keeps the trace from being plain ASCII.
QByteArray traceText(int n, int seed = 0) {
    QByteArray t;
    for (int i = 0; t.size() < n; ++i)
        t += "line " + QByteArray::number(seed + i) +
             " \xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n";
    return t.left(n);
}

} // namespace

// The tests go from the inside out: the stream scanner alone, the capture on a sequencer with a
// fake link, the message builder, and last the sender over real sockets.
class MonitorUploadTest : public QObject {
    Q_OBJECT
private slots:
    // The stream scanner alone: chunks as they might arrive, and the trace they leave.
    void stream_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("acknowledged");
        const QByteArray a = "abc\r\n";
        // An acknowledgement leaves no text behind; it is only reported through the flag.
        QTest::newRow("ack alone") << QList<QByteArray>{kOnAck} << QByteArray() << true;
        QTest::newRow("ack then trace") << QList<QByteArray>{kOnAck + a} << a << true;
        QTest::newRow("trace, ack, trace") << QList<QByteArray>{a + kOffAck + a} << a + a << true;
        // The first three bytes must be held back until the next chunk shows whether they belong
        // to an acknowledgement.
        QTest::newRow("ack split across chunks")
            << QList<QByteArray>{a + kOffAck.left(3), kOffAck.mid(3) + a} << a + a << true;
        // The hardest split: a single AB at the end of a chunk may be text or the start of an
        // acknowledgement, and the scanner cannot tell yet.
        QTest::newRow("ack split after its first byte")
            << QList<QByteArray>{a + kOffAck.left(1), kOffAck.mid(1)} << a << true;
        // AB AC with a wrong check is trace text.
        QByteArray bad = kOffAck;
        // Flips the lowest bit of one byte, so the start still looks like an acknowledgement and
        // only the check can tell the difference.
        bad[5] = char(bad[5] ^ 1);
        QTest::newRow("damaged ack is text") << QList<QByteArray>{a + bad} << a + bad << false;
        // AB followed by something other than AC is ordinary text, and the byte held back has to
        // come out in its place.
        QTest::newRow("0xAB in text") << QList<QByteArray>{QByteArray("x\xAB"
                                                                      "y",
                                                                      3)}
                                      << QByteArray("x\xAB"
                                                    "y",
                                                    3)
                                      << false;
    }
    void stream() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, text);
        QFETCH(bool, acknowledged);
        MonitorStream stream;
        QByteArray got;
        bool any = false;
        for (const QByteArray& chunk : chunks) {
            // Reset for each chunk, since one feed() reports only its own chunk; the results are
            // gathered in the variable outside the loop.
            bool ack = false;
            got += stream.feed(chunk, &ack);
            any = any || ack;
        }
        // Releases what the scanner still holds as a possible start of an acknowledgement. Without
        // it a trace that ends in such bytes would lose them.
        got += stream.flush();
        QCOMPARE(got, text);
        QCOMPARE(any, acknowledged);
    }

    // Switch on, a burst far longer than the 256-byte receive buffer, switch off with the
    // acknowledgement in the middle of trace bytes: nothing lost, nothing repeated for ever.
    void captureOnSequencer() {
        FakeLink port;
        CommandSequencer seq(port);
        MonitorCapture monitor(seq);
        // Attached before anything is sent, so no signal can be missed.
        QSignalSpy off(&monitor, &MonitorCapture::switchedOff);
        monitor.start();
        QCOMPARE(port.lastWritten(), MonitorCapture::onCommand());
        const QByteArray t = traceText(5000);
        // The acknowledgement and the first burst in one chunk.
        port.inject(kOnAck + t.left(3000));
        // The acknowledgement moves the sequencer on although trace bytes follow it in the same
        // chunk.
        QCOMPARE(seq.state(), quorda::link::state::kMonitorStream);
        port.inject(t.mid(3000, 1500));
        for (int i = 0; i < 200; ++i)
            seq.tick(); // quiet for ten seconds: no command, no silence report
        // Still only the switch-on command. 200 ticks for ten seconds make 50 ms a tick, and in
        // that time an ordinary exchange would be repeated or reported as silence.
        QCOMPARE(port.written.size(), 1);
        QVERIFY(!seq.isSilent());
        monitor.stop();
        // The module goes on sending until it has handled the command, so there is a separate
        // state in which trace is still collected while the acknowledgement is awaited.
        QCOMPARE(seq.state(), quorda::link::state::kMonitorOff);
        QCOMPARE(port.lastWritten(), MonitorCapture::offCommand());
        // Four bytes of the acknowledgement are not enough to leave the state.
        port.inject(t.mid(4500, 300) + kOffAck.left(4));
        QCOMPARE(seq.state(), quorda::link::state::kMonitorOff);
        port.inject(kOffAck.mid(4) + t.mid(4800));
        QCOMPARE(seq.state(), 0);
        QCOMPARE(off.size(), 1);
        // The pieces add up to the whole: 3000 + 1500 + 300 + 200 = 5000 bytes, with both
        // acknowledgements cut out and the text on either side joined.
        QCOMPARE(monitor.received(), t);
        QCOMPARE(monitor.text(), t);
        // One switch-on and one switch-off; neither was repeated.
        QCOMPARE(port.written.size(), 2);
    }

    void stampsAndClear() {
        FakeLink port;
        CommandSequencer seq(port);
        MonitorCapture monitor(seq);
        // A fixed time with one-digit parts, so the expected stamp also shows the leading zeros.
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
        monitor.appendStamp(at);
        QCOMPARE(monitor.text(), QByteArray("##########2026.03.04 05:06:07\r\n"));
        monitor.start();
        // Leaves the trace in the middle of a line, which is the case the next stamp has to
        // handle.
        port.inject(kOnAck + "half a li");
        monitor.appendStamp(at);
        // The second stamp first closes the open line with CR LF, so that it starts on a line of
        // its own. The first one, on an empty text, adds no such line end.
        QCOMPARE(monitor.text(), QByteArray("##########2026.03.04 05:06:07\r\nhalf a li\r\n"
                                            "##########2026.03.04 05:06:07\r\n"));
        QCOMPARE(monitor.fileText(), monitor.text() + "\r\n");
        monitor.clear();
        QVERIFY(monitor.text().isEmpty());
        // The received bytes are kept apart from the text: stamps are not added to them and
        // clear() does not touch them.
        QCOMPARE(monitor.received(), QByteArray("half a li"));
    }

    void stopSendsOffOnce() {
        FakeLink port;
        CommandSequencer seq(port);
        MonitorCapture monitor(seq);
        monitor.start();
        port.inject(kOnAck);
        // Aborting the sequencer sends the switch-off command too, but unlike stop() it goes to
        // rest at once and does not wait for the acknowledgement.
        QVERIFY(seq.abort());
        QCOMPARE(port.lastWritten(), MonitorCapture::offCommand());
        QCOMPARE(seq.state(), 0);
    }

    // The rows with an invalid IMEI test only the validity check; their other columns are fillers
    // that are never compared.
    void message_data() {
        QTest::addColumn<QString>("imei");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The layout is the start mark, IMEI, a space, the version text, LF, description, LF,
        // trace and the stop mark. Letters are code page bytes (F3 is ó, FC is ü), and the CR LF
        // inside the trace stays as it is.
        QTest::newRow("15 digits") << "356938035643809" << true << 28
                                   << QStringLiteral("Nem küld SMS-t") << QByteArray("a\r\nb")
                                   << QByteArray("KVX_START356938035643809 Szoftver "
                                                 "verzi\xF3:28\nNem k\xFCld SMS-t\na\r\nbKVX_STOP");
        QTest::newRow("14 digits")
            << "35693803564380" << false << 28 << QString() << QByteArray() << QByteArray();
        QTest::newRow("16 digits")
            << "3569380356438090" << false << 28 << QString() << QByteArray() << QByteArray();
        // The right length alone is not enough; each character has to be a digit.
        QTest::newRow("15 characters, not digits")
            << "35693803564380x" << false << 28 << QString() << QByteArray() << QByteArray();
        // Empty parts keep their line ends, so two LF stand in a row and the description line can
        // still be found by position.
        QTest::newRow("empty description, version 0, empty text")
            << "490154203237518" << true << 0 << QString() << QByteArray()
            << QByteArray("KVX_START490154203237518 Szoftver verzi\xF3:0\n\nKVX_STOP");
        // The description must stay on one line, so each CR and each LF becomes a space:
        // "two\r\nlines\nhere" gives two spaces after "two" and one after "lines".
        QTest::newRow("CR and LF in the description")
            << "490154203237518" << true << 30 << QStringLiteral("two\r\nlines\nhere")
            << QByteArray("t")
            << QByteArray(
                   "KVX_START490154203237518 Szoftver verzi\xF3:30\ntwo  lines here\ntKVX_STOP");
    }
    void message() {
        QFETCH(QString, imei);
        QFETCH(bool, valid);
        QFETCH(int, version);
        QFETCH(QString, description);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(isValidImei(imei), valid);
        // The builder is called only with a valid IMEI, so the test says nothing about its output
        // for others.
        if (valid)
            QCOMPARE(buildUploadMessage(imei, version, description, text), bytes);
    }

    // Rows that are refused leave host and port as fillers, because a failed parse returns no
    // server to compare.
    void serverAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Without a port the default 49000 is used.
        QTest::newRow("host only") << "support.example" << true << "support.example" << 49000;
        QTest::newRow("host and port") << "10.0.0.5:5000" << true << "10.0.0.5" << 5000;
        QTest::newRow("IPv6 with port") << "[::1]:7" << true << "::1" << 7;
        // Several colons without brackets mean a bare IPv6 address, so its last part is not taken
        // for a port. With a port the brackets are needed, and they are removed from the host.
        QTest::newRow("IPv6 without port") << "::1" << true << "::1" << 49000;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("port 0") << "host:0" << false << "" << 0;
        QTest::newRow("port not a number") << "host:abc" << false << "" << 0;
        QTest::newRow("no host") << ":5000" << false << "" << 0;
    }
    void serverAddress() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto server = SupportServer::parse(text);
        QCOMPARE(server.has_value(), ok);
        if (ok) {
            QCOMPARE(server->host, host);
            // Cast to int because QCOMPARE wants the same type on both sides.
            QCOMPARE(int(server->port), port);
        }
    }

    // A server that reads everything and then closes: every byte arrives, "OK".
    void sendToLoopbackServer() {
        ReadingServer server;
        // No port is given, so the system picks a free one and the tests can run next to other
        // programs; serverPort() tells the sender which.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Larger than what one write takes at once.
        const QByteArray message = buildUploadMessage(QStringLiteral("356938035643809"), 28,
                                                      QStringLiteral("leírás"), traceText(300000));
        SupportSender sender;
        // The spy is connected before send(), so that a quick end is not missed.
        QSignalSpy done(&sender, &SupportSender::finished);
        QVERIFY(sender.send({QStringLiteral("127.0.0.1"), server.serverPort()}, message));
        // wait() runs the event loop, which both the sender and the server need in this one
        // thread. The 20 seconds are only an upper limit.
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().at(0).toBool(), true);
        QCOMPARE(server.arrived, message);
        QVERIFY(!sender.busy());
    }

    // A server that reads 20 bytes and closes, the rest unread: not everything reached it.
    void partReadingServerIsNoSuccess_data() {
        QTest::addColumn<int>("textBytes");
        // A small message can be handed to the system in one go, so the sender may have written
        // everything before the server breaks off. That must still not count as success.
        QTest::newRow("small message") << 100;
        QTest::newRow("larger than one write") << 300000;
    }
    void partReadingServerIsNoSuccess() {
        QFETCH(int, textBytes);
        PartReadingServer server(20);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QByteArray message = buildUploadMessage(QStringLiteral("356938035643809"), 28,
                                                      QStringLiteral("x"), traceText(textBytes));
        SupportSender sender;
        // The language is fixed so that the reason can be compared with English words.
        sender.setLanguage(Language::English);
        QSignalSpy done(&sender, &SupportSender::finished);
        QVERIFY(sender.send({QStringLiteral("127.0.0.1"), server.serverPort()}, message));
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().at(0).toBool(), false);
        QCOMPARE(server.taken, message.left(20));
        const QString reason = done.first().at(1).toString();
        // Closing with unread data can reach the sender as a broken connection or as an ordinary
        // close, so either reason is accepted.
        QVERIFY2(reason.contains(QStringLiteral("the server broke the connection off")) ||
                     reason.contains(QStringLiteral("the server closed the connection")),
                 qPrintable(reason));
        QVERIFY(!sender.busy());
    }

    void refusedServer() {
        // Listening for a moment yields a port that is free on this machine; a fixed number might
        // be in use.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close(); // nobody listens there now
        SupportSender sender;
        sender.setLanguage(Language::English);
        QSignalSpy done(&sender, &SupportSender::finished);
        sender.send({QStringLiteral("127.0.0.1"), port}, "KVX_STARTxKVX_STOP");
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY2(done.first().at(1).toString().contains(QStringLiteral("refused")),
                 qPrintable(done.first().at(1).toString()));
    }

    // A server that takes the connection but never reads or closes: not "OK".
    void silentServer() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The system completes the connection; the program behind it never looks at it.
        server.pauseAccepting();
        SupportSender sender;
        sender.setLanguage(Language::English);
        // Both timeouts are far shorter than the 20 seconds of the wait below, so it is the sender
        // that gives up and reports why, not the test.
        sender.setTimeouts(3000, 500);
        QSignalSpy done(&sender, &SupportSender::finished);
        sender.send({QStringLiteral("127.0.0.1"), server.serverPort()}, "KVX_STARTxKVX_STOP");
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY2(done.first().at(1).toString().contains(QStringLiteral("did not take")),
                 qPrintable(done.first().at(1).toString()));
    }
};

// No window is involved, so a core application is enough; its event loop drives the sockets and
// the test runs without a display.
QTEST_GUILESS_MAIN(MonitorUploadTest)
#include "tst_monitor_upload.moc"
