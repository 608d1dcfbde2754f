// "quorda-cli dump" and "diff" name the settings in the language of --language N, else in the
// stored language, else (nothing stored) in English as ever; --json keeps the stable English
// keys. Device profiles (kinds 50 and 60) name their fields the same way.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "devices/DeviceProfileFile.h"
#include "devices/TrackerProfileFile.h"
#include "support/SimProcess.h"
#include "support/TempSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

// The two profiles are written once, in initTestCase, and only read afterwards. What changes from
// test to test is the language stored in m_settings, which has to be written before cli() is
// called.
class DumpLanguageTest : public QObject {
    Q_OBJECT

    TempSettings m_settings;
    QString m_a;
    QString m_b;

    // Writes a kind-71 profile in which the first phone number is fixed and the second is the
    // caller's, so two profiles made here differ in the second number at most.
    QString writeProfile(const QString& name, const QString& phone2) {
        SettingsModel model;
        model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301112233"));
        model.setValue(QStringLiteral("MaskEdit2"), phone2);
        link::ConfigImage image{};
        ImageContext context;
        context.deviceKind = 71;
        EncodeImage(model, image, context);
        const QString path = QDir(m_settings.folder()).filePath(name);
        // An empty path reports the failure. QVERIFY cannot be used in a function that returns a
        // value, because it leaves with a plain return, so initTestCase checks the paths instead.
        if (!ProfileFile::write(path, image, model, 71).ok())
            return {};
        return path;
    }

    // Hands the program the settings file of this test, so the stored language it finds is the one
    // written through m_settings.
    CliResult cli(QStringList arguments) { return runCli(arguments, m_settings.file()); }

private slots:
    void initTestCase() {
        m_a = writeProfile(QStringLiteral("a.dat"), QString());
        m_b = writeProfile(QStringLiteral("b.dat"), QStringLiteral("+36707778899"));
        QVERIFY(!m_a.isEmpty() && !m_b.isEmpty());
    }
    // Qt Test calls this before each test and each data row. The empty value counts as nothing
    // stored, so the language of one row cannot reach the next.
    void init() { m_settings.write(QStringLiteral("Language"), QString()); }

    void dumpAndDiffInTheLanguage_data() {
        QTest::addColumn<QString>("stored"); // the stored language, "" for none
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QString>("kindLine");
        QTest::addColumn<QString>("phoneLine");
        QTest::addColumn<QString>("diffLine");
        QTest::newRow("--language 2") << "" << QStringList{"--language", "2"} << "Gerätetyp: 71"
                                      << "Rufnummer 1: \"+36301112233\""
                                      << "Rufnummer 2: \"\" -> \"+36707778899\"";
        QTest::newRow("stored German") << "2" << QStringList{} << "Gerätetyp: 71"
                                       << "Rufnummer 1: \"+36301112233\""
                                       << "Rufnummer 2: \"\" -> \"+36707778899\"";
        // The option has to win over the stored language: 3 is stored, 0 is asked for, and the
        // labels come out in Hungarian.
        QTest::newRow("stored Slovenian, --language 0")
            << "3" << QStringList{"--language", "0"} << "Eszköz típusa: 71"
            << "1. telefonszám: \"+36301112233\""
            << "2. telefonszám: \"\" -> \"+36707778899\"";
        QTest::newRow("nothing stored") << "" << QStringList{} << "Device kind: 71"
                                        << "Phone number 1: \"+36301112233\""
                                        << "Phone number 2: \"\" -> \"+36707778899\"";
    }
    void dumpAndDiffInTheLanguage() {
        QFETCH(QString, stored);
        QFETCH(QStringList, option);
        QFETCH(QString, kindLine);
        QFETCH(QString, phoneLine);
        QFETCH(QString, diffLine);
        m_settings.write(QStringLiteral("Language"), stored);
        // The option goes after the file names, and for the rows that rely on the stored language
        // it adds nothing.
        const CliResult dump = cli(QStringList{"dump", m_a} + option);
        QCOMPARE(dump.exitCode, 0);
        QVERIFY2(dump.out.startsWith(kindLine + QLatin1Char('\n')), qPrintable(dump.out.left(60)));
        QVERIFY2(dump.out.contains(phoneLine), qPrintable(dump.out));
        const CliResult diff = cli(QStringList{"diff", m_a, m_b} + option);
        QCOMPARE(diff.exitCode, 1);
        // The whole output is compared, so the second phone number has to be the only line. The
        // first number is the same in both profiles and must not appear.
        QCOMPARE(diff.out, diffLine + QLatin1Char('\n'));
    }

