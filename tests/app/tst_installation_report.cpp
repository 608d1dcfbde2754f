// The installation report: the client, the module and the configured phone numbers in the
// chosen language, the security code masked; and the PDF that quorda-cli makes of a profile,
// read back with pdftotext.
#include "config/ImageCodec.h"
#include "config/InstallationReport.h"
#include "config/ProfileFile.h"
#include "report/ReportPdf.h"
#include "support/SimProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

namespace {

// Phone numbers 1 and 3 are set and number 2 is left out, so a report that numbered the filled
// entries one after the other would put the second number under the wrong label. The code 5829 is
// there to be looked for in the output.
SettingsModel customerModel() {
    SettingsModel model;
    model.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Éva"));
    model.setValue(QStringLiteral("Edit3"), QStringLiteral("Szeged, Fő utca 12."));
    model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36301112233"));
    model.setValue(QStringLiteral("MaskEdit3"), QStringLiteral("06209876543"));
    model.setValue(QStringLiteral("Edit1"), QStringLiteral("5829"));
    return model;
}

// Searches the sections in order and returns the value of the first row with this label. A missing
// row gives "<no row>" and not an empty string, so a failed comparison tells a missing row from an
// empty one.
QString rowValue(const InstallationReport& report, const QString& label) {
    for (const ReportSection& section : report.sections) {
        for (const auto& [l, v] : section.rows) {
            if (l == label)
                return v;
        }
    }
    return QStringLiteral("<no row>");
}

// Runs pdftotext with "-" as its output file, which sends the text to standard output, and with
// -layout, which keeps a label and its value on one line. A program that does not start, fails or
// takes over 30 seconds gives an empty string, so the checks for expected text then fail.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class InstallationReportTest : public QObject {
    Q_OBJECT
private slots:
    // The first column is the number that languageFromIndex turns into a language. The labels are
    // written out here instead of being taken from the translations, so a changed translation
    // shows up as a failure.
    void contentsInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("clientLabel");
        QTest::addColumn<QString>("phonesTitle");
        QTest::addColumn<QString>("phone");        // the label of phone number %1
        QTest::addColumn<QString>("date");         // 14 December 2026 as the language writes it
        QTest::addColumn<QString>("securityCode"); // the setting's name in the language
        QTest::newRow("Hungarian") << 0 << "Telepítési jegyzőkönyv"
                                   << "Ügyfél név"
                                   << "Telefonszámok"
                                   << "%1. telefonszám"
                                   << "2026. 12. 14."
                                   << "SMS biztonsági kód";
        QTest::newRow("English") << 1 << "Installation report"
                                 << "Client name"
                                 << "Phone numbers"
                                 << "Phone number %1"
                                 << "14/12/2026"
                                 << "SMS security code";
        QTest::newRow("German") << 2 << "Installationsprotokoll"
                                << "Kundenname"
                                << "Rufnummern"
                                << "Rufnummer %1"
                                << "14.12.2026"
                                << "SMS-Sicherheitscode";
        QTest::newRow("Slovenian") << 3 << "Poročilo o namestitvi"
                                   << "Ime stranke"
                                   << "Telefonske številke"
                                   << "Telefonska številka %1"
                                   << "14. 12. 2026"
                                   << "Varnostna koda SMS";
    }
    void contentsInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, clientLabel);
        QFETCH(QString, phonesTitle);
        QFETCH(QString, phone);
        QFETCH(QString, date);
        QFETCH(QString, securityCode);
        const SettingsModel model = customerModel();
        // The software version is passed as the number 28 and printed as "2.8". The date is passed
        // in too, which keeps the result independent of the day the test runs.
        const InstallationReport report = buildInstallationReport(
            model, 71, 28, QDate(2026, 12, 14), languageFromIndex(language));
        QCOMPARE(report.title, title);
        QCOMPARE(rowValue(report, clientLabel), QStringLiteral("Kovács Éva"));
        // The label is a pattern because the number's place varies: arg(1) gives "1. telefonszám"
        // in Hungarian and "Phone number 1" in English.
        QCOMPARE(rowValue(report, phone.arg(1)), QStringLiteral("+36301112233"));
        QCOMPARE(rowValue(report, phone.arg(3)), QStringLiteral("06209876543"));
        // Checks the beginning alone: four stars and a space, whatever text follows. A missing row
        // fails as well, since "<no row>" does not begin with stars.
        QVERIFY(rowValue(report, securityCode).startsWith(QStringLiteral("**** ")));
        bool phones = false;
        // The section is searched by title, so its place in the report is free, unlike the module
        // section below.
        for (const ReportSection& section : report.sections)
            phones = phones || section.title == phonesTitle;
        QVERIFY(phones);
        // The module section has to come second, with kind, software version and date as its first
        // three rows in this order. The date is compared in the written form of the language, such
        // as "14. 12. 2026" for Slovenian.
        QCOMPARE(report.sections.at(1).rows.at(0).second, QStringLiteral("71"));
        QCOMPARE(report.sections.at(1).rows.at(1).second, QStringLiteral("2.8"));
        QCOMPARE(report.sections.at(1).rows.at(2).second, date);
        // The client data are shown once, at the top.
        int clientRows = 0;
        // rowValue stops at the first match and would not notice a repeated row, so the rows with
        // this label are counted over all the sections.
        for (const ReportSection& section : report.sections)
            clientRows +=
                int(std::count_if(section.rows.begin(), section.rows.end(),
                                  [&](const auto& row) { return row.first == clientLabel; }));
        QCOMPARE(clientRows, 1);
    }

    void pdfOfAProfileReadsBack() {
        // A machine without the tool skips the test, since pdfText would return an empty string
        // and the failure would look like a bad report.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; make deps installs it");
        QTemporaryDir dir;
        SettingsModel model = customerModel();
        link::ConfigImage image{};
        // The image starts zeroed and is filled from the model before the profile is written,
        // because the profile takes both. The kind is 71 here, in the write and on the command
        // line, and the three have to agree.
        EncodeImage(model, image, {71, QString(), 1, GprsPresets::builtIn()});
        const QString profile = dir.filePath(QStringLiteral("kovacs.dat"));
        QVERIFY(ProfileFile::write(profile, image, model, 71).ok());

        const QString pdf = dir.filePath(QStringLiteral("kovacs.pdf"));
        // Runs the real command, so reading the profile, building the report and writing the PDF
        // are tested together. Language 1 is English, as in the table above, which is why English
        // labels are expected below.
        const CliResult result =
            runCli({QStringLiteral("report"), profile, pdf, QStringLiteral("--kind"),
                    QStringLiteral("71"), QStringLiteral("--software"), QStringLiteral("2.8"),
                    QStringLiteral("--language"), QStringLiteral("1")},
                   dir.filePath(QStringLiteral("s.ini")));
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Installation report")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Kovács Éva")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Szeged, Fő utca 12.")));
        // The gap between label and value depends on the page layout, so the pattern accepts any
        // run of white space.
        QVERIFY(QRegularExpression(QStringLiteral("Module kind\\s+71")).match(text).hasMatch());
        // The dot is escaped so that it matches only a dot, not any character between 2 and 8.
        QVERIFY(
            QRegularExpression(QStringLiteral("Software version\\s+2\\.8")).match(text).hasMatch());
        QVERIFY(text.contains(QStringLiteral("+36301112233")));
        QVERIFY(text.contains(QStringLiteral("06209876543")));
        // The code is stored in the profile, so its absence shows that it was masked on the way to
        // the PDF. Neither phone number contains these four digits in a row, so they cannot set
        // off the check.
        QVERIFY2(!text.contains(QStringLiteral("5829")), qPrintable(text));
        // The total is left open, so the report may grow by a page without breaking the test.
        QVERIFY(text.contains(QStringLiteral("Page 1 of")));
    }

    void unreadableProfileWritesNothing() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
        const CliResult result =
            runCli({QStringLiteral("report"), dir.filePath(QStringLiteral("missing.dat")), pdf},
                   dir.filePath(QStringLiteral("s.ini")));
        // A failed run has to report in three ways: exit code 1, a message on the error stream and
        // no PDF left behind, not even an empty one.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }
};

// Uses the full application object where the other tests use the guiless one, because this test
// also deals with the report's PDF side.
QTEST_MAIN(InstallationReportTest)
#include "tst_installation_report.moc"
