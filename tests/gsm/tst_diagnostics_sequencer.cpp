#include "gsm/EventLogReader.h"
#include "gsm/MeasurementRingReader.h"
#include "gsm/StatusPoll.h"
#include "link/CommandSequencer.h"
#include "link/Frame.h"
#include "support/SequencerBench.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::gsm;
using namespace quorda::link;

// Needed so that the argument of the finished signal, which QSignalSpy keeps as a QVariant, can be
// taken out as an End value.
Q_DECLARE_METATYPE(quorda::gsm::MeasurementRingReader::End)

namespace {

// A reply carries only the low byte of the address, so 512 is sent as 0x00 and 513 as 0x01.
QByteArray statusReply(int address, int value) {
    return makeFrame(0xAB, 0x02, std::uint8_t(address & 0xFF), std::uint8_t(value));
}

// The array is taken by value and must already hold 64 bytes, since that many are summed whatever
// its real length.
QByteArray withSum(QByteArray data) {
    data.append(
        static_cast<char>(byteSum(reinterpret_cast<const std::uint8_t*>(data.constData()), 64)));
    return data;
}

// The fields are worked out from the source number, so a row can be traced to its record: source 9
// gives the time 09:49, signal 19 and value 18.
QByteArray eventRecord(int source) {
    QByteArray data(64, '\0');
    data[0] = static_cast<char>(source);
    data[2] = '0';
    data[3] = '9';
    data[4] = '4';
    data[5] = static_cast<char>('0' + source % 10);
    data[15] = static_cast<char>(10 + source);
    data[17] = static_cast<char>(source * 2);
    return withSum(data);
}

QByteArray ringBlock(int value) {
    return withSum(QByteArray(64, static_cast<char>(value)));
}

} // namespace

struct Rig : SequencerBench {
    StatusPoll status{seq};
    EventLogReader log{seq};
    MeasurementRingReader ring{seq};
    Rig(int kind = 71, int version = 30) {
        seq.setDeviceKind(kind);
        seq.setModuleSoftwareVersion(version);
        seq.setLanguage(Language::English);
    }
    // Answers every status read from an image of the status area until a cycle is complete.
    void answerCycle(const QByteArray& area) {
        QSignalSpy done(&status, &StatusPoll::cycleComplete);
        for (int guard = 0; guard < 64 && done.isEmpty(); ++guard) {
            const QByteArray cmd = port.lastWritten();
            const int address = (std::uint8_t(cmd[0]) << 8) | std::uint8_t(cmd[2]);
            port.inject(statusReply(address, std::uint8_t(area[address - 512])));
        }
        QCOMPARE(done.size(), 1);
    }
};

// A new Rig in each test keeps written frames, records and sequencer state from passing from one
// test to the next.
class DiagnosticsSequencerTest : public QObject {
    Q_OBJECT
private slots:
    void statusCycleReadsSixteenBytesThenPauses() {
        Rig r;
        QSignalSpy cycles(&r.status, &StatusPoll::cycleComplete);
        r.status.prepare();
        r.status.start();
        QCOMPARE(r.seq.state(), 5);
        QCOMPARE(r.ticksUntilWrite(), 1);
        QCOMPARE(r.port.lastWritten(), makeFrame(0x02, 0x02, 0x00, 0x00));
        // Values start at 1, so a byte that was read can be told from one left at zero: byte 3
        // must hold 4. The area has 32 bytes although 16 are read, which is why byte 16 must still
        // be 0 afterwards.
        QByteArray area(32, '\0');
        for (int i = 0; i < 32; ++i)
            area[i] = static_cast<char>(i + 1);
        r.answerCycle(area);
        QCOMPARE(r.port.written.size(), 16);
        QCOMPARE(r.port.written.at(15), makeFrame(0x02, 0x02, 0x0F, 0x00));
        QCOMPARE(cycles.size(), 1);
        QCOMPARE(int(r.status.record().bytes[3]), 4);
        QCOMPARE(int(r.status.record().bytes[15]), 16);
        QCOMPARE(int(r.status.record().bytes[16]), 0); // not read in a 16-byte cycle
        QVERIFY(r.status.linkOk());
        // The next cycle starts from 512 when the countdown runs out.
        QCOMPARE(r.ticksUntilWrite(), 6);
        QCOMPARE(r.port.lastWritten(), makeFrame(0x02, 0x02, 0x00, 0x00));
    }

