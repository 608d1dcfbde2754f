// The digit code of ContactID account codes and event messages.
#include "devices/CidDigitCodec.h"

#include <QTest>

using namespace quorda::devices;

// Qt Test runs each test function once per row of the function with the same name plus _data.
// QFETCH finds a column by the variable's name and type, so the two sides must be changed
// together.
class CidCodecTest : public QObject {
    Q_OBJECT
private slots:
    void encode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("bytes");
        // fromHex skips the blank inside the literal, so this is 11 bytes, one per character: "1"
        // is stored as 01 and "A" as 0A.
        QTest::newRow("message") << "18113AA1AA1" << 11
                                 << QByteArray::fromHex("0108010103 0A0A010A0A01");
        QTest::newRow("empty message is filler") << "" << 11 << QByteArray(11, 0x58);
        QTest::newRow("short text filled") << "12" << 4 << QByteArray::fromHex("01025858");
        // A zero has no byte of its own. It turns into 58 but keeps its place, so the 2 stays in
        // the third byte.
        QTest::newRow("zero is filler") << "1020" << 4 << QByteArray::fromHex("01580258");
        QTest::newRow("hex digits") << "ABCDEF" << 6 << QByteArray::fromHex("0A0B0C0D0E0F");
        QTest::newRow("longer text cut") << "123456" << 4 << QByteArray::fromHex("01020304");
        // A lower-case account code is stored as its digits, not as filler bytes.
        QTest::newRow("lower case as upper") << "1abc" << 4 << QByteArray::fromHex("010A0B0C");
        // "x" and "-" leave filler where they stood instead of closing the gap, so the 9 stays
        // fourth.
        QTest::newRow("other characters") << "1x-9" << 4 << QByteArray::fromHex("01585809");
    }
    void encode() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CidDigitCodec::encode(text, n), bytes);
    }

    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << QByteArray::fromHex("0108010103 0A0A010A0A01") << "18113AA1AA1";
        // The first byte is 81 instead of 01. The top bit marks a message as switched off and is
        // not part of the digit, so the text survives.
        QTest::newRow("switched off reads the same")
            << QByteArray::fromHex("8108010103 0A0A010A0A01") << "18113AA1AA1";
        // Since filler vanishes on reading, a text with a zero does not come back whole: "1020" is
        // stored as 01 58 02 58 and reads as "12".
        QTest::newRow("filler and zero skipped") << QByteArray::fromHex("5800015800") << "1";
        // Without the top bit 80 is 00 and is skipped, while 8F and 0F both give "F".
        QTest::newRow("0x80 alone is nothing") << QByteArray::fromHex("80 8F 0F") << "FF";
        QTest::newRow("erased bytes are nothing") << QByteArray::fromHex("FFFF") << "";
        QTest::newRow("0x7F is nothing") << QByteArray::fromHex("7F01") << "1";
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(CidDigitCodec::decode(bytes), text);
    }

    void digitText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // An empty text passes, so a true result does not say that a code is present.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digits") << "19AF" << true;
        QTest::newRow("lower case") << "abc" << true;
        // encode turns a zero into filler, yet it does not count as a digit here.
        QTest::newRow("zero") << "10" << false;
        QTest::newRow("g") << "1g" << false;
        QTest::newRow("space") << "1 2" << false;
    }
    void digitText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CidDigitCodec::isDigitText(text), valid);
    }

    void messageRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero becomes A") << "1810"
                                        << "181A";
        QTest::newRow("lower case upper") << "18ab"
                                          << "18AB";
        QTest::newRow("invalid last dropped") << "181x"
                                              << "181";
        // The zero becomes "A" and the 3 behind it goes together with the "x": the result is not
        // "12A3".
        QTest::newRow("pasted zero inside settles") << "1203x"
                                                    << "12A";
        QTest::newRow("empty") << ""
                               << "";
    }
    void messageRule() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(CidDigitCodec::normalizeMessage(typed), shown);
    }

    void accountRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Unlike in a message, a zero is removed here and not turned into "A".
        QTest::newRow("zero removed") << "120"
                                      << "12";
        QTest::newRow("cut to four") << "12345"
                                     << "1234";
        QTest::newRow("four upper") << "12ab"
                                    << "12AB";
        // Shown as stored: a short lower-case code is upper-cased as well.
        QTest::newRow("short upper") << "ab"
                                     << "AB";
        QTest::newRow("invalid dropped") << "1x"
                                         << "1";
    }
    void accountRule() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(CidDigitCodec::normalizeAccount(typed), shown);
    }
};

// The codec needs no widgets, so a core application is enough. The moc file is included because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CidCodecTest)
#include "tst_cid_codec.moc"
