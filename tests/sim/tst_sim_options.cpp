/*
 * Checks how command-line arguments of the simulator become a SimOptions value, and how
 * SimDevices::build turns that value into a module, device or tracker. Tables drive the checks: a
 * row gives arguments and either one field as text or the exact error message. A row passes
 * through parseSimOptions first, and only an accepted result goes on to the field lookup or to the
 * factory. Parsing does not open the named files, so a missing image or phonebook fails in the
 * build step. The tests share no state, so their order does not matter.
 */
#include "sim/DeviceFactory.h"
#include "sim/SimOptions.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

using namespace quorda::sim;

namespace {

// One field of the options as text, so that one table checks them all.
QString field(const SimOptions& o, const QString& name) {
    // The map is built anew in each call and its lambdas hold references to o, so it must not
    // outlive the call. Only the lambda that is looked up runs; the others cost nothing but their
    // construction.
    const std::map<QString, std::function<QString()>> fields{
        {"kind", [&] { return QString::number(o.kind); }},
        {"version", [&] { return QString::number(o.version); }},
        {"image", [&] { return o.imagePath.value_or(QStringLiteral("(none)")); }},
        {"blank", [&] { return QString::number(o.blank); }},
        {"baud", [&] { return QString::number(o.plan.baud); }},
        {"drop", [&] { return QString::number(o.plan.dropShare); }},
        {"chunk", [&] { return QString::number(o.plan.chunkSize); }},
        {"seed",
         [&] { return QString::number(o.plan.seed) + ',' + QString::number(o.deviceFaults.seed); }},
        {"corruptStore", [&] { return QString::number(o.plan.corruptStoredAddress); }},
        {"late",
         [&] { return QString::number(o.plan.lateShare) + ',' + QString::number(o.plan.lateMs); }},
        {"duplicate",
         [&] {
             // Options that belong together are read as one text, so a row also proves that
             // setting one of the pair leaves the other as expected.
             return QString::number(o.plan.duplicateEvery) + ',' +
                    QString::number(o.plan.duplicateSize);
         }},
        {"negative",
         [&] {
             return QString::number(o.deviceFaults.negativeShare) + ',' +
                    QString::number(o.deviceFaults.wrongEchoShare);
         }},
        {"probe", [&] { return QString::number(int(o.probeFault)); }},
        {"variant", [&] { return QString::number(int(o.variant)); }},
        {"pokes",
         [&] {
             // Pokes are printed in stored order, so a row also fails when the parser reorders
             // them. An entry reads address=value@count, the same form the option takes.
             QStringList out;
             for (const auto& p : o.pokes)
                 out << QStringLiteral("%1=%2@%3").arg(p.address).arg(p.value).arg(p.afterCommands);
             return out.join(' ');
         }},
        {"pin", [&] { return o.pin; }},
        {"imei", [&] { return QString::fromLatin1(o.imei); }},
        {"refusals",
         [&] { return o.refusals.join(' ') + '|' + QString::fromLatin1(o.refusalAnswer); }},
        {"lost", [&] { return o.lostAnswers.join(' '); }},
        {"promptDelay", [&] { return QString::number(o.promptDelayMs); }},
        {"modeLost", [&] { return QString::number(o.modeAnswerLost); }},
        {"ring",
         [&] {
             const DiagnosticsOptions& d = o.diagnostics;
             // Each arg() call fills the lowest marker still left, so the order of the calls is
             // the order of the numbers in the text. The two flags print as 0 or 1, and the ring
             // rows below depend on these positions.
             return QStringLiteral("%1,%2,%3,%4,%5,%6")
                 .arg(d.ringSamples)
                 .arg(d.ringUnits)
                 .arg(d.ringErased)
                 .arg(d.pointerPosition)
                 .arg(d.pointerBlock)
                 .arg(d.pointerFromMemory);
         }},
        {"acks",
         [&] { return QString::number(o.wrongAckBlock) + ',' + QString::number(o.lostAckBlock); }},
        {"uploadDir", [&] { return o.uploadDir; }},
        {"log", [&] { return QString::number(o.log); }},
        {"link", [&] { return o.linkPath; }},
        {"unplug",
         [&] {
             return QString::number(o.unplugAfterBytes) + ',' + QString::number(o.unplugForMs);
         }},
    };
    const auto it = fields.find(name);
    // A misspelt field name in a row yields a text that no row expects, so the row fails instead
    // of passing unnoticed.
    return it == fields.end() ? QStringLiteral("(no such field)") : it->second();
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data only fills the table
// for the slot of the same name without that ending.
class SimOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // A new option needs an entry in field() as well as rows here, usually one for the default and
    // one for a given value.
    void optionsAndDefaults_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, QStringList args, const char* f, QString expected) {
            // Values must be streamed in the order the columns were added, and with exactly their
            // types. An empty argument list is still streamed as a value, so the rows for defaults
            // fill all three columns too.
            QTest::newRow(name) << args << QString::fromLatin1(f) << expected;
        };
        // With no arguments the kind is 71, which is also why the version row below expects 28
        // without naming a kind.
        row("kind default", {}, "kind", "71");
        row("version default", {}, "version", "28");
        row("module keeps --version", {"--kind", "100", "--version", "25"}, "version", "25");
        // The default version depends on the kind: 71 gives 28, 30 gives 10, 50 gives 7 and 61
        // gives 12. An explicit --version wins over these, as the rows for kinds 100 and 30 show.
        row("kind 30 has its own version", {"--kind", "30"}, "version", "10");
        row("kind 50 has its own version", {"--kind", "50"}, "version", "7");
        row("tracker has its own version", {"--kind", "61"}, "version", "12");
        row("device takes --version", {"--kind", "30", "--version", "9"}, "version", "9");
        row("factory memory", {}, "blank", "0");
        row("no image", {}, "image", "(none)");
        row("--blank", {"--blank"}, "blank", "1");
        // Giving an image also sets the blank flag, although --blank itself is absent. Memory past
        // the end of a short file is then erased instead of holding factory values.
        row("--image is on an erased memory", {"--image", "m.bin"}, "blank", "1");
        row("--image path", {"--image", "m.bin"}, "image", "m.bin");
        // The last number turns from 0 to 1 because of --image alone, so the ring pointer comes
        // from the loaded memory. The other five keep their defaults.
        row("--image keeps the ring pointer", {"--image", "m.bin"}, "ring", "500,127,0,-1,-1,1");
        row("baud default", {}, "baud", "0");
        // Only the missing --baud lets kind 60 choose 4800; a given rate replaces it. Kind 61
        // keeps 0, so the rule must not be widened to all trackers.
        row("kind 60 line at 4800", {"--kind", "60"}, "baud", "4800");
        row("kind 60 takes --baud", {"--kind", "60", "--baud", "9600"}, "baud", "9600");
        row("kind 61 line unchanged", {"--kind", "61"}, "baud", "0");
        row("--drop", {"--drop", "0.25"}, "drop", "0.25");
        row("--chunk", {"--chunk", "3"}, "chunk", "3");
        // One seed feeds both the line faults and the device faults, so a single number is enough
        // to repeat a run.
        row("seed for line and device", {"--seed", "7"}, "seed", "7,7");
        // The unset value lies outside the accepted addresses 0 to 8191, so it cannot be mistaken
        // for address 0.
        row("corrupt-store default", {}, "corruptStore", "-1");
        row("--corrupt-store", {"--corrupt-store", "8191"}, "corruptStore", "8191");
        // The delay has a default of 1000 ms even while the share is 0, so --late can be used
        // without --late-ms.
        row("late default", {}, "late", "0,1000");
        row("--late", {"--late", "0.5", "--late-ms", "400"}, "late", "0.5,400");
        row("--duplicate-every", {"--duplicate-every", "4", "--duplicate-size", "65"}, "duplicate",
            "4,65");
        row("device faults", {"--negative", "0.1", "--wrong-echo", "0.2"}, "negative", "0.1,0.2");
        // Enum values are compared as numbers taken from the enum itself, so reordering its
        // members does not break these rows.
        row("first probe default", {}, "probe", QString::number(int(ProbeFault::None)));
        row("--first-probe stale", {"--first-probe", "stale"}, "probe",
            QString::number(int(ProbeFault::Stale)));
        row("variant default", {}, "variant", QString::number(int(VirtualTracker::Variant::New)));
        row("--variant old", {"--kind", "60", "--variant", "old"}, "variant",
            QString::number(int(VirtualTracker::Variant::Old)));
        // A repeated --poke adds to the list and does not replace the earlier one. Without the @
        // part the count is 0, so 3=4 comes back as 3=4@0.
        row("pokes", {"--poke", "256=51@1024", "--poke", "3=4"}, "pokes", "256=51@1024 3=4@0");
        row("no pin", {}, "pin", "");
        row("--pin", {"--pin", "1234"}, "pin", "1234");
        row("imei default", {}, "imei", "356938035643809");
        // Refusals collect over repeated options, while --modem-error sets one answer for them
        // all. The bar separates the two parts, since both may contain spaces.
        row("modem refusals",
            {"--modem-refuse", "AT+CPBW=002", "--modem-refuse", "AT+CMGS", "--modem-error",
             "+CME ERROR: 21"},
            "refusals", "AT+CPBW=002 AT+CMGS|+CME ERROR: 21");
        // Nothing before the bar means no refused commands; the answer is still preset to ERROR so
        // that --modem-refuse works alone.
        row("refusal answer default", {}, "refusals", "|ERROR");
        row("lost answers", {"--modem-lose", "AT+CPIN"}, "lost", "AT+CPIN");
        row("--prompt-delay", {"--prompt-delay", "6000"}, "promptDelay", "6000");
        row("--mode-answer-lost", {"--mode-answer-lost"}, "modeLost", "1");
        row("ring default", {}, "ring", "500,127,0,-1,-1,0");
        // The pointer is a single argument with a comma in it, split into position and block. The
        // last number stays 0 because no image was given.
        row("ring options",
            {"--ring-samples", "4064", "--ring-units", "128", "--ring-erased", "--ring-pointer",
             "255,255"},
            "ring", "4064,128,1,255,255,0");
        row("acks default", {}, "acks", "-1,-1");
        // Block 0 can be chosen here, which is why the unset value in the row above is -1 and not
        // 0.
        row("acks", {"--upload-wrong-ack", "2", "--upload-lost-ack", "0"}, "acks", "2,0");
        row("--upload-dir", {"--upload-dir", "up"}, "uploadDir", "up");
        row("--log", {"--log"}, "log", "1");
        row("--link", {"--link", "/tmp/by-id"}, "link", "/tmp/by-id");
        row("unplug default", {}, "unplug", "0,1000");
        row("unplug", {"--unplug-after", "300", "--unplug-for", "50"}, "unplug", "300,50");
    }
    void optionsAndDefaults() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QString error;
        const std::optional<SimOptions> options = parseSimOptions(arguments, &error);
        // The check must come before the dereference below, as a refused row has no value to read.
        // The parser's message is shown when it fails.
        QVERIFY2(options, qPrintable(error));
        // The leading colons are needed: the fetched variable is also called field and hides the
        // function.
        QCOMPARE(::field(*options, field), expected);
    }

    // Each bad value stops quorda-sim with the rule it broke.
    void badOptionsAreRefused_data() {
        // Messages are compared in full, so rewording one in the parser means changing it here
        // too.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        auto row = [](const char* name, QStringList args, const char* error) {
            QTest::newRow(name) << args << QString::fromUtf8(error);
        };
        row("unknown option", {"--nonsense"}, "Unknown option 'nonsense'.");
        row("missing value", {"--kind"}, "Missing value after '--kind'.");
        row("kind not a number", {"--kind", "x"}, "--kind must be a number from 0 to 255");
        row("kind too big", {"--kind", "256"}, "--kind must be a number from 0 to 255");
        row("version too big", {"--version", "300"}, "--version must be a number from 0 to 255");
        // The -1 after --version is read as its value and not as another option, so the range
        // check is what refuses it. The other negative values in this table rely on the same
        // reading.
        row("version negative", {"--kind", "30", "--version", "-1"},
            "--version must be a number from 0 to 255");
        row("variant", {"--variant", "older"}, "--variant takes new or old");
        // 8192 is the first address past the image, one above the 8191 that the table of good
        // options accepts.
        row("corrupt-store past the image", {"--corrupt-store", "8192"},
            "--corrupt-store takes an address from 0 to 8191");
        row("corrupt-store not a number", {"--corrupt-store", "a"},
            "--corrupt-store takes an address from 0 to 8191");
        // Options of the same sort share one message, so the text names both even when only one
        // was given.
        row("drop above 1", {"--drop", "1.5"}, "--drop and --corrupt take a share from 0 to 1");
        row("corrupt negative", {"--corrupt", "-0.1"},
            "--drop and --corrupt take a share from 0 to 1");
        row("duplicate-every", {"--duplicate-every", "-1"},
            "--duplicate-every takes a number of replies");
        row("duplicate-size", {"--duplicate-size", "x"},
            "--duplicate-size takes a number of bytes");
        row("late share", {"--late", "2"},
            "--duplicate, --late, --negative and --wrong-echo take a share from 0 to 1");
        row("wrong-echo share", {"--wrong-echo", "-1"},
            "--duplicate, --late, --negative and --wrong-echo take a share from 0 to 1");
        row("late-ms", {"--late-ms", "-5"}, "--late-ms takes a number of milliseconds");
        // Both values are bad, and the share is reported although --late-ms stands first. The
        // order of the checks decides, not the order of the arguments.
        row("share before late-ms", {"--late-ms", "-5", "--negative", "3"},
            "--duplicate, --late, --negative and --wrong-echo take a share from 0 to 1");
        row("first-probe", {"--first-probe", "odd"},
            "--first-probe takes negative, stale or damaged");
        // Four ways to break the form end in the same message: no equals sign, a value above 255,
        // an address above 8191 and a negative count.
        row("poke without value", {"--poke", "256"},
            "--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024");
        row("poke value too big", {"--poke", "256=256"},
            "--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024");
        row("poke past the image", {"--poke", "8192=1"},
            "--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024");
        row("poke negative count", {"--poke", "1=1@-1"},
            "--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024");
        row("pin of 3 digits", {"--pin", "123"}, "--pin takes 4 digits");
        row("pin with a letter", {"--pin", "12a4"}, "--pin takes 4 digits");
        row("imei short", {"--imei", "12345"}, "--imei takes 15 digits");
        row("prompt-delay", {"--prompt-delay", "-1"},
            "--prompt-delay takes a number of milliseconds");
        row("ring-samples", {"--ring-samples", "-1"},
            "--ring-samples must be a number of 0 or more");
        // 126 is refused although it is just below the smaller accepted size; this is a choice of
        // two values, not a range.
        row("ring-units", {"--ring-units", "126"}, "--ring-units takes 127 or 128");
        // Both halves are required, and either one above 255 refuses the whole argument.
        row("ring-pointer one byte", {"--ring-pointer", "10"},
            "--ring-pointer takes two bytes, e.g. 10,7");
        row("ring-pointer too big", {"--ring-pointer", "10,256"},
            "--ring-pointer takes two bytes, e.g. 10,7");
        row("upload-wrong-ack", {"--upload-wrong-ack", "x"},
            "--upload-wrong-ack takes a block number");
        row("upload-lost-ack", {"--upload-lost-ack", "x"},
            "--upload-lost-ack takes a block number");
        // The first broken rule is named, in the order the options were always checked.
        row("kind before pin", {"--pin", "1", "--kind", "x"},
            "--kind must be a number from 0 to 255");
    }
    // The fetched error is the expected text and text is what the parser wrote, so the out
    // parameter must be filled whenever the result is empty.
    void badOptionsAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QString text;
        QVERIFY(!parseSimOptions(arguments, &text));
        QCOMPARE(text, error);
    }

    // The factory builds what the kind asks for, and the image file reaches it, read once.
    void factoryServesTheKindWithItsImage_data() {
        // Kinds 30 and 50 are both served by the device branch; the names in the second column
        // only select which accessor must be non-null.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("served");
        QTest::newRow("module") << 71 << "module";
        QTest::newRow("communicator") << 30 << "device";
        QTest::newRow("converter") << 50 << "device";
        QTest::newRow("tracker") << 61 << "tracker";
    }
    void factoryServesTheKindWithItsImage() {
        QFETCH(int, kind);
        QFETCH(QString, served);
        // The directory and its file are deleted when this object goes out of scope, so it has to
        // live until the factory has read the image.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("memory.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given explicitly so that exactly three bytes are written, without the
        // literal's closing zero.
        file.write(QByteArray("\x11\x22\x33", 3));
        // Closing flushes the buffered bytes to disk; the factory opens the file by its path and
        // could otherwise find it empty.
        file.close();
        QString error;
        const auto options =
            parseSimOptions({"--kind", QString::number(kind), "--image", path}, &error);
        QVERIFY2(options, qPrintable(error));
        const auto devices = SimDevices::build(*options, &error);
        QVERIFY2(devices, qPrintable(error));
        // The two comparisons together cover three outcomes. For the module row both pointers must
        // be null, and for the other rows exactly one is set.
        QCOMPARE(devices->device() != nullptr, served == QLatin1String("device"));
        QCOMPARE(devices->tracker() != nullptr, served == QLatin1String("tracker"));
        QByteArray memory;
        // The module is the fallback because it is reached by reference and has no null state to
        // test.
        if (devices->device())
            memory = devices->device()->memory();
        else if (devices->tracker())
            memory = devices->tracker()->memory();
        else
            memory = QByteArray(reinterpret_cast<const char*>(devices->module().memory().data()),
                                int(devices->module().memory().size()));
        QCOMPARE(memory.left(3), QByteArray("\x11\x22\x33", 3));
        // The rest of the memory is erased, not the factory configuration.
        QCOMPARE(std::uint8_t(memory.at(100)), std::uint8_t(0xFF));
    }

    void factoryRefusesFilesItCannotRead_data() {
        QTest::addColumn<QStringList>("arguments");
        // Only the beginning of the message is compared, because the reason after the colon comes
        // from the system and differs between platforms.
        QTest::addColumn<QString>("start");
        QTest::newRow("image") << QStringList{"--image", "/nonexistent/memory.bin"}
                               << "cannot read /nonexistent/memory.bin: ";
        QTest::newRow("device image") << QStringList{"--kind", "30", "--image", "/nonexistent/m"}
                                      << "cannot read /nonexistent/m: ";
        // Every text starts with an empty one, so for this row the check that the message is not
        // empty is the one that counts.
        QTest::newRow("phonebook") << QStringList{"--phonebook", "/nonexistent/book.sim"} << "";
    }
    void factoryRefusesFilesItCannotRead() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        QString error;
        const auto options = parseSimOptions(arguments, &error);
        // Parsing has to succeed even though the path does not exist; otherwise the refusal would
        // not come from the factory.
        QVERIFY2(options, qPrintable(error));
        QVERIFY(!SimDevices::build(*options, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.startsWith(start), qPrintable(error));
    }
};

// The test runs with a core application and needs no display. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SimOptionsTest)
#include "tst_sim_options.moc"