    void statusIgnoresReplyForAnotherAddress() {
        Rig r;
        r.status.prepare();
        r.status.start();
        r.seq.tick();
        r.port.inject(statusReply(512, 0x11)); // byte 0
        QCOMPARE(r.port.lastWritten(), makeFrame(0x02, 0x02, 0x01, 0x00));
        const int sent = r.port.written.size();
        r.port.inject(statusReply(512, 0x55)); // late duplicate of the previous answer
        // The duplicate neither brings out a new request nor counts as byte 1. The poll keeps
        // waiting, and after six ticks the request for address 513 goes out again.
        QCOMPARE(r.port.written.size(), sent);
        QCOMPARE(r.status.bytesLeft(), 15);
        QCOMPARE(r.ticksUntilWrite(), 6); // asked again
        QCOMPARE(r.port.lastWritten(), makeFrame(0x02, 0x02, 0x01, 0x00));
        r.port.inject(statusReply(513, 0x22));
        // Byte 0 keeps 0x11; had the late reply been accepted, 0x55 would stand in one of the two
        // bytes.
        QCOMPARE(int(r.status.record().bytes[0]), 0x11);
        QCOMPARE(int(r.status.record().bytes[1]), 0x22);
    }

    void statusDamagedReplyIsRepeated() {
        Rig r;
        r.status.prepare();
        r.status.start();
        r.seq.tick();
        QByteArray bad = statusReply(512, 3);
        // The value is changed after the frame was made, so its check no longer fits. The reply is
        // then treated as if none had come, and the request is repeated after the countdown.
        bad[3] = 4; // check no longer matches
        r.port.inject(bad);
        QCOMPARE(r.port.written.size(), 1);
        QCOMPARE(r.ticksUntilWrite(), 6);
        QCOMPARE(r.port.lastWritten(), makeFrame(0x02, 0x02, 0x00, 0x00));
    }

    void kind100FromVersion25ReadsThirtyTwoAfterTheFirstCycle() {
        Rig r(100, 25);
        r.status.prepare();
        r.status.start();
        r.seq.tick();
        QByteArray area(32, '\x07');
        r.answerCycle(area);
        // The first cycle is 16 bytes long even on a module with Contact ID, so bytes 16 to 31 are
        // still zero and the text is "Not". The second cycle reads all 32, which brings the total
        // to 48 requests.
        QCOMPARE(r.port.written.size(), 16);
        QCOMPARE(r.status.view().contactId, QStringLiteral("Not"));
        // Lets the countdown run out so that the first request of the next cycle is on the port;
        // answerCycle would otherwise answer an old frame.
        r.ticksUntilWrite();
        r.answerCycle(area);
        QCOMPARE(r.port.written.size(), 16 + 32);
        QCOMPARE(r.status.view().contactId, QStringLiteral("7777777777777777"));
    }

    void linkCounterCountsDownOncePerSecond() {
        Rig r;
        r.status.prepare();
        r.status.start();
        QVERIFY(!r.status.secondTick()); // nothing yet: COM ERROR
        r.seq.tick();
        r.answerCycle(QByteArray(32, '\0'));
        // A complete cycle is good for three seconds. With no further cycle, the fourth call
        // reports the link as lost.
        QVERIFY(r.status.secondTick());
        QVERIFY(r.status.secondTick());
        QVERIFY(r.status.secondTick());
        QVERIFY(!r.status.secondTick());
    }

