// The site register under trouble: a damaged file is set aside and a new register started
// while the read or send goes on; two programs writing at once lose nothing; the old backups
// folder is taken over once.
#include "RegisterFixture.h"
#include "config/BackupStore.h"
#include "sites/SiteRegister.h"
#include "sites/SnapshotRecorder.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::sites;
using namespace registertest;

// The tests share one temporary folder but not a register file: freshPath() numbers the files. The
// backup folder variable belongs to the whole process, so a test that changes it has to put it
// back.
class RegisterSturdyTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_files = 0;
    QString freshPath() { return m_dir.filePath(QStringLiteral("r%1.sqlite").arg(++m_files)); }

    // A register with a few kind-100 snapshots (several pages), closed.
    QString filledRegister() {
        const QString path = freshPath();
        SiteRegister siteRegister;
        if (!siteRegister.open(path))
            return {};
        // The phone number differs in each round because identical contents are stored once. Four
        // different images are needed to make the file grow.
        for (int i = 0; i < 4; ++i) {
            if (!siteRegister
                     .record(input(100, moduleImage(100, {QStringLiteral("+3630%1").arg(i)}),
                                   QStringLiteral("Bolt")))
                     .ok)
                return {};
        }
        return path;
    }

    QString noBackups() const { return m_dir.filePath(QStringLiteral("no-backups")); }

