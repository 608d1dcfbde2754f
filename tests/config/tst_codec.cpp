/*
 * Checks the translation between SettingsModel and the 8192-byte ConfigImage in both directions,
 * with the byte offsets written out as literals. A typical test sets fields by name, encodes them
 * over an image filled with a known value, compares the bytes at the expected offset, then decodes
 * the image and compares the fields. Encoding patches the image it is given, so the fill value
 * shows which bytes were left alone. Some decoded results depend on what the model held before,
 * and those tests prepare a model and call DecodeImage directly. The last tests send whole images
 * through decode and encode and look for bytes that changed.
 */
#include "config/ImageCodec.h"
#include "config/ImageLayout.h"
#include "config/PageRules.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quorda::config;
using quorda::link::ConfigImage;

namespace {

// Gives a uniform background. 0xFF stands for an erased module, while 0xAA, 0x55 and 0x11 differ
// from both the 0xFF terminator and zero, so a byte the encoder wrote can be told from one it
// skipped.
ConfigImage filled(std::uint8_t value) {
    ConfigImage image;
    image.fill(value);
    return image;
}

// Copies a slice out for comparison. There is no range check: offset + length must stay within the
// image.
QByteArray bytes(const ConfigImage& image, int offset, int length) {
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, length);
}

// Writes raw bytes past the encoder, so a test can store values the model would not accept. No
// terminator is added; a caller that needs the closing 0xFF puts it in data. The data must fit
// behind offset.
void place(ConfigImage& image, int offset, const QByteArray& data) {
    std::copy(data.begin(), data.end(), image.begin() + offset);
}

// The two presets matter to gprsModeFollowsPresets, whose rows match or miss exactly these
// strings. Company and edition keep their defaults; brandLabel sets them itself.
ImageContext kind(int deviceKind) {
    ImageContext context;
    context.deviceKind = deviceKind;
    context.presets = {QStringLiteral("preset.apn"), QStringLiteral("preset.server")};
    return context;
}

// Works on a copy of start, so the caller's image stays available for comparison. The model is
// taken by non-const reference because EncodeImage may change it: check marks for phones without a
// number are cleared, as absentPhonesAreUncheckedBeforeWriting shows.
ConfigImage encoded(SettingsModel& model, const ConfigImage& start, int deviceKind = 70) {
    ConfigImage image = start;
    EncodeImage(model, image, kind(deviceKind));
    return image;
}

// Decodes into a fresh model, so fields that keep their earlier value for certain bytes come out
// at their default here. Tests about such carry-over, like filterCodesRead and temperatureLimits,
// call DecodeImage on a model they have prepared.
SettingsModel decoded(const ConfigImage& image, int deviceKind = 70) {
    SettingsModel model;
    DecodeImage(image, model, kind(deviceKind));
    return model;
}

} // namespace

