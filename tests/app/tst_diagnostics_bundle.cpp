// The diagnostics bundle: what support needs is in it, and nothing that identifies the
// customer or opens the module (phone numbers, the security code, the PIN, the access point,
// the service code), wherever it would come from: the configuration, the settings or the
// frames of the link trace.
#include "link/Frame.h"
#include "shell/DiagnosticsBundle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;

namespace {

// One fixed timestamp lets the trace tests compare whole lines. The last member, the resend mark,
// starts as false.
link::TraceRecord record(link::TraceDirection direction, const QByteArray& bytes) {
    return {QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30, 400)), direction, bytes, false};
}

// A block reply carrying text as the module's memory does.
QByteArray blockReply(const QByteArray& text) {
    // Three leading bytes, the text padded to 32 and four zero bytes make 39 in all. leftJustified
    // does not cut, so a text over 32 bytes would give a longer reply.
    QByteArray reply = QByteArray::fromHex("AB4000");
    reply += text.leftJustified(32, '\xFF');
    reply += QByteArray(4, '\0');
    return reply;
}

// Gives bytes the form they have in a trace line, upper case with spaces: "36" becomes "33 36".
// The frame rows search for a secret in this form, since its plain digits would not show up there.
QString hexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// The common input of these tests, to which each adds its own data. It keeps just the pointer to
// the model, so the model must outlive the bundle call; a null model is allowed too.
BundleInput baseInput(const config::SettingsModel* model) {
    BundleInput in;
    in.edition = Edition{1};
    in.toolVersion = QStringLiteral("2.3");
    in.system = QStringLiteral("Debian GNU/Linux 12");
    in.qtVersion = QStringLiteral("6.4.2");
    in.ports = {PortChoice(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                           QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0"))};
    // These entries are harmless, and the comport one is later expected to come through unmasked.
    in.settings = {{QStringLiteral("comport"), QStringLiteral("/dev/ttyUSB0")},
                   {QStringLiteral("Language"), QStringLiteral("1")}};
    in.model = model;
    in.deviceKind = 71;
    return in;
}

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once per row. Slots
// without such a partner run once.
class DiagnosticsBundleTest : public QObject {
    Q_OBJECT
private slots:
    // The secret is often a fragment of the value, so a mask that hides only part of it still
    // fails the row.
    void secretsAreMasked_data() {
        QTest::addColumn<QString>("where"); // field:NAME, setting:NAME, frame:out|in|chunk
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("secret"); // must not appear in the bundle

        // The plus sign is left out of the secret, so the row turns on the digits alone.
        QTest::newRow("phone number 1") << "field:MaskEdit1"
                                        << "+36301112233"
                                        << "36301112233";
        QTest::newRow("phone number 8") << "field:MaskEdit8"
                                        << "06209876543"
                                        << "06209876543";
        // Searches for the last seven digits only, which catches a mask that covers just the front
        // of the number.
        QTest::newRow("phone number, tail") << "field:MaskEdit2"
                                            << "+36707778899"
                                            << "7778899";
        QTest::newRow("security code") << "field:Edit1"
                                       << "5829"
                                       << "5829";
        // The number is stored with its spaces, so the fragment is searched for with its space as
        // well.
        QTest::newRow("client GSM number") << "field:Edit4"
                                           << "+36 30 765 4321"
                                           << "765 4321";
        QTest::newRow("access point") << "field:Edit10"
                                      << "ceg.telekom.apn"
                                      << "ceg.telekom";
        QTest::newRow("phone number in an SMS text") << "field:riasztas"
                                                     << "Hivja: 06301239876"
                                                     << "06301239876";
        // In free text the separators split the number into short groups. The secret is the last
        // two groups, so masking the prefix alone is not enough.
        QTest::newRow("phone number with dots in an SMS text") << "field:riasztas"
                                                               << "Hivja: 06.30.123.4567"
                                                               << "123.4567";
        QTest::newRow("phone number with brackets in an SMS text") << "field:riasztas2"
                                                                   << "Call (06 30) 123-4567"
                                                                   << "123-4567";
        // A four-digit group on its own, far shorter than a phone number, has to be masked in free
        // text too.
        QTest::newRow("security code typed into an SMS text") << "field:riasztas3"
                                                              << "Kod 8147 kuldve"
                                                              << "8147";
        // fromUtf8 keeps the accented letters intact. A plain literal would rely on the implicit
        // conversion to QString.
        QTest::newRow("client name")
            << "field:Edit2" << QString::fromUtf8("Kovács Éva") << QString::fromUtf8("Kovács");
        QTest::newRow("installation address")
            << "field:Edit3" << QString::fromUtf8("Szeged, Fő utca 12.")
            << QString::fromUtf8("Fő utca");
        QTest::newRow("panel type") << "field:Edit5"
                                    << "Paradox SP6000"
                                    << "Paradox";
        QTest::newRow("service code setting") << "setting:mode"
                                              << "8302614"
                                              << "8302614";
        QTest::newRow("PIN setting") << "setting:SimPin"
                                     << "4862"
                                     << "4862";
        // Only the number is searched for here; the row makes no demand on the company name in
        // front of it.
        QTest::newRow("phone number in a setting") << "setting:company"
                                                   << "Alarm Kft +36 1 234 5678"
                                                   << "234 5678";
        // The frame holds the value with its plus sign, byte 2B, while the secret starts at the
        // first digit, 33.
        QTest::newRow("phone number written") << "frame:out"
                                              << "+36301112233" << hexOf("36301112233");
        QTest::newRow("phone number read back") << "frame:in"
                                                << "+36301112233" << hexOf("36301112233");
        // The split leaves the plus sign in the first record, and the digits start the second. The
        // seven digits searched for therefore lie together in one trace line.
        QTest::newRow("phone number in a split reply") << "frame:chunk"
                                                       << "+36301112233" << hexOf("3630111");
        // 4B is address 75 in hex and 35 is the character 5, the first digit of the code. The
        // address may be shown, but not with its value behind it.
        QTest::newRow("security code byte by byte") << "frame:bytes"
                                                    << "5829"
                                                    << "4B 35";
    }
    void secretsAreMasked() {
        QFETCH(QString, where);
        QFETCH(QString, value);
        QFETCH(QString, secret);
        config::SettingsModel model;
        BundleInput in = baseInput(&model);
        // The part before the colon selects where the value is planted, the part after it names
        // the field, the setting or the frame form.
        const QString kind = where.section(QLatin1Char(':'), 0, 0);
        const QString name = where.section(QLatin1Char(':'), 1);
        const QByteArray bytes = value.toLatin1();
        if (kind == QLatin1String("field")) {
            // The GPRS page is kind 100's.
            if (name == QLatin1String("Edit10"))
                in.deviceKind = 100;
            // Setting the value must succeed and reading it back must give it whole. A refused or
            // shortened value would leave nothing to mask, and the check below would pass for the
            // wrong reason.
            QVERIFY(model.setValue(name, value));
            QCOMPARE(model.text(name), value);
        } else if (kind == QLatin1String("setting")) {
            in.settings.append({name, value});
        } else if (name == QLatin1String("out")) {
            // The written block is four leading bytes, 32 bytes of padded text and one closing
            // byte, 37 in all.
            QByteArray frame = QByteArray::fromHex("008000") + QByteArray(1, '\x03');
            frame += bytes.leftJustified(32, '\xFF') + QByteArray(1, '\x00');
            in.frames.append(record(link::TraceDirection::Out, frame));
        } else if (name == QLatin1String("in")) {
            in.frames.append(record(link::TraceDirection::In, blockReply(bytes)));
        } else if (name == QLatin1String("chunk")) {
            // The cut after byte 4 falls behind the three leading bytes and the first text byte.
            // The second record starts in the middle of the text, with no leading bytes to tell
            // what it holds.
            const QByteArray reply = blockReply(bytes);
            in.frames.append(record(link::TraceDirection::In, reply.left(4)));
            in.frames.append(record(link::TraceDirection::In, reply.mid(4)));
        } else {
            // Each character gets a write and the reply to it, in the order they would pass on the
            // link. The four digits of 5829 take addresses 75 to 78.
            for (int i = 0; i < bytes.size(); ++i) {
                in.frames.append(record(link::TraceDirection::Out,
                                        link::makeWriteFrame(75 + i, quint8(bytes.at(i)))));
                in.frames.append(record(link::TraceDirection::In,
                                        link::makeFrame(0xAB, 0x01, 75 + i, quint8(bytes.at(i)))));
            }
        }
        const QString text = diagnosticsBundleText(in);
        // On failure the whole bundle is printed, which shows where the secret got through.
        QVERIFY2(!text.contains(secret), qPrintable(text));
        // What support needs stays readable.
        QVERIFY(text.contains(QStringLiteral("Version: 2.3")));
        QVERIFY(text.contains(QStringLiteral("Qt: 6.4.2")));
        // Of the by-id path only the last part is expected, in brackets after the port and its
        // description.
        QVERIFY(text.contains(
            QStringLiteral("/dev/ttyUSB0 — FT232R USB UART (usb-FTDI_FT232R_A1-if00-port0)")));
        QVERIFY(text.contains(QStringLiteral("comport=/dev/ttyUSB0")));
        // The expected kind comes from the input, because the access point row changes it from 71
        // to 100.
        QVERIFY(text.contains(QStringLiteral("Kind: %1").arg(in.deviceKind)));
        // No row sets a ring time, so this line shows a value the model holds from the start. It
        // proves that masking leaves ordinary settings readable.
        QVERIFY(text.contains(QStringLiteral("Ring time: 30 s")));
    }

    // With the customer's agreement the client data goes in; the code never does.
    void clientDataOnlyWhenIncluded_data() {
        QTest::addColumn<bool>("include");
        QTest::newRow("masked") << false;
        QTest::newRow("included") << true;
    }
    void clientDataOnlyWhenIncluded() {
        QFETCH(bool, include);
        config::SettingsModel model;
        QVERIFY(model.setValue(QStringLiteral("Edit2"), QString::fromUtf8("Kovács Éva")));
        QVERIFY(model.setValue(QStringLiteral("Edit5"), QStringLiteral("Paradox SP6000")));
        QVERIFY(model.setValue(QStringLiteral("Edit6"), QStringLiteral("V-LNK")));
        // The alarm text repeats the panel type of Edit5, so client data is also checked where it
        // sits inside another field.
        QVERIFY(
            model.setValue(QStringLiteral("riasztas"), QStringLiteral("Paradox SP6000 riaszt")));
        BundleInput in = baseInput(&model);
        in.includeClient = include;
        const QString text = diagnosticsBundleText(in);
        // Comparing with include tests both directions: the name must be there when included and
        // absent when not.
        QCOMPARE(text.contains(QString::fromUtf8("Client name: \"Kovács Éva\"")), include);
        QCOMPARE(text.contains(QStringLiteral("Paradox SP6000 riaszt")), include);
        // The communicator type does not depend on the switch and is expected in both rows.
        QVERIFY(text.contains(QStringLiteral("GSM communicator type: \"V-LNK\"")));
        QVERIFY(!text.contains(QStringLiteral("8147")));
    }

    void doctorFindingsAreIncluded() {
        // There is no model here, so this also covers a bundle made without a configuration.
        BundleInput in = baseInput(nullptr);
        in.doctorPort = QStringLiteral("/dev/ttyUSB0");
        in.doctor = {{DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
                      QStringLiteral("/dev/ttyUSB0: permission denied.")},
                     {DoctorFinding::Check::ModemManager, DoctorFinding::Verdict::Warning,
                      QStringLiteral("ModemManager is running.")}};
        const QString text = diagnosticsBundleText(in);
        // One string with line breaks pins the order as well as the text: the heading with the
        // port, then the findings as given, with Failure as [FAIL] and Warning as [warn].
        QVERIFY2(text.contains(QStringLiteral("[Port doctor] /dev/ttyUSB0\n"
                                              "[FAIL] /dev/ttyUSB0: permission denied.\n"
                                              "[warn] ModemManager is running.\n")),
                 qPrintable(text));
    }

    void traceKeepsAddressesTimesAndResends() {
        // Address 75 prints as 4B and stays readable. The value and the bytes after it become
        // stars, yet the line still counts all six bytes.
        link::TraceRecord sent = record(link::TraceDirection::Out, link::makeWriteFrame(75, '5'));
        sent.resend = true;
        QCOMPARE(
            bundle::maskedTraceLine(sent),
            QStringLiteral("2026-12-14 10:20:30.400 > 00 01 4B ** ** **  [6 bytes]  (resend)"));
        // The same address in a reply: the arrow turns round, and without the resend mark the line
        // ends at the byte count.
        const link::TraceRecord reply =
            record(link::TraceDirection::In, link::makeFrame(0xAB, 0x01, 75, '5'));
        QCOMPARE(bundle::maskedTraceLine(reply),
                 QStringLiteral("2026-12-14 10:20:30.400 < AB 01 4B ** ** **  [6 bytes]"));
    }

    void dumpShowsThatANumberIsSetAndHowLong() {
        config::SettingsModel model;
        QVERIFY(model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301112233")));
        const QStringList lines = bundle::maskedDump(model, 71);
        // The twelve stars stand for the twelve characters of the number, plus sign included.
        QVERIFY2(lines.contains(QStringLiteral("Phone number 1: \"************\"")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // An unset number stays an empty pair of quotes, so it can be told from a masked one.
        QVERIFY(lines.contains(QStringLiteral("Phone number 2: \"\"")));
    }

    void ringKeepsTheLastFramesOfTheRun() {
        // The ring is shared by the whole process, so frames left by earlier code would spoil the
        // counts below.
        link::clearRecentFrames();
        // Ten frames more than the ring holds push out numbers 0 to 9. Number 10 is then the
        // oldest and kTraceRingSize + 9 the newest; the modulo keeps the address below 1024.
        for (int i = 0; i < link::kTraceRingSize + 10; ++i)
            link::traceFrame(link::TraceDirection::Out, link::makeReadFrame(i % 1024), false);
        const QList<link::TraceRecord> frames = link::recentFrames();
        QCOMPARE(frames.size(), link::kTraceRingSize);
        QCOMPARE(frames.first().bytes, link::makeReadFrame(10));
        QCOMPARE(frames.last().bytes, link::makeReadFrame((link::kTraceRingSize + 9) % 1024));

        // collect takes its frames from the same ring, so it must run after the loop and before
        // anything clears it.
        const BundleInput live = BundleInput::collect(Edition{1});
        QCOMPARE(live.frames.size(), link::kTraceRingSize);
        QVERIFY(!live.qtVersion.isEmpty() && !live.system.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bundle.txt"));
        QVERIFY(writeDiagnosticsBundle(path, live).ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(
            text.contains(QStringLiteral("[Link trace] last %1 frames").arg(link::kTraceRingSize)));
        QVERIFY(text.contains(QStringLiteral("(none read in this run)")));
        // The writer does not create missing directories; it has to report the failure to its
        // caller.
        QVERIFY(
            !writeDiagnosticsBundle(dir.filePath(QStringLiteral("no/such/dir/b.txt")), live).ok());
    }
};

// This main runs without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DiagnosticsBundleTest)
#include "tst_diagnostics_bundle.moc"
