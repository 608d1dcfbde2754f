/*
 * Drives the simulated module through its byte interface: frames go into feed() and the returned
 * bytes are compared with the expected replies, then with what the module recorded about memory,
 * blocks, clock and restarts. The factory test goes further and rebuilds a whole configuration
 * image from read replies, which it decodes into a settings model as the tool would. The last test
 * leaves the module out and checks how a fault plan cuts, delays, drops, damages or repeats a
 * reply. Each test builds its own module or shaper, so no state passes between them.
 */
#include "config/ImageCodec.h"
#include "link/Frame.h"
#include "sim/FactoryImage.h"
#include "sim/FaultPlan.h"
#include "sim/VirtualModule.h"

#include <QTest>

using namespace quorda;
using namespace quorda::link;
using sim::VirtualModule;

class VirtualModuleTest : public QObject {
    Q_OBJECT
private slots:
    void answersReadsAndWrites() {
        VirtualModule module(100, 26);
        QCOMPARE(module.feed(makeReadFrame(255)), makeFrame(0xAB, 0, 0xFF, 100));
        QCOMPARE(module.feed(makeReadFrame(254)), makeFrame(0xAB, 0, 0xFE, 26));
        // The reply has room for the low address byte only: 1000 & 0xFF is 232. Other addresses
        // share that byte, so the memory and the list of written addresses are checked as well.
        QCOMPARE(module.feed(makeWriteFrame(1000, 0x42)), makeFrame(0xAB, 1, 1000 & 0xFF, 0x42));
        QCOMPARE(module.memory()[1000], std::uint8_t(0x42));
        QCOMPARE(module.feed(makeReadFrame(1000)), makeFrame(0xAB, 0, 1000 & 0xFF, 0x42));
        QCOMPARE(module.writtenAddresses(), QVector<int>{1000});
    }

    void commandsSplitAnywhereAndGarbageSkipped() {
        VirtualModule module(71, 28);
        const QByteArray stream =
            QByteArray("\x13\x37", 2) + makeReadFrame(255) + makeReadFrame(254);
        QByteArray out;
        // Feeding one byte at a time means that no call holds a whole command. The module must
        // keep the partial frame between calls and drop the two leading bytes without losing step.
        for (char c : stream)
            out += module.feed(QByteArray(1, c));
        QCOMPARE(out, makeFrame(0xAB, 0, 0xFF, 71) + makeFrame(0xAB, 0, 0xFE, 28));
    }

    void blockReadWriteAndDamagedBlock() {
        VirtualModule module(100, 28);
        std::uint8_t data[32];
        for (int i = 0; i < 32; ++i)
            data[i] = std::uint8_t(i + 100);
        QCOMPARE(module.feed(makeBlockWriteFrame(40, data)), makeFrame(0xAB, 40, 40, 0));
        const QByteArray reply = module.feed(makeFrame(0, 0x40, 40, 0));
        QVERIFY(isValidBlockReply(reinterpret_cast<const std::uint8_t*>(reply.constData()),
                                  int(reply.size()), 40));
        // The 32 data bytes of a block reply start at offset 6, behind a header of frame length.
        QCOMPARE(reply.mid(6, 32), QByteArray(reinterpret_cast<const char*>(data), 32));
        QByteArray damaged = makeBlockWriteFrame(41, data);
        // One flipped bit spoils the block. The module gives no answer at all, and block 41 must
        // be missing from the list of written blocks.
        damaged[20] = char(damaged[20] ^ 0x10);
        QVERIFY(module.feed(damaged).isEmpty());
        QCOMPARE(module.writtenBlocks(), QVector<int>{40});
    }

