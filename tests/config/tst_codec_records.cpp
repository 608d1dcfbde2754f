/*
 * Checks the 32-byte code and partition records and then whole images of 8192 bytes. The record
 * tests encode single rows, compare the raw bytes and read them back; others decode hand-made
 * records to fix how odd bytes are shown. The image tests decode an image, encode the model over
 * the same or a copied image and compare, which works because encoding leaves bytes it does not
 * own as they were. Random images come from fixed seeds, so a failure can be repeated.
 */
#include "config/ImageCodec.h"
#include "config/ImageLayout.h"
#include "config/PageRules.h"
#include "support/CodecImages.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quorda::config;
using quorda::link::ConfigImage;

// Code and partition records, and what a round trip keeps of an image.
class CodecRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Byte 0 is the qualifier, 1 for E and 3 for R, and bytes 1 to 3 are the digits, with 0 stored
    // as 0x0A. So E130 becomes 01 01 03 0A. Byte 4 is the row's mask, byte 5 is zero and the name
    // starts at byte 6.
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
        // An empty name is not stored as such: encoding writes a text made from the code, which
        // then reads back as the row's name.
        QTest::newRow("empty name") << "E130"
                                    << ""
                                    << QByteArray("\x01\x01\x03\x0A\x12\x00"
                                                  "Event code: E130\xFF",
                                                  23)
                                    << "E130";
        QTest::newRow("hex digits")
            << "E1BF"
            << "x" << QByteArray("\x01\x01\x0B\x0F\x12\x00x\xFF", 8) << "E1BF";
        // The E must be a capital. Otherwise the first byte becomes 0xFF, which marks an empty row
        // on reading, although the digits, mask and name are still written.
        QTest::newRow("lower case is no code")
            << "e130"
            << "y" << QByteArray("\xFF\x01\x03\x0A\x12\x00y\xFF", 8) << "";
        const QString longName(30, QLatin1Char('n'));
        // A record has 32 - 6 = 26 bytes for the name. A longer one is cut there and fills the
        // record without a terminator.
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
            // Row numbers start at 1, so row 1 lies at 48 * 32 = 1536 and row 161 at 208 * 32 =
            // 6656.
            const int offset = (row + 47) * 32;
            QCOMPARE(bytes(image, offset, stored.size()), stored);
            // The byte behind the terminator must keep its old value. A record of 32 bytes has no
            // such byte; the next one belongs to another record.
            if (stored.size() < 32)
                QCOMPARE(image[offset + stored.size()], std::uint8_t(0xAA));
            const SettingsModel back = decoded(image, 100);
            QCOMPARE(back.codeRow(row).code, readBack);
            QCOMPARE(back.codeMask(row), std::uint8_t(0x12));
            // The name is compared only when a code reads back, as a row without a code is not
            // expected to return it.
            if (!readBack.isEmpty())
                QCOMPARE(back.codeRow(row).name,
                         name.isEmpty() ? "Event code: " + code : name.left(26));
        }
    }

    // 0xFF in the first byte is enough to mark a row as empty. The other 31 bytes, the mask among
    // them, keep the old content, both in the first code record at 48 * 32 and in the first
    // partition record at 32 * 32.
    void emptyCodeRowMarksOnlyTheFirstByte() {
        SettingsModel model;
        ConfigImage image = filled(0xAA);
        EncodeImage(model, image, kind(100));
        QCOMPARE(bytes(image, 48 * 32, 32), QByteArray("\xFF") + QByteArray(31, '\xAA'));
        QCOMPARE(bytes(image, 32 * 32, 32), QByteArray("\xFF") + QByteArray(31, '\xAA'));
    }

    // These records include bytes that encoding a valid code does not produce. A zero byte ends a
    // name just as 0xFF does, an unknown digit becomes x and an unknown qualifier such as 2 is
    // shown as its number, whereas a qualifier of 0 empties the whole row, name included.
    void storedCodeBytesRead_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("R401") << QByteArray("\x03\x04\x0A\x01\x00\x00Zaras\x00zz", 13) << "R401"
                              << "Zaras";
        QTest::newRow("qualifier 2 shows as 2")
            << QByteArray("\x02\x01\x01\x01\x00\x00N\xFF", 8) << "2111"
            << "N";
        QTest::newRow("unknown digit shows x")
            << QByteArray("\x01\x01\x20\x01\x00\x00N\xFF", 8) << "E1x1"
            << "N";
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

    // Five code characters take bytes 0 to 4, then come a zero byte and the name. The digit 0 is
    // stored as 0x0A and the question mark as its character code 0x3F.
    void partitionRecords_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("01001") << "01001"
                               << "Zona 1" << QByteArray("\x0A\x01\x0A\x0A\x01\x00Zona 1\xFF", 13)
                               << "01001";
        QTest::newRow("wildcards") << "?????"
                                   << "Egyeb Zóna"
                                   << QByteArray("\x3F\x3F\x3F\x3F\x3F\x00"
                                                 "Egyeb Z\xF3na\xFF",
                                                 17)
                                   << "?????";
        // A and 0 share the stored value 0x0A, so the difference is lost and 01A05 comes back as
        // 01005.
        QTest::newRow("A reads as 0")
            << "01A05"
            << "n" << QByteArray("\x0A\x01\x0A\x0A\x05\x00n\xFF", 8) << "01005";
        QTest::newRow("empty name")
            << "01002"
            << "" << QByteArray("\x0A\x01\x0A\x0A\x02\x00Partition+zone: 01002\xFF", 28) << "01002";
        // Missing characters are stored as 0xFF and each reads back as x, as long as other digits
        // are present.
        QTest::newRow("short code")
            << "012"
            << "n" << QByteArray("\x0A\x01\x02\xFF\xFF\x00n\xFF", 8) << "012xx";
    }
    void partitionRecords() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        for (const int row : {1, 16}) {
            SettingsModel model;
            model.setPartitionRow(row, {code, name});
            const ConfigImage image = encoded(model, filled(0xAA), 100);
            // Rows 1 and 16 lie at 1024 and 1504. Row 16 ends at 1535, directly before the first
            // code record.
            QCOMPARE(bytes(image, (row + 31) * 32, stored.size()), stored);
            const SettingsModel back = decoded(image, 100);
            QCOMPARE(back.partitionRow(row).code, readBack);
        }
    }

    // With all five code bytes at 0xFF the code is empty rather than xxxxx, yet the name is still
    // read. Code records differ here: without a qualifier they lose the name too.
    void partitionNameReadWithoutCode() {
        ConfigImage image = filled(0xFF);
        place(image, 32 * 32, QByteArray("\xFF\xFF\xFF\xFF\xFF\x00Left over\xFF", 16));
        QCOMPARE(decoded(image, 100).partitionRow(1),
                 (GridRow{QString(), QStringLiteral("Left over")}));
    }

    void untouchedBytesSurvive_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<quint32>("seed");
        for (const int k : {70, 80, 90, 100})
            for (const quint32 seed : {1u, 2u, 3u})
                QTest::newRow(qPrintable(QStringLiteral("kind %1 seed %2").arg(k).arg(seed)))
                    << k << seed;
    }
    // Decodes a random image and encodes the result over a copy of it. Any value may be normalised
    // on the way, so the comparison covers just the ranges that encoding must not write.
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
            // Both ends of a range are inclusive.
            for (int offset = range.first; offset <= range.last; ++offset)
                QVERIFY2(again[offset] == image[offset], qPrintable(QString::number(offset)));
        }
        // The longest access point starts at 640 and takes 72 bytes, so it reaches offset 711. For
        // the other kinds these eight bytes must survive.
        if (deviceKind != 100) // 704..711 belong to the access point of kind 100
            QCOMPARE(bytes(again, 704, 8), bytes(image, 704, 8));
    }

    // A module's image read and sent back without an edit keeps every byte, values the
    // page would not let the user type included.
    void unchangedImageGoesBackAsRead_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        // Gives the rows a short form: a name, the device kind, an offset and the bytes to place
        // there. Each row covers one field with a value at or beyond the edge of its range, or a
        // text of the module's own.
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
        // This text and the server below differ from the presets. They must return unchanged and
        // not be replaced by preset values.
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
        // Starts from an image that encoding itself made, so its fields are already in their
        // normal form and a difference found later points to the placed bytes.
        ConfigImage image = encoded(defaults, filled(0xFF), deviceKind);
        place(image, offset, stored);
        SettingsModel model = decoded(image, deviceKind);
        // Encodes over the image that was just read, as when settings are sent back, so bytes
        // outside the model come from the same image.
        const ConfigImage again = encoded(model, image, deviceKind);
        QCOMPARE(bytes(again, offset, stored.size()), stored);
        // Runs over the whole image because a badly handled value might also disturb a field
        // elsewhere. The message names the first offset that differs.
        for (int at = 0; at < 8192; ++at)
            QVERIFY2(again[at] == image[at], qPrintable(QStringLiteral("offset %1").arg(at)));
    }

    void reReadingAnEncodedImageIsStable_data() {
        QTest::addColumn<int>("deviceKind");
        for (const int k : {70, 90, 100})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    // The first encoding may normalise random bytes, so its result is not compared with the
    // original image. From then on settings and bytes have to stay fixed.
    void reReadingAnEncodedImageIsStable() {
        // A read → write → read cycle must not change settings, and a second write must not
        // change bytes. Phone fields hold what a module may send, so they get digits here.
        QFETCH(int, deviceKind);
        QRandomGenerator random(7);
        ConfigImage image;
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(random.bounded(256));
        // Offsets 256 to 383 hold the phone fields and end where the brand label begins.
        for (int offset = 256; offset < 384; ++offset)
            image[offset] = static_cast<std::uint8_t>('0' + random.bounded(10));
        // A plain redirection target, so the random value of this byte plays no part in the
        // result.
        image[77] = 3;
        SettingsModel first = decoded(image, deviceKind);
        ConfigImage once = image;
        EncodeImage(first, once, kind(deviceKind));
        SettingsModel second = decoded(once, deviceKind);
        QStringList changed = second.differences(first);
        // The first model read these texts from random bytes at 640 and 672, but the second reads
        // them after the access point was stored there. They differ for a known reason and are
        // taken off the list.
        if (deviceKind == 100) { // the access point is written over the speed and lift texts
            changed.removeAll(QStringLiteral("riasztas5"));
            changed.removeAll(QStringLiteral("riasztas6"));
        }
        QCOMPARE(changed, QStringList());
        // Starts from the first result, so any difference between the two comes from the second
        // encoding.
        ConfigImage twice = once;
        EncodeImage(second, twice, kind(deviceKind));
        QCOMPARE(bytes(twice, 0, 8192), bytes(once, 0, 8192));
    }
};

QTEST_GUILESS_MAIN(CodecRecordsTest)
#include "tst_codec_records.moc"