    void jsonKeepsTheEnglishKeys() {
        const CliResult dump = cli({"dump", m_a, "--json", "--language", "2"});
        QCOMPARE(dump.exitCode, 0);
        const QJsonObject settings =
            QJsonDocument::fromJson(dump.out.toUtf8()).object().value("settings").toObject();
        QCOMPARE(settings.value("MaskEdit1").toObject().value("label").toString(),
                 QStringLiteral("Phone number 1"));
        QCOMPARE(settings.value("MaskEdit1").toObject().value("page").toString(),
                 QStringLiteral("Phone numbers"));
        // Searches the complete output, so a German label fails the test even in an entry that the
        // checks above do not look at.
        QVERIFY(!dump.out.contains(QStringLiteral("Rufnummer")));
    }

    void aLanguageThatIsNoneIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("dump 4") << QStringList{"dump", "A", "--language", "4"} << 2;
        QTest::newRow("dump de") << QStringList{"dump", "A", "--language", "de"} << 2;
        // The value starts with a dash but still has to be read as the value of --language, since
        // the same message is expected as for 4 and de.
        QTest::newRow("diff -1") << QStringList{"diff", "A", "A", "--language", "-1"} << 2;
    }
    void aLanguageThatIsNoneIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        // "A" stands for the path of a valid profile, which leaves the language as the only thing
        // to refuse. Each capital A within an argument is replaced, so other arguments in the
        // table must not contain one.
        arguments.replaceInStrings(QStringLiteral("A"), m_a);
        const CliResult result = cli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(QStringLiteral("--language must be 0, 1, 2 or 3")),
                 qPrintable(result.err));
        // The refusal has to come before any listing is printed: the message goes to err and out
        // stays empty.
        QVERIFY(result.out.isEmpty());
    }

    // Device profiles keep their keys first and add the name in the language.
    void deviceProfilesNameTheirFields() {
        devices::DeviceProfile converter;
        converter.kind = 50;
        converter.fields = {
            {"account", "1234"}, {"apn", "internet"}, {"serverLost", "631"}, {"serverLostOn", "1"}};
        const QString converterPath = QDir(m_settings.folder()).filePath(QStringLiteral("c.json"));
        QVERIFY(devices::DeviceProfileFile::save(converterPath, converter).ok());
        const CliResult german = cli({"dump", converterPath, "--language", "2"});
        QCOMPARE(german.exitCode, 0);
        // A line consists of the key, the raw value and the translated name in brackets. A switch
        // such as serverLostOn therefore shows its stored 1 and not a word for yes.
        for (const QString& line :
             {QStringLiteral("account = 1234  (Kundennummer der Systemmeldungen)"),
              QStringLiteral("serverLostOn = 1  (Serververbindung verloren ein)"),
              QStringLiteral("apn = internet  (GPRS-APN-Name)")})
            QVERIFY2(german.out.contains(line), qPrintable(german.out));
        // With no option and the stored language emptied by init(), the same file has to give the
        // English names.
        const CliResult english = cli({"dump", converterPath});
        QVERIFY2(english.out.contains(QStringLiteral("account = 1234  (Account code of the system "
                                                     "messages)")),
                 qPrintable(english.out));

        devices::TrackerProfile tracker;
        tracker.kind = 60;
        tracker.settings.gSensorOff = true;
        tracker.settings.apn = QStringLiteral("internet");
        // Lists the two items set above, the ones whose lines are expected in the dump.
        tracker.named = {devices::TrackerItem::GSensorOff, devices::TrackerItem::Apn};
        const QString trackerPath = QDir(m_settings.folder()).filePath(QStringLiteral("t.json"));
        QVERIFY(devices::TrackerProfileFile::save(trackerPath, tracker).ok());
        const CliResult trackerDump = cli({"dump", trackerPath, "--language", "2"});
        QCOMPARE(trackerDump.exitCode, 0);
        // The line break inside the expected text also fixes the order: the APN line has to follow
        // the G-sensor line directly. Unlike the kind-50 dump, the switch is put into words here,
        // ja in German and yes in English.
        QVERIFY2(trackerDump.out.contains(QStringLiteral("G-Sensor gesperrt: ja\nAPN: internet")),
                 qPrintable(trackerDump.out));
        QVERIFY(cli({"dump", trackerPath}).out.contains(QStringLiteral("G-sensor off: yes")));
    }
};

QTEST_GUILESS_MAIN(DumpLanguageTest)
#include "tst_dump_language.moc"
