// The memory maps of the GPRS communicator (kind 30) and the converter (kind 50).
#include "devices/ConverterMemory.h"
#include "devices/GprsCidMemory.h"
#include "devices/MemoryMap.h"

#include <QTest>

using namespace quorda::devices;

namespace {

// A buffer of exactly map.size zero bytes, the neutral ground for a single field's bytes.
QByteArray blank(const MemoryMap& map) {
    return QByteArray(map.size, '\0');
}

// The address and length must lie inside the map: replace() then swaps bytes one for one and the
// buffer keeps map.size, which the decode relies on.
QByteArray withBytes(const MemoryMap& map, int address, const QByteArray& bytes) {
    QByteArray memory = blank(map);
    memory.replace(address, bytes.size(), bytes);
    return memory;
}

} // namespace

// Qt Test pairs each slot with its _data function and runs it once per row. Rows give a kind, an
// address and raw bytes in hex, so they pin the layout itself and not merely that encoding and
// decoding agree with each other.
class MemoryMapTest : public QObject {
    Q_OBJECT
private slots:
    // Pointers are compared, so memoryMap() has to hand back the very object the accessor returns,
    // not an equal copy. An unknown kind such as 71 gives null, which callers have to expect. The
    // totals catch a range that was added, dropped or resized by mistake.
    void registry() {
        QCOMPARE(memoryMap(30), &gprsCidMap());
        QCOMPARE(memoryMap(50), &converterMap());
        QVERIFY(memoryMap(71) == nullptr);
        QCOMPARE(rangeBytes(gprsCidMap().readRanges), 275);
        QCOMPARE(rangeBytes(gprsCidMap().writeRanges), 250);
        QCOMPARE(rangeBytes(converterMap().readRanges), 253);
        QCOMPARE(rangeBytes(converterMap().writeRanges), 200);
    }

