/*
 * Checks the translation between a module's configuration image and the named values of the
 * settings page, in both directions. Most tests set values in a SettingsModel, encode it over an
 * image filled with one known byte, compare the bytes at fixed offsets and decode the image again.
 * The filler shows which bytes the encoder left alone. Other tests start from an erased image of
 * 0xFF bytes, or one with a few bytes placed in it, and check what the page would show. Fields do
 * not always come back as typed, so many tables hold the stored bytes and the value read back
 * separately.
 */
#include "config/ImageCodec.h"
#include "config/ImageLayout.h"
#include "config/PageRules.h"
#include "support/CodecImages.h"

#include <QTest>

using namespace quorda::config;
using quorda::link::ConfigImage;

// Decoding and encoding of the phone, text, output, hour, life-signal and filter areas.
class CodecTest : public QObject {
    Q_OBJECT
private slots:
    void erasedModuleDecodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        // The name serves both as the row's tag and as the value looked up in the model, so a
        // failing row names its field.
        const auto row = [](const char* name, const QVariant& v) {
            QTest::newRow(name) << QString::fromLatin1(name) << v;
        };
        // Erased phone fields read as an empty string, while the erased text fields in the next
        // loop read as a single space.
        for (int i = 1; i <= 8; ++i)
            row(qPrintable(QStringLiteral("MaskEdit%1").arg(i)), QString());
        for (const char* text : {"riasztas", "riasztas2", "riasztas5", "riasztas9", "riasztas10",
                                 "riasztas11", "riasztas13", "riasztas13b", "Edit8"})
            row(text, QStringLiteral(" "));
        for (const char* type : {"ComboBox1", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox9",
                                 "ComboBox10", "ComboBox13"})
            row(type, -1);
        for (const char* inverted : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                     "CheckBox5", "CheckBox6", "CheckBox9", "CheckBox13"})
            row(inverted, true);
        row("CheckBox10", false); // the supply monitor stores the inverse
        // All the low bits of 0xFF are set, so each output reads as type 1 with both check boxes
        // on; outputs_data() shows which bit is which. The two time bytes 0xFF 0xFF give 65535.
        row("ComboKi1", 1);
        row("ComboKi2", 1);
        row("CheckBox1KI1", true);
        row("CheckBox2KI1", true);
        row("CheckBox1KI2", true);
        row("CheckBox2KI2", true);
        row("KI1Held", 65535);
        row("SpinKI2", 65535);
        row("KI2SECMIN", 0);
        // The life signal counts as on whenever its period byte is not 0, so an erased module
        // shows it on with a period of 255.
        row("CheckBox11", true);
        row("SpinEdit1", 255);
        row("SpinEdit2", 23);
        row("CheckEgyeb2", false);
        row("ComboBox12", 4);
        row("GPSbit0", false);
        row("GPSbit1", true);
        row("hkompmax", false);
        row("hkompmin", false);
        row("SpinEdit6", 0);
        // Numbers are shown as read, even beyond what the page lets the user type.
        row("SpinEdit8", 255);
        row("SpinEdit9", 255);
        row("SpinEdit10", 65535);
        row("SpinEdit11", 255);
        row("SMSst1", 0xFF);
        row("Edit1", QStringLiteral("˙˙˙˙")); // cp1250 0xFF, shown whatever it is
        row("Edit11", QString());
        row("Edit10", QStringLiteral(" "));
        row("ComboBox14", 0);
    }
    void erasedModuleDecodes() {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        const SettingsModel model = decoded(filled(0xFF));
        QCOMPARE(model.value(name), expected);
    }

    // Partition rows are compared by their code alone, code rows as a whole against a
    // default-built GridRow.
    void erasedModuleHasEmptyGrids() {
        const SettingsModel model = decoded(filled(0xFF), 100);
        for (int row = 1; row <= SettingsModel::kPartitionRows; ++row)
            QCOMPARE(model.partitionRow(row).code, QString());
        for (int row = 1; row <= SettingsModel::kCodeRows; ++row)
            QCOMPARE(model.codeRow(row), GridRow{});
    }

    // A number is stored up to the first character that is not a phone character, then closed with
    // 0xFF. "0630123456 789" keeps its ten digits and loses the 789, and a leading space or dash
    // leaves just the 0xFF. Sixteen digits fill the field and get no terminator.
    void phoneNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("16 digits, no terminator")
            << "0123456789012345" << QByteArray("0123456789012345") << "0123456789012345";
        QTest::newRow("space after the 10th digit")
            << "0630123456 789  " << QByteArray("0630123456\xFF", 11) << "0630123456";
        QTest::newRow("prefix, space, digits")
            << "+3630 123456    " << QByteArray("+3630\xFF", 6) << "+3630";
        QTest::newRow("leading space stores nothing")
            << " 630123456      " << QByteArray("\xFF", 1) << "";
        QTest::newRow("empty") << "" << QByteArray("\xFF", 1) << "";
        QTest::newRow("dash is not a phone character") << "-3630" << QByteArray("\xFF", 1) << "";
    }
    void phoneNumbers() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        for (int field = 0; field < 8; ++field) {
            SettingsModel model;
            model.setValue(phoneFieldName(field), typed);
            const ConfigImage image = encoded(model, filled(0xAA));
            // The eight fields lie next to each other, 16 bytes each: field 0 starts at 256 and
            // field 7 at 256 + 112 = 368.
            const int offset = 256 + 16 * field;
            QCOMPARE(bytes(image, offset, stored.size()), stored);
            // With all 16 bytes used, the byte after them is outside this field, so there is no
            // filler to check.
            if (stored.size() < 16) // the rest of the field is left alone
                QCOMPARE(image[offset + stored.size()], std::uint8_t(0xAA));
            QCOMPARE(decoded(image).text(phoneFieldName(field)), readBack);
        }
    }

    // Each text has 32 bytes and is closed with 0xFF only when it is shorter. An empty text stores
    // the lone 0xFF and reads back as one space, not as an empty string.
    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        QTest::newRow("32 characters") << "riasztas" << 512 << full << full.toLatin1() << full;
        QTest::newRow("empty") << "riasztas2" << 544 << "" << QByteArray("\xFF", 1) << " ";
        QTest::newRow("short") << "riasztas11" << 864 << "OK" << QByteArray("OK\xFF", 3) << "OK";
        // In cp1250 each accented letter takes one byte: Ő is D5, é is E9 and ű is FB. The seven
        // characters therefore take seven bytes plus the terminator; UTF-8 would need more.
        QTest::newRow("accents as cp1250")
            << "riasztas9" << 768 << QStringLiteral("Őrség ű") << QByteArray("\xD5rs\xE9g \xFB\xFF")
            << QStringLiteral("Őrség ű");
        QTest::newRow("restore prefix")
            << "Edit8" << 992 << "Vissza:" << QByteArray("Vissza:\xFF") << "Vissza:";
        QTest::newRow("lower temperature")
            << "riasztas13b" << 928 << "min" << QByteArray("min\xFF") << "min";
    }
    void texts() {
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        SettingsModel model;
        // setValue() reports whether it took the value, so a wrong field name in the table fails
        // here and not later as a puzzling byte difference.
        QVERIFY(model.setValue(name, typed));
        const ConfigImage image = encoded(model, filled(0x55));
        QCOMPARE(bytes(image, offset, stored.size()), stored);
        if (stored.size() < 32)
            QCOMPARE(image[offset + stored.size()], std::uint8_t(0x55));
        QCOMPARE(decoded(image).text(name), readBack);
    }

    // The code is written whole or not at all: "123" leaves all four old bytes in place, not just
    // the last. A code that is too short therefore cannot damage the one already in the module.
    void securityCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("four characters") << "1234" << QByteArray("1234");
        QTest::newRow("three characters keep the old bytes")
            << "123" << QByteArray("\x11\x11\x11\x11");
        QTest::newRow("empty keeps the old bytes") << "" << QByteArray("\x11\x11\x11\x11");
    }
    void securityCode() {
        QFETCH(QString, code);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        model.setValue(QStringLiteral("Edit1"), code);
        QCOMPARE(bytes(encoded(model, filled(0x11)), 0, 4), stored);
    }

    // Each output takes three bytes: flags, then the time in seconds with the high byte first. In
    // the flags, 1 is the type, 2 is on alarm and 4 is on caller, so type 1 with both gives 7 and
    // type 1 with caller only gives 5. 300 seconds is 0x012C, stored as 01 2C. Rows containing a
    // zero byte pass the length, because QByteArray would otherwise stop at that zero.
    void outputs_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("onAlarm");
        QTest::addColumn<bool>("onCaller");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("1 mono 300 s")
            << 1 << 0 << false << false << 300 << QByteArray("\x00\x01\x2C", 3);
        QTest::newRow("1 bi, both, 65535 s")
            << 1 << 1 << true << true << 65535 << QByteArray("\x07\xFF\xFF");
        QTest::newRow("2 alarm only, 2 s")
            << 2 << 0 << true << false << 2 << QByteArray("\x02\x00\x02", 3);
        QTest::newRow("2 caller only, 256 s")
            << 2 << 1 << false << true << 256 << QByteArray("\x05\x01\x00", 3);
    }
    void outputs() {
        QFETCH(int, output);
        QFETCH(int, type);
        QFETCH(bool, onAlarm);
        QFETCH(bool, onCaller);
        QFETCH(int, seconds);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        // Puts the output number into the field name, so one test body serves both outputs.
        const auto n = [&](const char* pattern) {
            return QString::fromLatin1(pattern).arg(output);
        };
        model.setValue(n("ComboKi%1"), type);
        model.setValue(n("CheckBox2KI%1"), onAlarm);
        model.setValue(n("CheckBox1KI%1"), onCaller);
        model.setValue(n("KI%1Held"), seconds);
        const ConfigImage image = encoded(model, filled(0xAA));
        // Output 1 lies at 64 to 66 and output 2 directly after it at 67 to 69. The flags byte is
        // replaced as a whole: over a filler of 0xAA the first row still expects 00, with no old
        // bits left.
        QCOMPARE(bytes(image, output == 1 ? 64 : 67, 3), stored);

        // Reading resets the unit to seconds, whatever it was.
        SettingsModel back;
        back.setValue(n("KI%1SECMIN"), 1);
        DecodeImage(image, back, kind(70));
        QCOMPARE(back.number(n("KI%1SECMIN")), 0);
        QCOMPARE(back.number(n("SpinKI%1")), seconds);
        QCOMPARE(back.number(n("KI%1Held")), seconds);
        QCOMPARE(back.number(n("ComboKi%1")), type);
    }

    // The unit is set first so that the 5 is taken as minutes: 5 * 60 = 300 seconds, which is
    // 0x012C at offsets 65 and 66.
    void outputTimeShownInMinutesIsStoredInSeconds() {
        SettingsModel model;
        model.setValue(QStringLiteral("KI1SECMIN"), 1);
        model.setValue(QStringLiteral("SpinKI1"), 5);
        QCOMPARE(bytes(encoded(model, filled(0)), 65, 2), QByteArray("\x01\x2C", 2));
    }

    // The page's lowest time is 1, but a 0 read from the module is shown and kept, and the field's
    // range is widened to start at 0. Otherwise merely reading a module and writing it back would
    // change its setting.
    void zeroOutputTimeIsKeptAsRead() {
        ConfigImage image = filled(0xFF);
        place(image, 65, QByteArray(2, '\0'));
        SettingsModel model = decoded(image);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 0);
        QCOMPARE(model.number(QStringLiteral("SpinKI1")), 0);
        QCOMPARE(model.range(QStringLiteral("SpinKI1")), std::make_pair(0, 65535));
        // A change made by the user is held to the page's range again.
        model.setValue(QStringLiteral("SpinKI1"), 0);
        // Setting the 0 that is already there changes nothing, so it is not raised to 1. The -5
        // below is a real change: it is clamped to 1, and the range starts at 1 again.
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 0);
        model.setValue(QStringLiteral("SpinKI1"), -5);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 1);
        QCOMPARE(model.range(QStringLiteral("SpinKI1")), std::make_pair(1, 65535));
    }

    // The hour is stored as two ASCII digits at offsets 71 and 72 with a leading zero, so 7
    // becomes the characters 07 and not a byte of value 7.
    void hours_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("7") << 7 << QByteArray("07");
        QTest::newRow("0") << 0 << QByteArray("00");
        QTest::newRow("23") << 23 << QByteArray("23");
        QTest::newRow("12") << 12 << QByteArray("12");
    }
    void hours() {
        QFETCH(int, hour);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        model.setValue(QStringLiteral("SpinEdit2"), hour);
        const ConfigImage image = encoded(model, filled(0xFF));
        QCOMPARE(bytes(image, 71, 2), stored);
        QCOMPARE(decoded(image).number(QStringLiteral("SpinEdit2")), hour);
    }

    // Two stored bytes can hold things that are no hour. Whatever they give is brought into 0 to
    // 23: erased bytes and "99" end at 23, zero bytes at 0.
    void hoursOutOfRangeAreClamped_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("hour");
        QTest::newRow("erased") << QByteArray("\xFF\xFF") << 23;
        QTest::newRow("zero bytes") << QByteArray(2, '\0') << 0;
        QTest::newRow("99") << QByteArray("99") << 23;
    }
    void hoursOutOfRangeAreClamped() {
        QFETCH(QByteArray, stored);
        QFETCH(int, hour);
        ConfigImage image = filled(0xFF);
        place(image, 71, stored);
        QCOMPARE(decoded(image).number(QStringLiteral("SpinEdit2")), hour);
    }

    // Offset 70 holds the period, or 0 when the signal is off, so there is no separate on/off
    // byte. Switching off therefore loses the period: 7 is not stored, and reading back gives the
    // minimum of 1. Offset 73 holds the first delay plus one: 0 is stored as 1, 3 as 4, and 254 as
    // 255, the most a byte can hold.
    void lifeSignal_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("firstAfter");
        QTest::addColumn<QByteArray>("stored"); // offsets 70 and 73
        QTest::addColumn<int>("periodBack");
        QTest::newRow("on, 7 days") << true << 7 << 0 << QByteArray("\x07\x01") << 7;
        QTest::newRow("off stores 0, reads minimum")
            << false << 7 << 3 << QByteArray("\x00\x04", 2) << 1;
        QTest::newRow("first after 254") << true << 255 << 254 << QByteArray("\xFF\xFF") << 255;
    }
    void lifeSignal() {
        QFETCH(bool, on);
        QFETCH(int, period);
        QFETCH(int, firstAfter);
        QFETCH(QByteArray, stored);
        QFETCH(int, periodBack);
        SettingsModel model;
        model.setValue(QStringLiteral("CheckBox11"), on);
        model.setValue(QStringLiteral("SpinEdit1"), period);
        model.setValue(QStringLiteral("SpinEdit3"), firstAfter);
        const ConfigImage image = encoded(model, filled(0xAA));
        // The two bytes are not neighbours, since the hour digits lie between them at 71 and 72,
        // so they are joined here for one comparison.
        QCOMPARE(QByteArray() + char(image[70]) + char(image[73]), stored);
        const SettingsModel back = decoded(image);
        QCOMPARE(back.flag(QStringLiteral("CheckBox11")), on);
        QCOMPARE(back.number(QStringLiteral("SpinEdit1")), periodBack);
    }

    // The five selections are stored as 0, 1, 3, 10 and 60, not as their index. With no selection,
    // -1, the encoder writes 3, the same as for Normál.
    void filterCodesWritten_data() {
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("code");
        QTest::newRow("Kikapcsolva") << 0 << 0;
        QTest::newRow("Alacsony") << 1 << 1;
        QTest::newRow("Normál") << 2 << 3;
        QTest::newRow("Közepes") << 3 << 10;
        QTest::newRow("Erős") << 4 << 60;
        QTest::newRow("no selection") << -1 << 3;
    }
    void filterCodesWritten() {
        QFETCH(int, selection);
        QFETCH(int, code);
        SettingsModel model;
        model.setValue(QStringLiteral("ComboBox12"), selection);
        QCOMPARE(int(encoded(model, filled(0xAA))[80]), code);
    }

    // Reading works by bands, and the rows stand at their edges: 3 and 9 give selection 2, 10 and
    // 59 give 3, 60 and 255 give 4. Code 2 belongs to no band and leaves the selection as it was,
    // which is why the table has a column for the value before.
    void filterCodesRead_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("selection");
        QTest::newRow("0") << 0 << 4 << 0;
        QTest::newRow("1") << 1 << 4 << 1;
        QTest::newRow("2 keeps Erős") << 2 << 4 << 4;
        QTest::newRow("2 keeps Alacsony") << 2 << 1 << 1;
        QTest::newRow("3") << 3 << 0 << 2;
        QTest::newRow("9") << 9 << 0 << 2;
        QTest::newRow("10") << 10 << 0 << 3;
        QTest::newRow("59") << 59 << 0 << 3;
        QTest::newRow("60") << 60 << 0 << 4;
        QTest::newRow("255") << 255 << 0 << 4;
    }
    void filterCodesRead() {
        QFETCH(int, code);
        QFETCH(int, before);
        QFETCH(int, selection);
        ConfigImage image = filled(0xFF);
        image[80] = std::uint8_t(code);
        SettingsModel model;
        model.setValue(QStringLiteral("ComboBox12"), before);
        // Decodes into the prepared model instead of taking a new one from decoded(), because the
        // earlier selection has to be there for code 2 to keep.
        DecodeImage(image, model, kind(70));
        QCOMPARE(model.number(QStringLiteral("ComboBox12")), selection);
    }
};

QTEST_GUILESS_MAIN(CodecTest)
#include "tst_codec.moc"
