// quorda-sim's side of the block uploads and the monitor trace.
#include "link/Frame.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualMonitor.h"

#include <QTest>

using namespace quorda;
using namespace quorda::sim;

namespace {
// The slot number goes out high byte first. 0x0500 becomes the bytes 5 and 0, which the module's
// answer is expected to echo.
QByteArray start(int slot) {
    return link::makeFrame(0, 0xFA, std::uint8_t(slot >> 8), std::uint8_t(slot & 0xFF));
}
QByteArray block(char fill, bool endMark = false) {
    QByteArray b(256, fill);
    if (endMark)
        b.replace(253, 3, QByteArray(3, char(0xFF)));
    return b;
}
} // namespace

class VirtualUploadTest : public QObject {
    Q_OBJECT
private slots:
    void voiceSlot_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("lost");
        QTest::addColumn<QByteArray>("acks");
        // Each answer byte is the number of the block just completed, counted from 0. The length
        // is given because the leading zero byte would end a plain C string. A wrong answer keeps
        // its place in the row, while a lost one shortens it to two bytes.
        QTest::newRow("all acknowledged") << -1 << -1 << QByteArray("\x00\x01\x02", 3);
        QTest::newRow("block 1 wrong") << 1 << -1 << QByteArray("\x00\x5B\x02", 3);
        QTest::newRow("block 2 lost") << -1 << 2 << QByteArray("\x00\x01", 2);
    }
    void voiceSlot() {
        QFETCH(int, wrong);
        QFETCH(int, lost);
        QFETCH(QByteArray, acks);
        VirtualModule module(71, 28);
        module.setWrongAckBlock(wrong);
        module.setLostAckBlock(lost);
        QCOMPARE(module.feed(start(0x0500)), link::makeFrame(0xAB, 0xFA, 5, 0));
        QVERIFY(module.uploading());
        // Blocks arrive in pieces that do not line up with them.
        const QByteArray blocks = block('a') + block('b') + block('c', true);
        QByteArray answers;
        // The 768 bytes make eight pieces, the last of 68. Block 0 is complete only within the
        // third piece, whose other 44 bytes already belong to block 1, so the module has to carry
        // them over.
        for (int at = 0; at < blocks.size(); at += 100)
            answers += module.feed(blocks.mid(at, 100));
        QCOMPARE(answers, acks);
        QVERIFY(!module.uploading());
        // The same expectation holds for all three rows: a wrong or lost answer changes what the
        // module says, not what it stores, and the upload still ends.
        QCOMPARE(module.uploads().at(0x0500), blocks);
        // Frames are frames again.
        QCOMPARE(module.feed(link::makeReadFrame(254)).at(3), char(28));
    }

    void imageSlotTakesNineBlocks() {
        VirtualModule module(71, 28);
        module.feed(start(0));
        QByteArray acks;
        // Every one of these blocks ends in three 0xFF bytes, yet none may end the upload. Slot 0
        // is finished by the count of nine blocks alone.
        for (int b = 0; b < 9; ++b)
            acks += module.feed(block(char(0xFF))); // no end mark in an image
        QCOMPARE(acks.size(), 9);
        QVERIFY(!module.uploading());
        QCOMPARE(module.uploads().at(0).size(), 9 * 256);
    }

    void pauseAbandonsAndRepeatedStartRestarts() {
        qint64 now = 0;
        VirtualModule module(71, 28);
        module.setClock([&now] { return now; });
        module.feed(start(0x0300));
        // The answer was lost; the tool asks again before any block.
        QCOMPARE(module.feed(start(0x0300)), link::makeFrame(0xAB, 0xFA, 3, 0));
        module.feed(block('x').left(100));
        // The clock lambda holds a reference to now, so this moves the module's time one
        // millisecond past the idle limit. The next bytes must then be read as a frame and not as
        // the rest of the 100-byte block.
        now += VirtualModule::kUploadIdleMs + 1;
        QCOMPARE(module.feed(link::makeReadFrame(255)).at(3), char(71));
        QVERIFY(!module.uploading());
        QCOMPARE(module.uploads().at(0x0300), QByteArray());
    }

    void monitorOnOff() {
        VirtualModule module(71, 28);
        VirtualMonitor monitor(module);
        QList<bool> switches;
        monitor.setObserver([&](bool on) { switches << on; });
        QVERIFY(monitor.step().isEmpty());
        const QByteArray on = module.feed(link::makeFrame(0, 0xFB, 1, 0));
        QVERIFY(on.startsWith(link::makeFrame(0xAB, 0xAC, 1, 0)));
        QVERIFY(on.size() > VirtualMonitor::kBurstBytes);
        // The answer frame takes the first 6 bytes and the trace starts right behind it. When
        // switching off, the order is reversed and the frame comes last.
        QByteArray trace = on.mid(6);
        for (int i = 0; i < 30; ++i)
            trace += monitor.step();
        const QByteArray off = module.feed(link::makeFrame(0, 0xFB, 0, 0));
        QVERIFY(off.endsWith(link::makeFrame(0xAB, 0xAC, 0, 0)));
        trace += off.chopped(6);
        // Start burst, thirty steps and the remainder at the stop must join into one unbroken
        // trace, with no byte dropped or repeated at the seams.
        QCOMPARE(trace, VirtualMonitor::trace(int(trace.size())));
        QVERIFY(monitor.step().isEmpty());
        QCOMPARE(switches, (QList<bool>{true, false}));
    }
};

QTEST_GUILESS_MAIN(VirtualUploadTest)
#include "tst_virtual_upload.moc"
