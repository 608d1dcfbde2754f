/*
 * Checks that settings are stored and read back per edition key, and that a missing, empty or
 * unwritable store never gets in the caller's way. init() points the QUORDA_SETTINGS environment
 * variable at a fresh file before each test, and the SettingsStore calls work on that file. The
 * last two tests check fixed values instead: the key and default company of each edition, and the
 * defaults of the build.
 */
#include "base/Edition.h"
#include "base/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Store path of the running test, set by init(); tests use it to look at the file itself or
    // change its permissions.
    QString m_file;

private slots:
    void init() {
        m_file =
            m_dir.filePath(QStringLiteral("settings-%1.ini").arg(QTest::currentTestFunction()));
        // Data rows of one test share its name and so this path; removing the file gives each row
        // an empty store.
        QFile::remove(m_file);
        qputenv("QUORDA_SETTINGS", m_file.toLocal8Bit());
    }

    void missingValueIsEmpty() {
        QCOMPARE(SettingsStore::ReadSetting(Edition{1}.settingsKey(), setting::kComPort),
                 QString());
        QVERIFY(!QFile::exists(m_file)); // reading never creates the store
    }

    // Edition 50 serves as the other edition because its key differs. Editions 10, 20 and 30 have
    // the same key as edition 1 and would see the value.
    void writeCreatesKeyAndReadsBack() {
        const QString key = Edition{1}.settingsKey();
        SettingsStore::WriteSetting(key, setting::kComPort, QStringLiteral("COM3"));
        SettingsStore::WriteSetting(key, setting::kLanguage, QStringLiteral("1"));
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kComPort), QStringLiteral("COM3"));
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kLanguage), QStringLiteral("1"));
        // Another edition's key does not see it.
        QCOMPARE(SettingsStore::ReadSetting(Edition{50}.settingsKey(), setting::kComPort),
                 QString());
    }

    void emptyValueReadsEmpty() {
        const QString key = Edition{1}.settingsKey();
        SettingsStore::WriteSetting(key, setting::kCompany, QString());
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kCompany), QString());
    }

    // The text holds characters with a meaning in INI files, such as the semicolon, equals sign
    // and quotes, along with letters outside ASCII.
    void valueWithSpecialCharactersSurvives() {
        const QString key = Edition{1}.settingsKey();
        const QString text = QStringLiteral("*Kővári; Kft. = \"Győr\"");
        SettingsStore::WriteSetting(key, setting::kCompany, text);
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kCompany), text);
    }

    void defaultIsWrittenBack() {
        const QString key = Edition{1}.settingsKey();
        QCOMPARE(readSettingOrDefault(key, setting::kMode, QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kMode), QStringLiteral("0"));
        // Once a value is stored it wins, and the default passed in the next call is ignored.
        SettingsStore::WriteSetting(key, setting::kMode, QStringLiteral("TALVO"));
        QCOMPARE(readSettingOrDefault(key, setting::kMode, QStringLiteral("0")),
                 QStringLiteral("TALVO"));
    }

    void unwritableStoreIsSkippedSilently() {
        if (geteuid() == 0)
            QSKIP("root can write any file; the read-only case cannot be shown");
        const QString key = Edition{1}.settingsKey();
        SettingsStore::WriteSetting(key, setting::kComPort, QStringLiteral("COM2"));
        // The file must exist before this, hence the first write. The second write reports
        // nothing, so only the old value COM2 shows that it was skipped.
        QFile(m_file).setPermissions(QFile::ReadOwner);
        SettingsStore::WriteSetting(key, setting::kComPort, QStringLiteral("COM9"));
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kComPort), QStringLiteral("COM2"));
    }

    void storeInMissingFolderThatCannotBeCreated() {
        // A store below a regular file can never be created: the write is skipped, reading
        // still gives the empty string.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Replaces the path set by init(), which sets it again before the next test.
        qputenv("QUORDA_SETTINGS",
                (blocker.fileName() + QStringLiteral("/sub/settings.ini")).toLocal8Bit());
        const QString key = Edition{1}.settingsKey();
        SettingsStore::WriteSetting(key, setting::kComPort, QStringLiteral("COM9"));
        QCOMPARE(SettingsStore::ReadSetting(key, setting::kComPort), QString());
    }

    // Four editions share one key but differ in their default company, so the key alone does not
    // tell the edition.
    void editionTable_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("company");
        QTest::newRow("1") << 1 << "\\software\\GSM\\VLNK"
                           << "VLNK";
        QTest::newRow("10") << 10 << "\\software\\GSM\\VLNK"
                            << "*KamBrix";
        QTest::newRow("20") << 20 << "\\software\\GSM\\VLNK"
                            << "*Gravlyn GSM";
        QTest::newRow("30") << 30 << "\\software\\GSM\\VLNK"
                            << "*Brisk-haven";
        QTest::newRow("40") << 40 << "\\software\\GSM\\Quorda"
                            << "Quorda";
        QTest::newRow("50") << 50 << "\\software\\Sorvane\\Sorvane"
                            << "Vek";
    }
    void editionTable() {
        QFETCH(int, edition);
        QFETCH(QString, key);
        QFETCH(QString, company);
        QVERIFY(Edition::isValid(edition));
        QCOMPARE(Edition{edition}.settingsKey(), key);
        QCOMPARE(Edition{edition}.companyDefault(), company);
    }

    void buildDefaults() {
        QCOMPARE(Edition::build().code, 1);
        // Edition codes are not a continuous range: 1 and 10 are valid, 2 is not.
        QVERIFY(!Edition::isValid(2));
        // Only the length is compared, so a changed code of seven characters still passes.
        QCOMPARE(serviceAccessCode().size(), 7);
        QCOMPARE(kProgramKey, QStringLiteral("\\software\\tessmor\\QuordaRead"));
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
