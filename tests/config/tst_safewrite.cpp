// The core of a safe write: the change list of two images by settings, the backups folder
// (names, newest first, the newest 50 kept) and the comparison after a send.
#include "config/BackupStore.h"
#include "config/ProfileFile.h"
#include "config/SettingsDiff.h"
#include "config/WriteVerifier.h"
#include "link/Frame.h"
#include "link/ImageTransfer.h"
#include "sim/VirtualModule.h"
#include "support/ImageContexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using link::ConfigImage;

namespace {

// The model is taken by value, so the caller's copy stays as it is. The 0xFF fill gives positions
// the encoder does not write the same content in every image, so two images differ only through
// their settings.
ConfigImage encoded(SettingsModel model, int kind) {
    ConfigImage image{};
    image.fill(0xFF);
    EncodeImage(model, image, contextOf(kind));
    return image;
}

// Every position a send writes, delivered to the module as byte-write frames (and blocks for
// kind 100), as the transfer puts them on the wire.
void sendTo(sim::VirtualModule& module, const ConfigImage& image, int kind, bool companyFlag) {
    // Only the basic area goes byte by byte. Protected positions are skipped here as in a real
    // send, so the module keeps its own bytes there and verifyWrite has to allow for that.
    for (int p = 0; p < link::kBasicAreaSize; ++p) {
        if (!link::ImageTransfer::isProtected(p, companyFlag))
            module.feed(link::makeWriteFrame(p, image[std::size_t(p)]));
    }
    // Block b starts at address b * 32 of the image, and each frame carries 32 bytes from there.
    // Other kinds get no block frames, so whatever their image holds above the basic area stays
    // out of the module.
    if (kind == 100) {
        for (int b = link::ImageTransfer::kFirstExtendedBlock; b < link::ImageTransfer::kBlockCount;
             ++b)
            module.feed(link::makeBlockWriteFrame(b, image.data() + b * 32));
    }
}

} // namespace

