// quorda-cli's monitor trace and uploads against quorda-sim over a pseudo-terminal, and the
// support upload against a TCP server of the test on the loopback address.
#include "base/AtomicFile.h"
#include "base/Edition.h"
#include "base/SettingsStore.h"
#include "link/Frame.h"
#include "sim/VirtualMonitor.h"
#include "support/SimProcess.h"
#include "support/TcpServers.h"
#include "support/TestFiles.h"
#include "support/WavBuilder.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <random>

using namespace quorda;

namespace {

// The two frames differ only in the third argument, 1 for on and 0 for off. The tests search the
// received bytes for these exact frames, so both must be built the way the tool builds them.
const QByteArray kMonitorOn = link::makeFrame(0, 0xFB, 1, 0);
const QByteArray kMonitorOff = link::makeFrame(0, 0xFB, 0, 0);
// The test's WAV files carry a LIST chunk before their sound, as editors write them.
const QByteArray kInfoList = "LIST" + le32(4) + "INFO";

// Fills n bytes from a generator with a fixed seed, so the same n and seed give the same sound on
// every run and a failure can be repeated. n must be at least 11, because index 10 is overwritten
// below.
QByteArray randomSound(int n, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray s(n, '\0');
    for (auto& b : s)
        b = char(random());
    s[10] = char(0xFF); // at least one byte that must not read as the end mark
    return s;
}

} // namespace

