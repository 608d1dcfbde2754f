/*
 * Feeds hand-built bytes to the decoders for the status record, the event log record and the
 * signal measurement ring, and compares the texts, flags and numbers that come out; a last table
 * checks which diagnostics a module kind and version may use. No port or timer takes part: a test
 * builds its input, calls the decoder directly and looks at the result. Software versions are
 * given in tenths, so 25 means 2.5. Event and sample replies are 64 data bytes plus a sum byte, so
 * the data must be filled in before the sum is worked out. In the ring tests, start has to set the
 * pointer before a block is handed in.
 */
#include "gsm/DiagnosticsGate.h"
#include "gsm/EventRecord.h"
#include "gsm/MeasurementRing.h"
#include "gsm/StatusRecord.h"
#include "link/Frame.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

using namespace quorda;
using namespace quorda::gsm;

// The macro specialises a Qt template, so it has to stand outside the quorda namespaces. The
// registration is what lets an enum such as SignalBand be stored as a column of a test table.
Q_DECLARE_METATYPE(quorda::gsm::Lamp)
Q_DECLARE_METATYPE(quorda::gsm::SignalBand)

namespace {

// Takes pairs of index and value, so a test names just the bytes it is about. Values arrive as int
// and are cut to eight bits; an index must lie inside the record, as nothing here checks it.
StatusRecord recordWith(std::initializer_list<std::pair<int, int>> bytes) {
    StatusRecord r;
    for (const auto& [i, v] : bytes)
        r.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    return r;
}

// 65-byte event record reply with the given bytes set and a correct sum.
QByteArray eventReply(std::initializer_list<std::pair<int, int>> bytes) {
    QByteArray data(64, '\0');
    for (const auto& [i, v] : bytes)
        data[i] = static_cast<char>(v);
    // The sum is taken over the 64 data bytes before append makes the array longer. The cast keeps
    // the low eight bits, so a reply with byte 0 = 1 and byte 15 = 3 ends in 4.
    data.append(static_cast<char>(
        link::byteSum(reinterpret_cast<const std::uint8_t*>(data.constData()), 64)));
    return data;
}

// The pointer leads into the array's own storage, so it is good only while the array lives and
// stays unchanged. Keep the array in a variable when the pointer is needed beyond one expression.
const std::uint8_t* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const std::uint8_t*>(data.constData());
}

