// How the installation report falls onto pages: only the code rows in use, a heading never
// alone at the foot of a page, the signatures never alone on the last one, the customer and
// "page x of y" on every page; and the --software versions the report accepts.
#include "config/ImageCodec.h"
#include "config/InstallationReport.h"
#include "config/ProfileFile.h"
#include "report/ReportPdf.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using namespace quorda;
using namespace quorda::config;

namespace {

// The text of each page of a PDF, as pdftotext lays it out.
QStringList pageTexts(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList nonEmptyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// A report of a title section and one long last section of `rows` rows.
InstallationReport syntheticReport(int firstRows, int lastRows) {
    InstallationReport report;
    report.title = QStringLiteral("Installation report");
    report.customer = QStringLiteral("Kovács Éva");
    report.language = Language::English;
    ReportSection first{QStringLiteral("First section"), {}};
    for (int i = 1; i <= firstRows; ++i)
        first.rows.append({QStringLiteral("First row %1").arg(i), QStringLiteral("value")});
    ReportSection last{QStringLiteral("Last section"), {}};
    for (int i = 1; i <= lastRows; ++i)
        last.rows.append({QStringLiteral("Last row %1").arg(i), QStringLiteral("value")});
    report.sections = {first, last};
    return report;
}

} // namespace

class ReportPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; make deps installs it");
    }

    // An erased kind-100 module has 161 code rows with recipients and no code: none of them
    // belongs in the customer's report.
    void onlyCodeRowsInUse() {
        link::ConfigImage image{};
        std::memset(image.data(), 0xFF, image.size());
        SettingsModel model;
        ImageContext context;
        context.deviceKind = 100;
        DecodeImage(image, model, context);
        model.setCodeRow(7, {QStringLiteral("E130"), QStringLiteral("Betoro")});
        const InstallationReport report =
            buildInstallationReport(model, 100, 31, QDate(2026, 12, 14), Language::English);
        QStringList codeRows;
        for (const ReportSection& section : report.sections) {
            for (const auto& [label, value] : section.rows) {
                if (label.startsWith(QLatin1String("Event code row")))
                    codeRows << label;
            }
        }
        QCOMPARE(codeRows, QStringList{QStringLiteral("Event code row 7")});
        QCOMPARE(pageTexts(report::renderReportPdf(report)).size(), 1);
    }

    // For every length of the last section: the signatures share their page with rows of
    // the last section, no heading is the last line of a page, and every page names the
    // customer and says which page of how many it is.
    void pagesKeepWhatBelongsTogether() {
        for (int lastRows = 1; lastRows <= 120; lastRows += 1) {
            const InstallationReport report = syntheticReport(45, lastRows);
            const QStringList pages = pageTexts(report::renderReportPdf(report));
            QVERIFY(!pages.isEmpty());
            for (int p = 0; p < pages.size(); ++p) {
                const QStringList lines = nonEmptyLines(pages.at(p));
                QVERIFY(!lines.isEmpty());
                const QString foot = lines.last();
                QVERIFY2(foot.contains(QStringLiteral("Installation report — Kovács Éva")),
                         qPrintable(foot));
                QVERIFY2(
                    foot.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())),
                    qPrintable(foot));
                // The line above the foot is never a heading.
                if (lines.size() >= 2) {
                    const QString beforeFoot = lines.at(lines.size() - 2);
                    QVERIFY2(
                        beforeFoot != QLatin1String("First section") &&
                            beforeFoot != QLatin1String("Last section"),
                        qPrintable(QStringLiteral("%1 rows, page %2").arg(lastRows).arg(p + 1)));
                }
            }
            const QString lastPage = pages.last();
            QVERIFY(lastPage.contains(QStringLiteral("Installer's signature")));
            QVERIFY2(
                lastPage.contains(QStringLiteral("Last row %1").arg(lastRows)),
                qPrintable(QStringLiteral("%1 rows: the signatures stand alone").arg(lastRows)));
        }
    }

    void softwareVersions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("version");
        QTest::newRow("2.8") << "2.8" << 28;
        QTest::newRow("byte 28") << "28" << 28;
        QTest::newRow("10.0") << "10.0" << 100;
        QTest::newRow("25.5") << "25.5" << 255;
        QTest::newRow("2.10") << "2.10" << -1;
        QTest::newRow("25.6") << "25.6" << -1;
        QTest::newRow("256") << "256" << -1;
        QTest::newRow("2,8") << "2,8" << -1;
        QTest::newRow("v2.8") << "v2.8" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("2.") << "2." << -1;
    }
    void softwareVersions() {
        QFETCH(QString, text);
        QFETCH(int, version);
        QCOMPARE(parseSoftwareVersion(text), version);
    }

    void reportRefusesAVersionThatDoesNotParse() {
        QTemporaryDir dir;
        link::ConfigImage image{};
        SettingsModel model;
        const QString profile = dir.filePath(QStringLiteral("p.dat"));
        QVERIFY(ProfileFile::write(profile, image, model, 71).ok());
        const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
        const CliResult result = runCli({QStringLiteral("report"), profile, pdf,
                                         QStringLiteral("--software"), QStringLiteral("2.10")},
                                        dir.filePath(QStringLiteral("s.ini")));
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("\"2.10\"")), qPrintable(result.err));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(ReportPagesTest)
#include "tst_report_pages.moc"