// Qt Test pairs the slots by name: x_data fills the table and x runs once per row, so the two have
// to be renamed together. QFETCH finds a column by its name and type, and both must match the
// addColumn call.
class CodecTest : public QObject {
    Q_OBJECT
private slots:
    // Lists what the fields show when the bytes behind them are 0xFF. The field name serves as the
    // row name too, so a failure points straight at the field.
    void erasedModuleDecodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char* name, const QVariant& v) {
            QTest::newRow(name) << QString::fromLatin1(name) << v;
        };
        // A phone field that starts with the 0xFF terminator reads as an empty string, unlike the
        // message texts in the next group, which read as one space.
        for (int i = 1; i <= 8; ++i)
            row(qPrintable(QStringLiteral("MaskEdit%1").arg(i)), QString());
        for (const char* text : {"riasztas", "riasztas2", "riasztas5", "riasztas9", "riasztas10",
                                 "riasztas11", "riasztas13", "riasztas13b", "Edit8"})
            row(text, QStringLiteral(" "));
        // 0xFF has bit 7 set, which is the inverted mark checked further down, and the rest of the
        // byte matches no entry of the list, so the selection is -1.
        for (const char* type : {"ComboBox1", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox9",
                                 "ComboBox10", "ComboBox13"})
            row(type, -1);
        for (const char* inverted : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                     "CheckBox5", "CheckBox6", "CheckBox9", "CheckBox13"})
            row(inverted, true);
        row("CheckBox10", false); // the supply monitor stores the inverse
        row("ComboKi1", 1);
        row("ComboKi2", 1);
        row("CheckBox1KI1", true);
        row("CheckBox2KI1", true);
        row("CheckBox1KI2", true);
        row("CheckBox2KI2", true);
        // Two 0xFF bytes read as one number: 0xFFFF = 65535 seconds.
        row("KI1Held", 65535);
        row("SpinKI2", 65535);
        row("KI2SECMIN", 0);
        row("CheckBox11", true);
        row("SpinEdit1", 255);
        // The hour is limited to 0..23 on reading, so erased digits end at 23, whereas plain
        // numbers such as SpinEdit1 are shown as stored.
        row("SpinEdit2", 23);
        // In the redirection byte 0xFF means off, so this flag is false although the bits are set.
        row("CheckEgyeb2", false);
        // The filter is read by thresholds and 255 lies in the top band, from 60 up, which is
        // selection 4.
        row("ComboBox12", 4);
        // GPSbit0 is stored inverted: a set bit means the receiver is not used. GPSbit1 is stored
        // as it is, so the same 0xFF byte gives false for one and true for the other.
        row("GPSbit0", false);
        row("GPSbit1", true);
        // A limit byte of 0xFF means the limit is off, so the check mark is cleared and the number
        // beside it shows 0.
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

    // The grids are read with kind 100. Partition rows are compared by code alone, since a
    // partition name can be read without a code; a code row without a qualifier is empty as a
    // whole, so there the entire GridRow is compared. Rows count from 1.
    void erasedModuleHasEmptyGrids() {
        const SettingsModel model = decoded(filled(0xFF), 100);
        for (int row = 1; row <= SettingsModel::kPartitionRows; ++row)
            QCOMPARE(model.partitionRow(row).code, QString());
        for (int row = 1; row <= SettingsModel::kCodeRows; ++row)
            QCOMPARE(model.codeRow(row), GridRow{});
    }

    // A phone number ends at the first character that is not allowed in it. What precedes goes
    // into the 16-byte field, followed by 0xFF if there is room.
    void phoneNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("16 digits, no terminator")
            << "0123456789012345" << QByteArray("0123456789012345") << "0123456789012345";
        // The 789 behind the space is lost: ten digits plus the terminator make the 11 stored
        // bytes, and only the ten digits come back.
        QTest::newRow("space after the 10th digit")
            << "0630123456 789  " << QByteArray("0630123456\xFF", 11) << "0630123456";
        QTest::newRow("prefix, space, digits")
            << "+3630 123456    " << QByteArray("+3630\xFF", 6) << "+3630";
        // Since the space comes first, nothing precedes it and the field holds just the
        // terminator, the same as for an empty entry.
        QTest::newRow("leading space stores nothing")
            << " 630123456      " << QByteArray("\xFF", 1) << "";
        QTest::newRow("empty") << "" << QByteArray("\xFF", 1) << "";
        QTest::newRow("dash is not a phone character") << "-3630" << QByteArray("\xFF", 1) << "";
    }
    void phoneNumbers() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        // Runs the row through each of the eight fields, which lie 16 bytes apart from 256: field
        // 0 at 256, field 7 at 368, ending at 383 just before the brand label.
        for (int field = 0; field < 8; ++field) {
            SettingsModel model;
            model.setValue(phoneFieldName(field), typed);
            const ConfigImage image = encoded(model, filled(0xAA));
            const int offset = 256 + 16 * field;
            QCOMPARE(bytes(image, offset, stored.size()), stored);
            // A full 16-byte number has no terminator, and the byte behind it belongs to the next
            // field, so the check is made for shorter ones alone.
            if (stored.size() < 16) // the rest of the field is left alone
                QCOMPARE(image[offset + stored.size()], std::uint8_t(0xAA));
            QCOMPARE(decoded(image).text(phoneFieldName(field)), readBack);
        }
    }

    // Message texts occupy 32-byte slots, stored as cp1250 and closed by 0xFF when shorter than
    // the slot.
    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        // 26 letters and 6 digits make exactly 32 characters, which fill the slot and leave no
        // room for a terminator.
        const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        QTest::newRow("32 characters") << "riasztas" << 512 << full << full.toLatin1() << full;
        // An empty text stores the terminator alone and comes back as one space, so typed and read
        // values differ here.
        QTest::newRow("empty") << "riasztas2" << 544 << "" << QByteArray("\xFF", 1) << " ";
        QTest::newRow("short") << "riasztas11" << 864 << "OK" << QByteArray("OK\xFF", 3) << "OK";
        // Ő, é and ű become the single bytes D5, E9 and FB. Storing UTF-8 instead would take two
        // bytes for each and shift what follows.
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
        // The result is checked so that a field name or value the model refuses fails here, not
        // later as a puzzling byte difference.
        QVERIFY(model.setValue(name, typed));
        const ConfigImage image = encoded(model, filled(0x55));
        QCOMPARE(bytes(image, offset, stored.size()), stored);
        if (stored.size() < 32)
            QCOMPARE(image[offset + stored.size()], std::uint8_t(0x55));
        QCOMPARE(decoded(image).text(name), readBack);
    }

    // The code takes the four bytes at offset 0. Shorter input leaves these bytes as they were in
    // the image, so an unfinished entry does not replace the stored code.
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

    // An output takes three bytes: flags, then the time in seconds with the high byte first. In
    // the flags, bit 0 is the type, bit 1 is on alarm and bit 2 is on caller.
    void outputs_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("onAlarm");
        QTest::addColumn<bool>("onCaller");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("stored");
        // 300 = 1 × 256 + 44, stored as 01 2C. The explicit length is needed because the literal
        // begins with a zero byte, where QByteArray would otherwise stop.
        QTest::newRow("1 mono 300 s")
            << 1 << 0 << false << false << 300 << QByteArray("\x00\x01\x2C", 3);
        // Type 1, alarm and caller together give 1 + 2 + 4 = 0x07.
        QTest::newRow("1 bi, both, 65535 s")
            << 1 << 1 << true << true << 65535 << QByteArray("\x07\xFF\xFF");
        QTest::newRow("2 alarm only, 2 s")
            << 2 << 0 << true << false << 2 << QByteArray("\x02\x00\x02", 3);
        // Type 1 and caller give 1 + 4 = 0x05, and 256 seconds is 01 00. The final zero byte would
        // be lost without the length.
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
        // Puts the output number into a field name, so one test body serves both outputs.
        const auto n = [&](const char* pattern) {
            return QString::fromLatin1(pattern).arg(output);
        };
        model.setValue(n("ComboKi%1"), type);
        // The numbers in the names run against the bit order: CheckBox2KI is the alarm flag in bit
        // 1, CheckBox1KI the caller flag in bit 2.
        model.setValue(n("CheckBox2KI%1"), onAlarm);
        model.setValue(n("CheckBox1KI%1"), onCaller);
        model.setValue(n("KI%1Held"), seconds);
        const ConfigImage image = encoded(model, filled(0xAA));
        // Output 1 occupies offsets 64..66 and output 2 offsets 67..69.
        QCOMPARE(bytes(image, output == 1 ? 64 : 67, 3), stored);

        // Reading resets the unit to seconds, whatever it was.
        SettingsModel back;
        back.setValue(n("KI%1SECMIN"), 1);
        DecodeImage(image, back, kind(70));
        QCOMPARE(back.number(n("KI%1SECMIN")), 0);
        // With the unit back at seconds, the number shown and the time held are equal.
        QCOMPARE(back.number(n("SpinKI%1")), seconds);
        QCOMPARE(back.number(n("KI%1Held")), seconds);
        QCOMPARE(back.number(n("ComboKi%1")), type);
    }

    // The image has no place for the unit: 5 minutes become 5 × 60 = 300 seconds, which is 0x012C
    // at offsets 65 and 66.
    void outputTimeShownInMinutesIsStoredInSeconds() {
        SettingsModel model;
        model.setValue(QStringLiteral("KI1SECMIN"), 1);
        model.setValue(QStringLiteral("SpinKI1"), 5);
        QCOMPARE(bytes(encoded(model, filled(0)), 65, 2), QByteArray("\x01\x2C", 2));
    }

    // A stored time of 0 lies below the page's minimum of 1. Raising it on reading would alter the
    // module's setting on the next write, so it is kept, and the field's range is widened to
    // 0..65535 to be able to show it.
    void zeroOutputTimeIsKeptAsRead() {
        ConfigImage image = filled(0xFF);
        place(image, 65, QByteArray(2, '\0'));
        SettingsModel model = decoded(image);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 0);
        QCOMPARE(model.number(QStringLiteral("SpinKI1")), 0);
        QCOMPARE(model.range(QStringLiteral("SpinKI1")), std::make_pair(0, 65535));
        // A change made by the user is held to the page's range again.
        model.setValue(QStringLiteral("SpinKI1"), 0);
        // Setting the 0 that is already shown leaves the value as read.
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 0);
        // -5 differs from the shown value, so it is limited to the normal minimum of 1, and the
        // widened range goes back to 1..65535.
        model.setValue(QStringLiteral("SpinKI1"), -5);
        QCOMPARE(model.number(QStringLiteral("KI1Held")), 1);
        QCOMPARE(model.range(QStringLiteral("SpinKI1")), std::make_pair(1, 65535));
    }

    // The hour is stored as two ASCII digits at offsets 71 and 72, with a leading zero: 7 becomes
    // "07", not the byte 7.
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

    // These bytes do not spell an hour, yet the field must get a number from 0 to 23. "99" is too
    // large and gives 23, erased bytes end at the same upper limit, and zero bytes give 0.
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

    // The period goes to offset 70 as it is, and the first delay to offset 73 raised by one: 0 is
    // stored as 1, 3 as 4, and 254 as 255, the most a byte can hold.
    void lifeSignal_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("firstAfter");
        QTest::addColumn<QByteArray>("stored"); // offsets 70 and 73
        QTest::addColumn<int>("periodBack");
        QTest::newRow("on, 7 days") << true << 7 << 0 << QByteArray("\x07\x01") << 7;
        // Off has no byte of its own. It is written as period 0, so the 7 typed earlier is lost
        // and the period reads back as its minimum, 1. The delay is stored all the same.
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
        // Offsets 71 and 72 between these two hold the hour, so the pair is joined from single
        // bytes.
        QCOMPARE(QByteArray() + char(image[70]) + char(image[73]), stored);
        const SettingsModel back = decoded(image);
        QCOMPARE(back.flag(QStringLiteral("CheckBox11")), on);
        QCOMPARE(back.number(QStringLiteral("SpinEdit1")), periodBack);
    }

    // The five list entries are written as the codes 0, 1, 3, 10 and 60 at offset 80. With no
    // entry selected the code is 3, the same as for Normál, so the old byte does not stay.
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

    // Reading accepts codes between the written ones: 3..9 give selection 2, 10..59 give 3, and 60
    // or more give 4. Code 2 fits no entry and leaves the selection alone. In the other rows the
    // earlier selection differs from the expected one, so a decoder that changed nothing would
    // fail.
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
        // The earlier selection has to be in the model before decoding, otherwise the two rows for
        // code 2 would have nothing to keep.
        model.setValue(QStringLiteral("ComboBox12"), before);
        DecodeImage(image, model, kind(70));
        QCOMPARE(model.number(QStringLiteral("ComboBox12")), selection);
    }

    // A source has a block of four bytes: type with the inverted mark in bit 7, the SMS list, the
    // call list, and the flags. Inputs 1 and 4 are three blocks apart, 8 + 3 × 4 = 20.
    void alarmSourceBlocks_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("inverted");
        QTest::addColumn<QStringList>("flags"); // restore, siren, voice (those the source has)
        QTest::addColumn<QString>("sms");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("inverseSense");
        QTest::newRow("input 1") << 8 << "ComboBox1"
                                 << "CheckBox1" << QStringList{"best11", "best13", "best14"}
                                 << "SMSst1"
                                 << "VOICEst1" << false;
        QTest::newRow("input 4") << 20 << "ComboBox4"
                                 << "CheckBox4" << QStringList{"best41", "best43", "best44"}
                                 << "SMSst4"
                                 << "VOICEst4" << false;
        QTest::newRow("speed") << 24 << "ComboBox5"
                               << "CheckBox5" << QStringList{"BEst51"} << "SMSst5"
                               << "VOICEst5" << false;
        QTest::newRow("lift") << 28 << "ComboBox6"
                              << "CheckBox6" << QStringList{"BEst61"} << "SMSst6"
                              << "VOICEst6" << false;
        QTest::newRow("tamper") << 40 << "ComboBox9"
                                << "CheckBox9" << QStringList{"best91"} << "SMSst9"
                                << "VOICEst9" << false;
        // For this source bit 7 has the opposite sense: a checked box leaves the bit clear, so
        // type 3 is stored as 0x03 where other sources store 0x83.
        QTest::newRow("supply monitor") << 44 << "ComboBox10"
                                        << "CheckBox10" << QStringList{"best101"} << "SMSst10"
                                        << "VOICEst10" << true;
        QTest::newRow("temperature") << 48 << "ComboBox13"
                                     << "CheckBox13" << QStringList{"best131"} << "SMSst13"
                                     << "VOICEst13" << false;
    }
    void alarmSourceBlocks() {
        QFETCH(int, base);
        QFETCH(QString, type);
        QFETCH(QString, inverted);
        QFETCH(QStringList, flags);
        QFETCH(QString, sms);
        QFETCH(QString, call);
        QFETCH(bool, inverseSense);
        SettingsModel model;
        // All eight phones need a number, because encoding clears the list bits of phones that
        // have none. 0x81 marks phones 1 and 8, 0x12 phones 2 and 5, and without numbers these
        // bits would be gone.
        for (int i = 0; i < 8; ++i)
            model.setValue(phoneFieldName(i), QStringLiteral("0630%1").arg(i));
        model.setValue(type, 3);
        model.setValue(inverted, true);
        for (const QString& f : flags)
            model.setValue(f, true);
        model.setValue(sms, 0x81);
        model.setValue(call, 0x12);
        const ConfigImage image = encoded(model, filled(0xAA));
        // Restore is bit 0, siren bit 2 and voice bit 3, so all three give 1 + 4 + 8 = 0x0D. A
        // source with restore alone gives 0x01.
        const std::uint8_t flagByte = flags.size() == 3 ? 0x0D : 0x01;
        QCOMPARE(bytes(image, base, 4), QByteArray() + char(inverseSense ? 0x03 : 0x83) +
                                            char(0x81) + char(0x12) + char(flagByte));
        const SettingsModel back = decoded(image);
        QCOMPARE(back.number(type), 3);
        QVERIFY(back.flag(inverted));
        for (const QString& f : flags)
            QVERIFY2(back.flag(f), qPrintable(f));
        QCOMPARE(back.number(sms), 0x81);
        QCOMPARE(back.number(call), 0x12);
    }

    // The blocks at 32..39 and 52..63 belong to no source. They are written as zeros and do not
    // keep the image's former bytes, which is why 0xAA is used as the background.
    void unusedBlockBytesAreZero() {
        SettingsModel model;
        const ConfigImage image = encoded(model, filled(0xAA));
        QCOMPARE(bytes(image, 32, 8), QByteArray(8, '\0'));
        QCOMPARE(bytes(image, 52, 12), QByteArray(12, '\0'));
        // Sources without siren and voice write 0 in those bits, even when the block held them.
        QCOMPARE(image[27] & 0xFE, 0);
        // Offsets 27 and 43 are the flag bytes of the speed and tamper blocks, 24 + 3 and 40 + 3.
        // The mask 0xFE leaves out bit 0, the restore flag.
        QCOMPARE(image[43] & 0xFE, 0);
    }

    // Phone 1 has a number; phone 3 starts with a space, so it stores nothing and counts as absent
    // like the empty ones. Lists with all eight bits set therefore shrink to bit 0.
    void absentPhonesAreUncheckedBeforeWriting() {
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("06301234567"));
        model.setValue(QStringLiteral("MaskEdit3"), QStringLiteral(" 6301234567"));
        for (const char* list : {"SMSst1", "VOICEst9", "SMSst11", "SMSst13"})
            model.setValue(QLatin1String(list), 0xFF);
        const ConfigImage image = encoded(model, filled(0));
        // The offsets are the block base plus the position of the list: 8 + 1 for the SMS list of
        // input 1, and 40 + 2 for the tamper call list.
        QCOMPARE(int(image[9]), 0x01);
        QCOMPARE(int(image[42]), 0x01);
        QCOMPARE(int(image[74]), 0x01);
        QCOMPARE(int(image[49]), 0xFF); // the temperature lists are not cleaned
        // The clearing happens in the model as well as in the image, so the fields agree with what
        // was written.
        QCOMPARE(model.number(QStringLiteral("SMSst1")), 0x01);
    }

    // Covers options that take one bit or one byte. The stored column holds the whole byte, so a
    // stray neighbouring bit, or one left over from the background, fails the row too.
    void otherOptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::newRow("circular calling") << "CheckEgyeb1" << QVariant(true) << 76 << 0x01;
        QTest::newRow("microphone") << "CheckEgyeb6" << QVariant(true) << 76 << 0x10;
        // The sense is inverted: an unchecked receiver sets bit 0.
        QTest::newRow("receiver not used") << "GPSbit0" << QVariant(false) << 81 << 0x01;
        QTest::newRow("NMEA") << "GPSbit1" << QVariant(true) << 81 << 0x02;
        QTest::newRow("ring time") << "SpinEdit4" << QVariant(180) << 78 << 180;
        QTest::newRow("call repetitions") << "SpinEdit5" << QVariant(1) << 79 << 1;
        QTest::newRow("speed limit") << "SpinEdit8" << QVariant(130) << 85 << 130;
        QTest::newRow("lift threshold") << "SpinEdit9" << QVariant(32) << 86 << 32;
        QTest::newRow("PSTN rx") << "SpinEdit11" << QVariant(3) << 94 << 3;
        QTest::newRow("DTMF tx") << "SpinEdit14" << QVariant(80) << 97 << 80;
    }
    void otherOptions() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(int, stored);
        SettingsModel model;
        // Checked first so that bit 0 of offset 81 is clear; otherwise the NMEA row could find
        // 0x03 instead of 0x02. The receiver row then overrides it with its own value.
        model.setValue(QStringLiteral("GPSbit0"), true);
        QVERIFY(model.setValue(name, value));
        const ConfigImage image = encoded(model, filled(0xAA));
        QCOMPARE(int(image[offset]), stored);
        QCOMPARE(decoded(image).value(name), value);
    }

    // 65000 = 0xFDE8, stored with the high byte first: FD at offset 92, E8 at 93.
    void gprsPeriodIsBigEndian() {
        SettingsModel model;
        model.setValue(QStringLiteral("SpinEdit10"), 65000);
        QCOMPARE(bytes(encoded(model, filled(0)), 92, 2), QByteArray("\xFD\xE8"));
    }

    // The byte at 77 is the target's position in the list, counted from 0, so the third phone is
    // stored as 2. 0xFF means off, and the chosen target is then not stored.
    void smsRedirection_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("stored");
        QTest::newRow("Phone3") << true << 2 << 2;
        QTest::newRow("Phone1") << true << 0 << 0;
        QTest::newRow("off") << false << 5 << 0xFF;
    }
    void smsRedirection() {
        QFETCH(bool, on);
        QFETCH(int, target);
        QFETCH(int, stored);
        SettingsModel model;
        model.setValue(QStringLiteral("CheckEgyeb2"), on);
        model.setValue(QStringLiteral("ComboBox11"), target);
        const ConfigImage image = encoded(model, filled(0xAA));
        QCOMPARE(int(image[77]), stored);
        SettingsModel back;
        // 6 is none of the targets in the rows. When redirection is off, finding 6 again proves
        // that decoding left the selection alone.
        back.setValue(QStringLiteral("ComboBox11"), 6);
        DecodeImage(image, back, kind(70));
        QCOMPARE(back.flag(QStringLiteral("CheckEgyeb2")), on);
        QCOMPARE(back.number(QStringLiteral("ComboBox11")), on ? target : 6);
    }

    // Whether a stored limit is shown depends on the type at offset 48. In use, 0xFF clears the
    // check mark and another value sets it. With type 0 the mark keeps its earlier state and the
    // number shows 0, even though 45 is stored.
    void temperatureLimits_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored"); // offset 82
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("limit");
        QTest::newRow("in use, 45") << 1 << 45 << false << true << 45;
        QTest::newRow("in use, off") << 1 << 0xFF << true << false << 0;
        QTest::newRow("in use, beyond the page's range") << 1 << 200 << false << true << 200;
        QTest::newRow("not used keeps the check") << 0 << 45 << true << true << 0;
        QTest::newRow("not used keeps no check") << 0 << 0xFF << false << false << 0;
    }
    void temperatureLimits() {
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(bool, checkedBefore);
        QFETCH(bool, checked);
        QFETCH(int, limit);
        ConfigImage image = filled(0xFF);
        image[48] = std::uint8_t(type);
        image[82] = std::uint8_t(stored);
        // Both limits get the same byte, so one row tests the upper and the lower one together.
        image[83] = std::uint8_t(stored);
        SettingsModel model;
        model.setValue(QStringLiteral("hkompmax"), checkedBefore);
        model.setValue(QStringLiteral("hkompmin"), checkedBefore);
        DecodeImage(image, model, kind(70));
        QCOMPARE(model.flag(QStringLiteral("hkompmax")), checked);
        QCOMPARE(model.flag(QStringLiteral("hkompmin")), checked);
        QCOMPARE(model.number(QStringLiteral("SpinEdit6")), limit);
        QCOMPARE(model.number(QStringLiteral("SpinEdit7")), limit);
    }

    // Writing follows the check marks and ignores the type, unlike reading. The checked limit
    // stores its 40; the unchecked one stores 0xFF, and its typed 5 is dropped.
    void temperatureLimitsStoredByCheckMark() {
        SettingsModel model;
        model.setValue(QStringLiteral("ComboBox13"), 0); // greyed out, still stored
        model.setValue(QStringLiteral("hkompmax"), true);
        model.setValue(QStringLiteral("SpinEdit6"), 40);
        model.setValue(QStringLiteral("hkompmin"), false);
        model.setValue(QStringLiteral("SpinEdit7"), 5);
        const ConfigImage image = encoded(model, filled(0));
        QCOMPARE(int(image[82]), 40);
        QCOMPARE(int(image[83]), 0xFF);
    }

    // The label takes 16 bytes at offset 384. A company starting with an asterisk supplies its own
    // text, stored without the asterisk; for a plain name the label depends on the edition and the
    // name itself is not stored.
    void brandLabel_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("company text") << "*Kővári Kft" << 1 << QByteArray("K\xF5v\xE1ri Kft\xFF");
        QTest::newRow("plain name gives the brand") << "VLNK" << 1 << QByteArray("Quorda\xFF");
        QTest::newRow("edition 50") << "Vek" << 50 << QByteArray("Mavlet\xFF");
        // Removing the asterisk leaves an empty text, which stores just the terminator and does
        // not fall back to the edition's label.
        QTest::newRow("asterisk alone") << "*" << 1 << QByteArray("\xFF");
        // The 18 letters behind the asterisk are cut to 16, and no terminator follows a full
        // field.
        QTest::newRow("16 characters fill it")
            << "*ABCDEFGHIJKLMNOPQR" << 1 << QByteArray("ABCDEFGHIJKLMNOP");
    }
    void brandLabel() {
        QFETCH(QString, company);
        QFETCH(int, edition);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        ImageContext context = kind(70);
        context.company = company;
        context.edition = edition;
        ConfigImage image = filled(0xAA);
        EncodeImage(model, image, context);
        QCOMPARE(bytes(image, 384, stored.size()), stored);
        if (stored.size() < 16)
            QCOMPARE(image[384 + stored.size()], std::uint8_t(0xAA));
    }

    // The name is stored inside a quoted parameter list at offset 400, and reading takes the
    // second quoted item back out.
    void serverString_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("name") << "gprs.example.hu"
                              << QByteArray("\"UDP\",\"gprs.example.hu\",\"53500\"\xFF");
        QTest::newRow("empty") << "" << QByteArray("\"UDP\",\"\",\"53500\"\xFF");
        const QString longest(45, QLatin1Char('s'));
        // 7 characters before the name, 45 for it, 9 after it and the terminator make 62 bytes,
        // offsets 400..461. That ends before the message texts, which begin at 512.
        QTest::newRow("45 characters")
            << longest << QByteArray("\"UDP\",\"") + longest.toLatin1() + "\",\"53500\"\xFF";
    }
    void serverString() {
        QFETCH(QString, server);
        QFETCH(QByteArray, stored);
        // The server string is at the same place for both kinds, unlike the access point, which is
        // written for kind 100 and not for kind 90.
        for (const int deviceKind : {70, 100}) {
            SettingsModel model;
            model.setValue(QStringLiteral("Edit11"), server);
            const ConfigImage image = encoded(model, filled(0xAA), deviceKind);
            QCOMPARE(bytes(image, 400, stored.size()), stored);
            QCOMPARE(decoded(image, deviceKind).text(QStringLiteral("Edit11")), server);
        }
    }

    // If the closing quote is absent, the name runs up to the terminator, so a damaged string
    // still yields its readable part.
    void serverWithoutClosingQuote() {
        ConfigImage image = filled(0xFF);
        place(image, 400, QByteArray("\"UDP\",\"host.without.quote\xFF"));
        QCOMPARE(decoded(image).text(QStringLiteral("Edit11")),
                 QStringLiteral("host.without.quote"));
    }

    // The access point is the first of three quoted items at offset 640; the other two stay empty.
    void accessPoint_data() {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << "" << QByteArray("\"\",\"\",\"\"\xFF");
        QTest::newRow("name") << "internet.telekom"
                              << QByteArray("\"internet.telekom\",\"\",\"\"\xFF");
        const QString longest(63, QLatin1Char('a'));
        // A quote, 63 characters, 7 closing characters and the terminator make 72 bytes, offsets
        // 640..711. This covers the speed and lift slots and the eight bytes behind them,
        // 704..711.
        QTest::newRow("63 characters")
            << longest << QByteArray("\"") + longest.toLatin1() + "\",\"\",\"\"\xFF";
    }
    void accessPoint() {
        QFETCH(QString, apn);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        model.setValue(QStringLiteral("Edit10"), apn);
        // Kind 100 has its access point where other kinds have the speed text. Setting both shows
        // that the access point is the one that ends up at 640.
        model.setValue(QStringLiteral("riasztas5"), QStringLiteral("speed text"));
        const ConfigImage image = encoded(model, filled(0xAA), 100);
        QCOMPARE(bytes(image, 640, stored.size()), stored);
        QCOMPARE(decoded(image, 100).text(QStringLiteral("Edit10")), apn);
    }

    // The counterpart for kind 90: offsets 640 and 672 hold the speed and lift texts, and a filled
    // access point field must not overwrite them.
    void speedAndLiftTextsSurviveForOtherKinds() {
        SettingsModel model;
        model.setValue(QStringLiteral("Edit10"), QStringLiteral("apn"));
        model.setValue(QStringLiteral("riasztas5"), QStringLiteral("Sebesseg"));
        model.setValue(QStringLiteral("riasztas6"), QStringLiteral("Emeles"));
        const ConfigImage image = encoded(model, filled(0xAA), 90);
        QCOMPARE(bytes(image, 640, 9), QByteArray("Sebesseg\xFF"));
        QCOMPARE(bytes(image, 672, 7), QByteArray("Emeles\xFF"));
        const SettingsModel back = decoded(image, 90);
        QCOMPARE(back.text(QStringLiteral("riasztas5")), QStringLiteral("Sebesseg"));
        QCOMPARE(back.text(QStringLiteral("riasztas6")), QStringLiteral("Emeles"));
    }

    // The mode is worked out while decoding, from the two strings and the presets in the context.
    // Both equal to the presets gives 1, both empty gives 0, and other combinations, even one
    // match out of two, give 2.
    void gprsModeFollowsPresets_data() {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("mode");
        QTest::newRow("both presets") << "preset.apn"
                                      << "preset.server" << 1;
        QTest::newRow("apn only") << "preset.apn"
                                  << "other" << 2;
        QTest::newRow("neither: the module's own") << "x"
                                                   << "y" << 2;
        QTest::newRow("both empty: switched off") << ""
                                                  << "" << 0;
    }
    void gprsModeFollowsPresets() {
        QFETCH(QString, apn);
        QFETCH(QString, server);
        QFETCH(int, mode);
        SettingsModel model;
        model.setValue(QStringLiteral("Edit10"), apn);
        model.setValue(QStringLiteral("Edit11"), server);
        QCOMPARE(
            decoded(encoded(model, filled(0xFF), 100), 100).number(QStringLiteral("ComboBox14")),
            mode);
    }

    // Offset 896 has two meanings: the location name for kind 100, the upper temperature text for
    // kind 70. Both fields are filled, so the device kind alone decides which one is stored.
    void locationNameReplacesUpperTemperatureText() {
        SettingsModel model;
        model.setValue(QStringLiteral("riasztas13"), QStringLiteral("Homeseklet max"));
        model.setValue(QStringLiteral("Edit12"), QStringLiteral("Raktar"));
        QCOMPARE(bytes(encoded(model, filled(0xAA), 100), 896, 7), QByteArray("Raktar\xFF"));
        QCOMPARE(bytes(encoded(model, filled(0xAA), 70), 896, 15),
                 QByteArray("Homeseklet max\xFF"));
        SettingsModel back;
        DecodeImage(encoded(model, filled(0xAA), 100), back, kind(100));
        QCOMPARE(back.text(QStringLiteral("Edit12")), QStringLiteral("Raktar"));
        SettingsModel other; // other kinds leave the location name alone
        DecodeImage(encoded(model, filled(0xAA), 100), other, kind(70));
        QCOMPARE(other.text(QStringLiteral("Edit12")), QString());
    }

    // A record has 32 bytes: the qualifier (E is 1, R is 3), three digits, the mask, a zero, then
    // up to 26 characters of name. Digit 0 is stored as 0x0A, so E130 becomes 01 01 03 0A.
    void codeRecords_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored"); // bytes 0..5 then the name
        QTest::addColumn<QString>("readBack");
        QTest::newRow("E130") << "E130"
                              << "Betores"
                              << QByteArray("\x01\x01\x03\x0A\x12\x00"
                                            "Betores\xFF",
                                            14)
                              << "E130";
        QTest::newRow("R401") << "R401"
                              << "Zaras"
                              << QByteArray("\x03\x04\x0A\x01\x12\x00"
                                            "Zaras\xFF",
                                            12)
                              << "R401";
        // An empty name is replaced by a text made from the code. Its 16 characters with the 6
        // leading bytes and the terminator give the 23 bytes compared.
        QTest::newRow("empty name") << "E130"
                                    << ""
                                    << QByteArray("\x01\x01\x03\x0A\x12\x00"
                                                  "Event code: E130\xFF",
                                                  23)
                                    << "E130";
        QTest::newRow("hex digits")
            << "E1BF"
            << "x" << QByteArray("\x01\x01\x0B\x0F\x12\x00x\xFF", 8) << "E1BF";
        // A lower-case e is no qualifier and stores 0xFF, which makes the row read back empty,
        // although the digits, mask and name are written.
        QTest::newRow("lower case is no code")
            << "e130"
            << "y" << QByteArray("\xFF\x01\x03\x0A\x12\x00y\xFF", 8) << "";
        const QString longName(30, QLatin1Char('n'));
        // 32 - 6 = 26 characters of name fit; the other four are dropped and no terminator is
        // stored.
        QTest::newRow("long name is cut")
            << "E602" << longName << QByteArray("\x01\x06\x0A\x02\x12\x00", 6) + QByteArray(26, 'n')
            << "E602";
    }
    void codeRecords() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        for (const int row : {1, 100, 159, 161}) {
            SettingsModel model;
            model.setCodeRow(row, {code, name});
            model.setCodeMask(row, 0x12);
            const ConfigImage image = encoded(model, filled(0xAA), 100);
            // Row 1 starts at 48 × 32 = 1536, and row 161 at 208 × 32 = 6656.
            const int offset = (row + 47) * 32;
            QCOMPARE(bytes(image, offset, stored.size()), stored);
            if (stored.size() < 32)
                QCOMPARE(image[offset + stored.size()], std::uint8_t(0xAA));
            const SettingsModel back = decoded(image, 100);
            QCOMPARE(back.codeRow(row).code, readBack);
            QCOMPARE(back.codeMask(row), std::uint8_t(0x12));
            // Without a readable code the whole row is empty, so there is no name to compare.
            if (!readBack.isEmpty())
                QCOMPARE(back.codeRow(row).name,
                         name.isEmpty() ? "Event code: " + code : name.left(26));
        }
    }

    // An empty row is marked by 0xFF in its first byte and the other 31 bytes keep their old
    // contents. This holds for code row 1 at 48 × 32 and for partition row 1 at 32 × 32.
    void emptyCodeRowMarksOnlyTheFirstByte() {
        SettingsModel model;
        ConfigImage image = filled(0xAA);
        EncodeImage(model, image, kind(100));
        QCOMPARE(bytes(image, 48 * 32, 32), QByteArray("\xFF") + QByteArray(31, '\xAA'));
        QCOMPARE(bytes(image, 32 * 32, 32), QByteArray("\xFF") + QByteArray(31, '\xAA'));
    }

    // Starts from stored bytes, including ones the encoder would not produce for a valid code. The
    // name may end with a zero byte as well as with 0xFF, so the z behind it in the first row is
    // not shown.
    void storedCodeBytesRead_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("R401") << QByteArray("\x03\x04\x0A\x01\x00\x00Zaras\x00zz", 13) << "R401"
                              << "Zaras";
        QTest::newRow("qualifier 2 shows as 2")
            << QByteArray("\x02\x01\x01\x01\x00\x00N\xFF", 8) << "2111"
            << "N";
        // 0x20 stands for no digit, and an x takes its place so that the remaining digits keep
        // their positions.
        QTest::newRow("unknown digit shows x")
            << QByteArray("\x01\x01\x20\x01\x00\x00N\xFF", 8) << "E1x1"
            << "N";
        // A qualifier of 0 empties the row, and the stored name N is dropped with it.
        QTest::newRow("no qualifier: empty row")
            << QByteArray("\x00\x01\x01\x01\x00\x00N\xFF", 8) << ""
            << "";
    }
    void storedCodeBytesRead() {
        QFETCH(QByteArray, record);
        QFETCH(QString, code);
        QFETCH(QString, name);
        ConfigImage image = filled(0xFF);
        place(image, 48 * 32, record);
        const SettingsModel model = decoded(image, 100);
        QCOMPARE(model.codeRow(1), (GridRow{code, name}));
    }

    // A partition record has five digit bytes, a zero, then the name. It has no qualifier; as in
    // the code records, digit 0 is stored as 0x0A, so 01001 becomes 0A 01 0A 0A 01.
    void partitionRecords_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("01001") << "01001"
                               << "Zona 1" << QByteArray("\x0A\x01\x0A\x0A\x01\x00Zona 1\xFF", 13)
                               << "01001";
        // The wildcard is stored as its ASCII code 0x3F, not as a digit value.
        QTest::newRow("wildcards") << "?????"
                                   << "Egyeb Zóna"
                                   << QByteArray("\x3F\x3F\x3F\x3F\x3F\x00"
                                                 "Egyeb Z\xF3na\xFF",
                                                 17)
                                   << "?????";
        // A and 0 share the stored value 0x0A, so the typed letter cannot be recovered and comes
        // back as 0.
        QTest::newRow("A reads as 0")
            << "01A05"
            << "n" << QByteArray("\x0A\x01\x0A\x0A\x05\x00n\xFF", 8) << "01005";
        QTest::newRow("empty name")
            << "01002"
            << "" << QByteArray("\x0A\x01\x0A\x0A\x02\x00Partition+zone: 01002\xFF", 28) << "01002";
        // Missing digits are stored as 0xFF and read back as x, which makes the short code five
        // characters long again.
        QTest::newRow("short code")
            << "012"
            << "n" << QByteArray("\x0A\x01\x02\xFF\xFF\x00n\xFF", 8) << "012xx";
    }
    void partitionRecords() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        // The first and last rows tested sit at 32 × 32 = 1024 and 47 × 32 = 1504. The latter ends
        // at 1535, directly before code row 1.
        for (const int row : {1, 16}) {
            SettingsModel model;
            model.setPartitionRow(row, {code, name});
            const ConfigImage image = encoded(model, filled(0xAA), 100);
            QCOMPARE(bytes(image, (row + 31) * 32, stored.size()), stored);
            const SettingsModel back = decoded(image, 100);
            QCOMPARE(back.partitionRow(row).code, readBack);
        }
    }

    // Five 0xFF bytes mean no code, but the name is still read, unlike in the code grid, where a
    // row without a qualifier loses its name.
    void partitionNameReadWithoutCode() {
        ConfigImage image = filled(0xFF);
        place(image, 32 * 32, QByteArray("\xFF\xFF\xFF\xFF\xFF\x00Left over\xFF", 16));
        QCOMPARE(decoded(image, 100).partitionRow(1),
                 (GridRow{QString(), QStringLiteral("Left over")}));
    }

    // Twelve rows, four kinds with three seeds. The seeds are fixed, so a failing row gives the
    // same image when run again.
    void untouchedBytesSurvive_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<quint32>("seed");
        for (const int k : {70, 80, 90, 100})
            for (const quint32 seed : {1u, 2u, 3u})
                QTest::newRow(qPrintable(QStringLiteral("kind %1 seed %2").arg(k).arg(seed)))
                    << k << seed;
    }
    // Decodes random bytes and encodes the result over a copy of the same image. Bytes in the
    // untouched ranges must match the original whatever they hold; elsewhere the encoder may bring
    // values into its own form.
    void untouchedBytesSurvive() {
        QFETCH(int, deviceKind);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        ConfigImage image;
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(random.bounded(256));
        SettingsModel model = decoded(image, deviceKind);
        ConfigImage again = image;
        EncodeImage(model, again, kind(deviceKind));
        for (const ByteRange& range : untouchedRanges()) {
            // The last offset belongs to the range, hence the <= in the loop.
            for (int offset = range.first; offset <= range.last; ++offset)
                QVERIFY2(again[offset] == image[offset], qPrintable(QString::number(offset)));
        }
        if (deviceKind != 100) // 704..711 belong to the access point of kind 100
            QCOMPARE(bytes(again, 704, 8), bytes(image, 704, 8));
    }

    // A module's image read and sent back without an edit keeps every byte, values the
    // page would not let the user type included.
    void unchangedImageGoesBackAsRead_data() {
        // A row places one stored value into an otherwise regular image. Most of them are
        // extremes, 0 or FF, where limiting the value to the page's range would change the byte on
        // the way back.
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        const auto row = [](const char* name, int deviceKind, int offset, const QByteArray& b) {
            QTest::newRow(name) << deviceKind << offset << b;
        };
        row("output 1 time 00 00", 70, 65, QByteArray(2, '\0'));
        row("output 2 time 00 00", 70, 68, QByteArray(2, '\0'));
        row("output 1 time FF FF", 70, 65, QByteArray("\xFF\xFF"));
        row("output 1 time 01 2C", 70, 65, QByteArray("\x01\x2C"));
        row("ring time 0", 70, 78, QByteArray(1, '\0'));
        row("ring time FF", 70, 78, QByteArray("\xFF"));
        row("call repetitions 0", 70, 79, QByteArray(1, '\0'));
        row("call repetitions FF", 70, 79, QByteArray("\xFF"));
        row("upper temperature limit C8", 70, 82, QByteArray("\xC8"));
        row("lower temperature limit 7F", 70, 83, QByteArray("\x7F"));
        row("speed limit 0", 90, 85, QByteArray(1, '\0'));
        row("speed limit FF", 90, 85, QByteArray("\xFF"));
        row("lift threshold 0", 90, 86, QByteArray(1, '\0'));
        row("lift threshold FF", 90, 86, QByteArray("\xFF"));
        row("GPRS period 00 00", 100, 92, QByteArray(2, '\0'));
        row("GPRS period FF FF", 100, 92, QByteArray("\xFF\xFF"));
        row("gains 0", 100, 94, QByteArray(4, '\0'));
        row("gains FF", 100, 94, QByteArray("\xFF\xFF\xFF\xFF"));
        row("security code 00", 70, 0, QByteArray(4, '\0'));
        row("security code FF", 70, 0, QByteArray("\xFF\xFF\xFF\xFF"));
        row("own access point", 100, 640, QByteArray("\"my.apn\",\"\",\"\"\xFF"));
        row("own server", 100, 400, QByteArray("\"UDP\",\"10.0.0.9\",\"53500\"\xFF"));
    }
    void unchangedImageGoesBackAsRead() {
        QFETCH(int, deviceKind);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        SettingsModel defaults;
        // An empty text reads back as " "; the location name is given so that rule stays out.
        defaults.setValue(QStringLiteral("Edit12"), QStringLiteral("Raktar"));
        // Starting from an encoded image matters: the bytes around the tested value already have
        // the form the encoder writes. On a plain erased image the unused blocks alone would
        // differ, since they are written as zeros.
        ConfigImage image = encoded(defaults, filled(0xFF), deviceKind);
        // Placed after encoding, so the value reaches the image without passing through the
        // model's ranges.
        place(image, offset, stored);
        SettingsModel model = decoded(image, deviceKind);
        const ConfigImage again = encoded(model, image, deviceKind);
        // Compares the row's own bytes first, for a readable failure, then the whole image, to
        // catch side effects on other fields.
        QCOMPARE(bytes(again, offset, stored.size()), stored);
        for (int at = 0; at < 8192; ++at)
            QVERIFY2(again[at] == image[at], qPrintable(QStringLiteral("offset %1").arg(at)));
    }

    void reReadingAnEncodedImageIsStable_data() {
        QTest::addColumn<int>("deviceKind");
        for (const int k : {70, 90, 100})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void reReadingAnEncodedImageIsStable() {
        // A read → write → read cycle must not change settings, and a second write must not
        // change bytes. Phone fields hold what a module may send, so they get digits here.
        QFETCH(int, deviceKind);
        QRandomGenerator random(7);
        ConfigImage image;
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(random.bounded(256));
        for (int offset = 256; offset < 384; ++offset)
            image[offset] = static_cast<std::uint8_t>('0' + random.bounded(10));
        // Replaces the random redirection byte with a usable target, position 3 in the list.
        image[77] = 3;
        SettingsModel first = decoded(image, deviceKind);
        ConfigImage once = image;
        EncodeImage(first, once, kind(deviceKind));
        SettingsModel second = decoded(once, deviceKind);
        // The image after the first write is not compared with the random original, because that
        // write may bring bytes into the encoder's form. From then on both settings and bytes must
        // stay put.
        QStringList changed = second.differences(first);
        if (deviceKind == 100) { // the access point is written over the speed and lift texts
            changed.removeAll(QStringLiteral("riasztas5"));
            changed.removeAll(QStringLiteral("riasztas6"));
        }
        QCOMPARE(changed, QStringList());
        ConfigImage twice = once;
        EncodeImage(second, twice, kind(deviceKind));
        QCOMPARE(bytes(twice, 0, 8192), bytes(once, 0, 8192));
    }
};

// Supplies a main with a QCoreApplication and no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CodecTest)
#include "tst_codec.moc"
