/*
 * Checks the mapping between a SettingsModel and the bytes of a ConfigImage in both directions. A
 * typical test fills a model, encodes it over an image preset to one byte value, compares the
 * bytes at fixed offsets and decodes the image into a second model to see the values return. The
 * preset, often 0xAA, shows whether a byte was written or left alone. A slot ending in _data
 * supplies rows to the slot of the same name, which Qt Test runs once per row. Models and images
 * are local to each test, so no state passes between tests and their order does not matter.
 */
#include "config/ImageCodec.h"
#include "config/ImageLayout.h"
#include "config/PageRules.h"
#include "support/CodecImages.h"

#include <QTest>

using namespace quorda::config;
using quorda::link::ConfigImage;

// Decoding and encoding of the alarm source blocks, options, GPRS, SMS, temperature and brand
// areas.
class CodecOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // The base column is the offset of a four-byte block. The length of the flags list matters as
    // well: three names mean a source with siren and voice bits, one name means a source with the
    // restore bit alone, and the expected flag byte is derived from that length.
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
        QTest::newRow("supply monitor") << 44 << "ComboBox10"
                                        << "CheckBox10" << QStringList{"best101"} << "SMSst10"
                                        << "VOICEst10" << true;
        QTest::newRow("temperature") << 48 << "ComboBox13"
                                     << "CheckBox13" << QStringList{"best131"} << "SMSst13"
                                     << "VOICEst13" << false;
    }
    // Sets one source completely, compares its four bytes, then decodes them and expects the same
    // settings. The field names come from the row, so one body covers the differently named
    // controls of the sources.
    void alarmSourceBlocks() {
        QFETCH(int, base);
        QFETCH(QString, type);
        QFETCH(QString, inverted);
        QFETCH(QStringList, flags);
        QFETCH(QString, sms);
        QFETCH(QString, call);
        QFETCH(bool, inverseSense);
        SettingsModel model;
        // All eight phones get a number because encoding clears list bits whose phone is absent.
        // Without the numbers the masks 0x81 and 0x12 would not reach the blocks of the cleaned
        // sources intact.
        for (int i = 0; i < 8; ++i)
            model.setValue(phoneFieldName(i), QStringLiteral("0630%1").arg(i));
        model.setValue(type, 3);
        model.setValue(inverted, true);
        for (const QString& f : flags)
            model.setValue(f, true);
        // 0x81 has bits 0 and 7 set and the call mask 0x12 has bits 1 and 4. The two share no bit,
        // so swapped SMS and call bytes would fail the comparison.
        model.setValue(sms, 0x81);
        model.setValue(call, 0x12);
        const ConfigImage image = encoded(model, filled(0xAA));
        // Three flags give 0x0D, that is bits 0, 2 and 3, while a source with one flag gives 0x01.
        // Bit 1 stays clear in both cases.
        const std::uint8_t flagByte = flags.size() == 3 ? 0x0D : 0x01;
        // Byte 0 carries the type in its low bits and the inversion in bit 7, so type 3 with the
        // box ticked is 0x83. The supply monitor stores the opposite sense: its ticked box leaves
        // bit 7 clear and the byte is 0x03. Bytes 1 to 3 are the SMS mask, the call mask and the
        // flags.
        QCOMPARE(bytes(image, base, 4), QByteArray() + char(inverseSense ? 0x03 : 0x83) +
                                            char(0x81) + char(0x12) + char(flagByte));
        const SettingsModel back = decoded(image);
        QCOMPARE(back.number(type), 3);
        // Holds for the supply monitor as well, so decoding has to reverse bit 7 of that block
        // just as encoding did.
        QVERIFY(back.flag(inverted));
        for (const QString& f : flags)
            QVERIFY2(back.flag(f), qPrintable(f));
        QCOMPARE(back.number(sms), 0x81);
        QCOMPARE(back.number(call), 0x12);
    }

    // The blocks at 32 and 36 and the three from 52 to 63 belong to no source. Encoding must
    // overwrite the 0xAA found there with zeros instead of keeping it.
    void unusedBlockBytesAreZero() {
        SettingsModel model;
        const ConfigImage image = encoded(model, filled(0xAA));
        QCOMPARE(bytes(image, 32, 8), QByteArray(8, '\0'));
        QCOMPARE(bytes(image, 52, 12), QByteArray(12, '\0'));
        // Sources without siren and voice write 0 in those bits, even when the block held them.
        QCOMPARE(image[27] & 0xFE, 0);
        // Bytes 27 and 43 are the flag bytes of the speed block (24 + 3) and the tamper block (40
        // + 3). The mask 0xFE leaves out bit 0, the restore flag, which these sources do have.
        QCOMPARE(image[43] & 0xFE, 0);
    }

    // Bit 0 of a list stands for MaskEdit1, bit 2 for MaskEdit3. With only the first phone usable,
    // a full mask 0xFF shrinks to 0x01 before it is stored.
    void absentPhonesAreUncheckedBeforeWriting() {
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("06301234567"));
        // A number that starts with a space counts as absent, so bit 2 is cleared although the
        // field is not empty.
        model.setValue(QStringLiteral("MaskEdit3"), QStringLiteral(" 6301234567"));
        for (const char* list : {"SMSst1", "VOICEst9", "SMSst11", "SMSst13"})
            model.setValue(QLatin1String(list), 0xFF);
        const ConfigImage image = encoded(model, filled(0));
        // Offsets 9 and 42 are the SMS byte of the block at 8 and the call byte of the block at
        // 40, so both kinds of list are cleaned. Offset 74 holds the list SMSst11, which lies
        // outside the source blocks.
        QCOMPARE(int(image[9]), 0x01);
        QCOMPARE(int(image[42]), 0x01);
        QCOMPARE(int(image[74]), 0x01);
        QCOMPARE(int(image[49]), 0xFF); // the temperature lists are not cleaned
        // Encoding changes the model it is given: the cleared check marks are gone from the
        // settings too, not just from the image. A caller that needs the old lists must keep a
        // copy.
        QCOMPARE(model.number(QStringLiteral("SMSst1")), 0x01);
    }

    // The stored column is the whole byte, not one bit of it. For the packed bytes 76 and 81 this
    // also proves that the neighbouring bits are written as zero over the 0xAA of the base image.
    void otherOptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::newRow("circular calling") << "CheckEgyeb1" << QVariant(true) << 76 << 0x01;
        QTest::newRow("microphone") << "CheckEgyeb6" << QVariant(true) << 76 << 0x10;
        // Bit 0 of byte 81 has the reverse sense: false is stored as 1 and true as 0.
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
        // Keeps the reversed bit 0 of byte 81 clear, so that the NMEA row sees 0x02 and not 0x03.
        // The row for GPSbit0 itself overrides this value on the next line.
        model.setValue(QStringLiteral("GPSbit0"), true);
        QVERIFY(model.setValue(name, value));
        const ConfigImage image = encoded(model, filled(0xAA));
        QCOMPARE(int(image[offset]), stored);
        QCOMPARE(decoded(image).value(name), value);
    }

    // 65000 is 0xFDE8, so 0xFD goes to offset 92 and 0xE8 to offset 93. Swapped bytes would be
    // read as 0xE8FD, which is 59645.
    void gprsPeriodIsBigEndian() {
        SettingsModel model;
        model.setValue(QStringLiteral("SpinEdit10"), 65000);
        QCOMPARE(bytes(encoded(model, filled(0)), 92, 2), QByteArray("\xFD\xE8"));
    }

    // The stored byte is the zero-based list index, so the third phone is 2. Index 0 is a real
    // target, which is why switching the redirection off needs the separate value 0xFF.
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
        // Starts at 6, a value used by no row, to tell a decoded target from one left alone. For
        // the stored 0xFF decoding clears the check mark but keeps the 6, and the target 5 of the
        // model that was encoded is lost.
        back.setValue(QStringLiteral("ComboBox11"), 6);
        DecodeImage(image, back, kind(70));
        QCOMPARE(back.flag(QStringLiteral("CheckEgyeb2")), on);
        QCOMPARE(back.number(QStringLiteral("ComboBox11")), on ? target : 6);
    }

    // The type is the byte at offset 48. With a type of 1 the stored limits decide the check
    // marks, and 0xFF means unchecked; with 0 decoding leaves marks and limits as the model had
    // them. The rows for type 1 start from the opposite check mark, so a decoder that did nothing
    // would fail.
    void temperatureLimits_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored"); // offset 82
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("limit");
        QTest::newRow("in use, 45") << 1 << 45 << false << true << 45;
        QTest::newRow("in use, off") << 1 << 0xFF << true << false << 0;
        // Decoding does not clamp: 200 reaches the model unchanged, which lets such an image be
        // written back without altering the byte.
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
        // Both limits get the same byte, so one set of expected values serves the upper limit at
        // 82 and the lower limit at 83.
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

    // Encoding looks at the check mark alone, unlike decoding, which looks at the source type as
    // well. The unchecked lower limit is stored as 0xFF and its 5 is dropped.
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

    // A leading asterisk means that the rest of the company name is the label. Without it the name
    // is ignored and the edition number selects the text. An asterisk with nothing behind it gives
    // an empty label, just the 0xFF terminator.
    void brandLabel_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("stored");
        // Text is stored with one byte per character: ő is 0xF5 and á is 0xE1, as in ISO 8859-2.
        // In UTF-8 both would take two bytes and shift the rest of the label.
        QTest::newRow("company text") << "*Kővári Kft" << 1 << QByteArray("K\xF5v\xE1ri Kft\xFF");
        QTest::newRow("plain name gives the brand") << "VLNK" << 1 << QByteArray("Quorda\xFF");
        QTest::newRow("edition 50") << "Vek" << 50 << QByteArray("Mavlet\xFF");
        QTest::newRow("asterisk alone") << "*" << 1 << QByteArray("\xFF");
        // Eighteen letters follow the asterisk and the last two are cut. The 16 that remain fill
        // the area from 384 to 399, so no terminator is written.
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
        // Bytes behind the terminator keep what the image held. A full label is left out here
        // because 384 + 16 is 400, where the server string starts.
        if (stored.size() < 16)
            QCOMPARE(image[384 + stored.size()], std::uint8_t(0xAA));
    }

    // The server is wrapped in a fixed frame of three quoted parts that ends in 0xFF, and the
    // frame is written even for an empty name. With 45 characters the text takes 7 + 45 + 9 bytes
    // plus the terminator, 62 in all.
    void serverString_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("name") << "gprs.example.hu"
                              << QByteArray("\"UDP\",\"gprs.example.hu\",\"53500\"\xFF");
        QTest::newRow("empty") << "" << QByteArray("\"UDP\",\"\",\"53500\"\xFF");
        const QString longest(45, QLatin1Char('s'));
        QTest::newRow("45 characters")
            << longest << QByteArray("\"UDP\",\"") + longest.toLatin1() + "\",\"53500\"\xFF";
    }
    void serverString() {
        QFETCH(QString, server);
        QFETCH(QByteArray, stored);
        // The server string has the same place and form for both kinds, unlike the access point,
        // which is stored for kind 100 and not for kind 90.
        for (const int deviceKind : {70, 100}) {
            SettingsModel model;
            model.setValue(QStringLiteral("Edit11"), server);
            const ConfigImage image = encoded(model, filled(0xAA), deviceKind);
            QCOMPARE(bytes(image, 400, stored.size()), stored);
            QCOMPARE(decoded(image, deviceKind).text(QStringLiteral("Edit11")), server);
        }
    }

    // When the closing quote is missing, the 0xFF terminator ends the name instead. The decoder
    // must not run on into the filler bytes.
    void serverWithoutClosingQuote() {
        ConfigImage image = filled(0xFF);
        place(image, 400, QByteArray("\"UDP\",\"host.without.quote\xFF"));
        QCOMPARE(decoded(image).text(QStringLiteral("Edit11")),
                 QStringLiteral("host.without.quote"));
    }

    // The access point is the first of three quoted parts and the other two stay empty. With 63
    // characters it takes 1 + 63 + 7 bytes plus the terminator, so these 72 bytes reach from 640
    // to 711.
    void accessPoint_data() {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << "" << QByteArray("\"\",\"\",\"\"\xFF");
        QTest::newRow("name") << "internet.telekom"
                              << QByteArray("\"internet.telekom\",\"\",\"\"\xFF");
        const QString longest(63, QLatin1Char('a'));
        QTest::newRow("63 characters")
            << longest << QByteArray("\"") + longest.toLatin1() + "\",\"\",\"\"\xFF";
    }
    void accessPoint() {
        QFETCH(QString, apn);
        QFETCH(QByteArray, stored);
        SettingsModel model;
        model.setValue(QStringLiteral("Edit10"), apn);
        // For other kinds the speed text is stored at the same offset 640. Giving it a value here
        // proves that the access point wins for kind 100.
        model.setValue(QStringLiteral("riasztas5"), QStringLiteral("speed text"));
        const ConfigImage image = encoded(model, filled(0xAA), 100);
        QCOMPARE(bytes(image, 640, stored.size()), stored);
        QCOMPARE(decoded(image, 100).text(QStringLiteral("Edit10")), apn);
    }

    // The counterpart of accessPoint: for kind 90 the offsets 640 and 672 hold the two alarm
    // texts, and the access point in the model must not overwrite them.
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

    // Decoding derives the mode from the two stored texts: 1 when both equal the presets, 0 when
    // both are empty, and 2 in the mixed and foreign cases listed here. One matching preset is not
    // enough for 1.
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
        // ComboBox14 is never set in the encoded model, so the expected mode follows from the
        // access point and server alone.
        QCOMPARE(
            decoded(encoded(model, filled(0xFF), 100), 100).number(QStringLiteral("ComboBox14")),
            mode);
    }

    // Offset 896 has two meanings: the location name Edit12 for kind 100 and the text riasztas13
    // for kind 70. Both fields are filled, so the bytes show which one was chosen.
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
        // The image holds the location name, but it is read as kind 70. Those bytes then must not
        // end up in Edit12.
        DecodeImage(encoded(model, filled(0xAA), 100), other, kind(70));
        QCOMPARE(other.text(QStringLiteral("Edit12")), QString());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CodecOptionsTest)
#include "tst_codec_options.moc"
