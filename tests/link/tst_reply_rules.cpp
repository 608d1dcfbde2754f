// The one table of which short reply answers which request.
#include "link/Frame.h"
#include "link/ReplyEngine.h"
#include "link/ReplyRules.h"

#include <QTest>

using namespace quorda::link;

// Checks, without a device or a timer, how a reply is collected from bytes, whether it answers a
// given request, and how ReplyEngine paces repeats and notices silence. The verdicts rows go
// through collect and then judge, with the rule replyRule picks for a link family and request
// type, while moduleByteReadsAndWrites calls answersByteRead and answersByteWrite directly.
// collecting feeds damaged and wrongly sized input, and pacingAndWaiting takes one engine through
// a fixed sequence in which the checks depend on the calls before them.
Q_DECLARE_METATYPE(quorda::link::LinkFamily)
Q_DECLARE_METATYPE(quorda::link::RequestType)
Q_DECLARE_METATYPE(quorda::link::ReplyVerdict)

namespace {

// Takes ints so that the tables can use plain literals; a value above 255 would be cut to its low
// byte. makeFrame adds two bytes to these four, giving the six-byte frame that collecting_data
// damages at index 4 and 5.
QByteArray frame(int b0, int b1, int b2, int b3) {
    return makeFrame(std::uint8_t(b0), std::uint8_t(b1), std::uint8_t(b2), std::uint8_t(b3));
}

} // namespace

class ReplyRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Named is expected where the reply repeats what the family's rule looks for, Unnamed where it
    // is accepted although part of that echo is missing, and NotAnswer where it must be rejected.
    void verdicts_data() {
        QTest::addColumn<LinkFamily>("family");
        QTest::addColumn<RequestType>("type");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyVerdict>("verdict");
        const auto named = ReplyVerdict::Named;
        const auto unnamed = ReplyVerdict::Unnamed;
        const auto no = ReplyVerdict::NotAnswer;
        const QByteArray probe = makeReadFrame(255);
        // The probe rows are the same for all three families, so a change to one family's probe
        // rule shows here. The family number in the row name keeps the names distinct.
        for (LinkFamily f : {LinkFamily::Any, LinkFamily::Device, LinkFamily::Tracker}) {
            const QByteArray name = QByteArray::number(int(f));
            QTest::newRow("probe answered " + name)
                << f << RequestType::KindProbe << probe << frame(0xAB, 0, 0xFF, 30) << named;
            QTest::newRow("probe, negative naming a kind " + name)
                << f << RequestType::KindProbe << probe << frame(0xEE, 0, 0xFF, 187) << no;
            QTest::newRow("probe, answer to another read " + name)
                << f << RequestType::KindProbe << probe << frame(0xAB, 0, 0xFE, 187) << no;
        }
        // The address is above 255 on purpose. A reply has room for its low byte only, so 0x13 in
        // byte 2 is the right echo of 0x113, while 0x12 or 0x14 belongs to another request.
        const QByteArray read = makeReadFrame(0x113);
        const QByteArray write = makeWriteFrame(0x113, 0x42);
        QTest::newRow("device read") << LinkFamily::Device << RequestType::ByteRead << read
                                     << frame(0xAB, 0, 0x13, 7) << named;
        QTest::newRow("device read, other operation byte")
            << LinkFamily::Device << RequestType::ByteRead << read << frame(0xAB, 9, 0x13, 7)
            << named;
        QTest::newRow("device read, other address")
            << LinkFamily::Device << RequestType::ByteRead << read << frame(0xAB, 0, 0x12, 7) << no;
        QTest::newRow("device write") << LinkFamily::Device << RequestType::ByteWrite << write
                                      << frame(0xAB, 1, 0x13, 0x42) << named;
        QTest::newRow("device write, wrong echo") << LinkFamily::Device << RequestType::ByteWrite
                                                  << write << frame(0xAB, 1, 0x13, 0x43) << no;
        QTest::newRow("device write, other address") << LinkFamily::Device << RequestType::ByteWrite
                                                     << write << frame(0xAB, 1, 0x14, 0x42) << no;
        QTest::newRow("tracker read") << LinkFamily::Tracker << RequestType::ByteRead << read
                                      << frame(0xAB, 0, 0x13, 7) << named;
        // Byte 1 is 0x55 where the read sent 0. For a tracker that lowers the verdict to Unnamed,
        // whereas the device row above still gets Named with a 9 there.
        QTest::newRow("tracker read, no operation echo")
            << LinkFamily::Tracker << RequestType::ByteRead << read << frame(0xAB, 0x55, 0x13, 7)
            << unnamed;
        QTest::newRow("tracker read, negative") << LinkFamily::Tracker << RequestType::ByteRead
                                                << read << frame(0xEE, 0, 0x13, 7) << no;
        QTest::newRow("tracker write") << LinkFamily::Tracker << RequestType::ByteWrite << write
                                       << frame(0xAB, 1, 0x13, 0x42) << named;
        // A tracker may leave the address echo at 0 and still be accepted, but the value must
        // match: 0x43 for a written 0x42 is refused even with the right address.
        QTest::newRow("tracker write, no address echo")
            << LinkFamily::Tracker << RequestType::ByteWrite << write << frame(0xAB, 1, 0, 0x42)
            << unnamed;
        QTest::newRow("tracker write, wrong echo") << LinkFamily::Tracker << RequestType::ByteWrite
                                                   << write << frame(0xAB, 1, 0x13, 0x43) << no;
        // The reply is matched against bytes 1 to 3 of this request: 0x80, 114 and 64. The 65
        // bytes after the header only give the request its length and play no part in the expected
        // echoes.
        const QByteArray blockWrite = frame(0, 0x80, 114, 64) + QByteArray(65, '\x11');
        QTest::newRow("tracker block write") << LinkFamily::Tracker << RequestType::BlockWrite
                                             << blockWrite << frame(0xAB, 0x80, 114, 64) << named;
        QTest::newRow("tracker block write, names nothing")
            << LinkFamily::Tracker << RequestType::BlockWrite << blockWrite << frame(0xAB, 0, 0, 0)
            << unnamed;
        QTest::newRow("tracker block write, refused")
            << LinkFamily::Tracker << RequestType::BlockWrite << blockWrite
            << frame(0xEE, 0x80, 114, 64) << no;
        // No block-write row for the devices: nothing short of the full echo answers.
        QTest::newRow("device block write, full echo")
            << LinkFamily::Device << RequestType::BlockWrite << blockWrite
            << frame(0xAB, 0x80, 114, 64) << named;
        // One differing byte, 0 for 64, is enough to refuse a device's answer, while a tracker may
        // send zeros in all three places and get Unnamed.
        QTest::newRow("device block write, partial echo")
            << LinkFamily::Device << RequestType::BlockWrite << blockWrite
            << frame(0xAB, 0x80, 114, 0) << no;
    }
    void verdicts() {
        QFETCH(LinkFamily, family);
        QFETCH(RequestType, type);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        QFETCH(ReplyVerdict, verdict);
        // Through the engine, as every link judges: collected first, then judged.
        ReplyEngine engine(3);
        engine.noteSent(request);
        // The reply arrives one byte at a time, as a serial port may deliver it. Only the sixth
        // byte may complete it; a Reply reported earlier or not at all fails here.
        for (qsizetype i = 0; i < reply.size(); ++i)
            QCOMPARE(engine.collect(reply.mid(i, 1), ReplyShape::ShortFrame) ==
                         ReplyEngine::Collected::Reply,
                     i == reply.size() - 1);
        // judge gets no reply bytes: it works on the frame the engine has just collected, so the
        // loop above must have completed one first.
        QCOMPARE(engine.judge(replyRule(family, type), request), verdict);
    }

    // The module's own states judge through the same rows as the devices.
    void moduleByteReadsAndWrites_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("answers");
        QTest::newRow("read answered") << false << frame(0xAB, 0, 0x13, 7) << true;
        // Operation byte 0x0C is accepted as well as 0, in line with the device read row that
        // carries a 9.
        QTest::newRow("read, status-read operation") << false << frame(0xAB, 0x0C, 0x13, 7) << true;
        QTest::newRow("read, refused") << false << frame(0xEE, 0, 0x13, 7) << false;
        QTest::newRow("read, other address") << false << frame(0xAB, 0, 0x14, 7) << false;
        QTest::newRow("write answered") << true << frame(0xAB, 1, 0x13, 0x42) << true;
        QTest::newRow("write, other byte echoed") << true << frame(0xAB, 1, 0x13, 0x43) << false;
        QTest::newRow("write, other address") << true << frame(0xAB, 1, 0x14, 0x42) << false;
        QTest::newRow("write, refused") << true << frame(0xEE, 1, 0x13, 0x42) << false;
    }
    void moduleByteReadsAndWrites() {
        QFETCH(bool, write);
        QFETCH(QByteArray, reply);
        QFETCH(bool, answers);
        // Points into reply, which must stay alive and unchanged while the answer functions read
        // the bytes.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.constData());
        QCOMPARE(write ? answersByteWrite(bytes, 0x113, 0x42) : answersByteRead(bytes, 0x113),
                 answers);
    }

    void collecting_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("collected");
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("bad");
        const QByteArray good = frame(0xAB, 0, 0xFF, 30);
        QByteArray badCheck = good;
        // Flipping one bit spoils just this byte and leaves the length at six, so the frame is
        // complete but damaged. The same is done to byte 4 below.
        badCheck[5] = char(badCheck[5] ^ 1);
        QByteArray badComplement = good;
        badComplement[4] = char(badComplement[4] ^ 1);
        using C = ReplyEngine::Collected;
        QTest::newRow("whole") << good << int(C::Reply) << 1 << 0;
        QTest::newRow("short") << good.left(5) << int(C::Waiting) << 0 << 0;
        // Too many bytes in one call are dropped and not counted as received, unlike a damaged
        // frame of the right length, which raises rx to 1.
        QTest::newRow("seven bytes") << good + 'x' << int(C::Dropped) << 0 << 0;
        QTest::newRow("wrong byte 5") << badCheck << int(C::Damaged) << 1 << 0;
        // Both damaged rows give the same result and differ only in the counter: a wrong byte 4
        // raises bad, a wrong byte 5 does not.
        QTest::newRow("wrong byte 4 counts BAD") << badComplement << int(C::Damaged) << 1 << 1;
    }
    void collecting() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, collected);
        QFETCH(int, rx);
        QFETCH(int, bad);
        // A new engine for each row, so both counters start at 0 and the expected values are those
        // of this single call.
        ReplyEngine engine(3);
        QCOMPARE(int(engine.collect(bytes, ReplyShape::ShortFrame)), collected);
        QCOMPARE(engine.rxCount(), rx);
        QCOMPARE(engine.badCount(), bad);
    }

    // A repeat is marked only while nothing answered; the hold counts down on ticks; the wait
    // turns into "not answering" after its time and back at an answer.
    void pacingAndWaiting() {
        // The 3 is the number of ticks held after a reply and the 10 is the silence allowed before
        // the other end counts as not answering.
        ReplyEngine engine(3, 10);
        const QByteArray a = makeReadFrame(1);
        QVERIFY(!engine.noteSent(a));
        QVERIFY(engine.noteSent(a));
        // noteAnswer takes the send count that the answer belongs to. It returns false here
        // because the engine was still answering, so nothing changed; the next send of the same
        // frame is then no longer a repeat.
        const unsigned before = engine.sends();
        QVERIFY(!engine.noteAnswer(before));
        QVERIFY(!engine.noteSent(a));
        // An answer whose handler sent the next frame leaves that one unanswered.
        const unsigned sent = engine.sends();
        // This send comes after the count was taken, so the answer noted for the older count must
        // not clear it. The following send is therefore marked as a repeat.
        engine.noteSent(a);
        engine.noteAnswer(sent);
        QVERIFY(engine.noteSent(a));

        engine.holdAfterReply();
        QVERIFY(!engine.repeatDue());
        QVERIFY(!engine.repeatDue());
        QVERIFY(!engine.repeatDue());
        // The hold of 3 used up three calls, each returning false, and the fourth lets the repeat
        // go.
        QVERIFY(engine.repeatDue());

        // 9 is still below the limit of 10, and one more reaches it. checkWait returns true only
        // at that change, so a second call is false although the silence goes on.
        engine.advance(9);
        QVERIFY(!engine.checkWait());
        QVERIFY(engine.answering());
        engine.advance(1);
        QVERIFY(engine.checkWait());
        QVERIFY(!engine.answering());
        QVERIFY(!engine.checkWait());
        // True this time, because the answer ends a silence that had been reported.
        QVERIFY(engine.noteAnswer());
        QVERIFY(engine.answering());
        engine.advance(5);
        // Without the restart, 5 + 9 = 14 would pass the limit of 10. With it only the last 9
        // count, and the wait is not over.
        engine.restartWait();
        engine.advance(9);
        QVERIFY(!engine.checkWait());
    }
};

QTEST_GUILESS_MAIN(ReplyRulesTest)
#include "tst_reply_rules.moc"