    void decode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The period is two bytes, high byte first: 0x00B4 is 180. Upper limits are inclusive, so
        // 180 is still entry 0, 181 to 3000 give entry 1, and 3001 starts entry 2.
        QTest::newRow("30 period 180 is 1 min")
            << 30 << 0 << QByteArray::fromHex("00B4") << "lifeSignal"
            << "0";
        QTest::newRow("30 period 181 is 10 min")
            << 30 << 0 << QByteArray::fromHex("00B5") << "lifeSignal"
            << "1";
        QTest::newRow("30 period 3000 is 10 min")
            << 30 << 0 << QByteArray::fromHex("0BB8") << "lifeSignal"
            << "1";
        QTest::newRow("30 period 3001 is 1 h")
            << 30 << 0 << QByteArray::fromHex("0BB9") << "lifeSignal"
            << "2";
        QTest::newRow("30 line simulator")
            << 30 << 2 << QByteArray::fromHex("03") << "lineSimulator"
            << "3";
        // The byte holds 1 or 2, while the field's text is 1 or 0: a stored 2 reads as "0".
        QTest::newRow("30 account automatic")
            << 30 << 3 << QByteArray::fromHex("01") << "accountAutomatic"
            << "1";
        QTest::newRow("30 account manual")
            << 30 << 3 << QByteArray::fromHex("02") << "accountAutomatic"
            << "0";
        // One byte holds one hex digit, so 01 0A 0B reads as "1AB". The 0x58 in the last place
        // adds no character.
        QTest::newRow("30 account code")
            << 30 << 256 << QByteArray::fromHex("010A0B58") << "account"
            << "1AB";
        // Kind 30 takes a first byte of 0x7F as off although bit 7 is clear; 0x7E is the highest
        // value that still reads as on here. Kind 50 reads the same 0x7F as on, so the two maps
        // can't share one test for the switch.
        QTest::newRow("30 slot 0x7F is off")
            << 30 << 260 << QByteArray::fromHex("7F") << "inputAlarm1On"
            << "0";
        QTest::newRow("30 slot 0x7E is on")
            << 30 << 260 << QByteArray::fromHex("7E") << "inputAlarm1On"
            << "1";
        // fromHex() skips the space, leaving eleven bytes for eleven digits. Slots are 11 bytes
        // apart from 260, so 458 is 260 + 18 * 11.
        QTest::newRow("30 tamper alarm at 458")
            << 30 << 458 << QByteArray::fromHex("0108010103 0A0A010A0A01") << "tamperAlarm"
            << "18113AA1AA1";
        QTest::newRow("30 line restore at 491 off")
            << 30 << 491 << QByteArray::fromHex("81") << "lineRestoreOn"
            << "0";
        QTest::newRow("50 0x7F is on") << 50 << 0 << QByteArray::fromHex("7F") << "moduleLostOn"
                                       << "1";
        QTest::newRow("50 bit 7 is off") << 50 << 22 << QByteArray::fromHex("81") << "serverLostOn"
                                         << "0";
        // The rest of the slot is zero here, and zero bytes add no digits: only 01 08 show, as
        // "18".
        QTest::newRow("50 restored message")
            << 50 << 33 << QByteArray::fromHex("0108") << "serverRestored"
            << "18";
        QTest::newRow("50 account") << 50 << 106 << QByteArray::fromHex("01020304") << "account"
                                    << "1234";
        QTest::newRow("50 external communication")
            << 50 << 110 << QByteArray::fromHex("02") << "externalCommunication"
            << "2";
        QTest::newRow("50 backup path") << 50 << 111 << QByteArray::fromHex("01") << "backupPath"
                                        << "1";
        // Low byte first, unlike the period of kind 30: 88 13 is 0x1388, which is 5000.
        QTest::newRow("50 sensitivity little-endian")
            << 50 << 113 << QByteArray::fromHex("8813") << "sensitivity"
            << "5000";
        QTest::newRow("50 apn to CR") << 50 << 128 << QByteArray("web\rxyz") << "apn"
                                      << "web";
        // The field covers 33 bytes, 128 to 160. With no CR inside, the text stops at that edge
        // and the "bb" at 161 must not leak into it.
        QTest::newRow("50 apn of 33 without CR") << 50 << 128 << QByteArray(33, 'a') + "bb"
                                                 << "apn" << QString(33, QLatin1Char('a'));
    }
    void decode() {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const MemoryMap& map = *memoryMap(kind);
        // value() gives an empty string for a name the map lacks. Each row expects some text, so a
        // misspelt or missing field fails as well.
        QCOMPARE(decodeMemory(map, withBytes(map, address, bytes)).value(name), value);
    }

    // Here address and bytes are the expected result, and the edits are the input.
    void encode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("edits"); // name=value
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        // The switch shares the slot's first byte with the first digit: digit 1 switched off is
        // 0x01 with bit 7 set, 0x81. Message and switch therefore have to end up merged in one
        // byte.
        QTest::newRow("30 off message")
            << 30 << QStringList{"inputAlarm1=18113AA1AA1", "inputAlarm1On=0"} << 260
            << QByteArray::fromHex("8108010103 0A0A010A0A01");
        // An empty message fills all eleven bytes with 0x58. Bit 7 of 0x58 is clear, so the slot
        // still reads as on.
        QTest::newRow("30 empty message")
            << 30 << QStringList{"inputAlarm2=", "inputAlarm2On=1"} << 271 << QByteArray(11, 0x58);
        QTest::newRow("30 lower-case account upper")
            << 30 << QStringList{"account=ab1c"} << 256 << QByteArray::fromHex("0A0B010C");
        QTest::newRow("30 automatic")
            << 30 << QStringList{"accountAutomatic=1"} << 3 << QByteArray::fromHex("01");
        QTest::newRow("30 line simulator")
            << 30 << QStringList{"lineSimulator=2"} << 2 << QByteArray::fromHex("02");
        QTest::newRow("50 sensitivity 5000")
            << 50 << QStringList{"sensitivity=5000"} << 113 << QByteArray::fromHex("8813");
        // 510 is 0x01FE, stored as FE 01. Both bytes matter, so a swapped order would show.
        QTest::newRow("50 sensitivity reset 510")
            << 50 << QStringList{"sensitivity=510"} << 113 << QByteArray::fromHex("FE01");
        // The longest accepted text: 32 characters and the closing CR fill the 33 bytes exactly.
        QTest::newRow("50 apn 32") << 50 << QStringList{"apn=" + QString(32, QLatin1Char('x'))}
                                   << 128 << QByteArray(32, 'x') + '\r';
        // An empty text is a lone CR at the start. Only that byte is compared; what follows it is
        // never read as part of the text.
        QTest::newRow("50 empty apn")
            << 50 << QStringList{"apn=", "externalCommunication=1"} << 128 << QByteArray("\r");
        QTest::newRow("50 off message")
            << 50 << QStringList{"serverLost=18113AA1AA1", "serverLostOn=0"} << 22
            << QByteArray::fromHex("8108010103 0A0A010A0A01");
        QTest::newRow("50 account")
            << 50 << QStringList{"account=9ABC"} << 106 << QByteArray::fromHex("090A0B0C");
        // Three one-byte fields side by side, at 110, 111 and 112, so one comparison shows that
        // none spills into its neighbour.
        QTest::newRow("50 choices")
            << 50 << QStringList{"externalCommunication=2", "backupPath=1", "lineSimulator=1"}
            << 110 << QByteArray::fromHex("020101");
    }
    void encode() {
        QFETCH(int, kind);
        QFETCH(QStringList, edits);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        const MemoryMap& map = *memoryMap(kind);
        DeviceValues values;
        // Splits at the first "=". "inputAlarm2=" gives an empty value, which is an edit too. A
        // value with an "=" of its own would be cut at it, so rows must not use one.
        for (const QString& edit : edits)
            values[edit.section(QLatin1Char('='), 0, 0)] = edit.section(QLatin1Char('='), 1);
        // A memory whose every field reads differently from the edits.
        QByteArray memory(map.size, char(0x8E));
        encodeMemory(map, values, memory);
        // Only the bytes from the given address on are compared, as many as the row lists. Hex
        // text makes a mismatch readable.
        QCOMPARE(memory.mid(address, bytes.size()).toHex(), bytes.toHex());
        // Read back, the same values (digit fields in upper case).
        const DeviceValues back = decodeMemory(map, memory);
        // Only the edited names are looked up; the other fields decode from the 0x8E filler and
        // mean nothing here.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // Digits come back in upper case, so "ab1c" returns as "AB1C". The on/off values of
            // the input fields are "0" or "1", which toUpper() leaves alone.
            const bool digits =
                it.key() == QLatin1String("account") || it.key().startsWith(QLatin1String("input"));
            QCOMPARE(back.value(it.key()), digits ? it.value().toUpper() : it.value());
        }
    }

    // What nobody changed goes back exactly as read.
    void unchangedValuesKeepTheirBytes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        // 300 s shows as "10 perces"; sent unchanged it must stay 300, not become 600.
        QTest::newRow("30 period 300") << 30 << 0 << QByteArray::fromHex("012C");
        // 0x1C20 is 7200. Decoding keeps only a list entry, so the exact number can survive only
        // if the bytes are left alone.
        QTest::newRow("30 period odd 7200") << 30 << 0 << QByteArray::fromHex("1C20");
        // The zeros add no digits, so the text can't tell where they stood; rebuilding the four
        // bytes from it would lose them.
        QTest::newRow("30 account with zeros") << 30 << 256 << QByteArray::fromHex("01000200");
        QTest::newRow("30 account mode 2") << 30 << 3 << QByteArray::fromHex("02");
        // This slot is off without bit 7 set. Encoding "off" afresh would set that bit and turn
        // 0x7F into 0xFF.
        QTest::newRow("30 off slot 0x7F")
            << 30 << 260 << QByteArray::fromHex("7F010101010101010101FF");
        QTest::newRow("30 slot with erased bytes") << 30 << 271 << QByteArray(11, char(0xFF));
        // The text read here has 33 characters, one more than checkValue() accepts, and there is
        // no room for a CR. It must go back uncut.
        QTest::newRow("50 apn 33 without CR") << 50 << 128 << QByteArray(33, 'a');
        QTest::newRow("50 message erased") << 50 << 0 << QByteArray(11, char(0xFF));
    }
    void unchangedValuesKeepTheirBytes() {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        const MemoryMap& map = *memoryMap(kind);
        QByteArray memory = withBytes(map, address, bytes);
        // encodeMemory() changes the buffer in place, so the copy has to be taken first.
        const QByteArray before = memory;
        encodeMemory(map, decodeMemory(map, memory), memory);
        QCOMPARE(memory.toHex(), before.toHex());
    }

    // The period a profile asks for is written; the same list entry keeps the odd period.
    void periodWrittenWhenChanged() {
        const MemoryMap& map = gprsCidMap();
        QByteArray memory = withBytes(map, 0, QByteArray::fromHex("012C"));
        // 0x012C is 300, which already reads as entry 1, so asking for entry 1 leaves it alone.
        encodeMemory(map, {{QStringLiteral("lifeSignal"), QStringLiteral("1")}}, memory);
        QCOMPARE(memory.left(2).toHex(), QByteArray("012c"));
        // Entry 2 differs from what the bytes read as, so its own period is written: 0x0E10, which
        // is 3600. This step must come second, as it overwrites the 300 the first one relies on.
        encodeMemory(map, {{QStringLiteral("lifeSignal"), QStringLiteral("2")}}, memory);
        QCOMPARE(memory.left(2).toHex(), QByteArray("0e10"));
    }

    // The expected problem travels as an int, so the enum needs no metatype for the data table.
    void checkValue_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("problem");
        QTest::newRow("apn ok") << 50 << "apn"
                                << "internet.example" << int(ValueProblem::None);
        QTest::newRow("apn 32") << 50 << "apn" << QString(32, QLatin1Char('a'))
                                << int(ValueProblem::None);
        // One character over: 33 would leave no byte for the closing CR.
        QTest::newRow("apn 33") << 50 << "apn" << QString(33, QLatin1Char('a'))
                                << int(ValueProblem::TooLong);
        QTest::newRow("apn accent")
            << 50 << "apn" << QString::fromUtf8("webá") << int(ValueProblem::NotPrintable);
        // A CR inside the text would end it early when read back, leaving "we".
        QTest::newRow("apn CR") << 50 << "apn"
                                << "we\rb" << int(ValueProblem::NotPrintable);
        // "0" is refused as a digit, in line with zero bytes showing no digit when read.
        QTest::newRow("account zero") << 50 << "account"
                                      << "1204" << int(ValueProblem::NotDigits);
        QTest::newRow("account five") << 30 << "account"
                                      << "12345" << int(ValueProblem::TooLong);
        // A slot has eleven bytes, one per digit, so the twelfth has no place.
        QTest::newRow("message 12") << 30 << "inputAlarm1"
                                    << "123456789ABC" << int(ValueProblem::TooLong);
        QTest::newRow("sensitivity 0") << 50 << "sensitivity"
                                       << "0" << int(ValueProblem::OutOfRange);
        QTest::newRow("sensitivity 5001") << 50 << "sensitivity"
                                          << "5001" << int(ValueProblem::OutOfRange);
        // Choices count from 0: with three of them 2 is the last valid one, and with the four in
        // the next row 3 still passes.
        QTest::newRow("choice 3 of 3") << 50 << "backupPath"
                                       << "3" << int(ValueProblem::NotChoice);
        QTest::newRow("line simulator 3 of 4") << 30 << "lineSimulator"
                                               << "3" << int(ValueProblem::None);
    }
    void checkValue() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, problem);
        const MemoryField* field = findField(*memoryMap(kind), name);
        // Stops the row on a name the map lacks, before the pointer is dereferenced.
        QVERIFY(field);
        // The full qualification is needed: inside the class, plain checkValue means this slot and
        // hides the free function.
        QCOMPARE(int(quorda::devices::checkValue(*field, value)), problem);
    }

    // The fifth byte brings the sum of the first five to a multiple of 256, and the sixth is its
    // complement. For Restart, FF + AA + 57 is 0x200, and 57 + A8 is FF.
    void converterCommands() {
        QCOMPARE(converterCommandFrame(ConverterCommand::Restart).toHex(' '),
                 QByteArray("00 ff aa 00 57 a8"));
        QCOMPARE(converterCommandFrame(ConverterCommand::Telnet).toHex(' '),
                 QByteArray("00 fe bb 00 47 b8"));
        QCOMPARE(converterCommandFrame(ConverterCommand::GsmRoute).toHex(' '),
                 QByteArray("00 fd bb 00 48 b7"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(MemoryMapTest)
#include "tst_memory_map.moc"
