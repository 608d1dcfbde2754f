/*
 * Feeds frames to a virtual module with diagnostics attached and checks the status bytes, event
 * records and measurement ring that come back. Constructing VirtualDiagnostics on a module is what
 * changes its answers, so the object has to stay alive while frames are fed. Expected values come
 * from its static functions, such as statusFor and sampleValue, or from options set before
 * construction. The ring is also read through the tool's own RingWalk, which ties the simulated
 * layout to the code that decodes it.
 */
#include "gsm/MeasurementRing.h"
#include "link/Frame.h"
#include "sim/VirtualDiagnostics.h"
#include "sim/VirtualModule.h"

#include <QTest>

using namespace quorda;
using namespace quorda::link;
using namespace quorda::sim;

class VirtualDiagnosticsTest : public QObject {
    Q_OBJECT
private slots:
    void statusBytesFollowTheCycle() {
        VirtualModule module(71, 30);
        VirtualDiagnostics diag(module);
        // One pass over the 32 bytes is one cycle. The counter still shows the current cycle after
        // the last byte, and the next pass must see the next set of values.
        for (int cycle = 0; cycle < 3; ++cycle) {
            const auto expected = VirtualDiagnostics::statusFor(cycle);
            for (int i = 0; i < 32; ++i) {
                const int address = 512 + i;
                // Address 512 + i is split over two frame bytes: the high part is 2 and the low
                // part runs from 0 to 31. The reply repeats only the low part.
                const QByteArray reply = module.feed(
                    makeFrame(std::uint8_t(address >> 8), 0x02, std::uint8_t(address & 0xFF), 0));
                QCOMPARE(reply, makeFrame(0xAB, 0x02, std::uint8_t(address & 0xFF),
                                          expected.bytes[std::size_t(i)]));
            }
            QCOMPARE(diag.statusCycle(), cycle);
        }
        // Signal and clock change from one cycle to the next.
        QVERIFY(VirtualDiagnostics::statusFor(0).bytes[3] !=
                VirtualDiagnostics::statusFor(1).bytes[3]);
        QVERIFY(VirtualDiagnostics::statusFor(0).bytes[8] !=
                VirtualDiagnostics::statusFor(1).bytes[8]);
    }

    void logRecordsCarryTheirSum() {
        VirtualModule module(71, 30);
        VirtualDiagnostics diag(module);
        for (int n = 1; n <= 9; ++n) {
            const QByteArray reply = module.feed(makeFrame(0, 0x08, std::uint8_t(n), 0));
            // A record reply is 64 bytes of data and one closing byte, which the validity check
            // covers.
            QCOMPARE(reply.size(), 65);
            QVERIFY(
                isValidRecordReply(reinterpret_cast<const std::uint8_t*>(reply.constData()), 65));
            QCOMPARE(reply.left(64), VirtualDiagnostics::eventRecord(n));
        }
    }