    void clockAndRestart() {
        VirtualModule module(71, 28);
        const QByteArray clock = makeClockFrame(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), 28);
        // The clock command is longer than an ordinary frame. Its first ten bytes must bring no
        // answer, and the acknowledgement comes once the rest has arrived.
        QCOMPARE(module.feed(clock.left(10)), QByteArray());
        QCOMPARE(module.feed(clock.mid(10)), makeFrame(0xAB, 0xAA, 0, 0));
        QCOMPARE(module.clockFrames().value(0), clock);
        // A restart is not acknowledged, so the counter is the one sign that it was understood.
        QVERIFY(module.feed(makeFrame(0, 0xFF, 0xAA, 0)).isEmpty());
        QCOMPARE(module.restarts(), 1);
    }

    void factoryMemoryDecodesToAConfiguredModule_data() {
        QTest::addColumn<int>("kind");
        for (int kind : {70, 71, 80, 90, 100})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }
    void factoryMemoryDecodesToAConfiguredModule() {
        QFETCH(int, kind);
        VirtualModule module(kind, 27, VirtualModule::Memory::Factory);
        QCOMPARE(module.kind(), kind);
        QCOMPARE(module.version(), 27);
        // What the tool reads over the wire is what it decodes.
        ConfigImage read{};
        read.fill(0);
        // The basic area is read one byte per frame, the value being the fourth byte of each
        // reply.
        for (int a = 0; a < kBasicAreaSize; ++a)
            read[std::size_t(a)] = std::uint8_t(module.feed(makeReadFrame(a)).at(3));
        if (kind == 100) {
            // Kind 100 has more memory behind the basic area. It is read in whole blocks,
            // beginning with the block number where the basic area ends, and each reply fills its
            // own stretch of the image.
            for (int block = kBasicAreaSize / kBlockDataSize; block < kImageSize / kBlockDataSize;
                 ++block) {
                const QByteArray reply = module.feed(makeFrame(0, 0x40, std::uint8_t(block), 0));
                for (int i = 0; i < kBlockDataSize; ++i)
                    read[std::size_t(block * kBlockDataSize + i)] = std::uint8_t(reply.at(6 + i));
            }
        }
        config::SettingsModel model;
        config::DecodeImage(read, model, {kind, QString(), 1, config::GprsPresets::builtIn()});
        QCOMPARE(model.text(QStringLiteral("MaskEdit1")), QString::fromLatin1(sim::kFactoryPhone));
        QCOMPARE(model.text(QStringLiteral("MaskEdit2")), QString());
        QCOMPARE(model.text(QStringLiteral("riasztas")), QStringLiteral("1 bemenet riasztas"));
        QCOMPARE(model.text(QStringLiteral("riasztas9")),
                 QStringLiteral("Belso szabotazs riasztas"));
        QCOMPARE(model.text(QStringLiteral("Edit1")), QStringLiteral("8147"));
        QCOMPARE(model.number(QStringLiteral("ComboBox1")), 1);
        QCOMPARE(model.number(QStringLiteral("ComboBox3")), 0); // an erased byte shows no type
        QCOMPARE(model.number(QStringLiteral("SMSst1")), 0b1);
        QCOMPARE(model.number(QStringLiteral("VOICEst1")), 0b1);
        QVERIFY(model.flag(QStringLiteral("CheckBox11")));
        if (kind == 100) {
            QCOMPARE(model.text(QStringLiteral("Edit12")),
                     QString::fromLatin1(sim::kFactoryLocation));
            QCOMPARE(model.partitionRow(1),
                     (config::GridRow{QString::fromLatin1(sim::kFactoryPartitionCode),
                                      QString::fromLatin1(sim::kFactoryPartitionName)}));
        }
        // The blank memory stays erased for the tests that need it.
        const VirtualModule blank(kind, 27);
        QCOMPARE(int(blank.memory()[0]), 0xFF);
        QCOMPARE(int(blank.memory()[kBasicAreaSize - 1]), 0xFF);
    }

    void faultShaping() {
        sim::FaultPlan plan;
        plan.chunkSize = 2;
        plan.baud = 9600;
        sim::ReplyShaper shaper(plan);
        // The first argument is the length of the command, whose time on the wire comes before the
        // reply. The first chunk is therefore due after 8 bytes, at 8328 us, and the third after
        // 12, at 12492 us.
        const auto chunks = shaper.shape(6, QByteArray(6, 'x'));
        QCOMPARE(chunks.size(), 3);
        // 1041 us a byte at 9600 baud: six in, then two more per chunk.
        QCOMPARE(chunks.at(0).atMicros, 1041 * 8);
        QCOMPARE(chunks.at(2).atMicros, 1041 * 12);

        plan = {};
        // A share of 1.0 takes chance out of the test: every reply is hit.
        plan.dropShare = 1.0;
        sim::ReplyShaper dropAll(plan);
        QVERIFY(dropAll.shape(6, QByteArray(6, 'x')).isEmpty());
        plan = {};
        plan.corruptShare = 1.0;
        sim::ReplyShaper corruptAll(plan);
        QVERIFY(corruptAll.shape(6, QByteArray(6, 'x')).at(0).bytes != QByteArray(6, 'x'));

        // Every second 65-byte reply twice; the six-byte replies between do not count.
        plan = {};
        plan.duplicateEvery = 2;
        plan.duplicateSize = 65;
        sim::ReplyShaper everySecond(plan);
        QVector<int> copies;
        // Small and large replies alternate on purpose. If the small ones were counted too, each
        // large one would fall on an even count and come twice, giving 2, 2, 2 instead of 1, 2, 1.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(everySecond.shape(6, QByteArray(6, 'b')).size(), 1);
            const auto block = everySecond.shape(6, QByteArray(65, char('0' + i)));
            copies << int(block.size());
            if (block.size() == 2) {
                QCOMPARE(block.at(1).bytes, block.at(0).bytes);
                QVERIFY(block.at(1).late);
                // The copy follows 20 ms behind the first and is marked late, with the same bytes.
                QCOMPARE(block.at(1).atMicros, block.at(0).atMicros + 20000);
            }
        }
        QCOMPARE(copies, (QVector<int>{1, 2, 1, 2, 1, 2}));
    }
};

QTEST_GUILESS_MAIN(VirtualModuleTest)
#include "tst_virtualmodule.moc"
