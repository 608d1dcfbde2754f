/*
 * Checks the byte layout of the link's frames by comparing what the builders produce with hex
 * written out by hand, and feeds intact and damaged replies to the validators. Qt Test runs each
 * slot ending in _data first, then its partner once per row. The slots share no state, so their
 * order does not matter.
 */
#include "link/Frame.h"

#include <QTest>

using namespace quorda::link;

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void commandFrames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("read 0") << makeReadFrame(0) << QByteArray::fromHex("000000 0000FF");
        // Byte 4 is the two's complement of the sum of bytes 0 to 3, and byte 5 is byte 4
        // inverted. Here the sum is FF, so they are 01 and FE.
        QTest::newRow("read 255") << makeReadFrame(255) << QByteArray::fromHex("0000FF0001FE");
        QTest::newRow("read 254") << makeReadFrame(254) << QByteArray::fromHex("0000FE0002FD");
        QTest::newRow("write BB to 75")
            << makeWriteFrame(75, 0xBB) << QByteArray::fromHex("00014BBBF906");
        // The address is split around the opcode: 1023 is 3FF, so 03 goes into byte 0 and FF into
        // byte 2.
        QTest::newRow("read 1023") << makeReadFrame(1023) << QByteArray::fromHex("0300FF00FE01");
        QTest::newRow("status read 512")
            << makeReadFrame(512, op::kReadStatusByte) << QByteArray::fromHex("020200 00FC03");
        QTest::newRow("restart") << makeFrame(0, op::kRestart, 0xAA, 0)
                                 << QByteArray::fromHex("00FFAA0057A8");
        QTest::newRow("probe B") << makeFrame(0xA0, 0xFE, 0, 0)
                                 << QByteArray::fromHex("A0FE0000629D");
        // Sum of zero: the check wraps to 0xFF.
        QTest::newRow("wraps") << makeFrame(0, 0, 0, 0) << QByteArray::fromHex("0000000000FF");
    }
    void commandFrames() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
        QVERIFY(isValidShortFrame(frame));
    }

    void replyChecks_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::newRow("valid") << QByteArray::fromHex("AB00FE1C3BC4")
                               << int(ShortFrameCheck::Valid);
        QTest::newRow("bad check byte 5")
            << QByteArray::fromHex("AB00FE1C3BC5") << int(ShortFrameCheck::BadCheck);
        // The first four bytes sum to C5 modulo 256, which needs 3B in byte 4. With 3A there, C4
        // is no longer its inverse either, yet the expected verdict is the one for byte 4.
        QTest::newRow("bad complement byte 4")
            << QByteArray::fromHex("AB00FE1C3AC4") << int(ShortFrameCheck::BadComplement);
    }
    void replyChecks() {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QCOMPARE(int(checkShortFrame(reinterpret_cast<const std::uint8_t*>(reply.constData()))),
                 result);
    }

    void blockWriteFrame() {
        std::uint8_t data[32];
        for (int i = 0; i < 32; ++i)
            data[i] = static_cast<std::uint8_t>(i * 9);
        const QByteArray frame = makeBlockWriteFrame(40, data);
        QCOMPARE(frame.size(), 39);
        QCOMPARE(frame.left(6).toHex(), makeFrame(0, 0x80, 40, 0).toHex());
        QCOMPARE(frame.mid(6, 32), QByteArray(reinterpret_cast<const char*>(data), 32));
        int sum = 0;
        for (auto b : data)
            sum += b;
        // The trailer covers the 32 data bytes only, since the header carries its own check. The
        // stored bytes, cut to 8 bits from i = 29 on, sum to 3696, which leaves 112.
        QCOMPARE(static_cast<std::uint8_t>(frame[38]), static_cast<std::uint8_t>(sum % 256));
    }

    void blockAndRecordReplies() {
        QByteArray block = makeFrame(0xAB, 0x40, 7, 0);
        for (int i = 0; i < 32; ++i)
            block.append(char(200));
        // 200 * 32 is exactly 25 * 256, so the trailer is 0; the single 201 further down shifts
        // the sum to 1 and must be rejected.
        block.append(char((200 * 32) % 256));
        auto d = [](const QByteArray& b) {
            return reinterpret_cast<const std::uint8_t*>(b.constData());
        };
        QVERIFY(isValidBlockReply(d(block), 39, 7));
        QVERIFY(!isValidBlockReply(d(block), 39, 8)); // another block echoed
        QVERIFY(!isValidBlockReply(d(block), 40, 7)); // one byte too many
        QByteArray damaged = block;
        damaged[10] = char(201);
        QVERIFY(!isValidBlockReply(d(damaged), 39, 7));

        // Sum below 256 is compared as it is.
        QByteArray record(65, '\0');
        record[0] = 3;
        record[63] = 4;
        record[64] = 7;
        QVERIFY(isValidRecordReply(d(record), 65));
        record[64] = 8;
        QVERIFY(!isValidRecordReply(d(record), 65));
        QByteArray big(65, char(0xFF));
        // A record has no header, just 64 bytes and their sum: 16320 leaves 192 modulo 256.
        big[64] = char((255 * 64) % 256);
        QVERIFY(isValidRecordReply(d(big), 65));
    }

    void clockFrame_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("digits");
        // Before the time 093005, version 27 gets 111111 in place of the date, as does version 0;
        // 28 gets year, month and day.
        QTest::newRow("27 keeps the date secret") << 27 << QByteArray("111111093005");
        QTest::newRow("28 gets the date") << 28 << QByteArray("261214093005");
        QTest::newRow("unknown version") << 0 << QByteArray("111111093005");
    }
    void clockFrame() {
        QFETCH(int, version);
        QFETCH(QByteArray, digits);
        const QDateTime now(QDate(2026, 12, 14), QTime(9, 30, 5));
        const QByteArray frame = makeClockFrame(now, version);
        QCOMPARE(frame.size(), 18);
        QCOMPARE(frame.left(6).toHex(), makeFrame(0, 0xFC, 0, 0).toHex());
        QCOMPARE(frame.mid(6), digits);
    }
};

QTEST_GUILESS_MAIN(FrameTest)
#include "tst_frame.moc"