// The tests work on images made by encoded(). The verify tests also run sendTo() against a
// simulated module and compare its memory with what was sent; the backup tests work in temporary
// folders.
class SafeWriteTest : public QObject {
    Q_OBJECT

private slots:
    // The change line is checked by its start and its end, so a row can leave out the old value in
    // the middle when that is not the point of the case.
    void changesBySetting_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("start"); // of the change line
        QTest::addColumn<QString>("end");
        // The start already holds the complete line; the empty end matches any text.
        QTest::newRow("phone number")
            << 71 << "MaskEdit1" << QVariant(QStringLiteral("+36209876543")) << "[Phone numbers]"
            << "  Phone number 1: \"+36301111111\" -> \"+36209876543\""
            << "";
        QTest::newRow("input type") << 71 << "ComboBox3" << QVariant(2) << "[Input 3]"
                                    << "  Input 3 type: "
                                    << "00/ Not used -> 02/ reserved";
        // The mask has one bit per phone, the lowest for phone 1: 0x05 is binary 101, which gives
        // phones 1 and 3.
        QTest::newRow("recipient mask") << 90 << "SMSst4" << QVariant(0x05) << "[Input 4]"
                                        << "  Input 4 SMS recipients: "
                                        << "-> phones 1, 3";
        QTest::newRow("text") << 71 << "riasztas" << QVariant(QStringLiteral("Betörés"))
                              << "[Input 1]"
                              << "  Input 1 SMS text: \""
                              << "-> \"Betörés\"";
        // The value is left invalid on purpose: a partition row is not set through setValue, and
        // the name only picks the other branch in the test.
        QTest::newRow("kind 100 partition row") << 100 << "StringGrid2" << QVariant() << "[CID/SMS]"
                                                << "  Partition"
                                                << "\"Garage\"";
    }
    void changesBySetting() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, heading);
        QFETCH(QString, start);
        QFETCH(QString, end);
        SettingsModel before;
        before.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301111111"));
        before.setValue(QStringLiteral("MaskEdit3"), QStringLiteral("+36303333333"));
        // Both sides through the same decode, so only the edit can differ.
        DecodeImage(encoded(before, kind), before, contextOf(kind));
        // The old image is encoded from the decoded model, so whatever encoding does to a value,
        // such as cutting or defaulting it, has already happened on both sides.
        const ConfigImage old = encoded(before, kind);
        SettingsModel after = before;
        if (name == QLatin1String("StringGrid2"))
            after.setPartitionRow(3, {QStringLiteral("01003"), QStringLiteral("Garage")});
        else
            QVERIFY(after.setValue(name, value));
        const auto changes = imageChanges(old, encoded(after, kind), contextOf(kind));
        // One edited setting must give exactly one change, even where it covers many bytes, as a
        // phone number or an SMS text does.
        QCOMPARE(changes.size(), 1);
        const QStringList grouped = groupedChangeLines(changes);
        // One change gives two lines: the heading of its page and the indented line beneath it.
        QCOMPARE(grouped.size(), 2);
        QCOMPARE(grouped.first(), heading);
        QVERIFY2(grouped.at(1).startsWith(start) && grouped.at(1).endsWith(end),
                 qPrintable(grouped.at(1)));
        // "diff" says the same thing in the same words.
        SettingsModel a;
        SettingsModel b;
        DecodeImage(old, a, contextOf(kind));
        DecodeImage(encoded(after, kind), b, contextOf(kind));
        // diffLines works from two models instead of two images and gives neither headings nor
        // indentation, so the grouped line is trimmed before the comparison.
        QCOMPARE(diffLines(a, b, kind), QStringList{grouped.at(1).trimmed()});
    }

    void identicalImagesHaveNoChanges_data() {
        QTest::addColumn<int>("kind");
        for (const int kind : {70, 71, 80, 90, 100})
            QTest::addRow("kind %d", kind) << kind;
    }
    void identicalImagesHaveNoChanges() {
        QFETCH(int, kind);
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+3611234567"));
        const ConfigImage image = encoded(model, kind);
        QVERIFY(imageChanges(image, image, contextOf(kind)).isEmpty());
        // With no changes there must be no heading either, so an empty result can be taken as
        // "nothing to send".
        QVERIFY(groupedChangeLines({}).isEmpty());
    }

    // The underscore separates kind, client and time in the name, so one inside the client text
    // has to become a hyphen, or the name could not be split again when the folder is listed.
    // Accented letters are kept.
    void backupNames_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Kovács Béla"
                               << "kind71_Kovács-Béla_20260309-070501.dat";
        // The leading dots and slash disappear and each remaining separator turns into a hyphen,
        // so a client text cannot lead out of the backups folder.
        QTest::newRow("path characters") << "../a_b/c:d"
                                         << "kind71_a-b-c-d_20260309-070501.dat";
        QTest::newRow("empty") << "  "
                               << "kind71_unnamed_20260309-070501.dat";
        // Nothing is left once the separators are gone, so this ends up like the blank text.
        QTest::newRow("only separators") << "___"
                                         << "kind71_unnamed_20260309-070501.dat";
    }
    void backupNames() {
        QFETCH(QString, client);
        QFETCH(QString, name);
        // Month, day, hour, minute and second are all single digits here, which checks that each
        // is padded to two; the padding makes names of one client sort by time.
        QCOMPARE(BackupStore::fileName(71, client, QDateTime(QDate(2026, 3, 9), QTime(7, 5, 1))),
                 name);
    }

    void backupOpensAsProfile() {
        QTemporaryDir dir;
        // The subfolder does not exist yet, so the store has to create it for the save below to
        // succeed.
        const BackupStore store(dir.filePath(QStringLiteral("backups")));
        SettingsModel model;
        model.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Béla"));
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
        const ConfigImage image = encoded(model, 71);
        QString path;
        QVERIFY(store.save(image, model, 71, QDateTime(QDate(2026, 3, 9), QTime(7, 5, 1)), &path));
        QCOMPARE(QFileInfo(path).fileName(),
                 QStringLiteral("kind71_Kovács-Béla_20260309-070501.dat"));
        // A second copy in the same second stays beside the first.
        QString second;
        QVERIFY(
            store.save(image, model, 71, QDateTime(QDate(2026, 3, 9), QTime(7, 5, 1)), &second));
        // Kind, client and second are the same, so the plain name is already taken. The second
        // save must choose another one instead of overwriting the first copy.
        QVERIFY(second != path);
        QCOMPARE(store.list().size(), 2);
        // With equal times the copy saved later comes first, so "newest first" also holds within
        // one second.
        QCOMPARE(store.list().first().path, second);

        ConfigImage opened{};
        SettingsModel back;
        // The backup is opened with the same call as a profile, so the file has to carry the
        // settings as well as the image.
        QVERIFY(ProfileFile::open(path, opened, back, contextOf(71)));
        QCOMPARE(back.text(QStringLiteral("Edit2")), QStringLiteral("Kovács Béla"));
        QCOMPARE(back.text(QStringLiteral("MaskEdit1")), QStringLiteral("+36301234567"));
        QCOMPARE(store.list().first().kind, 71);
        // The list shows the client as it stands in the file name, with a hyphen, while the opened
        // file above gives back the original text with its space.
        QCOMPARE(store.list().first().client, QStringLiteral("Kovács-Béla"));
    }

    void backupsKeepTheNewest50() {
        QTemporaryDir dir;
        const BackupStore store(dir.path());
        // A file of another name in the folder is neither listed nor removed.
        QFile other(dir.filePath(QStringLiteral("notes.dat")));
        // The name ends in .dat like a backup but does not follow the pattern, so the extension
        // alone must not be enough to list or delete a file.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        SettingsModel model;
        const ConfigImage image = encoded(model, 70);
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        // With 50 kept this saves 55 files, clients 0 to 54, one minute apart. Clients 0 to 4 have
        // to go, which leaves client-54 first and client-5 last.
        for (int i = 0; i < BackupStore::kKeep + 5; ++i) {
            model.setValue(QStringLiteral("Edit2"), QStringLiteral("client %1").arg(i));
            QVERIFY(store.save(image, model, 70, start.addSecs(60 * i)));
        }
        const auto entries = store.list();
        QCOMPARE(entries.size(), BackupStore::kKeep);
        QCOMPARE(entries.first().client, QStringLiteral("client-54"));
        QCOMPARE(entries.last().client, QStringLiteral("client-5"));
        // The time has to come back exactly as it was passed to save: client 5 was saved five
        // minutes after the start.
        QCOMPARE(entries.last().time, start.addSecs(60 * 5));
        QVERIFY(QFile::exists(other.fileName()));
        // Counts the files on the disk, not the listed entries: the 50 backups and notes.dat.
        // Leaving the old files in place and merely hiding them from the list would fail here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), BackupStore::kKeep + 1);
    }

    void backupFolderFromEnvironment() {
        qputenv("QUORDA_BACKUP_DIR", "/tmp/quorda-backup-test");
        QCOMPARE(BackupStore::defaultFolder(), QStringLiteral("/tmp/quorda-backup-test"));
        // The variable belongs to the whole process, so it is removed before the ordinary folder
        // is checked and does not reach the tests that run later.
        qunsetenv("QUORDA_BACKUP_DIR");
        QVERIFY(BackupStore::defaultFolder().endsWith(QStringLiteral("/QuordaRead/backups")));
    }

    // An address of -1 means that no byte is corrupted. An empty setting means that the send must
    // pass, which also covers a corrupted address that is protected.
    void verifyFindsTheCorruptedByte_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("setting"); // empty: the send is verified
        QTest::addRow("kind 71 all stored") << 71 << -1 << QString();
        QTest::addRow("kind 71 input type") << 71 << 20 << "Input 4 type";
        QTest::addRow("kind 100 all stored") << 100 << -1 << QString();
        // A protected position keeps the module's own byte; it is not compared.
        QTest::addRow("kind 71 protected") << 71 << 75 << QString();
    }
    void verifyFindsTheCorruptedByte() {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(QString, setting);
        sim::VirtualModule module(kind, 28, sim::VirtualModule::Memory::Factory);
        // Set before sendTo, so the fault is in place while the frames are being stored.
        module.setCorruptStoredAddress(address);
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36209876543"));
        ConfigImage sent = encoded(model, kind);
        sent[75] = 0x12; // what a profile holds there does not reach the module
        sendTo(module, sent, kind, false);
        // The last argument must be the same company flag that sendTo got; otherwise positions
        // that were never written would be compared, or written ones left out.
        const VerifyResult result = verifyWrite(sent, module.memory(), contextOf(kind), false);
        if (setting.isEmpty()) {
            QVERIFY(result.verified());
            QCOMPARE(verifyReport(result), QStringList{QStringLiteral("verified")});
            return;
        }
        QVERIFY(!result.verified());
        // Exactly one address may be reported: any other difference between the sent image and the
        // memory would mean a byte that was not delivered or should not be compared.
        QCOMPARE(result.addresses, QList<int>{address});
        QCOMPARE(result.settings.size(), 1);
        QCOMPARE(result.settings.first().label, setting);
        const QStringList report = verifyReport(result);
        // QStringList::contains compares whole lines, so a longer line with the word "verified" in
        // it does not count as a match.
        QVERIFY(!report.contains(QStringLiteral("verified")));
        QVERIFY2(report.join('\n').contains(setting), qPrintable(report.join('\n')));
    }

    void verifyInTheExtendedArea() {
        sim::VirtualModule module(100, 28, sim::VirtualModule::Memory::Factory);
        // Address 5000 lies in block 156 (156 * 32 = 4992), so this byte reaches the module in a
        // block frame, not in a byte write. The comparison must cover that area for kind 100.
        module.setCorruptStoredAddress(5000);
        const ConfigImage sent = encoded(SettingsModel(), 100);
        sendTo(module, sent, 100, false);
        const VerifyResult result = verifyWrite(sent, module.memory(), contextOf(100), false);
        QCOMPARE(result.addresses, QList<int>{5000});
    }

    // The basic area has 1024 positions. Three are never written, and the 16 of the brand label
    // only with the company flag: 1024 - 3 - 16 = 1005, or 1021 with the flag. Kind 100 adds 224
    // blocks of 32 bytes, 7168 positions.
    void writtenPositionsLeaveOutProtected_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("companyFlag");
        QTest::addColumn<int>("count");
        QTest::newRow("kind 70") << 70 << false << 1005;
        QTest::newRow("kind 70 company") << 70 << true << 1021;
        QTest::newRow("kind 100") << 100 << false << 1005 + 7168;
    }
    void writtenPositionsLeaveOutProtected() {
        QFETCH(int, kind);
        QFETCH(bool, companyFlag);
        QFETCH(int, count);
        const QList<int> positions = writtenPositions(kind, companyFlag);
        QCOMPARE(positions.size(), count);
        QVERIFY(!positions.contains(75) && !positions.contains(254) && !positions.contains(255));
        // Position 390 stands for the brand label field, 384 to 399, which is written exactly when
        // the company flag is set.
        QCOMPARE(positions.contains(390), companyFlag);
    }
};

QTEST_GUILESS_MAIN(SafeWriteTest)
#include "tst_safewrite.moc"
