/*
 * Compares the simulator's factory memories with what the tool writes and reads for the same
 * settings. addKindRows() feeds both tests that run per kind: one holds a virtual device's memory
 * against the listing from sim::factoryMemory(), the other holds the output of encodedByTheTool()
 * against it, byte for byte. The decoding tests go the other way, from the listing to values. A
 * device's settings therefore stand in several places that have to change together: the listing,
 * the byte spots, the encoder's input and, for the kinds decoded here, the expected values.
 */
#include "config/ImageCodec.h"
#include "config/SettingsModel.h"
#include "devices/ConverterMemory.h"
#include "devices/GprsCidMemory.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerMemoryMap.h"
#include "sim/DeviceFactory.h"
#include "sim/FactoryImage.h"
#include "sim/MemoryListing.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualTracker.h"

#include <QTest>

// The factory memories are listings written from the devices' byte layouts, not by the tool
// (resources/sim). These tests hold three things together: what the simulator serves, bytes
// checked by hand against the layouts, and what the tool's own encoders and decoders make of
// the same settings. A fault the encoder and decoder share cannot hide behind a round trip.

using namespace quorda;
using namespace quorda::devices;

namespace {

using Spots = QList<QPair<int, QByteArray>>; // address, bytes as hex

// Of the kinds tested here this takes 70, 71, 80, 90 and 100. The trackers 60 and 61 and the kinds
// 30 and 50 lie below the limit and have their own branches.
bool isModule(int kind) {
    return kind >= 70;
}
bool isTracker(int kind) {
    return kind == 60 || kind == 61;
}

// What the simulator answers with for a new device of the kind, from address 0, as long as the
// kind's listing.
QByteArray servedMemory(int kind, int version, int size) {
    if (isModule(kind)) {
        const sim::VirtualModule module(kind, version, sim::VirtualModule::Memory::Factory);
        // This constructor copies the bytes, which is needed because the module is destroyed on
        // return. The module's memory has to be at least size bytes long.
        return QByteArray(reinterpret_cast<const char*>(module.memory().data()), size);
    }
    if (isTracker(kind)) {
        sim::VirtualTracker tracker(kind, sim::VirtualTracker::Variant::New, version);
        // The factory content has to be loaded before the memory is read.
        tracker.loadFactoryContent();
        return tracker.memory().left(size);
    }
    const sim::VirtualDevice device(kind, version, sim::deviceFactoryMemory(kind));
    return device.memory().left(size);
}

// The same settings written by the tool's encoders over an erased memory of the listing's size
// (a converter's unset bytes are zero). Version byte erased, kind byte set, as in the listings.
QByteArray encodedByTheTool(int kind, int size) {
    // The fill shows through wherever an encoder writes nothing, so it has to match the listing's
    // unset bytes: zero for kind 50, 0xFF for the others.
    QByteArray memory(size, kind == 50 ? '\0' : char(0xFF));
    if (isModule(kind)) {
        config::SettingsModel model;
        model.setValue(config::phoneFieldName(0), QString::fromLatin1(sim::kFactoryPhone));
        // The value 0b1 sets the lowest bit alone, which goes with the one phone number filled in
        // above.
        for (const char* list :
             {"SMSst1", "VOICEst1", "SMSst2", "VOICEst2", "SMSst3", "VOICEst3", "SMSst4",
              "VOICEst4", "SMSst9", "VOICEst9", "SMSst10", "VOICEst10", "SMSst11"})
            model.setValue(QLatin1String(list), 0b1);
        model.setValue(QStringLiteral("CheckBox11"), true);
        if (kind == 100) {
            model.setValue(QStringLiteral("Edit12"), QString::fromLatin1(sim::kFactoryLocation));
            model.setPartitionRow(1, {QString::fromLatin1(sim::kFactoryPartitionCode),
                                      QString::fromLatin1(sim::kFactoryPartitionName)});
        }
        // Encoding starts from an erased image, so whatever differs from 0xFF in the result was
        // written by EncodeImage() itself.
        link::ConfigImage image{};
        image.fill(0xFF);
        config::ImageContext context;
        context.deviceKind = kind;
        config::EncodeImage(model, image, context);
        // The image replaces the prepared memory as a whole, its length included, so the
        // comparison with the listing also checks the image size.
        memory = QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
    } else if (kind == 61) {
        TrackerSettings s;
        s.notifyNumber = QString::fromLatin1(sim::kFactoryPhone);
        encodeTracker(areaTrackerMap(), s, memory);
        // Coordinates are in ten-thousandths of a degree: 474000 is 47.4000 and -1800000 is
        // -180.0000. The rows cover both signs, values below one degree and the last row, 63.
        s.grid[0] = {474000, 189000, 476500, 193500};
        s.grid[1] = {-195608, 5608, 123, -1800000};
        s.grid[2] = {472500, 217000, 475800, 218500};
        s.grid[63] = {900000, 1800000, -900000, -1234567};
        // Writing every block also covers the rows left unset above. They are stored as encoded
        // zeros, not as erased bytes.
        for (int b = 0; b < kGridBlocks; ++b)
            memory.replace(gridBlockAddress(b), kTrackerBlockSize, encodeGridBlock(s.grid, b));
    } else if (kind == 60) {
        for (int a = 0; a < kGprsTrackerLength; ++a) {
            // The filler gives neighbouring bytes different values and, masked with 0x7F, cannot
            // be 0xFF. Addresses 0, 1 and 2 become 03, 0A and 11. A byte the encoder should leave
            // alone would show up if it were touched; address 15 would be 6C, but the G-sensor
            // setting makes it 00.
            if (a != kTrackerVersionAddress)
                memory[a] = static_cast<char>((a * 7 + 3) & 0x7F);
        }
        TrackerSettings s;
        s.ip = QStringLiteral("195.056.077.120");
        s.port = QStringLiteral("05000");
        s.apn = QStringLiteral("internet.telekom");
        encodeTracker(gprsTrackerMap(), s, memory);
        // The same settings are stored a second time in the layout of the old variant, at this
        // page and offset.
        const int base = kOldVariantPage * 256 + kOldVariantOffset;
        QByteArray block(kTrackerBlockSize, '\0');
        // The block has a filler of its own, 0x30 to 0x57, so that the bytes between the encoded
        // fields can be checked too.
        for (int i = 0; i < kTrackerBlockSize; ++i)
            block[i] = static_cast<char>(0x30 + (i % 40));
        encodeTracker(gprsTrackerBlockMap(), s, block);
        memory.replace(base, kTrackerBlockSize, block);
    } else if (kind == 30) {
        memory.replace(4, 16, QByteArray(16, '\0')); // the first block's unused bytes
        // A message is eleven digits, stored one to a byte with A as 0A and B as 0B: 18113ABAAA1
        // becomes 01 08 01 01 03 0A 0B 0A 0A 0A 01.
        DeviceValues values{{"lifeSignal", "1"},
                            {"lineSimulator", "1"},
                            {"accountAutomatic", "1"},
                            {"account", "1234"},
                            {"tamperAlarm", "18113ABAAA1"},
                            {"tamperRestore", "18313ABAAA1"},
                            {"lineAlarm", "18135AAAAA1"},
                            {"lineRestore", "18335AAAAA1"}};
        // The last digit is the input's number, and the third tells alarm (1) from restore (3).
        for (int k = 1; k <= 8; ++k) {
            values[QStringLiteral("inputAlarm%1").arg(k)] = QStringLiteral("18113AAAAA%1").arg(k);
            values[QStringLiteral("inputRestore%1").arg(k)] = QStringLiteral("18313AAAAA%1").arg(k);
        }
        // keys() returns a list of its own, so the loop may insert into the map. It also keeps the
        // new names out of the loop; "tamperAlarmOn" contains "Alarm" and would otherwise get a
        // switch itself.
        for (const QString& message : values.keys()) {
            if (message.contains(QLatin1String("Alarm")) ||
                message.contains(QLatin1String("Restore")))
                values[message + QLatin1String("On")] = QStringLiteral("1");
        }
        encodeMemory(gprsCidMap(), values, memory);
    } else if (kind == 50) {
        // The map holds the digits and the switch of a message as separate values, so both are
        // given for each of the three messages.
        DeviceValues values{{"moduleLost", "18135AAAAA1"},
                            {"moduleLostOn", "1"},
                            {"serverLost", "18135AAAAA2"},
                            {"serverLostOn", "1"},
                            {"serverRestored", "18335AAAAA2"},
                            {"serverRestoredOn", "1"},
                            {"account", "1234"},
                            {"externalCommunication", "0"},
                            {"backupPath", "0"},
                            {"lineSimulator", "1"},
                            {"sensitivity", "510"},
                            {"apn", "internet"}};
        encodeMemory(converterMap(), values, memory);
    }
    // A listing too short to reach the kind address has no such bytes and stays as encoded. For
    // the others these two bytes are set last, over whatever the encoder left there.
    if (size > link::kKindAddress) {
        memory[link::kKindAddress] = static_cast<char>(kind);
        memory[link::kVersionAddress] = char(0xFF);
    }
    return memory;
}

QString firstDifferences(const QByteArray& actual, const QByteArray& expected) {
    QStringList lines;
    // The text stops at twelve differences to stay readable. The common length alone is compared,
    // so an empty text beside a failed check means that the sizes differ.
    for (int a = 0; a < std::min(actual.size(), expected.size()) && lines.size() < 12; ++a) {
        if (actual[a] != expected[a])
            lines << QStringLiteral("%1: %2, listed %3")
                         .arg(a, 4, 16, QLatin1Char('0'))
                         .arg(quint8(actual[a]), 2, 16, QLatin1Char('0'))
                         .arg(quint8(expected[a]), 2, 16, QLatin1Char('0'));
    }
    return lines.join(QStringLiteral("; "));
}

// Per kind: the listing's size and bytes checked by hand against the byte layouts.
void addKindRows() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<Spots>("spots");
    // These bytes are common to the module kinds. Texts are given in their ASCII codes, for
    // example 38 31 34 37 for "8147", and numbers in hex: 1E 32 is 30 seconds and 50 calls.
    const Spots module{
        {0x000, "38313437"},                         // security code "8147"
        {0x008, "01010104010101040001010400010104"}, // inputs 1-4: type, SMS, call, siren
        {0x028, "0101010081010100"},                 // tamper; supply monitor not inverted (bit 7)
        {0x040, "0000020000020731320101ff00ff"},     // outputs 2 s, life signal 7 days "12"
        {0x04e, "1e3203"},                           // ring 30 s, 50 calls, filter "Normal"
        {0x05c, "000a14052828"},                     // GPRS 10 s, gains 20 5 40 40
        {0x100, "2b3336333031323334353637ff"},       // phone 1
        {0x110, "ff"},                               // phone 2 empty
        {0x190, "22554450222c22222c22353335303022"}, // "UDP","","53500"
        {0x200, "31206265"},                         // "1 be..." SMS text of input 1
        {0x360, "456c65746a656c"},                   // "Eletjel" (32 characters, no end byte)
    };
    // At 0x280 three empty quoted fields and the end byte take nine bytes; the 74 behind them is a
    // "t" left from a longer text. toolEncodesTheListing() starts from an erased image, so the
    // encoder has to produce that tail as well.
    const Spots m100 =
        module + Spots{
                     {0x280, "22222c22222c2222ff74"},     // empty APN, speed text's tail stays
                     {0x380, "42656d7574"},               // location "Bemut..."
                     {0x400, "010203040100557a6c6574ff"}, // partition 1: "12341", "Uzlet"
                     {0x420, "ff"},                       // partition 2 empty
                 };
    // These four kinds differ from kind 100 at 0x280, where their text begins with "Se", and they
    // have no partition spots.
    for (int kind : {70, 71, 80, 90})
        QTest::addRow("%d", kind) << kind << 8192 << (module + Spots{{0x280, "5365"}});
    QTest::addRow("100") << 100 << 8192 << m100;
    // Numbers are stored high byte first: 02 58 is 600. The messages follow each other in eleven
    // bytes: 16 input messages from 260 end at 260 + 176 = 436, two erased places fill 436 to 457,
    // and the tamper alarm starts at 458.
    QTest::addRow("30") << 30 << 511
                        << Spots{{0, "0258010100"},               // 600 s, DTMF, automatic account
                                 {256, "01020304"},               // account 1234
                                 {260, "01080101030a0a0a0a0a01"}, // 18113AAAAA1
                                 {436, "ffffffffffffffffffffffffffffffffffffffffffff"},
                                 {458, "01080101030a0b0a0a0a01"}}; // 18113ABAAA1
    // In the spot at 106 the account digits come first, and 01 FE further on is the sensitivity
    // 510, high byte first. The APN ends with a carriage return, 0D, not with 0xFF.
    QTest::addRow("50") << 50 << 253
                        << Spots{{0, "01080103050a0a0a0a0a01"}, // 18135AAAAA1
                                 {106, "01020304000001fe01"},
                                 {128, "696e7465726e65740d"}}; // "internet" CR
    // In the old variant's block the characters stand two bytes apart. The 15 characters of the IP
    // run from 0x6212 to 0x6212 + 2 * 14 = 0x622E, its last "0".
    QTest::addRow("60") << 60 << 65536
                        << Spots{{0, "030a11"}, // 7a + 3 filler
                                 {15, "00"},    // G-sensor on
                                 {128, "696e7465726e65742e74656c656b6f6dff"},
                                 {160, "3139352e3035362e3037372e3132302f3035303030"},
                                 {0x6212, "31"}, // IP at even bytes
                                 {0x622e, "30"}};
    // A coordinate is a 32-bit two's complement number, low byte first, with 0C after each byte:
    // 474000 is 0x00073B90 and gives 90 3B 07 00. Four of them make a row of 32 bytes, so row 63
    // starts at 0x79E0 and its last value at 0x79F8.
    QTest::addRow("61") << 61 << 65536
                        << Spots{{30, "2b33363330313233343536372a"}, // number and "*"
                                 {0x7200, "900c3b0c070c000c"},       // 47.4000
                                 {0x7220, "e80c030cfd0cff0c"},       // -19.5608
                                 {0x7238, "c00c880ce40cff0c"},       // -180.0000
                                 {0x7260, "000c000c000c000c"},       // row 4: 0
                                 {0x79f8, "790c290ced0cff0c"}};      // -123.4567
}

} // namespace

class FactoryMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void listing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes"); // hex; empty: refused
        // The size is decimal and the addresses are hex, so 0010 is byte 16 of 20. Rows may come
        // in any order, and bytes not listed read as FF.
        QTest::newRow("rows, comments, gaps erased")
            << QByteArray("# head\nsize 20\n0010: 01 02 # tail\n\n0000: aa 0B\n")
            << QByteArray("aa0bffffffffffffffffffffffffffff0102ffff");
        QTest::newRow("last row short")
            << QByteArray("size 3\n0000: 00 01 02\n") << QByteArray("000102");
        QTest::newRow("no size") << QByteArray("0000: 00\n") << QByteArray();
        QTest::newRow("two sizes") << QByteArray("size 4\nsize 8\n") << QByteArray();
        // Four bytes do not fit a size of three; the listing is refused as a whole, not cut off.
        QTest::newRow("past the end") << QByteArray("size 3\n0000: 00 01 02 03\n") << QByteArray();
        // A row holds at most 16 bytes. The size of 64 makes sure that the length of the row is
        // the reason for the refusal.
        QTest::newRow("row of 17")
            << QByteArray("size 64\n0000:" + QByteArray(" 00").repeated(17)) << QByteArray();
        QTest::newRow("bad byte") << QByteArray("size 4\n0000: 0G\n") << QByteArray();
        QTest::newRow("three digits") << QByteArray("size 4\n0000: 001\n") << QByteArray();
        // A plain hex conversion would accept the sign and read 1, so the two characters have to
        // be checked as digits.
        QTest::newRow("sign") << QByteArray("size 4\n0000: +1\n") << QByteArray();
        QTest::newRow("no address") << QByteArray("size 4\n: 00\n") << QByteArray();
        QTest::newRow("empty row") << QByteArray("size 4\n0000:\n") << QByteArray();
    }
    void listing() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        const sim::MemoryListing listing = sim::parseMemoryListing(text);
        QCOMPARE(listing.bytes.toHex(), bytes);
        // A refused text gives no bytes and an error; an accepted one gives bytes and no error.
        QCOMPARE(listing.error.isEmpty(), !bytes.isEmpty());
    }

    // The simulator serves the listing, with its own kind and version bytes, and the listing
    // holds the bytes checked by hand.
    void servedFromTheListing_data() { addKindRows(); }
    void servedFromTheListing() {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(Spots, spots);
        QByteArray listed = sim::factoryMemory(kind);
        QCOMPARE(listed.size(), size);
        for (const auto& [address, hex] : spots)
            QCOMPARE(listed.mid(address, hex.size() / 2).toHex(), hex);
        if (size > link::kKindAddress) {
            QCOMPARE(int(quint8(listed[link::kKindAddress])), kind);
            QCOMPARE(int(quint8(listed[link::kVersionAddress])), 0xFF);
            // The listing leaves the version erased while the simulator puts in its own. The copy
            // is patched with 33, the version passed below, so that the other bytes can be
            // compared exactly.
            listed[link::kVersionAddress] = 33;
        }
        const QByteArray served = servedMemory(kind, 33, size);
        QVERIFY2(served == listed, qPrintable(firstDifferences(served, listed)));
    }

    // The tool's encoders write exactly the listing for the same settings.
    void toolEncodesTheListing_data() { addKindRows(); }
    void toolEncodesTheListing() {
        QFETCH(int, kind);
        QFETCH(int, size);
        const QByteArray listed = sim::factoryMemory(kind);
        // The spots are not fetched here: servedFromTheListing() checks them on the listing, and
        // equality with the listing carries them over to the encoder.
        const QByteArray encoded = encodedByTheTool(kind, size);
        QVERIFY2(encoded == listed, qPrintable(firstDifferences(encoded, listed)));
    }

    // The tool's decoders read the listed devices as the values they were set up with (the
    // modules' decoding is checked over the wire in tst_virtualmodule).
    void toolDecodesTheDevices() {
        const DeviceValues cid = decodeMemory(gprsCidMap(), sim::factoryMemory(30));
        QCOMPARE(cid.value("lifeSignal"), QStringLiteral("1")); // 10 minutes
        QCOMPARE(cid.value("lineSimulator"), QStringLiteral("1"));
        QCOMPARE(cid.value("accountAutomatic"), QStringLiteral("1"));
        QCOMPARE(cid.value("account"), QStringLiteral("1234"));
        // The first and the last input are enough to catch a shift in the row of messages, since
        // the final digit names the input.
        QCOMPARE(cid.value("inputAlarm8"), QStringLiteral("18113AAAAA8"));
        QCOMPARE(cid.value("inputRestore1"), QStringLiteral("18313AAAAA1"));
        QCOMPARE(cid.value("tamperAlarm"), QStringLiteral("18113ABAAA1"));
        QCOMPARE(cid.value("lineRestore"), QStringLiteral("18335AAAAA1"));
        QCOMPARE(cid.value("lineRestoreOn"), QStringLiteral("1"));

        const DeviceValues converter = decodeMemory(converterMap(), sim::factoryMemory(50));
        QCOMPARE(converter.value("moduleLost"), QStringLiteral("18135AAAAA1"));
        QCOMPARE(converter.value("serverRestored"), QStringLiteral("18335AAAAA2"));
        QCOMPARE(converter.value("serverRestoredOn"), QStringLiteral("1"));
        QCOMPARE(converter.value("account"), QStringLiteral("1234"));
        QCOMPARE(converter.value("lineSimulator"), QStringLiteral("1"));
        QCOMPARE(converter.value("sensitivity"), QStringLiteral("510"));
        QCOMPARE(converter.value("apn"), QStringLiteral("internet"));
    }

    void toolDecodesTheTrackers() {
        const QByteArray area = sim::factoryMemory(61);
        TrackerSettings s;
        // The decoder gets just the bytes of the first read, so the phone number has to lie within
        // that length. The grid is read separately, block by block.
        decodeTracker(areaTrackerMap(), area.left(kAreaFirstReadLength), s);
        QCOMPARE(s.notifyNumber, QString::fromLatin1(sim::kFactoryPhone));
        for (int b = 0; b < kGridBlocks; ++b)
            decodeGridBlock(area.mid(gridBlockAddress(b), kTrackerBlockSize), b, s.grid);
        QStringList rows;
        // Besides the four rows that were set, row 3 shows that an unset row decodes to zeros.
        for (int r : {0, 1, 2, 3, 63}) {
            QStringList cells;
            for (std::int32_t v : s.grid[r])
                cells << formatCoordinate(v);
            rows << cells.join(QLatin1Char(' '));
        }
        QCOMPARE(rows,
                 (QStringList{"47.4000 18.9000 47.6500 19.3500", "-19.5608 0.5608 0.0123 -180.0000",
                              "47.2500 21.7000 47.5800 21.8500", "0.0000 0.0000 0.0000 0.0000",
                              "90.0000 180.0000 -90.0000 -123.4567"}));

        const QByteArray gprs = sim::factoryMemory(60);
        TrackerSettings g;
        // Set to the opposite first, so that the check below passes only if the decoder really
        // writes the field.
        g.gSensorOff = true;
        decodeTracker(gprsTrackerMap(), gprs.left(kGprsTrackerLength), g);
        QVERIFY(!g.gSensorOff);
        QCOMPARE(g.ip, QStringLiteral("195.056.077.120"));
        QCOMPARE(g.port, QStringLiteral("05000"));
        QCOMPARE(g.apn, QStringLiteral("internet.telekom"));
        // A fresh object keeps the values decoded above from hiding a field that the old variant's
        // map does not read.
        TrackerSettings old;
        decodeTracker(gprsTrackerBlockMap(),
                      gprs.mid(kOldVariantPage * 256 + kOldVariantOffset, kTrackerBlockSize), old);
        QCOMPARE(old.ip, QStringLiteral("195.056.077.120"));
    }
};

QTEST_GUILESS_MAIN(FactoryMemoryTest)
#include "tst_factory_memory.moc"
