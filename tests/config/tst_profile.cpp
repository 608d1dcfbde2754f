#include "config/CustomProfile.h"
#include "config/ProfileFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace quorda;
using namespace quorda::config;
using quorda::link::ConfigImage;

namespace {

// Context with only the device kind set; all else keeps its defaults.
ImageContext kind(int deviceKind) {
    ImageContext context;
    context.deviceKind = deviceKind;
    return context;
}

// A configuration with something in every area, encoded into an image as a save would.
SettingsModel sampleModel() {
    SettingsModel model;
    model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301234567"));
    model.setValue(QStringLiteral("SMSst1"), 1);
    model.setValue(QStringLiteral("riasztas"), QStringLiteral("Betörés"));
    // More than 255, so the value needs a second byte in the image and a lost high byte would be
    // noticed.
    model.setValue(QStringLiteral("KI1Held"), 300);
    model.setValue(QStringLiteral("CheckBox11"), true);
    model.setValue(QStringLiteral("ComboBox14"), 2); // an access point of the user's own
    model.setValue(QStringLiteral("Edit10"), QStringLiteral("internet"));
    model.setValue(QStringLiteral("Edit12"), QStringLiteral("Raktár"));
    model.setCodeRow(1, {QStringLiteral("E130"), QStringLiteral("Betores")});
    model.setCodeMask(1, 1);
    model.setPartitionRow(1, {QStringLiteral("01001"), QStringLiteral("Zona 1")});
    model.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Éva"));
    model.setValue(QStringLiteral("Edit7"), QStringLiteral("2024.05.01 10:00"));
    return model;
}

// Lowers the largest file this process may write, so that a save fails half way whoever runs
// the test (root included).
class FileSizeLimit {
public:
    // The old limits are saved first. Only the soft limit is lowered, because a process without
    // privileges could not raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error that the code under test can handle.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Must run before the test reads or writes anything else, or later files would hit the limit
    // too; callers keep the object in a narrow block.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("size");
        QTest::newRow("kind 70") << 70 << 1792;
        QTest::newRow("kind 90") << 90 << 1792;
        QTest::newRow("kind 100") << 100 << 8960;
    }
    void roundTrip() {
        QFETCH(int, deviceKind);
        QFETCH(int, size);
        SettingsModel model = sampleModel();
        ConfigImage image{};
        EncodeImage(model, image, kind(deviceKind));
        QVERIFY(ProfileFile::write(path("p.dat"), image, model, deviceKind));
        const QByteArray file = readFile(path("p.dat"));
        QCOMPARE(file.size(), size);
        QCOMPARE(ProfileFile::fileSize(deviceKind), size);
        // The image as it is, except that address 255 records the kind it was saved for
        // (an encoded image has no module's kind there).
        QByteArray saved(reinterpret_cast<const char*>(image.data()), size - 768);
        QCOMPARE(std::uint8_t(saved[255]), std::uint8_t(0));
        saved[255] = char(deviceKind);
        QCOMPARE(file.left(size - 768), saved);

        ConfigImage loaded;
        loaded.fill(0x5A);
        SettingsModel back;
        QVERIFY(ProfileFile::open(path("p.dat"), loaded, back, kind(deviceKind)));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(loaded.data()), size - 768),
                 file.left(size - 768));
        if (deviceKind != 100) // the extended area is not in the file
            QCOMPARE(loaded[1024], std::uint8_t(0x5A));
        const QStringList changed = back.differences(model);
        // Settings that share bytes with others, or live beyond the file's image, differ:
        // kinds 70 and 90 keep no access point (its reading shows the speed text) and no
        // records; kind 100 writes the access point and location over two SMS texts.
        const QStringList expected =
            deviceKind == 100
                ? QStringList{"riasztas13", "riasztas5"}
                : QStringList{"Edit10", "Edit12", "StringGrid2", "StringGrid3", "StringGrid3Masks"};
        QCOMPARE(changed, expected);
        QCOMPARE(back.text(QStringLiteral("Edit2")), QStringLiteral("Kovács Éva"));
        QCOMPARE(back.text(QStringLiteral("Edit3")), QStringLiteral(" "));
    }

    void clientRecords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("empty is saved as a space")
            << "" << QByteArray("\0 ", 2) + QByteArray(126, '\0') << " ";
        QTest::newRow("accents in cp1250")
            << "Győr" << QByteArray("\0Gy\xF5r", 5) + QByteArray(123, '\0') << "Győr";
        const QString longName(130, QLatin1Char('n'));
        QTest::newRow("130 characters keep 127")
            << longName << QByteArray(1, '\0') + QByteArray(127, 'n') << QString(127, 'n');
    }
    void clientRecords() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, record);
        QFETCH(QString, readBack);
        for (int field = 0; field < ProfileFile::kClientFields; ++field) {
            SettingsModel model;
            model.setValue(ProfileFile::clientField(field), typed);
            ConfigImage image{};
            QVERIFY(ProfileFile::write(path("c.dat"), image, model, 70));
            QCOMPARE(readFile(path("c.dat")).mid(1024 + 128 * field, 128), record);
            if (typed.isEmpty()) // the panel shows the saved space afterwards
                QCOMPARE(model.text(ProfileFile::clientField(field)), QStringLiteral(" "));
            SettingsModel back;
            QVERIFY(ProfileFile::open(path("c.dat"), image, back, kind(70)));
            QCOMPARE(back.text(ProfileFile::clientField(field)), readBack);
        }
    }

    void tooShortFileChangesNothing_data() {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("deviceKind");
        QTest::newRow("empty") << 0 << 70;
        QTest::newRow("image only") << 1024 << 70;
        QTest::newRow("one byte short") << 1791 << 70;
        QTest::newRow("kind 70 profile opened as kind 100") << 1792 << 100;
    }
    void tooShortFileChangesNothing() {
        QFETCH(int, fileSize);
        QFETCH(int, deviceKind);
        QVERIFY(writeFile(path("short.dat"), QByteArray(fileSize, '\x11')));
        ConfigImage image;
        image.fill(0x77);
        const ConfigImage before = image;
        SettingsModel model = sampleModel();
        const SettingsModel modelBefore = model;
        const FileResult result =
            ProfileFile::open(path("short.dat"), image, model, kind(deviceKind));
        QVERIFY(!result);
        QVERIFY(result.error.contains(path("short.dat")));
        QVERIFY(result.error.contains(QString::number(fileSize)));
        QVERIFY(image == before);
        QCOMPARE(model.differences(modelBefore), QStringList());
    }

    void unreadableFileGivesError_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << "missing.dat";
        // The dot resolves to the temporary folder itself, a path that exists but cannot be read
        // as a file.
        QTest::newRow("folder") << ".";
    }
    void unreadableFileGivesError() {
        QFETCH(QString, file);
        ConfigImage image{};
        SettingsModel model;
        const FileResult result = ProfileFile::open(m_dir.filePath(file), image, model, kind(70));
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(model, SettingsModel());
    }

    // A larger file is accepted for a smaller kind; only files that are too short are refused. The
    // result is the first 1024 bytes as image and whatever follows as client texts.
    void cidSmsProfileOpenedAsFourInput() {
        // The records after the basic area are taken as client data.
        SettingsModel model = sampleModel();
        ConfigImage image{};
        EncodeImage(model, image, kind(100));
        QVERIFY(ProfileFile::write(path("k100.dat"), image, model, 100));
        ConfigImage loaded{};
        SettingsModel back;
        QVERIFY(ProfileFile::open(path("k100.dat"), loaded, back, kind(70)));
        image[255] = 100; // the kind the profile records
        QVERIFY(std::equal(loaded.begin(), loaded.begin() + 1024, image.begin()));
        // Client record 1 is record 32 (the first partition record) minus its first byte.
        const QByteArray record =
            QByteArray(reinterpret_cast<const char*>(image.data()) + 1025, 127);
        // The text ends at the first zero byte, and cp1250 uses one byte per character, so the
        // position of that zero equals the expected length.
        QCOMPARE(back.text(QStringLiteral("Edit2")).size(), record.indexOf('\0'));
    }

    void failedSaveKeepsThePreviousFile() {
        const QByteArray old(1792, '\x42');
        QVERIFY(writeFile(path("keep.dat"), old));
        SettingsModel model = sampleModel();
        ConfigImage image{};
        FileResult result;
        {
            FileSizeLimit limit(1000);
            result = ProfileFile::write(path("keep.dat"), image, model, 70);
        }
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readFile(path("keep.dat")), old);
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("keep.dat*")}, QDir::Files),
                 QStringList{QStringLiteral("keep.dat")}); // no temporary left behind
    }

    // Saving does not create folders; the error names the full target path.
    void saveIntoMissingFolderFails() {
        SettingsModel model;
        ConfigImage image{};
        const QString target = m_dir.filePath(QStringLiteral("nope/p.dat"));
        const FileResult result = ProfileFile::write(target, image, model, 70);
        QVERIFY(!result);
        QVERIFY(result.error.contains(target));
        QVERIFY(!QFile::exists(target));
    }

    // The size cannot tell kind 90 from 70, as both use 1792 bytes, so 70 is the answer. Any
    // unknown size, such as 5, gives 70 as well and is no proof of a valid profile.
    void sizesGiveKinds_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("deviceKind");
        QTest::newRow("8960") << qint64(8960) << 100;
        QTest::newRow("1792") << qint64(1792) << 70;
        QTest::newRow("other") << qint64(5) << 70;
    }
    void sizesGiveKinds() {
        QFETCH(qint64, size);
        QFETCH(int, deviceKind);
        QCOMPARE(ProfileFile::kindForSize(size), deviceKind);
    }

    void customProfile() {
        SettingsModel model = sampleModel();
        ConfigImage image{};
        EncodeImage(model, image, kind(70));
        image[2000] = 0x99; // beyond the basic area: not part of the file
        const QString file = CustomProfile::pathIn(m_dir.path());
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("custom.dat"));
        QVERIFY(CustomProfile::save(file, image));
        const QByteArray bytes = readFile(file);
        QCOMPARE(bytes.size(), 1024);
        QCOMPARE(bytes, QByteArray(reinterpret_cast<const char*>(image.data()), 1024));

        ConfigImage loaded{};
        SettingsModel back;
        QVERIFY(CustomProfile::load(file, loaded, back, kind(70)));
        QCOMPARE(back.text(QStringLiteral("MaskEdit1")), QStringLiteral("+36301234567"));
        QCOMPARE(back.number(QStringLiteral("KI1Held")), 300);
        QCOMPARE(loaded[2000], std::uint8_t(0));
    }

    void shortCustomProfileChangesNothing() {
        const QString file = m_dir.filePath(QStringLiteral("short-custom.dat"));
        QVERIFY(writeFile(file, QByteArray(1000, '\x11')));
        ConfigImage image;
        image.fill(0x33);
        SettingsModel model;
        QVERIFY(!CustomProfile::load(file, image, model, kind(70)));
        QCOMPARE(image[0], std::uint8_t(0x33));
        QCOMPARE(model, SettingsModel());
        QVERIFY(!CustomProfile::load(m_dir.filePath(QStringLiteral("absent.dat")), image, model,
                                     kind(70)));
    }
};

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
