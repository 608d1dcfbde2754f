// A port that came back is only used again once the device there names the expected kind.
#include "link/Frame.h"
#include "link/ReturnedPortCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda::link;
using Verdict = ReturnedPortCheck::Verdict;

// addColumn() and QFETCH carry the verdict through Qt's meta-type system. The macro specializes a
// Qt template, so it has to stand at global scope.
Q_DECLARE_METATYPE(ReturnedPortCheck::Verdict)

namespace {

// The defaults build the reply that question() asks for: a positive head and address 0xFF.
// Changing one argument still gives a frame with right check bytes, so a refusal is due to that
// field alone.
QByteArray answer(int kind, std::uint8_t head = kPositiveReply, std::uint8_t address = 0xFF) {
    return makeFrame(head, 0x00, address, static_cast<std::uint8_t>(kind));
}

} // namespace

class ReturnedPortCheckTest : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<int>("found");
        QByteArray damaged = answer(71);
        // Flipping one bit of the sixth byte spoils the check bytes while head, address and kind
        // stay right.
        damaged[5] = static_cast<char>(damaged.at(5) ^ 0x10);
        const QByteArray whole = answer(71);
        QTest::newRow("same kind") << QList<QByteArray>{answer(71)} << Verdict::Same << 71;
        QTest::newRow("other kind") << QList<QByteArray>{answer(100)} << Verdict::Other << 100;
        QTest::newRow("negative reply") << QList<QByteArray>{answer(100, 0xAC)} << Verdict::Pending
                                        << -1;
        QTest::newRow("damaged") << QList<QByteArray>{damaged} << Verdict::Pending << -1;
        QTest::newRow("another address echoed")
            << QList<QByteArray>{answer(100, kPositiveReply, 0x10)} << Verdict::Pending << -1;
        // The noise holds an 0xAB of its own, so the answer has to be found behind a false start.
        QTest::newRow("noise first") << QList<QByteArray>{QByteArray("\x01\xAB\x07", 3) + answer(30)}
                                     << Verdict::Other << 30;
        QTest::newRow("split") << QList<QByteArray>{whole.left(2), whole.mid(2, 3), whole.mid(5)}
                               << Verdict::Same << 71;
        QTest::newRow("stale reply before the answer")
            << QList<QByteArray>{makeFrame(kPositiveReply, 0, 0x20, 7), answer(71)} << Verdict::Same
            << 71;
    }
    void verdicts() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(Verdict, verdict);
        QFETCH(int, found);
        ReturnedPortCheck check;
        check.setExpectedKind(71);
        check.begin();
        Verdict last = Verdict::Pending;
        for (const QByteArray& chunk : chunks) {
            // The verdict may fall with the last chunk but not before it. "split" feeds 2, 3 and 1
            // bytes, so the first two pieces must leave it pending.
            QCOMPARE(last, Verdict::Pending);
            last = check.take(chunk);
        }
        QCOMPARE(last, verdict);
        // The -1 in the pending rows is not compared.
        if (verdict != Verdict::Pending)
            QCOMPARE(check.foundKind(), found);
    }

    void questionIsTheKindRead() {
        QCOMPARE(ReturnedPortCheck::question().toHex(), QByteArray("0000ff0001fe"));
    }

    void namesThatMayComeBack() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("usb-adapter-if00-port0"));
        // A symbolic link may point to a target that does not exist. This name is accepted
        // although it leads to a pts device, while a bare pts name is refused below: the name
        // given decides, not its target.
        QVERIFY(QFile::link(QStringLiteral("/dev/pts/999"), link));
        QVERIFY(ReturnedPortCheck::nameMayComeBack(link));
        // A by-id link that is gone while the adapter is out may come back as well.
        QVERIFY(ReturnedPortCheck::nameMayComeBack(dir.filePath(QStringLiteral("gone"))));
        QVERIFY(ReturnedPortCheck::nameMayComeBack(QStringLiteral("/dev/ttyUSB0")));
        QVERIFY(!ReturnedPortCheck::nameMayComeBack(QStringLiteral("/dev/pts/7")));
    }
};

QTEST_APPLESS_MAIN(ReturnedPortCheckTest)
#include "tst_returned_port_check.moc"