    void ringPointerAndBlocks_data() {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("units");
        // 500 samples end at index 499, and with 32 to a block that is position 19 of block 15.
        QTest::newRow("500") << 500 << 499 % 32 << 499 / 32 << 127;
        QTest::newRow("1") << 1 << 0 << 0 << 127;
        // 127 blocks of 32 hold 4064 samples. Index 4999 wraps to 935, which is position 7 of
        // block 29.
        QTest::newRow("wrapped 5000") << 5000 << (4999 % 4064) % 32 << (4999 % 4064) / 32 << 127;
        // A ring through unit 127: the pointer names the last units.
        QTest::newRow("newest in unit 127") << 4070 << 5 << 127 << 128;
        // With 128 units the ring holds 4096 samples, so 4060 have not wrapped: index 4059 is 126
        // * 32 + 27.
        QTest::newRow("newest in unit 126") << 4060 << 27 << 126 << 128;
    }
    void ringPointerAndBlocks() {
        QFETCH(int, samples);
        QFETCH(int, position);
        QFETCH(int, block);
        QFETCH(int, units);
        VirtualModule module(71, 30, VirtualModule::Memory::Factory);
        DiagnosticsOptions options;
        options.ringSamples = samples;
        options.ringUnits = units;
        VirtualDiagnostics diag(module, options);
        // The value is the fourth byte of a read reply; addresses 90 and 91 hold the position and
        // the block.
        QCOMPARE(module.feed(makeReadFrame(90)).at(3), char(position));
        QCOMPARE(module.feed(makeReadFrame(91)).at(3), char(block));
        // Walk the ring through the wire as the tool does: the newest sample comes first.
        gsm::RingWalk walk;
        QCOMPARE(walk.start(position, block), gsm::RingWalk::Start::Reading);
        // The walk itself picks the next block command and decides when to stop, so a reply it
        // cannot use would show up in the sample count below.
        while (!walk.ended()) {
            const QByteArray reply =
                module.feed(makeFrame(0, 0x40, 0, std::uint8_t(walk.blockCommand())));
            QCOMPARE(reply.size(), 65);
            walk.takeBlock(reinterpret_cast<const std::uint8_t*>(reply.constData()), 65);
        }
        // A wrapped ring has lost its oldest samples: 5000 written with 127 units leaves 4064,
        // while 4070 with 128 units are all kept.
        const int kept = std::min(samples, units * 32);
        QCOMPARE(walk.samples().size(), kept);
        for (int i = 0; i < kept; ++i)
            QCOMPARE(walk.samples().at(i).value, VirtualDiagnostics::sampleValue(samples - 1 - i));
    }

    void erasedRing() {
        VirtualModule module(71, 30);
        DiagnosticsOptions options;
        options.ringErased = true;
        VirtualDiagnostics diag(module, options);
        // The cast avoids comparing a signed char with 255, which would differ where char is
        // signed.
        QCOMPARE(std::uint8_t(module.feed(makeReadFrame(90)).at(3)), std::uint8_t(0xFF));
        QCOMPARE(std::uint8_t(module.feed(makeReadFrame(91)).at(3)), std::uint8_t(0xFF));
        // Only the data bytes must be erased; the 65th byte is left out of the comparison.
        const QByteArray reply = module.feed(makeFrame(0, 0x40, 0, 130));
        QCOMPARE(reply.left(64), QByteArray(64, char(0xFF)));
    }

    void pointerOverride() {
        VirtualModule module(71, 30);
        DiagnosticsOptions options;
        // Position and block are set to different values, so swapping them would be noticed.
        options.pointerPosition = 10;
        options.pointerBlock = 7;
        VirtualDiagnostics diag(module, options);
        QCOMPARE(module.feed(makeReadFrame(90)).at(3), char(10));
        QCOMPARE(module.feed(makeReadFrame(91)).at(3), char(7));
    }

    // A loaded image keeps its own bytes 90 and 91 (a profile read back must match it).
    void loadedImageKeepsPointerBytes() {
        VirtualModule module(71, 30);
        // The image is filled with one value, so both pointer bytes must come back as 0x41 and not
        // as values computed from the samples.
        QByteArray image(1024, '\x41');
        module.loadImage(image);
        DiagnosticsOptions options;
        options.pointerFromMemory = true;
        VirtualDiagnostics diag(module, options);
        QCOMPARE(module.feed(makeReadFrame(90)).at(3), char(0x41));
        QCOMPARE(module.feed(makeReadFrame(91)).at(3), char(0x41));
    }

    void configurationBlockReadsStay() {
        VirtualModule module(71, 28, VirtualModule::Memory::Factory);
        // Ring blocks are read with the same 0x40 command, so this reply is taken before the
        // diagnostics are attached and must be identical, at 39 bytes, afterwards.
        const QByteArray before = module.feed(makeFrame(0, 0x40, 3, 0));
        VirtualDiagnostics diag(module);
        QCOMPARE(module.feed(makeFrame(0, 0x40, 3, 0)), before);
        QCOMPARE(before.size(), 39);
    }
};

// Only a core application is created, since the frames are passed by direct calls.
QTEST_GUILESS_MAIN(VirtualDiagnosticsTest)
#include "tst_virtual_diagnostics.moc"
