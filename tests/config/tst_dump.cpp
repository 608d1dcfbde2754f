/*
 * Tests how settings are listed as text and as JSON, how two settings models are compared, and how
 * a profile's device kind is found. The first tests fill models in memory and check what
 * dumpLines, dumpJson and diffLines make of them; the later ones go through runCli or write
 * profiles and read them back with ProfileFile::inspect. Table-driven tests take their rows from
 * the slot of the same name with _data added, which Qt Test calls first. Each test builds its own
 * models and files, so none depends on another having run.
 */
#include "config/PageRules.h"
#include "config/ProfileFile.h"
#include "config/SettingsDump.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda::config;
using quorda::link::ConfigImage;

namespace {

// The same deviceKind goes to the encoder's context and to the file writer, so both work for one
// kind. The model is a copy: whatever encoding does to it, the caller can go on changing its own
// and save again, as the pair a.dat and b.dat needs.
void saveProfile(const QString& path, SettingsModel model, int deviceKind) {
    ConfigImage image{};
    ImageContext context;
    context.deviceKind = deviceKind;
    EncodeImage(model, image, context);
    QVERIFY(ProfileFile::write(path, image, model, deviceKind));
}

} // namespace

// m_dir is shared by the slots that write files and is removed with its contents when the test
// object goes. File names therefore have to differ between tests: a.dat, b.dat, short.dat and one
// kindN.dat for each stored kind.
class DumpTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Each row sets one field and gives the whole line expected for it, so label, value and unit
    // are checked together. Choice fields hold an index, with -1 for no selection.
    void readableValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("held time with unit")
            << "KI1Held" << QVariant(300) << "Output 1 time: 300 s";
        QTest::newRow("choice text") << "ComboKi2" << QVariant(1) << "Output 2 type: Bistable";
        QTest::newRow("no selection") << "ComboBox3" << QVariant(-1) << "Input 3 type: (none)";
        QTest::newRow("flag") << "CheckEgyeb1" << QVariant(true) << "Circular calling: yes";
        // 0x85 is binary 1000 0101: bits 0, 2 and 7 are set, which gives phones 1, 3 and 8. Bit 0
        // is phone 1, and the row covers both ends of an eight-bit mask.
        QTest::newRow("recipients")
            << "SMSst4" << QVariant(0x85) << "Input 4 SMS recipients: phones 1, 3, 8";
        QTest::newRow("no recipients")
            << "VOICEst1" << QVariant(0) << "Input 1 call recipients: none";
        // Texts stand in double quotes, which keeps an empty one visible as "" in the diffs
        // further down. The accented letters have to come through unchanged.
        QTest::newRow("text") << "riasztas" << QVariant(QStringLiteral("Betörés"))
                              << "Input 1 SMS text: \"Betörés\"";
        QTest::newRow("speed unit") << "SpinEdit8" << QVariant(90) << "Speed limit: 90 km/h";
        QTest::newRow("number without unit")
            << "SpinEdit5" << QVariant(3) << "Maximum call repetitions: 3";
    }
    void readableValues() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, line);
        SettingsModel model;
        QVERIFY(model.setValue(name, value));
        // All rows are dumped as kind 90, so a field added to the table has to be one that this
        // kind shows.
        const QStringList lines = dumpLines(model, 90);
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        // The label up to its first colon, "Output 1 time:" in the first row, may occur in one
        // line only. A field listed twice fails here even if one of its lines is right.
        QCOMPARE(lines.filter(line.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':')).size(), 1);
    }

    void dumpFollowsTheKind_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        QTest::newRow("80 has four numbers") << 80 << "Phone number 4:"
                                             << "Phone number 5:";
        QTest::newRow("80 has one output") << 80 << "Output 1 time:"
                                           << "Output 2 time:";
        QTest::newRow("100 has GPRS, no inputs") << 100 << "GPRS server:"
                                                 << "Input 1 type:";
        QTest::newRow("70 has temperature, no GPS") << 70 << "Upper temperature limit:"
                                                    << "Use the GPS receiver:";
        // The colon in the present text matters: filter() matches substrings, and "Output 1 time"
        // without it would also match the line of the view.
        QTest::newRow("views are left out") << 70 << "Output 1 time:"
                                            << "Output 1 time as shown:";
    }
    // A model with nothing set is enough: fields are listed with their defaults, so the labels
    // found here depend on the kind alone.
    void dumpFollowsTheKind() {
        QFETCH(int, deviceKind);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        const QStringList lines = dumpLines(SettingsModel(), deviceKind);
        QCOMPARE(lines.first(), QStringLiteral("Device kind: %1").arg(deviceKind));
        QCOMPARE(lines.filter(present).size(), 1);
        QCOMPARE(lines.filter(absent).size(), 0);
    }

    void gridRowsAreListed() {
        SettingsModel model;
        model.setCodeRow(2, {QStringLiteral("R401"), QStringLiteral("Zaras")});
        // 0x12 has bits 1 and 4 set, hence phones 2 and 5 in the text and [2, 5] in the JSON: both
        // count phones from 1.
        model.setCodeMask(2, 0x12);
        model.setPartitionRow(16, {QStringLiteral("?????"), QStringLiteral("Egyeb")});
        const QStringList lines = dumpLines(model, 100);
        QVERIFY(
            lines.contains(QStringLiteral("Event code row 2: R401 \"Zaras\", SMS to phones 2, 5")));
        QVERIFY(lines.contains(QStringLiteral("Partition row 16: ????? \"Egyeb\"")));
        QCOMPARE(lines.filter(QStringLiteral(" row ")).size(), 2); // empty rows are left out

        const QJsonObject json = dumpJson(model, 100);
        const QJsonArray codes =
            json[QStringLiteral("settings")][QStringLiteral("StringGrid3")][QStringLiteral("value")]
                .toArray();
        // The array leaves out empty rows too, so row 2 is found at index 0. A position in the
        // array is not a row number.
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes[0][QStringLiteral("code")].toString(), QStringLiteral("R401"));
        QCOMPARE(codes[0][QStringLiteral("sms")].toArray(), (QJsonArray{2, 5}));
    }

    void jsonCarriesValuesAndUnits() {
        SettingsModel model;
        // 65535 is the largest 16-bit value. It has to arrive as a JSON number, since toInt()
        // gives 0 for a string.
        model.setValue(QStringLiteral("KI2Held"), 65535);
        model.setValue(QStringLiteral("ComboBox12"), 4);
        model.setValue(QStringLiteral("SMSst1"), 0x03);
        const QJsonObject json = dumpJson(model, 70);
        QCOMPARE(json[QStringLiteral("deviceKind")].toInt(), 70);
        const QJsonObject settings = json[QStringLiteral("settings")].toObject();
        QCOMPARE(settings[QStringLiteral("KI2Held")][QStringLiteral("value")].toInt(), 65535);
        QCOMPARE(settings[QStringLiteral("KI2Held")][QStringLiteral("unit")].toString(),
                 QStringLiteral("s"));
        QCOMPARE(settings[QStringLiteral("ComboBox12")][QStringLiteral("text")].toString(),
                 QStringLiteral("Strong"));
        QCOMPARE(settings[QStringLiteral("SMSst1")][QStringLiteral("value")].toArray(),
                 (QJsonArray{1, 2}));
        QVERIFY(!settings.contains(QStringLiteral("SpinKI2")));
        // Every field shown for the kind is there, and only those.
        int expected = 0;
        // The count is worked out from the field table, so a new field needs no new number here.
        // Views and MaskList fields are not counted, as dumpJson gives them no entry of their own.
        for (const FieldInfo& info : SettingsModel::fields())
            expected +=
                (!info.view && info.kind != FieldKind::MaskList && fieldShown(info, 70)) ? 1 : 0;
        QCOMPARE(settings.size(), expected);
    }

    void diffListsOnlyChanges() {
        SettingsModel a;
        SettingsModel b;
        QCOMPARE(diffLines(a, b, 100), QStringList());
        b.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("0630"));
        b.setValue(QStringLiteral("SpinEdit10"), 60);
        // Only the mask of row 5 is set and its code stays empty, yet the row counts as changed.
        // It is printed whole on both sides, with (no code) and "" for the empty parts.
        b.setCodeMask(5, 0x01);
        b.setValue(QStringLiteral("SpinKI1"), 9); // a view: reported through the held time
        // The order of the lines is compared as well. Kind 100 shows the GPRS period and the code
        // row but not the output time, so the change made through SpinKI1 does not appear.
        QCOMPARE(diffLines(a, b, 100),
                 (QStringList{
                     "Phone number 1: \"\" -> \"0630\"", "GPRS test report period: 10 s -> 60 s",
                     "Event code row 5: (no code) \"\", SMS to none -> (no code) \"\", SMS "
                     "to phones 1"}));
        // For kind 70 the GPRS period and the code row drop out and the held time comes in, moved
        // from its default 2 to 9 by writing the view.
        QCOMPARE(diffLines(a, b, 70),
                 (QStringList{"Phone number 1: \"\" -> \"0630\"", "Output 1 time: 2 s -> 9 s"}));
    }

    void profilesThroughTheCommandLine() {
        const QString a = m_dir.filePath(QStringLiteral("a.dat"));
        const QString b = m_dir.filePath(QStringLiteral("b.dat"));
        SettingsModel model;
        model.setValue(QStringLiteral("riasztas2"), QStringLiteral("Ajtó"));
        saveProfile(a, model, 100);
        // Both files come from one model with only this field set in between: a.dat keeps the
        // default 40, b.dat gets 33, and the diff below has to be that single line.
        model.setValue(QStringLiteral("SpinEdit13"), 33);
        saveProfile(b, model, 100);

        const CliResult dump = runCli({QStringLiteral("dump"), a});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(dump.out.startsWith(QStringLiteral("Device kind: 100\n")));
        QVERIFY(dump.out.contains(QStringLiteral("DTMF receive gain: 40\n")));

        const CliResult json = runCli({QStringLiteral("dump"), a, QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject parsed = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(parsed[QStringLiteral("deviceKind")].toInt(), 100);

        // A kind-100 profile is no kind-70 one: read as such its partition records would
        // pass for client data.
        const CliResult asKind70 =
            runCli({QStringLiteral("dump"), a, QStringLiteral("--kind"), QStringLiteral("70")});
        QCOMPARE(asKind70.exitCode, 2);
        QVERIFY2(asKind70.err.contains(QStringLiteral("a kind 100 module, not of kind 70")),
                 qPrintable(asKind70.err));
        QVERIFY(asKind70.out.isEmpty());

        const CliResult diff = runCli({QStringLiteral("diff"), a, b});
        // Exit code 1 from diff means that the profiles differ, not that the command failed;
        // comparing a file with itself gives 0.
        QCOMPARE(diff.exitCode, 1);
        QCOMPARE(diff.out, QStringLiteral("DTMF receive gain: 40 -> 33\n"));
        QCOMPARE(runCli({QStringLiteral("diff"), a, a}).exitCode, 0);
    }

    void commandLineErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing file") << QStringList{"dump", "/nonexistent/x.dat"} << 1;
        // x.dat is not created by these tests, so the unknown kind has to be noticed without a
        // readable profile; otherwise the result would be the 1 of a missing file.
        QTest::newRow("bad kind") << QStringList{"dump", "x.dat", "--kind", "55"} << 2;
        QTest::newRow("diff needs two") << QStringList{"diff", "x.dat"} << 2;
    }
    void commandLineErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(result.out.isEmpty());
    }

    void shortProfileIsReported() {
        const QString path = m_dir.filePath(QStringLiteral("short.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, '\0'));
        // Closing flushes the buffered bytes, so the dump finds all 100 of them when it opens the
        // path.
        file.close();
        const CliResult result = runCli({QStringLiteral("dump"), path});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("is not a module profile: it has 100 bytes")),
                 qPrintable(result.err));
    }

    void kindComesFromTheModulesKindByte_data() {
        QTest::addColumn<int>("storedKind");
        QTest::addColumn<int>("expected");
        QTest::newRow("80") << 80 << 80;
        QTest::newRow("90") << 90 << 90;
        QTest::newRow("erased byte: by size") << 0xFF << 70;
        // 100 is a known kind, but the file was written as kind 70 and has that size. The byte
        // contradicts the size, so the size decides.
        QTest::newRow("kind 100 byte in a short profile: by size") << 100 << 70;
    }
    void kindComesFromTheModulesKindByte() {
        QFETCH(int, storedKind);
        QFETCH(int, expected);
        ConfigImage image{};
        image[quorda::link::kKindAddress] = std::uint8_t(storedKind);
        SettingsModel model;
        const QString path = m_dir.filePath(QStringLiteral("kind%1.dat").arg(storedKind));
        // Each row writes the file as kind 70 and varies only the kind byte in the image, so a
        // result of 80 or 90 can come from nowhere but that byte.
        QVERIFY(ProfileFile::write(path, image, model, 70));
        SettingsModel loaded;
        int usedKind = 0;
        // A kind of 0 asks inspect() to find the kind itself and to return it in usedKind.
        QVERIFY(ProfileFile::inspect(path, 0, loaded, usedKind));
        QCOMPARE(usedKind, expected);
        // A requested 71 is accepted even over a stored 80 or 90, unlike the kind 70 asked of a
        // kind-100 profile above, which is refused.
        QVERIFY(ProfileFile::inspect(path, 71, loaded, usedKind)); // --kind wins
        QCOMPARE(usedKind, 71);
    }
};

// The tests need no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(DumpTest)
#include "tst_dump.moc"