private slots:
    // The first open takes over the backups folder: the user's own stays out of these tests.
    void initTestCase() { qputenv("QUORDA_BACKUP_DIR", noBackups().toLocal8Bit()); }

    void damagedFileIsSetAside_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "truncate";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("header overwritten") << "header";
    }
    void damagedFileIsSetAside() {
        QFETCH(QString, damage);
        const QString path = filledRegister();
        QVERIFY(!path.isEmpty());
        const qint64 whole = QFileInfo(path).size();
        // With more than three pages of 4096 bytes, cutting the file in half removes real pages
        // and the damage cannot go unnoticed for want of content.
        QVERIFY(whole > 3 * 4096);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == QLatin1String("truncate")) {
            // The front half stays as it was, so the file still begins like a proper database and
            // the loss shows further in.
            QVERIFY(file.resize(whole / 2));
        } else if (damage == QLatin1String("garbage")) {
            QVERIFY(file.resize(0));
            // Nothing of the database is left here, not even its first bytes.
            file.write(QByteArray(5000, 'x'));
        } else {
            // An SQLite file starts with a 100-byte header. Opening with ReadWrite does not empty
            // the file, so just the header is overwritten and the pages behind it remain.
            file.write(QByteArray(100, '\x55'));
        }
        // Closing writes out what QFile still buffers. The damage must be on disk before the
        // recorder opens the same path.
        file.close();

        // The read goes on: its snapshot lands in a new register, and the user is told.
        SnapshotRecorder recorder(path);
        link::ConfigImage image{};
        const QByteArray content = moduleImage(71, {"+36301234567"});
        // moduleImage() returns as many bytes as the kind's image has. Any rest of the array keeps
        // the zeros it was initialised with.
        std::copy(content.begin(), content.end(), image.begin());
        const RecordResult result = recorder.recordModule(
            Operation::Read, 71, image, {QStringLiteral("Kovács"), {}, {}, {}, {}, {}},
            QStringLiteral("2.8"), 1);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY2(result.warning.contains(QStringLiteral("set aside")), qPrintable(result.warning));
        // The filled register already held four snapshots, so the number 1 shows that this one
        // went into a new file.
        QCOMPARE(result.snapshotId, 1);
        SiteRegister* siteRegister = recorder.siteRegister();
        QVERIFY(siteRegister);
        QVERIFY(siteRegister->setAsidePath().startsWith(path + QStringLiteral(".damaged-")));
        QVERIFY(QFile::exists(siteRegister->setAsidePath()));
        QCOMPARE(siteRegister->snapshots().size(), 1);
        QCOMPARE(siteRegister->snapshot(1)->software, QStringLiteral("2.8"));
    }

    void twoProgramsWritingAtOnceLoseNothing() {
        const QString path = freshPath();
        {
            SiteRegister siteRegister; // made before, so that both find the same tables
            QVERIFY(siteRegister.open(path));
        }
        constexpr int kEach = 200;
        QProcess first;
        QProcess second;
        const QString writer = binPath(QStringLiteral("quorda-register-writer"));
        // The writer builds its phone numbers from the first letter of the name: A is 65 and gives
        // the digit 5, B is 66 and gives 6. The numbers start at +36305000000 and +36306000000 and
        // never meet, so every content is distinct.
        first.start(writer, {path, QString::number(kEach), QStringLiteral("Alfa")});
        second.start(writer, {path, QString::number(kEach), QStringLiteral("Béta")});
        // Both processes are already running when the first wait begins. A wait that passes 120000
        // ms returns false and fails the test instead of hanging it.
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(path));
        QCOMPARE(siteRegister.snapshots().size(), 2 * kEach);
        const QList<SiteData> sites = siteRegister.sites();
        QCOMPARE(sites.size(), 2);
        // The total of 400 could hide snapshots filed under the wrong client, so each site is
        // checked for its own 200.
        QCOMPARE(sites.at(0).snapshotCount, kEach);
        QCOMPARE(sites.at(1).snapshotCount, kEach);
    }

    void backupsFolderIsImportedOnce() {
        const QString folder = m_dir.filePath(QStringLiteral("backups"));
        const config::BackupStore store(folder);
        config::SettingsModel model;
        model.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Béla"));
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36305550000"));
        link::ConfigImage image{};
        config::ImageContext context;
        context.deviceKind = 71;
        config::EncodeImage(model, image, context);
        QVERIFY(store.save(image, model, 71, QDateTime(QDate(2024, 5, 1), QTime(9, 0))));
        // The image is not encoded again after the name is cleared. Both backups therefore hold
        // the same bytes and differ in the model's client name and the time, which the hash
        // comparison below relies on.
        model.setValue(QStringLiteral("Edit2"), QString());
        QVERIFY(store.save(image, model, 71, QDateTime(QDate(2024, 6, 1), QTime(9, 0))));
        // Named like a backup but no profile: left alone.
        QFile junk(QDir(folder).filePath(QStringLiteral("kind71_x_20240701-090000.dat")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("short");
        junk.close();

        const QString path = freshPath();
        // The variable has to name this folder before the register is first opened, since that is
        // when the import happens.
        qputenv("QUORDA_BACKUP_DIR", folder.toLocal8Bit());
        {
            SnapshotRecorder recorder(path);
            QVERIFY(recorder.siteRegister());
            // Three files lie in the folder, but the short one is not counted as imported.
            QCOMPARE(recorder.importedBackups(), 2);
        }
        // A second recorder on the same register file stands for the next program start. It
        // imports nothing because the register itself remembers the folder.
        SnapshotRecorder again(path);
        QVERIFY(again.siteRegister());
        QCOMPARE(again.importedBackups(), 0);
        qputenv("QUORDA_BACKUP_DIR", noBackups().toLocal8Bit());
        SiteRegister* siteRegister = again.siteRegister();
        QVERIFY(siteRegister->backupsFolderImported(folder));
        // Asking for the import directly must not bring the backups in twice either.
        QCOMPARE(siteRegister->importBackupsFolder(folder), 0);
        const QList<SnapshotInfo> all = siteRegister->snapshots();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).operation, Operation::Import);
        // The list runs from newest to oldest, so index 0 is the June backup and index 1 the May
        // one.
        QVERIFY(all.at(0).time > all.at(1).time);
        // The older one named its client; the newer one named nobody.
        QVERIFY(!all.at(0).siteId);
        QCOMPARE(all.at(1).clientName, QStringLiteral("Kovács Béla"));
        // The source keeps the backup's file name, in which the space of the client name has
        // become a hyphen.
        QVERIFY(
            all.at(1).source.endsWith(QStringLiteral("kind71_Kovács-Béla_20240501-090000.dat")));
        // Both held the same image: stored once.
        QCOMPARE(all.at(0).hash, all.at(1).hash);
        // The search answers with sites, not snapshots. Both snapshots hold the number, but the
        // June one belongs to no site, which leaves one match.
        QCOMPARE(siteRegister->search(QStringLiteral("5550000")).size(), 1);
        // The folder itself is left as it was.
        QCOMPARE(store.list().size(), 3);
    }
};

QTEST_GUILESS_MAIN(RegisterSturdyTest)
#include "tst_register_sturdy.moc"
