// The voice file check and the 256-byte block upload: WAV headers, the blocks built from the
// sound, and the upload's states against a port the test drives byte by byte.
#include "gsm/BlockUpload.h"
#include "gsm/WavFile.h"
#include "link/CommandSequencer.h"
#include "link/Frame.h"
#include "support/FakeLink.h"
#include "support/WavBuilder.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using namespace quorda;
using namespace quorda::gsm;
using namespace quorda::link;

// Lets the two enums travel in a QVariant, which the test data columns and the signal spy's
// value<UploadEnd>() rely on. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(quorda::gsm::WavFault)
Q_DECLARE_METATYPE(quorda::gsm::UploadEnd)

namespace {

// Gives a repeatable sound. Since 7 is odd, each run of 256 bytes holds every byte value once, so
// 0xFF turns up as well: at index 36, as 36 * 7 + 3 = 255. Longer sounds thus exercise the
// replacement of 0xFF too.
QByteArray sound(int n) {
    QByteArray s(n, '\0');
    for (int i = 0; i < n; ++i)
        s[i] = char((i * 7 + 3) & 0xFF);
    return s;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the ending _data. The
// upload tests build the port, sequencer and upload afresh, so no state passes from one to the
// next.
class VoiceUploadTest : public QObject {
    Q_OBJECT
private slots:
    void wavHeader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<WavFault>("fault");
        QTest::addColumn<int>("dataOffset");
        QTest::addColumn<QByteArray>("data");
        const QByteArray fmt = fmtChunk(1, 1, 8000, 8);
        const QByteArray s = sound(300);
        const QByteArray data = "data" + le32(300) + s;
        // The offset of 44 is 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header.
        // The odd LIST chunk below adds 8 + 5 + 1 padding byte, giving 58; the even one adds 8 +
        // 8, giving 60.
        QTest::newRow("canonical 44-byte header") << riff(fmt + data) << WavFault::None << 44 << s;
        // A LIST chunk of odd length (padded) before the sound.
        QTest::newRow("LIST chunk before data")
            << riff(fmt + "LIST" + le32(5) + "INFOx" + QByteArray(1, '\0') + data) << WavFault::None
            << 58 << s;
        // "data" inside another chunk is no data chunk.
        QTest::newRow("the word data inside a chunk")
            << riff(fmt + "LIST" + le32(8) + "INFOdata" + data) << WavFault::None << 60 << s;
        QTest::newRow("short but valid")
            << riff(fmt + "data" + le32(3) + "abc") << WavFault::None << 44 << QByteArray("abc");
        // A copy cut short would play a message that stops in the middle; an empty one
        // nothing at all.
        QTest::newRow("data cut short")
            << riff(fmt + "data" + le32(1000) + s) << WavFault::SoundCut << 0 << QByteArray();
        // The tightest case of a cut sound: 301 bytes announced, 300 there.
        QTest::newRow("data cut one byte short")
            << riff(fmt + "data" + le32(301) + s) << WavFault::SoundCut << 0 << QByteArray();
        QTest::newRow("empty data chunk")
            << riff(fmt + "data" + le32(0)) << WavFault::NoSound << 0 << QByteArray();
        // With no sound byte at all behind the header the fault is NoSound, not SoundCut, even
        // though 300 bytes are announced.
        QTest::newRow("data chunk header only")
            << riff(fmt + "data" + le32(300)) << WavFault::NoSound << 0 << QByteArray();
        // Each of the four format rows changes one value of an otherwise good fmt chunk, so the
        // fault can only come from that value. The offset and data given here are not compared, as
        // the test looks at them only for WavFault::None.
        QTest::newRow("11025 Hz") << riff(fmtChunk(1, 1, 11025, 8) + data) << WavFault::WrongRate
                                  << 44 << s;
        QTest::newRow("16 bit") << riff(fmtChunk(1, 1, 8000, 16) + data) << WavFault::WrongWidth
                                << 44 << s;
        QTest::newRow("stereo") << riff(fmtChunk(1, 2, 8000, 8) + data) << WavFault::NotMono << 44
                                << s;
        QTest::newRow("A-law") << riff(fmtChunk(6, 1, 8000, 8) + data) << WavFault::NotPcm << 44
                               << s;
        QTest::newRow("no fmt chunk") << riff(data) << WavFault::NoFormat << 0 << QByteArray();
        QTest::newRow("no data chunk") << riff(fmt) << WavFault::NoData << 0 << QByteArray();
        // 30 bytes are the RIFF header, the fmt chunk's own 8-byte header and just 10 of its 16
        // bytes.
        QTest::newRow("header cut in fmt")
            << riff(fmt).left(30) << WavFault::HeaderCut << 0 << QByteArray();
        // Two stray bytes cannot be a chunk header, which takes 8. This counts as a cut header and
        // not as a missing data chunk.
        QTest::newRow("header cut in a chunk header")
            << riff(fmt + "da") << WavFault::HeaderCut << 0 << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("ID3\x03 some mp3 bytes data") << WavFault::NotRiff
                                  << 0 << QByteArray();
        QTest::newRow("empty") << QByteArray() << WavFault::NotRiff << 0 << QByteArray();
    }
    void wavHeader() {
        QFETCH(QByteArray, file);
        QFETCH(WavFault, fault);
        QFETCH(int, dataOffset);
        QFETCH(QByteArray, data);
        const WavSound parsed = parseWav(file);
        QCOMPARE(parsed.fault, fault);
        // A good file must give an empty description, so callers can take a non-empty text as the
        // sign of a fault.
        if (fault == WavFault::None) {
            QCOMPARE(parsed.dataOffset, dataOffset);
            QCOMPARE(parsed.data, data);
            QVERIFY(describeWavFault(parsed, Language::English).isEmpty());
        } else {
            QVERIFY(describeWavFault(parsed, Language::Hungarian)
                        .startsWith(QStringLiteral("Rossz formátum (")));
            // The text names both counts, such as "300 of the 1000 bytes". The 300 is fixed here
            // because each SoundCut row carries the same 300-byte sound.
            if (fault == WavFault::SoundCut)
                QVERIFY2(
                    describeWavFault(parsed, Language::English)
                        .contains(QStringLiteral("300 of the %1 bytes").arg(parsed.announcedBytes)),
                    qPrintable(describeWavFault(parsed, Language::English)));
        }
    }

    void blocks_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("blocks");
        const QByteArray s1000 = sound(1000);
        QByteArray expected1000 = s1000;
        // 0xFF is kept for the end mark and the padding, so a 0xFF in the sound becomes 0xFE. The
        // replacement has to come before the fill is appended, or it would change the fill as
        // well.
        expected1000.replace(char(0xFF), char(0xFE));
        // Three full blocks, then 232 data bytes, 21 bytes of padding and the end mark.
        expected1000 += QByteArray(24, char(0xFF));
        QTest::newRow("1000 data bytes") << s1000 << expected1000;
        const QByteArray s512(512, 'a');
        // The end mark is three bytes of 0xFF and must follow the sound even when the last block
        // is full: 512 bytes become 768.
        QTest::newRow("exact multiple of 256: a block of end marks follows")
            << s512 << QByteArray(512, 'a') + QByteArray(256, char(0xFF));
        // 254 + 3 is 257, one more than a block holds, so the result grows to 512 bytes. With 253
        // the mark just fits and one block is enough.
        QTest::newRow("254 bytes: the end mark needs a block of its own")
            << QByteArray(254, 'b') << QByteArray(254, 'b') + QByteArray(258, char(0xFF));
        QTest::newRow("253 bytes: end mark in the same block")
            << QByteArray(253, 'c') << QByteArray(253, 'c') + QByteArray(3, char(0xFF));
        QTest::newRow("0xFF in data, also in the final block")
            << QByteArray("\xFF\x01\xFF", 3)
            << QByteArray("\xFE\x01\xFE", 3) + QByteArray(253, char(0xFF));
        // An empty sound still gives one block, made of 0xFF alone.
        QTest::newRow("nothing") << QByteArray() << QByteArray(256, char(0xFF));
    }
    void blocks() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, blocks);
        QCOMPARE(BlockUpload::voiceBlocks(data), blocks);
    }

    void limits() {
        // The limit follows from 255 blocks: 255 * 256 is 65280, less 3 bytes for the end mark
        // leaves 65277. One byte more would need a 256th block.
        QVERIFY(BlockUpload::fits(QByteArray(65277, 'x')));
        QVERIFY(!BlockUpload::fits(QByteArray(65278, 'x')));
        QCOMPARE(BlockUpload::voiceBlocks(QByteArray(65277, 'x')).size(), 255 * 256);
        // The slot address 0x0500 goes out high byte first, behind 0x00 0xFA. The length 4 is
        // given because the literal holds zero bytes, at which a plain C string would end.
        QCOMPARE(BlockUpload::startCommand(BlockUpload::voiceSlot(3)).left(4),
                 QByteArray("\x00\xFA\x05\x00", 4));
        // Slots count from 1 and lie 256 apart, starting at 0x0300, so slot n is at (n + 2) * 256.
        QCOMPARE(BlockUpload::voiceSlot(1), std::uint16_t(0x0300));
        QCOMPARE(BlockUpload::voiceSlot(4), std::uint16_t(0x0600));
        ConfigImage image{};
        image.fill(0x11);
        const QByteArray blocks = BlockUpload::imageBlocks(image);
        QCOMPARE(blocks.size(), 9 * 256);
        // The last two bytes of the first block do not show the image's fill of 0x11, while the
        // second block starts with it again.
        QCOMPARE(quint8(blocks[254]), quint8(0x1C));
        QCOMPARE(quint8(blocks[255]), quint8(0x47));
        QCOMPARE(quint8(blocks[256]), quint8(0x11));
        QVERIFY(BlockUpload::fastWriteOffered(71));
        QVERIFY(!BlockUpload::fastWriteOffered(70));
        QVERIFY(!BlockUpload::fastWriteOffered(100));
    }

    // The upload on a port the test answers: what goes out, and how it ends.
    void upload_data() {
        // A block's acknowledgement is its number counted from 0. 1000 sound bytes make four
        // blocks and 512 make three, so each list needs exactly that many entries.
        QTest::addColumn<int>("soundBytes");
        // Per block: the acknowledgement byte, or -1 for none.
        QTest::addColumn<QList<int>>("acks");
        QTest::addColumn<UploadEnd>("end");
        QTest::newRow("every block acknowledged")
            << 1000 << QList<int>{0, 1, 2, 3} << UploadEnd::Done;
        // A wrong or missing acknowledgement does not stop the upload: the remaining blocks still
        // go out, and the fault is reported only at the end.
        QTest::newRow("wrong counter in the middle")
            << 1000 << QList<int>{0, 9, 2, 3} << UploadEnd::Faulty;
        QTest::newRow("last block acknowledged wrongly")
            << 1000 << QList<int>{0, 1, 2, 7} << UploadEnd::Faulty;
        QTest::newRow("last acknowledgement missing")
            << 1000 << QList<int>{0, 1, 2, -1} << UploadEnd::Faulty;
        QTest::newRow("acknowledgement missing in the middle")
            << 1000 << QList<int>{0, -1, 2, 3} << UploadEnd::Faulty;
        QTest::newRow("exact multiple, end block acknowledged")
            << 512 << QList<int>{0, 1, 2} << UploadEnd::Done;
    }
    void upload() {
        QFETCH(int, soundBytes);
        QFETCH(QList<int>, acks);
        QFETCH(UploadEnd, end);
        FakeLink port;
        CommandSequencer seq(port);
        BlockUpload upload(seq);
        QSignalSpy ended(&upload, &BlockUpload::finished);
        const QByteArray data = sound(soundBytes);
        // An empty string means the upload was accepted; otherwise it holds the reason for the
        // refusal. Nothing is sent until the tick that follows.
        QVERIFY(upload.startVoice(BlockUpload::voiceSlot(2), data).isEmpty());
        seq.tick();
        QCOMPARE(port.lastWritten(), BlockUpload::startCommand(0x0400));
        // The start answer arrives in two pieces: its tail is no acknowledgement.
        const QByteArray answer = makeFrame(0xAB, 0xFA, 0x04, 0x00);
        // After two bytes the answer is incomplete, so the start command must remain the only
        // write. The rest of the answer brings out the first block without a tick.
        port.inject(answer.left(2));
        QCOMPARE(port.written.size(), 1);
        port.inject(answer.mid(2));
        const QByteArray blocks = BlockUpload::voiceBlocks(data);
        QByteArray sent;
        for (int b = 0; b < acks.size(); ++b) {
            QCOMPARE(port.lastWritten().size(), 256);
            sent += port.lastWritten();
            if (acks[b] >= 0) {
                port.inject(QByteArray(1, char(acks[b])));
            } else {
                // The count is taken before waiting to show that the port stays quiet for the
                // whole time. One further tick moves on to the next block, or ends the upload
                // after the last one; the unanswered block is not sent again.
                const int before = port.written.size();
                // No acknowledgement: 120 ticks until the upload goes on.
                for (int t = 0; t < BlockUpload::kBlockResendTicks; ++t)
                    seq.tick();
                QCOMPARE(port.written.size(), before);
                seq.tick();
            }
        }
        // Comparing all blocks joined together proves their order too, and that none was repeated
        // or left out, whatever the acknowledgements were.
        QCOMPARE(sent, blocks);
        // The end must be signalled once only, even when several things could report it, such as a
        // fault in the middle and the last block.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<UploadEnd>(), end);
        QCOMPARE(seq.state(), 0);
    }

    void tooLongIsRefused() {
        FakeLink port;
        CommandSequencer seq(port);
        seq.setLanguage(Language::English);
        BlockUpload upload(seq);
        // The refusal has to come before anything is started: the sequencer stays idle, and a tick
        // afterwards writes nothing. The text names the limit of 65277 bytes.
        const QString refusal = upload.startVoice(0x0300, QByteArray(70000, 'x'));
        QVERIFY(refusal.contains(QStringLiteral("65277")));
        QCOMPARE(seq.state(), 0);
        seq.tick();
        QVERIFY(port.written.isEmpty());
    }

    void fastWriteOnlyForKind71() {
        FakeLink port;
        CommandSequencer seq(port);
        BlockUpload upload(seq);
        seq.setDeviceKind(70);
        // For kind 70 a non-empty reason comes back and the state stays 0, so the same upload
        // object can be started once the kind is 71.
        QVERIFY(!upload.startImageWrite().isEmpty());
        QCOMPARE(seq.state(), 0);
        seq.setDeviceKind(71);
        seq.image().fill(0x22);
        QVERIFY(upload.startImageWrite().isEmpty());
        QCOMPARE(seq.state(), quorda::link::state::kImageUploadStart);
        seq.tick();
        QCOMPARE(port.lastWritten(), BlockUpload::startCommand(0));
        port.inject(makeFrame(0xAB, 0xFA, 0, 0));
        // The image needs no end mark: nine blocks, acknowledged 0 to 8, finish it. Each
        // acknowledgement brings out the next block without a tick.
        for (int b = 0; b < 9; ++b) {
            QCOMPARE(port.lastWritten().size(), 256);
            port.inject(QByteArray(1, char(b)));
        }
        QCOMPARE(seq.state(), 0);
        // One start command and nine blocks.
        QCOMPARE(port.written.size(), 10);
    }

    void stopEndsTheUpload() {
        FakeLink port;
        CommandSequencer seq(port);
        BlockUpload upload(seq);
        QSignalSpy ended(&upload, &BlockUpload::finished);
        QVERIFY(upload.startVoice(0x0300, sound(1000)).isEmpty());
        seq.tick();
        // The start answer brings out the first block, so the abort hits an upload that is waiting
        // for an acknowledgement.
        port.inject(makeFrame(0xAB, 0xFA, 3, 0));
        // Aborting at the sequencer must reach the upload as well: it reports Stopped once and no
        // longer counts as running.
        QVERIFY(seq.abort());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<UploadEnd>(), UploadEnd::Stopped);
        QVERIFY(!upload.running());
    }
};

QTEST_GUILESS_MAIN(VoiceUploadTest)
#include "tst_voice_upload.moc"