// Each simulator run belongs to one test or one data row, but the temporary directory and its
// settings file are shared by the whole class. Qt runs the slots in the order they are declared,
// so the mode that fastWrite stores is still set when supportUpload runs.
class CliUploadsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString settings() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // A trace with bursts far longer than the receive buffer, the acknowledgements arriving
    // inside it: every byte is in the file, each command went out once, the monitor is off.
    void monitorCapture_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("clean line") << QStringList{};
        // Seven does not line up with the six-byte short frames, so an acknowledgement inside the
        // trace can arrive cut in two or joined to trace bytes.
        QTest::newRow("pieces of 7 bytes") << QStringList{"--chunk", "7"};
        QTest::newRow("57600 baud, 64-byte pieces")
            << QStringList{"--baud", "57600", "--chunk", "64"};
    }
    void monitorCapture() {
        QFETCH(QStringList, faults);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + faults));
        const QString out = path(QStringLiteral("trace.TXT"));
        // The rows share one file name. Without this, a run that wrote nothing could be judged by
        // the trace of the row before.
        QFile::remove(out);
        const CliResult r = runCli(
            {"--port", sim.devicePath(), "monitor", "--duration", "2.5", "--out", out}, settings());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QByteArray file = readFile(out);
        QVERIFY(file.startsWith("##########"));
        QVERIFY(file.endsWith("\r\n"));
        // Cuts off the heading line up to and including its line feed, and the closing CR LF,
        // which leaves the bytes taken from the line.
        const QByteArray capture = file.mid(file.indexOf('\n') + 1).chopped(2);
        // An empty capture would match an empty reference in the next check, so a minimum length
        // comes first.
        QVERIFY2(capture.size() > 3000, QByteArray::number(capture.size()).constData());
        // The reference is made as long as the capture. This shows a byte lost, repeated or
        // altered inside it, but not a missing end; the comparison with the sent count below
        // covers that.
        QVERIFY(capture == sim::VirtualMonitor::trace(int(capture.size())));
        // What the module sent as trace: streamed, plus its answers without their six-byte
        // frames (the version, the on and the off acknowledgement).
        qsizetype sent = sim.streamed().size();
        const auto answers = sim.answers();
        // An answer of exactly six bytes adds nothing, while one recorded with 20 bytes adds the
        // 14 that are not frame.
        for (const auto& answer : answers)
            sent += answer.bytes.size() - link::kShortFrameSize;
        QCOMPARE(capture.size(), sent);
        const QByteArray received = sim.received();
        // Found in the stream at once: not repeated for ever (a busy machine may repeat once).
        QVERIFY(received.count(kMonitorOn) >= 1 && received.count(kMonitorOn) <= 2);
        QVERIFY(received.count(kMonitorOff) >= 1 && received.count(kMonitorOff) <= 2);
        // A repeated command may show up twice in the received bytes, but the event list must
        // still be one on followed by one off.
        QCOMPARE(sim.events("monitor "), (QList<QByteArray>{"monitor on", "monitor off"}));
        // Printed as text on standard output.
        QVERIFY(r.out.contains(QStringLiteral("0000001 Térerő mérés [1] ő ű Ő Ű")));
    }

    void monitorNeedsVersion16() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--version", "15"}));
        const CliResult r = runCli({"--port", sim.devicePath(), "monitor"}, settings());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("1.6")), qPrintable(r.err));
        // Looks just for the on frame instead of asking for an empty line, so questions the tool
        // puts to the module before it gives up do not fail the test.
        QVERIFY(!sim.received().contains(kMonitorOn));
    }

    void voiceUpload_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("slot");
        // 1000 bytes are three blocks of 256 and 232 bytes over, while the 768 of the next row are
        // exactly three blocks with no remainder. The last column is the part of the simulator's
        // file name that tells where the sound was stored.
        QTest::newRow("input 3, 1000 bytes") << "3" << 1000 << "0500";
        QTest::newRow("input 1, exact blocks") << "1" << 768 << "0300";
        QTest::newRow("siren, 20000 bytes") << "siren" << 20000 << "0F00";
    }
    void voiceUpload() {
        QFETCH(QString, target);
        QFETCH(int, bytes);
        QFETCH(QString, slot);
        // A directory for each target keeps a slot file of one row from satisfying the wait in
        // another.
        const QString uploads = path(QStringLiteral("up-") + target);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--upload-dir", uploads}));
        const QByteArray sound = randomSound(bytes, unsigned(bytes));
        const QString wav = path(QStringLiteral("voice.wav"));
        // The LIST chunk stands before the sound, so a reader that took the sound from a fixed
        // offset would upload the wrong bytes.
        QVERIFY(writeFile(wav, wavFile(sound, 8000, kInfoList)));
        const CliResult r = runCli({"--port", sim.devicePath(), "voice", target, wav}, settings());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("Voice upload successful")));
        // The simulator is a separate process and may write the file after the tool has already
        // exited, so the test polls for it instead of looking once.
        QTRY_VERIFY(QFile::exists(uploads + QStringLiteral("/slot-") + slot + ".bin"));
        QCOMPARE(readFile(uploads + QStringLiteral("/slot-") + slot + ".bin"), expectedSlot(sound));
    }

    void faultyAcknowledgement_data() {
        QTest::addColumn<QStringList>("fault");
        QTest::newRow("wrong counter, block 1") << QStringList{"--upload-wrong-ack", "1"};
        // The 1000 bytes sent below take four blocks, numbered 0 to 3, so 3 is the last one.
        QTest::newRow("wrong counter, last block") << QStringList{"--upload-wrong-ack", "3"};
        QTest::newRow("last acknowledgement lost") << QStringList{"--upload-lost-ack", "3"};
    }
    void faultyAcknowledgement() {
        QFETCH(QStringList, fault);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{"--kind", "71"} + fault));
        const QString wav = path(QStringLiteral("voice.wav"));
        QVERIFY(writeFile(wav, wavFile(randomSound(1000, 5), 8000, kInfoList)));
        const CliResult r = runCli({"--port", sim.devicePath(), "voice", "2", wav}, settings());
        // This holds for the lost last acknowledgement too: the tool must not report success when
        // the final block went unconfirmed.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Faulty transfer")), qPrintable(r.err));
    }

    void badVoiceFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("11025 Hz") << wavFile(QByteArray(100, 'a'), 11025, kInfoList)
                                  << QStringLiteral("Wrong format");
        // One byte over the limit that the message names, with the right sample rate, so the
        // length alone is the reason for refusal.
        QTest::newRow("too long") << wavFile(QByteArray(65278, 'a'), 8000, kInfoList)
                                  << QStringLiteral("at most 65277 bytes");
        QTest::newRow("not a WAV") << QByteArray(300, 'x') << QStringLiteral("Wrong format");
    }
    void badVoiceFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const QString wav = path(QStringLiteral("bad.wav"));
        QVERIFY(writeFile(wav, file));
        // The check without a port and the upload below must refuse the same file with the same
        // message.
        const CliResult check = runCli({"wav-check", wav}, settings());
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.err.contains(message), qPrintable(check.err));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const CliResult r = runCli({"--port", sim.devicePath(), "voice", "1", wav}, settings());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Refused before anything was sent.
        QVERIFY(sim.received().isEmpty());
    }

    void fastWrite() {
        const QString key = Edition{1}.settingsKey();
        // Points the settings store of this test process at the file the tool is given, so that
        // the modes written below are the ones the tool reads.
        qputenv("QUORDA_SETTINGS", settings().toUtf8());
        const QString profile = path(QStringLiteral("p.dat"));
        QVERIFY(runCli({"new", profile, "--kind", "71"}, settings()).exitCode == 0);
        SettingsStore::WriteSetting(key, setting::kMode, QStringLiteral("0"));
        {
            SimProcess sim;
            QVERIFY(sim.start({"--kind", "71"}));
            const CliResult r =
                runCli({"--port", sim.devicePath(), "fast-write", profile}, settings());
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("service mode")), qPrintable(r.err));
        }
        // With the access code stored, the refusal of the kind 70 module below cannot come from
        // the mode check.
        SettingsStore::WriteSetting(key, setting::kMode, serviceAccessCode());
        {
            SimProcess sim;
            QVERIFY(sim.start({"--kind", "70"}));
            const CliResult r =
                runCli({"--port", sim.devicePath(), "fast-write", profile}, settings());
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("kind-71")), qPrintable(r.err));
            // The length must be given because the first byte is zero. Taken as a C string the
            // pattern would be empty, and an empty pattern is found in any data.
            QVERIFY(!sim.received().contains(QByteArray("\x00\xFA", 2)));
        }
        const QString uploads = path(QStringLiteral("up-image"));
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--upload-dir", uploads}));
        const CliResult r = runCli({"--port", sim.devicePath(), "fast-write", profile}, settings());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QTRY_VERIFY(QFile::exists(uploads + QStringLiteral("/slot-0000.bin")));
        const QByteArray slot = readFile(uploads + QStringLiteral("/slot-0000.bin"));
        QCOMPARE(slot.size(), 9 * 256);
        // The comparison needs just the first 1024 bytes of the profile file, which hold the
        // image.
        QByteArray image = readFile(profile).left(1024);
        QCOMPARE(slot.left(254), image.left(254));
        // Positions 254 and 255 are not taken from the profile: they must be 28 and 71, the latter
        // being the kind. The comparisons around them cover 0 to 253 and 256 to 1023.
        QCOMPARE(quint8(slot[254]), quint8(0x1C));
        QCOMPARE(quint8(slot[255]), quint8(0x47));
        QCOMPARE(slot.mid(256, 768), image.mid(256, 768));
    }

    // Values that would never end or be cut silently are refused before anything starts.
    void refusedValues_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // inf and nan are valid text for a floating-point number, so parsing alone does not stop
        // them. nan also compares false with both limits, so a test for "below 0 or above 86400"
        // would let it pass.
        for (const char* duration : {"1e12", "inf", "nan", "-3"})
            QTest::addRow("monitor --duration %s", duration)
                << QStringList{"monitor", "--duration", duration} << 2
                << "--duration takes seconds from 0 to 86400";
        QTest::newRow("upload of 64 MiB and a byte")
            << QStringList{"upload", "BIG", "--imei", "356938035643809", "--server", "127.0.0.1:1"}
            << 1 << "larger than 67108864 bytes";
    }
    void refusedValues() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString big = path(QStringLiteral("big.TXT"));
        if (arguments.contains(QStringLiteral("BIG"))) {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length to 67108865, one byte over the limit, without writing the contents.
            QVERIFY(file.resize(64 * 1024 * 1024 + 1));
            arguments.replace(arguments.indexOf(QStringLiteral("BIG")), big);
        }
        // The port does not exist, so a tool that opened it before checking its arguments would
        // fail with another message.
        const CliResult r =
            runCli(QStringList{"--port", "/dev/quorda-no-such-port"} + arguments, settings());
        // Removed before the checks, because a failing check leaves the function at once and would
        // keep the big file around. In the monitor rows there is no such file and the call does
        // nothing.
        QFile::remove(big);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // The upload reaches the server byte for byte; a refused or silent server fails.
    void supportUpload() {
        const QString trace = path(QStringLiteral("m.TXT"));
        const QByteArray text = "line one \xE9\r\nline two\r\n";
        QVERIFY(writeFile(trace, text));
        ReadingServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // A reference, so it shows what later uploads bring as well.
        QByteArray& arrived = server.arrived;
        const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        // The server lives in this process and needs its event loop to run while the tool is
        // working.
        CliResult r =
            runCliLooping({"upload", trace, "--imei", "356938035643809", "--description",
                           "no SMS\nsince Monday", "--software", "2.8", "--server", address},
                          settings());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("OK"));
        // The line break in the description arrives as a space, 2.8 as 28, and the last line break
        // of the trace is dropped before the end mark. The byte E9 passes unchanged, though it is
        // not valid UTF-8 here.
        QCOMPARE(arrived, QByteArray("KVX_START356938035643809 Szoftver verzi\xF3:28\nno SMS since "
                                     "Monday\nline one \xE9\r\nline twoKVX_STOP"));

        // The stored setting, port 49000 when none is given.
        qputenv("QUORDA_SETTINGS", settings().toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kSupportServer, address);
        arrived.clear();
        r = runCliLooping({"upload", trace, "--imei", "356938035643809"}, settings());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Without the options the version is sent as 0 and the description as an empty line.
        QVERIFY(arrived.startsWith("KVX_START356938035643809 Szoftver verzi\xF3:0\n\n"));

        // This number has 14 digits instead of 15, and counts as a usage error with exit code 2.
        r = runCliLooping({"upload", trace, "--imei", "35693803564380", "--server", address},
                          settings());
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Not valid IMEI number!")), qPrintable(r.err));

        // Read before closing, since a server that no longer listens reports port 0.
        const quint16 port = server.serverPort();
        server.close();
        r = runCliLooping({"upload", trace, "--imei", "356938035643809", "--server",
                           QStringLiteral("127.0.0.1:%1").arg(port)},
                          settings());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Unsuccessful sending")) &&
                     r.err.contains(QStringLiteral("refused")),
                 qPrintable(r.err));

        // A server that reads 20 bytes and closes: "OK" would be a lie.
        PartReadingServer part(20);
        QVERIFY(part.listen(QHostAddress::LocalHost));
        r = runCliLooping({"upload", trace, "--imei", "356938035643809", "--server",
                           QStringLiteral("127.0.0.1:%1").arg(part.serverPort())},
                          settings());
        QCOMPARE(r.exitCode, 1);
        // Nine characters of start mark and eleven digits make the 20 bytes.
        QCOMPARE(part.taken, QByteArray("KVX_START35693803564"));
        QVERIFY2(r.err.contains(QStringLiteral("Unsuccessful sending")), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());

        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The system still completes the connection for a listening socket, so the tool connects
        // but nobody reads. A short upload may fit in the socket buffers, so sending without an
        // error proves nothing; the short timeout keeps the wait small.
        silent.pauseAccepting();
        r = runCliLooping({"--timeout", "1", "upload", trace, "--imei", "356938035643809",
                           "--server", QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())},
                          settings());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Unsuccessful sending")), qPrintable(r.err));
    }
};

// Runs without a display but with an application object, which the sockets and timers need. The
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(CliUploadsTest)
#include "tst_cli_uploads.moc"
