// quorda-cli against quorda-sim, side by side with the configurator window: the same company
// rule, the same new configuration, PSTN gains only for kind 100, and a log-friendly progress
// report when standard error is not a terminal.
#include "base/SettingsStore.h"
#include "config/ProfileFile.h"
#include "link/Frame.h"
#include "sim/VirtualModule.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;

namespace {

// What the module was told, replayed into a module of our own.
sim::VirtualModule replay(const QByteArray& received, int kind) {
    sim::VirtualModule module(kind, 28);
    module.feed(received);
    return module;
}

// The BrandLabel bytes a module was sent, or an empty array when none of them were.
QByteArray brandLabelWritten(const sim::VirtualModule& module) {
    const QVector<int> written = module.writtenAddresses();
    QByteArray bytes;
    for (int p = 384; p <= 399; ++p) {
        if (written.contains(p))
            bytes.append(char(module.memory()[std::size_t(p)]));
    }
    return bytes;
}

// A BrandLabel as sent from a configuration that starts with a zeroed image: the text, its
// terminator, and the untouched rest.
QByteArray labelBytes(const char* text) {
    QByteArray bytes(text);
    bytes.append(char(0xFF));
    return bytes.leftJustified(16, '\0');
}

} // namespace

class CliRulesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return path(QStringLiteral("settings.ini")); }

    // A profile of a configuration as it starts, for the sends.
    QString profile(int kind) {
        const QString file = path(QStringLiteral("start%1.dat").arg(kind));
        link::ConfigImage image{};
        config::SettingsModel model;
        return config::ProfileFile::write(file, image, model, kind) ? file : QString();
    }

    void storeSetting(const QString& name, const QString& value, int edition) {
        if (!value.isEmpty())
            QCOMPARE(
                runCli({"--edition", QString::number(edition), "setting", name, value}, settings())
                    .exitCode,
                0);
    }