// A 64-byte block of samples with block[i] = value(i), and its sum.
QByteArray samplesBlock(const std::function<int(int)>& value) {
    QByteArray data;
    // The block is filled upwards, but a walk reads it from its start position downwards. A test
    // that starts at byte 42 therefore meets value(42) first and value(0) last.
    for (int i = 0; i < 64; ++i)
        data.append(static_cast<char>(value(i)));
    data.append(static_cast<char>(link::byteSum(bytesOf(data), 64)));
    return data;
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data fills a table, and the slot with
// the same name without that ending runs once per row. Renaming one of a pair without the other
// cuts the test off from its rows.
class DiagnosticsDecodeTest : public QObject {
    Q_OBJECT
private slots:
    void errorCodes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("byte4");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 hu") << 70 << 0 << 0x80 << 0 << "Nincs hiba";
        // No error is said in every language; an empty field told nothing.
        QTest::newRow("0 en") << 70 << 0 << 0x80 << 1 << "No error";
        // The language column is the index given to languageFromIndex: 0 Hungarian, 1 English, 2
        // German, 3 Slovenian.
        QTest::newRow("0 de") << 70 << 0 << 0x80 << 2 << "Kein Fehler";
        QTest::newRow("0 sl") << 70 << 0 << 0x80 << 3 << "Ni napake";
        QTest::newRow("1") << 70 << 1 << 0x80 << 0 << "Modem konfigurálás";
        QTest::newRow("2") << 70 << 2 << 0x80 << 1 << "GSM module not found";
        QTest::newRow("3") << 70 << 3 << 0x80 << 2 << "Keine SIM-Karte eingelegt";
        QTest::newRow("4") << 70 << 4 << 0x80 << 3 << "SIM kartica zaklenjena s PIN kodo";
        // The blank at the end belongs to the expected text. Trimming it here makes the comparison
        // fail.
        QTest::newRow("10 sl trailing blank")
            << 70 << 10 << 0x80 << 3 << "GSM je v Modemskem načinu ";
        QTest::newRow("12") << 70 << 12 << 0x80 << 1 << "GSM monitor mode";
        // Code 5 lies between known codes and 255 lies above them. Both must give the unknown text
        // with the number in it, in the chosen language, rather than an empty string or a
        // neighbour's text.
        QTest::newRow("5 unknown") << 70 << 5 << 0x80 << 1 << "Unknown error: 5";
        QTest::newRow("255 unknown") << 70 << 255 << 0x80 << 0 << "Ismeretlen hiba: 255";
        // On kind 71 a clear bit 7 in byte 4 means a memory fault, and that text takes the place
        // of the one for the error code. The two rows after this show the limits: bit 7 set gives
        // the normal text, and kind 70 does not look at the bit.
        QTest::newRow("71 memory fault over 0") << 71 << 0 << 0x00 << 0 << "MEMORY FAULT";
        QTest::newRow("71 memory good") << 71 << 0 << 0x80 << 0 << "Nincs hiba";
        QTest::newRow("70 bit 7 ignored") << 70 << 3 << 0x00 << 1 << "SIM Card not inserted";
    }
    void errorCodes() {
        // QFETCH looks a column up by name while the test runs, so the variable's name and type
        // must agree with the addColumn call. A mismatch still compiles and shows up only in the
        // run.
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(int, byte4);
        QFETCH(int, language);
        QFETCH(QString, text);
        const StatusView v = decodeStatus(recordWith({{2, code}, {4, byte4}}), kind, 30,
                                          languageFromIndex(language));
        QCOMPARE(v.errorText, text);
        // The raw code stays available next to the text. In the memory fault row it is still 0
        // although the text speaks of a fault.
        QCOMPARE(v.errorCode, code);
    }

    void registrationCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 0 << "Hálózatra nincs feljelentkezve";
        QTest::newRow("1") << 1 << 1 << "Registered on home network";
        QTest::newRow("2") << 2 << 2 << "nach vorherigem Roaming-Netz bisher nicht eingebucht";
        QTest::newRow("3") << 3 << 3 << "Registriran v gostojočem omrežju";
        // The state number is printed in decimal, so a code missing from the table, such as 7 or
        // 200, can still be told from the others.
        QTest::newRow("7 unknown") << 7 << 0 << "Ismeretlen állapot: 7";
        QTest::newRow("200 unknown en") << 200 << 1 << "Unknown state: 200";
    }
    void registrationCodes() {
        QFETCH(int, code);
        QFETCH(int, language);
        QFETCH(QString, text);
        const StatusView v =
            decodeStatus(recordWith({{1, code}}), 70, 30, languageFromIndex(language));
        QCOMPARE(v.registrationText, text);
    }

    void temperature_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("byte9");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("value");
        // Byte 9 holds a sign in bit 7 and the size in the low seven bits. 0x85 is therefore minus
        // 5; read as an ordinary signed byte it would be -123.
        QTest::newRow("0x85 is -5") << 70 << 18 << 0x85 << true << -5;
        QTest::newRow("0x05 is 5") << 70 << 18 << 0x05 << true << 5;
        QTest::newRow("0xFF is -127") << 71 << 30 << 0xFF << true << -127;
        // The sign bit with size 0 must come out as plain 0, the one value that has two encodings.
        QTest::newRow("0x80 is 0") << 71 << 30 << 0x80 << true << 0;
        // The hidden rows still expect the value 5: version and kind decide whether the
        // temperature is shown, not whether the byte is decoded. Version 17 is the last one below
        // the limit, and the rows with 18 sit exactly on it.
        QTest::newRow("below 1.8 hidden") << 70 << 17 << 0x05 << false << 5;
        QTest::newRow("kind 80 hidden") << 80 << 30 << 0x05 << false << 5;
    }
    void temperature() {
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(int, byte9);
        QFETCH(bool, shown);
        QFETCH(int, value);
        const StatusView v =
            decodeStatus(recordWith({{9, byte9}}), kind, version, Language::Hungarian);
        QCOMPARE(v.temperatureShown, shown);
        QCOMPARE(v.temperature, value);
    }

    void signalBands_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<SignalBand>("band");
        // The rows stand on both sides of the band limits: 5 and 6, 10 and 11, 15 and 16, 20 and
        // 21. A comparison that is off by one moves one of these values into the neighbouring
        // band.
        QTest::newRow("0") << 0 << SignalBand::Red;
        QTest::newRow("5") << 5 << SignalBand::Red;
        QTest::newRow("6") << 6 << SignalBand::Yellow;
        QTest::newRow("10") << 10 << SignalBand::Yellow;
        QTest::newRow("11") << 11 << SignalBand::Blue;
        QTest::newRow("15") << 15 << SignalBand::Blue;
        QTest::newRow("16") << 16 << SignalBand::Green;
        QTest::newRow("20") << 20 << SignalBand::Green;
        QTest::newRow("21") << 21 << SignalBand::BrightGreen;
        QTest::newRow("31") << 31 << SignalBand::BrightGreen;
    }
    void signalBands() {
        QFETCH(int, signal);
        QFETCH(SignalBand, band);
        const StatusView v = decodeStatus(recordWith({{3, signal}}), 70, 30, Language::English);
        QCOMPARE(v.band, band);
        QCOMPARE(v.signal, signal);
    }

    void lampsPerKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected"); // in1..in4 tamper supply out1 out2: A/Q/N
        // byte 0 = 0b0101 (inputs 1 and 3 set), byte 4 = tamper + output 1 set.
        QTest::newRow("70") << 70 << "AQAQAQAQ";
        // Read in column order, AQAQAQAQ says inputs 1 and 3 active, 2 and 4 quiet, tamper active,
        // supply quiet, output 1 active, output 2 quiet.
        QTest::newRow("71") << 71 << "AQAQAQAQ";
        // N differs from Q: the lamp does not exist on this kind, whatever its bit says. Input 3
        // is set in byte 0, yet kind 80 must report N for it.
        QTest::newRow("80 no 3/4, supply, out2") << 80 << "AQNNANAN";
        QTest::newRow("100 only tamper") << 100 << "NNNNANNN";
    }
    void lampsPerKind() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // 0x85 sets bits 0, 2 and 7. Bit 7 is the one that kind 71 reads as good memory, so no
        // fault is mixed into this test.
        const StatusView v =
            decodeStatus(recordWith({{0, 0x05}, {4, 0x85}}), kind, 30, Language::English);
        // A lamp that is neither Active nor Quiet becomes N. Joining the letters into one string
        // checks all lamps in one comparison, and a failure shows which place differs.
        auto letter = [](Lamp l) {
            return l == Lamp::Active ? QChar('A') : l == Lamp::Quiet ? QChar('Q') : QChar('N');
        };
        QString got;
        // The loop relies on v.inputs running from input 1 to input 4. The expected strings have
        // eight letters, so a missing or extra input fails as well.
        for (Lamp l : v.inputs)
            got += letter(l);
        got += letter(v.tamper);
        got += letter(v.supply);
        got += letter(v.output1);
        got += letter(v.output2);
        QCOMPARE(got, expected);
    }

    void clock_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("hu") << 70 << QByteArray("1234") << 0 << "GSM Time: 12:34";
        QTest::newRow("de") << 71 << QByteArray("0905") << 2 << "GSM Zeit: 09:05";
        QTest::newRow("sl") << 90 << QByteArray("2359") << 3 << "GSM Čas: 23:59";
        // The literal is split because a hex escape swallows the hex digits that follow it, so the
        // 3 would become part of \x01. The explicit length 4 fixes the size. A character that is
        // not a digit gives a question mark in its own place, even a printable one such as x, and
        // the 3 is kept.
        QTest::newRow("not digits") << 70
                                    << QByteArray("\xFF\x01"
                                                  "3x",
                                                  4)
                                    << 1 << "GSM Time: ??:3?";
        // Kind 100 has no clock, so the text stays empty even though the four bytes hold valid
        // digits.
        QTest::newRow("kind 100 none") << 100 << QByteArray("1234") << 1 << "";
    }
    void clock() {
        QFETCH(int, kind);
        QFETCH(QByteArray, digits);
        QFETCH(int, language);
        QFETCH(QString, text);
        StatusRecord r;
        // The clock is four ASCII characters in bytes 5 to 8, hours first; "0905" becomes 09:05.
        for (int i = 0; i < 4; ++i)
            r.bytes[static_cast<std::size_t>(5 + i)] = static_cast<std::uint8_t>(digits[i]);
        const StatusView v = decodeStatus(r, kind, 30, languageFromIndex(language));
        QCOMPARE(v.clockText, text);
        QCOMPARE(v.clockShown, kind != 100);
    }

    void contactIdDigits_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("digit");
        // The digit zero is sent as 0x0A, while 0x00 is not a digit at all and gives x. Mixing the
        // two up would turn an empty field into a row of zeros.
        QTest::newRow("0x0A") << 0x0A << "0";
        for (int d = 1; d <= 9; ++d)
            QTest::addRow("%d", d) << d << QString::number(d);
        QTest::newRow("0x0B") << 0x0B << "B";
        QTest::newRow("0x0C") << 0x0C << "C";
        QTest::newRow("0x0D") << 0x0D << "D";
        QTest::newRow("0x0E") << 0x0E << "E";
        QTest::newRow("0x0F") << 0x0F << "F";
        QTest::newRow("0x3F") << 0x3F << "?";
        QTest::newRow("0x00") << 0x00 << "x";
        QTest::newRow("0x10") << 0x10 << "x";
        // The codes are numbers, not ASCII, so the character '0' (0x30) is as unknown as 0x10.
        QTest::newRow("'0'") << 0x30 << "x";
        QTest::newRow("0xFF") << 0xFF << "x";
    }
    void contactIdDigits() {
        QFETCH(int, code);
        QFETCH(QString, digit);
        QCOMPARE(QString(contactIdDigit(static_cast<std::uint8_t>(code))), digit);
    }

    void contactIdFields_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("codes"); // 16 digit codes, bytes 16..31
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("partitionZone");
        // account 2468, char 7 = 1, event 130, partition+zone 01001, check digit 5
        const QByteArray e = QByteArray::fromHex("0204060801080101030A0A010A0A0105");
        // Index 6 is the qualifier, byte 22 of the record: 1 puts E before the event code, 3 puts
        // R. In the 16 codes the account is at 0 to 3, the event code at 7 to 9, partition and
        // zone at 10 to 14 and the check digit at 15.
        QByteArray r = e;
        r[6] = 3;
        QByteArray other = e;
        other[6] = 6;
        QTest::newRow("new event") << 25 << e << true << "2468181130010015"
                                   << "2468"
                                   << "E130"
                                   << "01001";
        QTest::newRow("restore") << 30 << r << true << "2468183130010015"
                                 << "2468"
                                 << "R130"
                                 << "01001";
        // With a qualifier of 6 only the event field stays empty. Account, partition and zone do
        // not depend on it and must still be filled.
        QTest::newRow("other qualifier") << 30 << other << true << "2468186130010015"
                                         << "2468"
                                         << ""
                                         << "01001";
        // Sixteen zero bytes mean that no message is there. The text is then "Not" instead of
        // sixteen x characters, and the split fields stay empty.
        QTest::newRow("zeros: Not") << 25 << QByteArray(16, '\0') << true << "Not"
                                    << ""
                                    << ""
                                    << "";
        // Below version 2.5 nothing is decoded, even if the bytes would make a valid message.
        QTest::newRow("version 2.4 hidden") << 24 << e << false << ""
                                            << ""
                                            << ""
                                            << "";
    }
    void contactIdFields() {
        QFETCH(int, version);
        QFETCH(QByteArray, codes);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QString, account);
        QFETCH(QString, event);
        QFETCH(QString, partitionZone);
        StatusRecord rec;
        for (int i = 0; i < 16; ++i)
            rec.bytes[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(codes[i]);
        // Kind 100 is fixed here, so the version alone decides whether the fields appear.
        const StatusView v = decodeStatus(rec, 100, version, Language::English);
        QCOMPARE(v.contactIdShown, shown);
        QCOMPARE(v.contactId, text);
        QCOMPARE(v.account, account);
        QCOMPARE(v.event, event);
        QCOMPARE(v.partitionZone, partitionZone);
    }

    void cycleLength_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("length");
        // Contact ID sits in bytes 16 to 31, so a module that has it needs a cycle of 32 bytes.
        // The others stop after the first 16, and that includes kind 100 at version 2.4.
        QTest::newRow("100 v25") << 100 << 25 << 32;
        QTest::newRow("100 v24") << 100 << 24 << 16;
        QTest::newRow("71 v30") << 71 << 30 << 16;
    }
    void cycleLength() {
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(int, length);
        QCOMPARE(statusCycleLength(kind, version), length);
    }

    void eventSources_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("names"); // Hungarian, English, German, Slovenian
        QTest::newRow("1") << 1 << QStringList{"1 Bemenet", "Input 1", "Eingang 1", "Vhod 1"};
        QTest::newRow("2") << 2 << QStringList{"2 Bemenet", "Input 2", "Eingang 2", "Vhod 2"};
        QTest::newRow("3") << 3 << QStringList{"3 Bemenet", "Input 3", "Eingang 3", "Vhod 3"};
        QTest::newRow("4") << 4 << QStringList{"4 Bemenet", "Input 4", "Eingang 4", "Vhod 4"};
        QTest::newRow("9") << 9 << QStringList{"Tamper", "Tamper", "Sabotage", "Sabotaža"};
        QTest::newRow("10") << 10
                            << QStringList{"Tápfeszültség", "Supply voltage", "Versorgungsspannung",
                                           "Napajalna napetost"};
        QTest::newRow("13") << 13
                            << QStringList{"Hőmérséklet max", "Temperature max", "Temperatur max",
                                           "Temperatura max"};
        QTest::newRow("14") << 14
                            << QStringList{"Hőmérséklet min", "Temperature min", "Temperatur min",
                                           "Temperatura min"};
        // Source codes have gaps: 5 follows input 4 but is not an input. An unknown source gets a
        // name without its number, unlike unknown error codes.
        const QStringList unknown{"Ismeretlen", "Unknown", "Unbekannt", "Neznano"};
        QTest::newRow("5 unknown") << 5 << unknown;
        QTest::newRow("0 unknown") << 0 << unknown;
        QTest::newRow("255 unknown") << 255 << unknown;
    }
    void eventSources() {
        QFETCH(int, code);
        QFETCH(QStringList, names);
        // The position in the names list doubles as the language index, so the order in the table
        // must follow languageFromIndex. The reply is the same for all four; only the language
        // changes.
        for (int language = 0; language < 4; ++language) {
            const QByteArray reply =
                eventReply({{0, code}, {2, '1'}, {3, '2'}, {4, '3'}, {5, '4'}});
            const auto row = decodeEventRecord(3, bytesOf(reply), static_cast<int>(reply.size()),
                                               languageFromIndex(language));
            QVERIFY(row);
            QCOMPARE(row->source, names.at(language));
            QCOMPARE(row->time, QStringLiteral("12:34"));
        }
    }

    void eventRecordFields() {
        // Bytes 1, 16 and 63 hold values that belong to no checked field, so reading a
        // neighbouring byte by mistake shows up: the value must be 4 from byte 17, not 99 from
        // byte 16. The data adds up to 618, which also covers a total too large for one byte.
        const QByteArray reply = eventReply({{0, 9},
                                             {1, 77},
                                             {2, '0'},
                                             {3, '8'},
                                             {4, '1'},
                                             {5, '5'},
                                             {15, 23},
                                             {16, 99},
                                             {17, 4},
                                             {63, 200}});
        const auto row = decodeEventRecord(7, bytesOf(reply), 65, Language::German);
        QVERIFY(row);
        QCOMPARE(row->index, 7);
        QCOMPARE(row->time, QStringLiteral("08:15"));
        QCOMPARE(row->signal, 23);
        QCOMPARE(row->value, 4);
        // The order is index, source code, source name, time, signal, value, parted by semicolons.
        // Both the code 9 and its translated name are written.
        QCOMPARE(eventCsvLine(*row), QStringLiteral("7;9;Sabotage;08:15;23;4"));
    }

    void eventRecordRejected_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        // The faulty replies are made from one valid record, so a row is refused for a single
        // reason: its length or its sum.
        const QByteArray good = eventReply({{0, 1}, {15, 20}});
        QByteArray badSum = good;
        // The right sum is 1 + 20 = 21; adding one makes it 22 while the length stays 65.
        badSum[64] = static_cast<char>(badSum[64] + 1);
        QByteArray longer = good + QByteArray(1, '\0');
        QTest::newRow("64 bytes") << good.left(64) << 64;
        QTest::newRow("66 bytes") << longer << 66;
        QTest::newRow("bad sum") << badSum << 65;
        // Count 0 has to be turned down by length alone, since there is no byte 64 to compare
        // with.
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void eventRecordRejected() {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QVERIFY(!decodeEventRecord(1, bytesOf(reply), count, Language::Hungarian));
    }

    void eventRecordSumBelow256() {
        const QByteArray reply = eventReply({{0, 1}, {15, 3}});
        // The step through uint8_t keeps the comparison right for check bytes of 128 and more, as
        // plain char may be signed.
        QCOMPARE(static_cast<int>(static_cast<std::uint8_t>(reply[64])), 4);
        QVERIFY(decodeEventRecord(1, bytesOf(reply), 65, Language::Hungarian));
    }

    void eventStampNotPrintable() {
        const QByteArray reply = eventReply({{2, 0xFF}, {3, 0x00}, {4, '5'}, {5, 0x0D}});
        const auto row = decodeEventRecord(1, bytesOf(reply), 65, Language::Hungarian);
        QVERIFY(row);
        QCOMPARE(row->time, QStringLiteral("??:5?"));
    }

    void ringPointer_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("firstBlock");
        QTest::addColumn<int>("firstPosition");
        // The pointer counts units of 32 bytes, but a read returns 64 bytes. An odd unit is the
        // upper half of the even block before it: unit 7 with position 10 is block 6, byte 32 + 10
        // = 42.
        QTest::newRow("10/7") << 10 << 7 << true << 6 << 42;
        QTest::newRow("0/0") << 0 << 0 << true << 0 << 0;
        QTest::newRow("63/124") << 63 << 124 << true << 124 << 63;
        QTest::newRow("31/125") << 31 << 125 << true << 124 << 63;
        QTest::newRow("erased FF/FF") << 0xFF << 0xFF << false << 0 << 0;
        // An even unit allows positions 0 to 63, an odd one just 0 to 31. Position 32 in unit 5
        // would be byte 64, one past the end of block 4.
        QTest::newRow("position 64") << 64 << 4 << false << 0 << 0;
        QTest::newRow("odd block, position 32") << 32 << 5 << false << 0 << 0;
        // The ring's last units: block 254 is read first.
        QTest::newRow("block 126") << 0 << 126 << true << 126 << 0;
        QTest::newRow("block 126, position 63") << 63 << 126 << true << 126 << 63;
        // Unit 127 is the last one accepted, and its position 31 is the last byte of block 126.
        // With unit 128 the command, block plus 128, would be 256 and no longer fit in a byte.
        QTest::newRow("block 127") << 31 << 127 << true << 126 << 63;
        QTest::newRow("block 127, position 32") << 32 << 127 << false << 0 << 0;
        QTest::newRow("block 128") << 0 << 128 << false << 0 << 0;
    }
    void ringPointer() {
        QFETCH(int, position);
        QFETCH(int, block);
        QFETCH(bool, valid);
        QFETCH(int, firstBlock);
        QFETCH(int, firstPosition);
        RingWalk walk;
        const bool reading = walk.start(position, block) == RingWalk::Start::Reading;
        QCOMPARE(reading, valid);
        if (!valid) {
            // Nothing is read for an impossible pointer.
            const QByteArray b = samplesBlock([](int) { return 10; });
            // After a refused start the walk counts as ended, so a block that arrives all the same
            // must leave no samples behind.
            QCOMPARE(walk.takeBlock(bytesOf(b), 65), RingWalk::Step::Ended);
            QVERIFY(walk.samples().isEmpty());
            return;
        }
        QCOMPARE(walk.block(), firstBlock);
        QCOMPARE(walk.position(), firstPosition);
        QCOMPARE(walk.blockCommand(), firstBlock + 128);
    }

    void ringWalk10of7() {
        RingWalk walk;
        QCOMPARE(walk.start(10, 7), RingWalk::Start::Reading);
        QCOMPARE(walk.blockCommand(), 134);
        // Sample values in the walk tests are kept below 36, because a value from there on ends
        // the walk, as ringEndMarker shows. The pattern i % 32 never goes above 31.
        const QByteArray first = samplesBlock([](int i) { return i % 32; });
        QCOMPARE(walk.takeBlock(bytesOf(first), 65), RingWalk::Step::NextBlock);
        // byte 42 down to byte 0: 43 samples, labels 0, 2, …
        QCOMPARE(walk.samples().size(), 43);
        QCOMPARE(walk.samples().first().value, 42 % 32);
        QCOMPARE(walk.samples().first().label, 0);
        QCOMPARE(walk.samples().last().value, 0);
        QCOMPARE(walk.samples().last().label, 84);
        // The next older data is two units lower: 6 - 2 = 4, and 4 + 128 = 132. It is read from
        // its last byte, so the position goes back to 63.
        QCOMPARE(walk.blockCommand(), 132);
        QCOMPARE(walk.position(), 63);
        const QByteArray second = samplesBlock([](int i) { return i / 2; });
        QCOMPARE(walk.takeBlock(bytesOf(second), 65), RingWalk::Step::NextBlock);
        QCOMPARE(walk.samples().size(), 43 + 64);
        QCOMPARE(walk.samples().at(43).value, 31); // byte 63 first
        QCOMPARE(walk.samples().at(43).label, 86);
    }

    void ringWalkFromTheLastUnits() {
        // Newest sample at byte 5 of unit 127: block 254 from byte 37, then 252 from 63.
        RingWalk walk;
        QCOMPARE(walk.start(5, 127), RingWalk::Start::Reading);
        QCOMPARE(walk.blockCommand(), 254);
        const QByteArray top = samplesBlock([](int i) { return i % 30; });
        QCOMPARE(walk.takeBlock(bytesOf(top), 65), RingWalk::Step::NextBlock);
        QCOMPARE(walk.samples().size(), 38);
        // Unit 127 is odd, so position 5 becomes byte 32 + 5 = 37. Reading down to byte 0 gives 38
        // samples, the first with the value 37 % 30 = 7.
        QCOMPARE(walk.samples().first().value, 37 % 30);
        QCOMPARE(walk.blockCommand(), 252);
        QCOMPARE(walk.position(), 63);
        const QByteArray next = samplesBlock([](int) { return 7; });
        QCOMPARE(walk.takeBlock(bytesOf(next), 65), RingWalk::Step::NextBlock);
        QCOMPARE(walk.samples().size(), 38 + 64);
        // Labels go up by two and carry on across blocks: sample number 101, counted from zero,
        // has the label 202.
        QCOMPARE(walk.samples().last().label, 2 * (38 + 64 - 1));
    }

    void ringWalkBlock0To125() {
        RingWalk walk;
        QCOMPARE(walk.start(5, 0), RingWalk::Start::Reading);
        const QByteArray b = samplesBlock([](int) { return 7; });
        QCOMPARE(walk.takeBlock(bytesOf(b), 65), RingWalk::Step::NextBlock);
        // Below block 0 the walk goes on at 125, whose 64 bytes hold units 125 and 126. From there
        // the block numbers are odd.
        QCOMPARE(walk.block(), 125);
        QCOMPARE(walk.blockCommand(), 253);
        QCOMPARE(walk.position(), 63);
    }

    void ringEndMarker_data() {
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("ended");
        // The walk starts at byte 3 and the marker is in byte 1. With 35 all four bytes are drawn;
        // with 36 or more only bytes 3 and 2 are, and the marker itself is not a sample.
        QTest::newRow("35 drawn") << 35 << 4 << false;
        QTest::newRow("36 ends") << 36 << 2 << true;
        QTest::newRow("0xFF ends") << 0xFF << 2 << true;
    }
    void ringEndMarker() {
        QFETCH(int, marker);
        QFETCH(int, drawn);
        QFETCH(bool, ended);
        RingWalk walk;
        QCOMPARE(walk.start(3, 10), RingWalk::Start::Reading);
        QByteArray b = samplesBlock([](int) { return 20; });
        b[1] = static_cast<char>(marker);
        // Writing the marker changes the total, so the sum is worked out again; otherwise the
        // block would no longer match its check byte.
        b[64] = static_cast<char>(link::byteSum(bytesOf(b), 64));
        const RingWalk::Step step = walk.takeBlock(bytesOf(b), 65);
        QCOMPARE(step == RingWalk::Step::Ended, ended);
        QCOMPARE(walk.samples().size(), drawn);
        // The third sample exists only in the row that does not end. In the others the list holds
        // two, and at(2) would be out of range.
        if (!ended)
            QCOMPARE(walk.samples().at(2).value, 35);
    }

    // A ring full of samples without an end marker: every sample position is drawn exactly
    // once and no block is asked for twice.
    void ringWithoutEndMarkerStopsWhenRound() {
        RingWalk walk;
        QCOMPARE(walk.start(10, 7), RingWalk::Start::Reading);
        std::vector<int> asked;
        int guard = 0;
        // The guard keeps a walk that never ends from hanging the test. It stays below 1000 only
        // if the walk ended by itself.
        while (!walk.ended() && ++guard < 1000) {
            asked.push_back(walk.block());
            const QByteArray b = samplesBlock([](int) { return 12; });
            walk.takeBlock(bytesOf(b), 65);
        }
        QVERIFY(guard < 1000);
        // Sorting a copy puts equal block numbers next to each other, so adjacent_find can spot a
        // block that was asked for twice.
        std::vector<int> sorted = asked;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        // 127 units of 32 are reachable (blocks up to 125 cover unit 126); each drawn once.
        QCOMPARE(walk.samples().size(), 127 * 32);
        // From 10/7 the walk draws 43 samples in block 6, 192 in blocks 4, 2 and 0, 59 * 64 = 3776
        // in blocks 125 down to 9, and 53 in block 7, where it stops before byte 10. Together that
        // is 4064, or 127 * 32.
        QVERIFY(walk.samples().last().label <= RingWalk::kLastLabel);
    }

    // A reply shorter than the position reaches: nothing is read past what arrived.
    void ringShortReply() {
        RingWalk walk;
        QCOMPARE(walk.start(63, 4), RingWalk::Start::Reading);
        const QByteArray b = samplesBlock([](int) { return 9; });
        // The buffer holds 65 bytes but the count says 40, so byte 63 did not arrive. The walk
        // ends without drawing the 40 bytes that did.
        QCOMPARE(walk.takeBlock(bytesOf(b), 40), RingWalk::Step::Ended);
        QVERIFY(walk.samples().isEmpty());
    }

    void gate_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("refusal");
        // The enum values go through int because the table column is an int; the test turns them
        // back into Diagnostic.
        const int log = int(Diagnostic::EventLog);
        const int chart = int(Diagnostic::SignalChart);
        const int status = int(Diagnostic::Status);
        QTest::newRow("log 30") << log << 71 << 30 << "";
        QTest::newRow("log 29") << log << 71 << 29
                                << "This needs module software version 3.0 or later (the module "
                                   "has 2.9).";
        QTest::newRow("chart 28") << chart << 70 << 28
                                  << "This needs module software version 3.0 or later (the "
                                     "module has 2.8).";
        QTest::newRow("chart kind 100")
            << chart << 100 << 40 << "Modules of kind 100 do not offer this.";
        // Status is offered even at version 1.2, where the log and the chart would be refused. In
        // the row before, version 4.0 is high enough, so the refusal there comes from the kind.
        QTest::newRow("status old") << status << 70 << 12 << "";
    }
    void gate() {
        QFETCH(int, what);
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(QString, refusal);
        QCOMPARE(diagnosticRefusal(Diagnostic(what), kind, version, Language::English), refusal);
        // An empty refusal text means the diagnostic is offered. The two functions must agree, or
        // a function could be offered and then refused, or withheld without a reason.
        QCOMPARE(diagnosticOffered(Diagnostic(what), kind, version), refusal.isEmpty());
    }
};

// The test needs no window, so this main creates only a core application. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DiagnosticsDecodeTest)
#include "tst_diagnostics_decode.moc"