    void stopLeavesStatusReads() {
        Rig r;
        r.status.prepare();
        r.status.start();
        // The read variant is 2 while the poll runs and must go back to 0 on stop, or later reads
        // by other users of the sequencer would still be made as status reads.
        QCOMPARE(r.status.readVariant(), 2);
        r.status.stop();
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.status.readVariant(), 0);
    }

    void testModeEndTakesOnlyItsAcknowledgement_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        // The acknowledgement repeats the address 0x4B and the written value 0xBB after 0xAB and
        // 0x01. The other rows differ from it in the kind of answer, the value or the first byte,
        // and none of them may end test mode.
        QTest::newRow("ack") << makeFrame(0xAB, 0x01, 0x4B, 0xBB) << true;
        QTest::newRow("late status byte") << makeFrame(0xAB, 0x02, 0x05, 0x10) << false;
        QTest::newRow("other byte written") << makeFrame(0xAB, 0x01, 0x4B, 0x00) << false;
        QTest::newRow("not positive") << makeFrame(0xAA, 0x01, 0x4B, 0xBB) << false;
    }
    void testModeEndTakesOnlyItsAcknowledgement() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        Rig r;
        QSignalSpy ended(&r.status, &StatusPoll::testModeEnded);
        r.status.prepare();
        r.status.start();
        r.status.endTestMode();
        r.seq.tick();
        // The expected frame is spelled out in bytes, check included, so this comparison does not
        // lean on makeFrame.
        QCOMPARE(r.port.lastWritten(), QByteArray::fromHex("00014BBBF906"));
        r.port.inject(reply);
        QCOMPARE(ended.size(), accepted ? 1 : 0);
        // A wrong reply leaves the sequencer in state 250, still waiting for the acknowledgement.
        QCOMPARE(r.seq.state(), accepted ? 0 : 250);
    }

    void logReadsNineRecords() {
        Rig r;
        QSignalSpy rows(&r.log, &EventLogReader::rowRead);
        QSignalSpy finished(&r.log, &EventLogReader::finished);
        r.log.start();
        r.seq.tick();
        // One tick is enough for the whole log: a good record brings out the request for the next
        // one at once, and the ninth ends the run in state 0.
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x08, std::uint8_t(n), 0));
            r.port.inject(eventRecord(n));
        }
        QCOMPARE(rows.size(), 9);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.log.rows().size(), 9);
        QCOMPARE(r.log.rows().at(0).source, QStringLiteral("Input 1"));
        // Record 5 has a source without a name. It still takes its row, so the rows stay in step
        // with the record numbers.
        QCOMPARE(r.log.rows().at(4).source, QStringLiteral("Unknown"));
        QCOMPARE(r.log.rows().at(8).source, QStringLiteral("Tamper"));
        QCOMPARE(r.log.rows().at(8).time, QStringLiteral("09:49"));
        QCOMPARE(r.log.rows().at(8).signal, 19);
        QCOMPARE(r.log.rows().at(8).value, 18);
    }

    void logRecordRejected_data() {
        QTest::addColumn<QByteArray>("reply");
        QByteArray badSum = eventRecord(2);
        badSum[64] = static_cast<char>(badSum[64] ^ 1);
        QTest::newRow("64 bytes") << eventRecord(2).left(64);
        QTest::newRow("66 bytes") << eventRecord(2) + QByteArray(1, '\x01');
        QTest::newRow("bad sum") << badSum;
    }
    void logRecordRejected() {
        QFETCH(QByteArray, reply);
        Rig r;
        r.log.start();
        r.seq.tick();
        // The first record is good, so the fault meets a reader in mid-run. It must stay at record
        // 2, ask again after six ticks and add no row for the bad reply.
        r.port.inject(eventRecord(1));
        r.port.inject(reply);
        QCOMPARE(r.log.recordIndex(), 2);
        QCOMPARE(r.ticksUntilWrite(), 6);
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x08, 2, 0));
        r.port.inject(eventRecord(2));
        QCOMPARE(r.log.recordIndex(), 3);
        QCOMPARE(r.log.rows().size(), 2);
    }

    void ringReadsPointerThenBlocks() {
        Rig r;
        QSignalSpy finished(&r.ring, &MeasurementRingReader::finished);
        r.ring.start();
        r.seq.tick();
        QCOMPARE(r.port.lastWritten(), makeReadFrame(0x5A));
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 10));
        // Position comes from 0x5A and block from 0x5B, in that order. The second request follows
        // without a tick, but the first block request waits for the countdown.
        QCOMPARE(r.port.lastWritten(), makeReadFrame(0x5B)); // at once
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 7));
        QCOMPARE(r.seq.state(), 602);
        // The first block waits for the countdown.
        QCOMPARE(r.ticksUntilWrite(), 6);
        // Pointer 10/7 leads to block 6, sent as 6 + 128 = 134. The block after it is 4, sent as
        // 132.
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x40, 0, 134));
        r.port.inject(ringBlock(20));
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x40, 0, 132));
        QCOMPARE(r.ring.walk().samples().size(), 43);
        // Block replies repeat after 10 ticks + 1.
        QCOMPARE(r.ticksUntilWrite(), 11);
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x40, 0, 132));
        QByteArray ended = QByteArray(64, '\x14');
        // The second block is read from byte 63 down, so a marker at byte 50 lets bytes 63 to 51
        // through: 13 samples.
        ended[50] = static_cast<char>(0xFF);
        r.port.inject(withSum(ended));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(r.ring.walk().samples().size(), 43 + 13);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<MeasurementRingReader::End>(),
                 MeasurementRingReader::End::Samples);
    }

    // A late answer to the other pointer byte must not become the pointer.
    void ringPointerTakesOnlyItsAddress() {
        Rig r;
        r.ring.start();
        r.seq.tick();
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 7)); // not the position
        QCOMPARE(r.seq.state(), 600);
        r.port.inject(makeFrame(0xAB, 0, 0xFE, 30)); // a late version answer
        QCOMPARE(r.seq.state(), 600);
        // The two foreign replies did not move the reader on, so the request for the position is
        // sent again before it is answered.
        r.ticksUntilWrite();
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 10));
        QCOMPARE(r.seq.state(), 601);
        // In state 601 the reader waits for the block byte. Taking this repeat would set the block
        // to 10 instead of 7.
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 10)); // the position again, late
        QCOMPARE(r.seq.state(), 601);
        r.ticksUntilWrite();
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 7));
        QCOMPARE(r.seq.state(), 602);
        QCOMPARE(r.ring.positionByte(), 10);
        QCOMPARE(r.ring.blockByte(), 7);
    }

    void ringInvalidPointerReadsNoBlock() {
        Rig r;
        QSignalSpy finished(&r.ring, &MeasurementRingReader::finished);
        r.ring.start();
        r.seq.tick();
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 0xFF));
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 0xFF));
        QCOMPARE(r.seq.state(), 0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<MeasurementRingReader::End>(),
                 MeasurementRingReader::End::InvalidPointer);
        // Twenty ticks are more than the eleven after which a block request is repeated, so a
        // request that was wrongly queued would be written by then.
        for (int i = 0; i < 20; ++i)
            r.seq.tick();
        // 0x40 in the second byte marks a block request; not one may be among the frames written.
        for (const QByteArray& frame : r.port.written)
            QVERIFY(frame.at(1) != 0x40);
    }

    void ringBlockOfAnotherLengthIgnored() {
        Rig r;
        r.ring.start();
        r.seq.tick();
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 0));
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 0));
        r.ticksUntilWrite();
        // Without the check byte the reply is 64 bytes long and must add no sample. Block 0 is
        // then asked for again after eleven ticks, and position 0 gives just one sample.
        r.port.inject(ringBlock(5).left(64));
        QCOMPARE(r.ring.walk().samples().size(), 0);
        QCOMPARE(r.ticksUntilWrite(), 11);
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x40, 0, 128));
        r.port.inject(ringBlock(5));
        QCOMPARE(r.ring.walk().samples().size(), 1);
        QCOMPARE(r.port.lastWritten(), makeFrame(0, 0x40, 0, 253)); // 0 is followed by 125
    }

    void ringRestartEmptiesChart() {
        Rig r;
        QSignalSpy cleared(&r.ring, &MeasurementRingReader::cleared);
        r.ring.start();
        r.seq.tick();
        r.port.inject(makeFrame(0xAB, 0, 0x5A, 3));
        r.port.inject(makeFrame(0xAB, 0, 0x5B, 2));
        r.ticksUntilWrite();
        r.port.inject(ringBlock(9));
        QCOMPARE(r.ring.walk().samples().size(), 4);
        // The reader is started again in the middle of a walk. It must drop the four samples,
        // signal cleared a second time and go back to reading the pointer.
        r.ring.start();
        QCOMPARE(cleared.size(), 2);
        QCOMPARE(r.ring.walk().samples().size(), 0);
        QCOMPARE(r.seq.state(), 600);
    }
};

QTEST_GUILESS_MAIN(DiagnosticsSequencerTest)
#include "tst_diagnostics_sequencer.moc"