private slots:
    void init() { QFile::remove(settings()); }

    // The window's activation and quorda-cli give the same CompanyFlag, store the same
    // default and so send the same BrandLabel bytes (none while the flag is false).
    void companyRuleSameInWindowAndCli_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("label"); // bytes 384-399 sent; empty: none sent
        const QByteArray none;
        QTest::newRow("1, empty") << 1 << ""
                                  << "VLNK" << none;
        QTest::newRow("10, empty") << 10 << ""
                                   << "*KamBrix" << none;
        QTest::newRow("20, empty") << 20 << ""
                                   << "*Gravlyn GSM" << none;
        QTest::newRow("30, empty") << 30 << ""
                                   << "*Brisk-haven" << none;
        QTest::newRow("50, empty") << 50 << ""
                                   << "Vek" << none;
        QTest::newRow("10, default stored") << 10 << "*KamBrix"
                                            << "*KamBrix" << labelBytes("KamBrix");
        QTest::newRow("1, plain name") << 1 << "Acme"
                                       << "Acme" << none;
        QTest::newRow("40, own company") << 40 << "*Acme Alarm"
                                         << "*Acme Alarm" << labelBytes("Acme Alarm");
    }
    void companyRuleSameInWindowAndCli() {
        QFETCH(int, edition);
        QFETCH(QString, company);
        QFETCH(QString, stored);
        QFETCH(QByteArray, label);
        const QString start = profile(70);
        QVERIFY(!start.isEmpty());

        // The window: activation, then "Elküldés" to an in-process module.
        QByteArray windowLabel;
        bool windowFlag = false;
        {
            WindowFixture f(edition, 70);
            if (!company.isEmpty())
                SettingsStore::WriteSetting(Edition{edition}.settingsKey(), setting::kCompany,
                                            company);
            f.window->openForKind(70);
            QVERIFY(f.runUntilIdle());
            f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
            QVERIFY(f.runUntilIdle());
            QCOMPARE(SettingsStore::ReadSetting(Edition{edition}.settingsKey(), setting::kCompany),
                     stored);
            windowFlag = f.window->companyFlag();
            windowLabel = brandLabelWritten(f.module);
        }

        // quorda-cli with the same settings, to quorda-sim: a full send, as the window's
        // (without a read) is.
        storeSetting(QStringLiteral("company"), company, edition);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "70"}));
        const CliResult write =
            runCli({"--port", sim.devicePath(), "--edition", QString::number(edition), "--kind",
                    "70", "write", start, "--yes", "--all"},
                   settings());
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        QCOMPARE(runCli({"--edition", QString::number(edition), "setting", "company"}, settings())
                     .out.trimmed(),
                 stored);
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT(
            (received = sim.received()).contains(link::makeFrame(0, 0xFC, 0, 0)), 5000);
        const QByteArray cliLabel = brandLabelWritten(replay(received, 70));

        QCOMPARE(windowFlag, !label.isEmpty());
        QCOMPARE(windowLabel.toHex(' '), label.toHex(' '));
        QCOMPARE(cliLabel.toHex(' '), label.toHex(' '));
        // Standard error is a pipe here: one line at the end instead of a redrawn bar.
        QVERIFY2(!write.err.contains(QLatin1Char('\r')), qPrintable(write.err));
        QVERIFY2(write.err.endsWith(
                     QStringLiteral("sent %1 bytes\n").arg(label.isEmpty() ? 1005 : 1021)),
                 qPrintable(write.err));
    }

    void readReportsOneLineWhenNotATerminal() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const CliResult read = runCli(
            {"--port", sim.devicePath(), "read", path(QStringLiteral("read.dat"))}, settings());
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        QVERIFY2(!read.err.contains(QLatin1Char('\r')), qPrintable(read.err));
        QCOMPARE(read.err, QStringLiteral("read 1024 bytes\n"));
    }

    // "quorda-cli new" saves what the window starts with: the stored language's SMS texts
    // and the edition's presets, encoded alike.
    void newProfileMatchesTheWindow_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("kind");
        QTest::newRow("1, Hungarian, 70") << 1 << "0" << 70;
        QTest::newRow("1, English, 90") << 1 << "1" << 90;
        QTest::newRow("20, English, 70") << 20 << "1" << 70;
        QTest::newRow("20, Hungarian, 80") << 20 << "0" << 80;
        QTest::newRow("10, English, 100") << 10 << "1" << 100;
    }
    void newProfileMatchesTheWindow() {
        QFETCH(int, edition);
        QFETCH(QString, language);
        QFETCH(int, kind);
        const QString windowFile = path(QStringLiteral("window.dat"));
        const QString cliFile = path(QStringLiteral("cli.dat"));
        QFile::remove(windowFile);
        {
            WindowFixture f(edition, kind, 28, language);
            f.window->openForKind(kind);
            f.prompter.file = windowFile;
            f.find<QPushButton>(QStringLiteral("BitBtn7"))->click();
        }
        storeSetting(QStringLiteral("Language"), language, edition);
        const CliResult created = runCli({"--edition", QString::number(edition), "new", cliFile,
                                          "--kind", QString::number(kind)},
                                         settings());
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));

        const int length = config::ProfileFile::imageLength(kind);
        const QByteArray fromWindow = readFile(windowFile);
        const QByteArray fromCli = readFile(cliFile);
        QCOMPARE(fromCli.size(), config::ProfileFile::fileSize(kind));
        QCOMPARE(fromWindow.size(), fromCli.size());
        // The images agree byte for byte; the window's client data adds the module name and
        // the date.
        for (int i = 0; i < length; ++i)
            QVERIFY2(fromWindow[i] == fromCli[i], qPrintable(QString::number(i)));
    }

    void newNeedsAKind() {
        const CliResult created = runCli({"new", path(QStringLiteral("x.dat"))}, settings());
        QCOMPARE(created.exitCode, 2);
        QVERIFY(!QFile::exists(path(QStringLiteral("x.dat"))));
    }

    // Only kind 100 has PSTN gains; 94 and 95 hold other settings on the other kinds.
    void pstnOnlyForKind100_data() {
        QTest::addColumn<int>("moduleKind");
        QTest::addColumn<bool>("kindGiven");
        QTest::newRow("70") << 70 << true;
        QTest::newRow("71") << 71 << true;
        QTest::newRow("80") << 80 << true;
        QTest::newRow("90") << 90 << true;
        QTest::newRow("80 detected") << 80 << false;
    }
    void pstnOnlyForKind100() {
        QFETCH(int, moduleKind);
        QFETCH(bool, kindGiven);
        const QString start = profile(moduleKind);
        QVERIFY(!start.isEmpty());
        SimProcess sim;
        QVERIFY(sim.start({"--kind", QString::number(moduleKind)}));
        QStringList arguments = {"--port", sim.devicePath(), "--timeout", "5"};
        if (kindGiven)
            arguments << "--kind" << QString::number(moduleKind);
        const CliResult pstn = runCli(arguments << "pstn" << start, settings());
        QCOMPARE(pstn.exitCode, 2);
        QVERIFY2(pstn.err.contains(QStringLiteral("only kind 100")), qPrintable(pstn.err));
        const QByteArray received = sim.received();
        if (kindGiven)
            QVERIFY(received.isEmpty());
        else
            QVERIFY(replay(received, moduleKind).writtenAddresses().isEmpty());
    }
};

QTEST_MAIN(CliRulesTest)
#include "tst_cli_rules.moc"
