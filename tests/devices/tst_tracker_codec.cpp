/*
 * Checks how tracker settings and coordinates become the bytes kept in device memory, and how they
 * are read back. Coordinates are integers in ten-thousandths of a degree: they go from text to
 * value to spread bytes to a 64-byte block and back, with page, offset and request frames checked
 * beside them. The field tests cover the limits on IP, port, APN and phone number, and the memory
 * tests then show where those fields land. Qt Test calls a slot once per row of the slot named
 * like it with _data added. Buffers are local to each test, so no order between tests is needed.
 */
#include "devices/TrackerBlock.h"
#include "devices/TrackerCoordinate.h"
#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerMemoryMap.h"

#include <QTest>

using namespace quorda::devices;

// Qt must know these enums as metatypes before addColumn and QFETCH can carry them in a test
// table.
Q_DECLARE_METATYPE(CoordinateError)
Q_DECLARE_METATYPE(GridColumn)
Q_DECLARE_METATYPE(TrackerFieldError)

class TrackerCodecTest : public QObject {
    Q_OBJECT
private slots:
    // The byte column holds the value as a 32-bit little-endian integer with 0x0C after each byte:
    // 475608 is 0x000741D8, giving D8 0C 41 0C 07 0C 00 0C. An empty byte column means that the
    // row has no reference bytes and is checked by round trip only.
    void coordinateText_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("47.5608") << 475608 << "47.5608" << QByteArray::fromHex("D80C410C070C000C");
        // Negative values are stored in two's complement: -195608 is 0xFFFD03E8, so its upper
        // bytes are FD and FF.
        QTest::newRow("-19.5608") << -195608 << "-19.5608"
                                  << QByteArray::fromHex("E80C030CFD0CFF0C");
        QTest::newRow("1.5678") << 15678 << "1.5678" << QByteArray::fromHex("3E0C3D0C000C000C");
        QTest::newRow(".5608 keeps its zero") << 5608 << "0.5608" << QByteArray();
        QTest::newRow("0") << 0 << "0.0000" << QByteArray::fromHex("000C000C000C000C");
        // Shown as ".123" and written back as 0 by the device's own tool.
        QTest::newRow("123 keeps its digits") << 123 << "0.0123" << QByteArray();
        // The sign has to survive although the whole-degree part is 0, where an integer part taken
        // alone would lose it.
        QTest::newRow("-123") << -123 << "-0.0123" << QByteArray();
        QTest::newRow("180") << 1800000 << "180.0000" << QByteArray();
        QTest::newRow("-180") << -1800000 << "-180.0000" << QByteArray();
    }
    void coordinateText() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(formatCoordinate(value), text);
        // A longitude column is used because the rows for 180 and -180 degrees would be out of
        // range for a latitude.
        const CoordinateParse back = parseCoordinate(text, GridColumn::LongitudeMin);
        QVERIFY(back.ok());
        QCOMPARE(back.value, value);
        const QByteArray encoded = encodeCoordinateValue(value);
        // Rows without reference bytes skip this comparison, but their encoded bytes still go
        // through the decode below.
        if (!bytes.isEmpty())
            QCOMPARE(encoded.toHex(' '), bytes.toHex(' '));
        // A value takes 8 bytes, so value 5 of a block starts at 5 * 8 = 40. A nonzero index also
        // shows that the decoder applies this offset.
        QByteArray block(64, '\0');
        block.replace(40, 8, encoded);
        QCOMPARE(decodeCoordinateValue(block, 5), value);
    }

    void cellCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<GridColumn>("column");
        QTest::addColumn<CoordinateError>("error");
        QTest::addColumn<int>("value");
        // An empty cell counts as 0 and is no error, so a grid that is only partly filled in can
        // still be converted.
        QTest::newRow("empty") << "" << GridColumn::LatitudeMin << CoordinateError::None << 0;
        // Zero needs no decimals after its point, while "12.56" below is refused for having two
        // instead of four.
        QTest::newRow("0.") << "0." << GridColumn::LatitudeMin << CoordinateError::None << 0;
        QTest::newRow(".5608") << ".5608" << GridColumn::LatitudeMin << CoordinateError::None
                               << 5608;
        QTest::newRow("1.5678") << "1.5678" << GridColumn::LatitudeMax << CoordinateError::None
                                << 15678;
        QTest::newRow("12.56 misplaced point")
            << "12.56" << GridColumn::LatitudeMin << CoordinateError::NotANumber << 0;
        // The digits of 47.5608 without the point are refused, not taken as the stored integer
        // 475608.
        QTest::newRow("no point") << "475608" << GridColumn::LatitudeMin
                                  << CoordinateError::NotANumber << 0;
        // Passes the device tool's point check but is no number: it was written as 0.
        QTest::newRow("letters before the point")
            << "ab.1234" << GridColumn::LatitudeMin << CoordinateError::NotANumber << 0;
        QTest::newRow("letter among decimals")
            << "47.56x8" << GridColumn::LongitudeMin << CoordinateError::NotANumber << 0;
        QTest::newRow("two signs")
            << "--1.0000" << GridColumn::LatitudeMin << CoordinateError::NotANumber << 0;
        // The limits are inclusive: 900000 is accepted and 900001, one step of 0.0001 degrees
        // further, is not. In the error rows the value is expected to be 0.
        QTest::newRow("latitude 90")
            << "90.0000" << GridColumn::LatitudeMin << CoordinateError::None << 900000;
        QTest::newRow("latitude 90.0001")
            << "90.0001" << GridColumn::LatitudeMax << CoordinateError::OutOfRange << 0;
        QTest::newRow("longitude 120 fits")
            << "120.0000" << GridColumn::LongitudeMax << CoordinateError::None << 1200000;
        // The same text fits a longitude column, as the row above shows, so the limit must follow
        // the column passed in.
        QTest::newRow("latitude 120 does not")
            << "120.0000" << GridColumn::LatitudeMax << CoordinateError::OutOfRange << 0;
        QTest::newRow("longitude -180.0001")
            << "-180.0001" << GridColumn::LongitudeMin << CoordinateError::OutOfRange << 0;
        // The number is well formed but does not fit an int. It has to be reported as out of range
        // and must not wrap round to a value that looks valid.
        QTest::newRow("beyond 32 bits")
            << "99999999999.0000" << GridColumn::LongitudeMin << CoordinateError::OutOfRange << 0;
    }
    void cellCheck() {
        QFETCH(QString, text);
        QFETCH(GridColumn, column);
        QFETCH(CoordinateError, error);
        QFETCH(int, value);
        const CoordinateParse p = parseCoordinate(text, column);
        QCOMPARE(p.error, error);
        QCOMPARE(p.value, value);
    }

    // parseGrid asks the callback for each cell's text and reports the first bad one by zero-based
    // row and column. A failure leaves the target grid as it was, so callers never get a
    // half-converted grid.
    void gridStopsAtFirstBadCell() {
        CoordinateGrid grid{};
        // The callback gives "1.0000" for this cell, so converting before all cells are checked
        // would replace 42 with 10000.
        grid[0][0] = 42;
        const GridCell cell = parseGrid(
            [](int r, int c) {
                if (r == 5 && c == 2)
                    return QStringLiteral("12.56");
                // A second fault in a later row, which must not be the one reported: the search
                // runs by row, and row 5 comes before row 9.
                if (r == 9)
                    return QStringLiteral("x");
                return QStringLiteral("1.0000");
            },
            grid);
        QCOMPARE(cell.row, 5);
        QCOMPARE(cell.column, 2);
        QCOMPARE(cell.error, CoordinateError::NotANumber);
        QCOMPARE(grid[0][0], 42); // nothing converted
        // Every cell gets its own value, 630003 ("63.0003") for the last one, so swapped rows or
        // columns would show. The largest still fits the latitude limit of 90 degrees.
        const GridCell good =
            parseGrid([](int r, int c) { return formatCoordinate(r * 10000 + c); }, grid);
        QVERIFY(good.ok());
        QCOMPARE(grid[63][3], 630003);
    }

    // Four blocks of 64 bytes fill a page of 256, and the grid starts at page 114. Block 31 is
    // therefore at page 114 + 31 / 4 = 121, offset (31 % 4) * 64 = 192. The page and offset are
    // the third and fourth bytes of both frames: 0x79 and 0xC0 for this block.
    void blockAddresses_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("writeHeader");
        // QByteArray::fromHex skips characters that are not hex digits, so the space inside this
        // string does not change the six bytes.
        QTest::newRow("0") << 0 << 114 << 0 << QByteArray::fromHex("0040720 04EB1")
                           << QByteArray::fromHex("008072000EF1");
        QTest::newRow("1") << 1 << 114 << 64 << QByteArray::fromHex("004072400EF1")
                           << QByteArray::fromHex("00807240CE31");
        QTest::newRow("3") << 3 << 114 << 192 << QByteArray::fromHex("00407 2C08E71")
                           << QByteArray::fromHex("008072C04EB1");
        QTest::newRow("4") << 4 << 115 << 0 << QByteArray::fromHex("004073004DB2")
                           << QByteArray::fromHex("008073000DF2");
        QTest::newRow("31") << 31 << 121 << 192 << QByteArray::fromHex("004079C08778")
                            << QByteArray::fromHex("008079C047B8");
    }
    void blockAddresses() {
        QFETCH(int, block);
        QFETCH(int, page);
        QFETCH(int, offset);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, writeHeader);
        QCOMPARE(gridBlockPage(block), page);
        QCOMPARE(gridBlockOffset(block), offset);
        QCOMPARE(gridBlockAddress(block), page * 256 + offset);
        QCOMPARE(makeBlockReadRequest(page, offset).toHex(' '), request.toHex(' '));
        const QByteArray frame =
            makeTrackerBlockWriteFrame(page, offset, QByteArray(64, '\x11'), 0x00);
        // Six header bytes, 64 data bytes and one closing byte make 71. The closing byte, at index
        // 70, is expected to be the 0x00 passed as the last argument.
        QCOMPARE(frame.size(), 71);
        QCOMPARE(frame.left(6).toHex(' '), writeHeader.toHex(' '));
        QCOMPARE(frame.at(70), '\0');
    }

    void blockRows() {
        // Block n holds rows 2n+1 and 2n+2 (1-based): values 0..3 and 4..7.
        CoordinateGrid grid{};
        // Block 3 covers zero-based rows 2 * 3 = 6 and 7. The eight values all differ, so a
        // swapped row or column cannot go unnoticed.
        grid[6] = {475608, -195608, 1, 2};
        grid[7] = {3, 4, 5, 15678};
        const QByteArray block = encodeGridBlock(grid, 3);
        QCOMPARE(block.size(), 64);
        QCOMPARE(block.left(8).toHex(' '), QByteArray::fromHex("D80C410C070C000C").toHex(' '));
        QCOMPARE(block.mid(8, 8).toHex(' '), QByteArray::fromHex("E80C030CFD0CFF0C").toHex(' '));
        // The last value of the block: row 7, column 3, stored from byte 56 on.
        QCOMPARE(decodeCoordinateValue(block, 7), 15678);
        CoordinateGrid back{};
        decodeGridBlock(block, 3, back);
        QCOMPARE(back[6], grid[6]);
        QCOMPARE(back[7], grid[7]);
        // Decoding one block must write its own two rows only; the neighbours on both sides keep
        // their zeros. This matters because a grid is filled block by block.
        QCOMPARE(back[5][0], 0);
        QCOMPARE(back[8][0], 0);
    }

    // Each failing row has one fault only, so the expected error does not depend on the order in
    // which the fields are checked.
    void fieldChecks_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("apn");
        QTest::addColumn<TrackerFieldError>("error");
        // The IP has a fixed width of 15 characters, three digits per group with leading zeros, as
        // it is stored without an end mark.
        const QString ip = QStringLiteral("195.056.077.120");
        QTest::newRow("good") << ip << "05000"
                              << "internet" << TrackerFieldError::None;
        QTest::newRow("ip without leading zeros") << "195.56.77.120"
                                                  << "05000"
                                                  << "" << TrackerFieldError::IpLength;
        // This text also has 15 characters, so it passes the length check and fails because its
        // first point is at index 4 instead of 3.
        QTest::newRow("ip points misplaced") << "1950.56.077.120"
                                             << "05000"
                                             << "" << TrackerFieldError::IpPoints;
        QTest::newRow("ip group over 255") << "195.256.077.120"
                                           << "05000"
                                           << "" << TrackerFieldError::IpGroups;
        QTest::newRow("ip letter") << "195.05a.077.120"
                                   << "05000"
                                   << "" << TrackerFieldError::IpGroups;
        QTest::newRow("port 4 digits") << ip << "5000"
                                       << "" << TrackerFieldError::PortLength;
        QTest::newRow("port letters") << ip << "50a00"
                                      << "" << TrackerFieldError::PortDigits;
        // Five digits are not enough: the number must also fit 16 bits, and 65536 gives the same
        // error as a letter does.
        QTest::newRow("port over 65535") << ip << "65536"
                                         << "" << TrackerFieldError::PortDigits;
        QTest::newRow("port 65535") << ip << "65535"
                                    << "" << TrackerFieldError::None;
        QTest::newRow("apn 31") << ip << "05000" << QString(31, QLatin1Char('a'))
                                << TrackerFieldError::None;
        // Its 0xFF would land on address 160, the IP's first character.
        QTest::newRow("apn 32") << ip << "05000" << QString(32, QLatin1Char('a'))
                                << TrackerFieldError::ApnTooLong;
        QTest::newRow("apn accent")
            << ip << "05000" << QString::fromUtf8("net.hu-é") << TrackerFieldError::ApnCharacters;
        QTest::newRow("apn control")
            << ip << "05000" << QStringLiteral("a\tb") << TrackerFieldError::ApnCharacters;
    }
    void fieldChecks() {
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(QString, apn);
        QFETCH(TrackerFieldError, error);
        QCOMPARE(checkGprsTrackerFields(ip, port, apn), error);
    }

    void notifyNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<TrackerFieldError>("error");
        QTest::newRow("empty") << "" << TrackerFieldError::None;
        QTest::newRow("16") << "+363012345678901" << TrackerFieldError::None;
        QTest::newRow("17") << "+3630123456789012" << TrackerFieldError::NumberTooLong;
        // The "*" marks the end of the number in device memory, so one inside the number would cut
        // it short when read back.
        QTest::newRow("star") << "+3630*1" << TrackerFieldError::NumberCharacters;
        QTest::newRow("accent") << QString::fromUtf8("+3630é")
                                << TrackerFieldError::NumberCharacters;
    }
    void notifyNumber() {
        QFETCH(QString, number);
        QFETCH(TrackerFieldError, error);
        QCOMPARE(checkNotifyNumber(number), error);
    }

    // This check serves text that is still being typed, so incomplete input such as "195." or an
    // empty field has to pass. The complete address is judged by checkGprsTrackerFields.
    void ipTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digit") << "19" << true;
        QTest::newRow("point") << "195." << true;
        QTest::newRow("letter") << "195a" << false;
        QTest::newRow("space") << "1 " << false;
    }
    void ipTyping() {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QCOMPARE(ipLastCharacterAllowed(text), allowed);
    }

    void paddedPreset() {
        // Padding brings a plain address to the 15-character form that checkGprsTrackerFields asks
        // for.
        QCOMPARE(paddedIp(QStringLiteral("91.82.7.120")), QStringLiteral("091.082.007.120"));
    }

    // The kind-60 memory map: APN, IP, separator and port do not overlap, and a 31-character
    // APN ends right before the IP.
    void gprsTrackerLayout() {
        // The filler 0x55 occurs in none of the encoded fields, so a byte that still holds it was
        // not written.
        QByteArray memory(255, '\x55');
        TrackerSettings s;
        s.ip = QStringLiteral("195.056.077.120");
        s.port = QStringLiteral("05000");
        s.apn = QString(31, QLatin1Char('z'));
        s.gSensorOff = true;
        encodeTracker(gprsTrackerMap(), s, memory);
        QCOMPARE(memory.at(15), '\x01');
        QCOMPARE(memory.mid(128, 31), QByteArray(31, 'z'));
        // The end byte of the APN, at 128 + 31 = 159. The cast is needed because a plain char may
        // be signed and would then give -1 instead of 255.
        QCOMPARE(static_cast<std::uint8_t>(memory.at(159)), 0xFF);
        QCOMPARE(memory.mid(160, 15), QByteArray("195.056.077.120"));
        QCOMPARE(memory.at(175), '/');
        QCOMPARE(memory.mid(176, 5), QByteArray("05000"));
        QCOMPARE(memory.at(181), '\x55'); // no end byte after the port
        QCOMPARE(memory.at(14), '\x55');
        TrackerSettings back;
        decodeTracker(gprsTrackerMap(), memory, back);
        QCOMPARE(back.ip, s.ip);
        QCOMPARE(back.port, s.port);
        QCOMPARE(back.apn, s.apn);
        QVERIFY(back.gSensorOff);
        // A G-sensor byte of 2 reads as off and is written back as 1.
        memory[15] = 2;
        decodeTracker(gprsTrackerMap(), memory, back);
        QVERIFY(back.gSensorOff);
        encodeTracker(gprsTrackerMap(), back, memory);
        QCOMPARE(memory.at(15), '\x01');
    }

    // In this layout the IP characters take every second byte, from 18 up to 18 + 2 * 14 = 46. The
    // bytes between them belong to something else and must keep their content.
    void oldVariantBlock() {
        QByteArray block(64, '\x30');
        TrackerSettings s;
        s.ip = QStringLiteral("010.020.030.040");
        encodeTracker(gprsTrackerBlockMap(), s, block);
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(block.at(18 + 2 * i), s.ip.at(i).toLatin1());
            QCOMPARE(block.at(19 + 2 * i), '\x30');
        }
        // The bytes just before the first character and one step after the last must stay
        // untouched as well.
        QCOMPARE(block.at(17), '\x30');
        QCOMPARE(block.at(48), '\x30');
        TrackerSettings back;
        decodeTracker(gprsTrackerBlockMap(), block, back);
        QCOMPARE(back.ip, s.ip);
    }

    void areaNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("short") << "+3620";
        QTest::newRow("16 characters") << "+363012345678901";
    }
    // The number starts at byte 30 and is closed by "*". An empty number still needs the mark,
    // then at byte 30 itself, or reading back would take the old bytes for a number.
    void areaNumber() {
        QFETCH(QString, number);
        // The filler is "A" and not "*", so decoding can only stop at a mark that the encoder
        // wrote.
        QByteArray memory(50, '\x41');
        TrackerSettings s;
        s.notifyNumber = number;
        encodeTracker(areaTrackerMap(), s, memory);
        // The "*" follows the last character, at 46 for 16 characters.
        QCOMPARE(memory.at(30 + number.size()), '*');
        QCOMPARE(memory.at(29), '\x41');
        TrackerSettings back;
        decodeTracker(areaTrackerMap(), memory, back);
        QCOMPARE(back.notifyNumber, number);
    }
};

// These tests need no window system, so they run on a QCoreApplication. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TrackerCodecTest)
#include "tst_tracker_codec.moc"
