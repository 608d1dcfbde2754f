// quorda-cli write against quorda-sim over a pseudo-terminal: the module is read first (a
// snapshot in the site register), the list names exactly the edited settings, --dry-run sends
// nothing, --verify reads the written range back and names a setting the module stored wrongly.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "sim/VirtualModule.h"
#include "sites/SiteRegister.h"
#include "support/ImageContexts.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace quorda;

namespace {

// quorda-cli on a terminal: `script` gives it a pseudo-terminal as standard input and passes
// the typed answers on. Empty result when script is not there.
std::optional<CliResult> runCliOnTerminal(const QStringList& arguments, const QString& settingsFile,
                                          const QByteArray& typed) {
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        return std::nullopt;
    QStringList quoted{binPath(QStringLiteral("quorda-cli"))};
    for (const QString& argument : arguments)
        quoted << QStringLiteral("'%1'").arg(argument);
    QProcess process;
    process.setProcessEnvironment(cliEnvironment(settingsFile));
    process.start(script, {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')),
                           QStringLiteral("/dev/null")});
    process.write(typed);
    CliResult result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.exitCode = process.exitCode();
    // The terminal joins both streams.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// The lines of an output without the "snapshot N filed …" lines (checked on their own).
QStringList lines(const QString& text) {
    QStringList all = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    all.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("snapshot ")); });
    return all;
}

} // namespace

class CliSafeWriteTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return path(QStringLiteral("settings.ini")); }
    QString backups() const { return path(QStringLiteral("backups")); }
    QString registerFile() const { return path(QStringLiteral("register.sqlite")); }

    // Reads the factory module into a profile and edits two settings of it.
    QString editedProfile(SimProcess& sim, int kind) {
        const QString profile = path(QStringLiteral("module%1.dat").arg(kind));
        const CliResult read = runCli({"--port", sim.devicePath(), "--kind", QString::number(kind),
                                       "read", profile, "--client-name", "Kovács Béla"},
                                      settings(), 120000);
        if (read.exitCode != 0) {
            qWarning() << read.err;
            return {};
        }
        link::ConfigImage image{};
        config::SettingsModel model;
        if (!config::ProfileFile::open(profile, image, model, companyContextOf(kind)))
            return {};
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36209876543"));
        model.setValue(QStringLiteral("riasztas"), QStringLiteral("Betörés"));
        config::EncodeImage(model, image, companyContextOf(kind));
        const QString edited = path(QStringLiteral("edited%1.dat").arg(kind));
        if (!config::ProfileFile::write(edited, image, model, kind))
            return {};
        return edited;
    }

private slots:
    void init() {
        QDir(backups()).removeRecursively();
        QFile::remove(registerFile());
        QFile::remove(registerFile() + QStringLiteral("-wal"));
        QFile::remove(registerFile() + QStringLiteral("-shm"));
    }

    void dryRunListsTheEditsAndSendsNothing() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const QString edited = editedProfile(sim, 71);
        QVERIFY(!edited.isEmpty());
        const int before = sim.received().size();
        const CliResult dry =
            runCli({"--port", sim.devicePath(), "--kind", "71", "write", edited, "--dry-run"},
                   settings(), 120000);
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
        QCOMPARE(lines(dry.out),
                 (QStringList{"2 setting(s) change:", "[Phone numbers]",
                              "  Phone number 2: \"\" -> \"+36209876543\"", "[Input 1]",
                              "  Input 1 SMS text: \"1 bemenet riasztas\" -> \"Betörés\"",
                              "dry run: nothing sent"}));
        // Reads only: a module fed the same bytes was told to store nothing.
        sim::VirtualModule replayed(71, 28);
        replayed.feed(sim.received().mid(before));
        QVERIFY(replayed.writtenAddresses().isEmpty());
        QVERIFY(replayed.clockFrames().isEmpty());
        QVERIFY(replayed.commandsSeen() >= 1024);
    }

    void writeBacksUpAndVerifies() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const QString edited = editedProfile(sim, 71);
        QVERIFY(!edited.isEmpty());
        const CliResult write = runCli(
            {"--port", sim.devicePath(), "--kind", "71", "write", edited, "--yes", "--verify"},
            settings(), 120000);
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        const QStringList out = lines(write.out);
        QCOMPARE(out.first(), QStringLiteral("2 setting(s) change:"));
        // The read before the send and the send are snapshots of the client's site, which the
        // first read made.
        QVERIFY2(
            write.out.startsWith(QStringLiteral("snapshot 2 filed under site 1 (Kovács Béla)\n")),
            qPrintable(write.out));
        QVERIFY2(write.out.contains(
                     QStringLiteral("\nsent\nsnapshot 3 filed under site 1 (Kovács Béla)\n")),
                 qPrintable(write.out));
        QCOMPARE(out.mid(out.size() - 2), (QStringList{"sent", "verified"}));

        // Newest first: the send, what the module held before it, the first read. The read
        // before the send opens as a profile with the module's values from before the send.
        sites::SiteRegister siteRegister;
        QVERIFY(siteRegister.open(registerFile()));
        const auto history = siteRegister.history(1);
        QCOMPARE(history.size(), 3);
        QCOMPARE(history.at(0).operation, sites::Operation::Send);
        QCOMPARE(history.at(1).operation, sites::Operation::Read);
        QCOMPARE(history.at(0).kind, 71);
        const auto before = siteRegister.snapshot(history.at(1).id);
        QVERIFY(before);
        const QString exported = path(QStringLiteral("before-send.dat"));
        QVERIFY(sites::exportSnapshot(*before, siteRegister.site(1), exported));
        link::ConfigImage image{};
        config::SettingsModel model;
        QVERIFY(config::ProfileFile::open(exported, image, model, companyContextOf(71)));
        QCOMPARE(model.text(QStringLiteral("MaskEdit2")), QString());
        QCOMPARE(model.text(QStringLiteral("MaskEdit1")), QStringLiteral("+36301234567"));
        QCOMPARE(model.text(QStringLiteral("Edit2")), QStringLiteral("Kovács Béla"));
        // The send's snapshot holds the edit.
        QVERIFY(siteRegister.terms(history.at(0).id)
                    .contains(sites::SearchTerm{sites::SearchTerm::Type::Phone,
                                                QStringLiteral("+36209876543")}));
        siteRegister.close();

        const CliResult listed = runCli({"backups"}, settings());
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(listed.out.startsWith(QStringLiteral("3 snapshot(s) in ") + registerFile()),
                 qPrintable(listed.out));
        QVERIFY(listed.out.contains(QStringLiteral("\nsnapshot 2  ")));
        QVERIFY(!QDir(backups()).exists());

        // The module now holds the edit: a second look finds nothing to change.
        const CliResult again =
            runCli({"--port", sim.devicePath(), "--kind", "71", "write", edited, "--dry-run"},
                   settings(), 120000);
        QCOMPARE(lines(again.out), (QStringList{"no setting changes", "dry run: nothing sent"}));
    }

    void verifyNamesTheSettingStoredWrongly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("options");
        // Settings the edit leaves alone are written by a full send only.
        QTest::newRow("kind 71 input 4 type, full send")
            << 71 << 20 << "Input 4 type" << QStringList{"--all"};
        QTest::newRow("kind 70 security code, full send")
            << 70 << 0 << "SMS security code" << QStringList{"--all"};
        // The send of the changes reads back what it wrote.
        QTest::newRow("kind 71 edited phone number")
            << 71 << 273 << "Phone number 2" << QStringList{};
    }
    void verifyNamesTheSettingStoredWrongly() {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(QString, setting);
        QFETCH(QStringList, options);
        SimProcess sim;
        QVERIFY(sim.start(
            {"--kind", QString::number(kind), "--corrupt-store", QString::number(address)}));
        const QString edited = editedProfile(sim, kind);
        QVERIFY(!edited.isEmpty());
        const CliResult write =
            runCli(QStringList{"--port", sim.devicePath(), "--kind", QString::number(kind), "write",
                               edited, "--yes", "--verify"} +
                       options,
                   settings(), 120000);
        QCOMPARE(write.exitCode, 1);
        const QStringList out = lines(write.out);
        QVERIFY2(!out.contains(QStringLiteral("verified")), qPrintable(write.out));
        QVERIFY2(out.contains(QStringLiteral("NOT verified: 1 byte(s) read back otherwise")),
                 qPrintable(write.out));
        QVERIFY2(!out.filter(QStringLiteral("  %1: sent ").arg(setting)).isEmpty(),
                 qPrintable(write.out));
        QVERIFY(out.contains(QStringLiteral("  address(es) %1").arg(address)));
    }

    // On a terminal the send is asked for; only "y" writes the module.
    void terminalAnswers_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("read first, then no") << QByteArray("\nn\n") << false;
        QTest::newRow("read first, then Enter") << QByteArray("\n\n") << false;
        QTest::newRow("read first, then yes") << QByteArray("\ny\n") << true;
    }
    void terminalAnswers() {
        QFETCH(QByteArray, typed);
        QFETCH(bool, sent);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const QString edited = editedProfile(sim, 71);
        QVERIFY(!edited.isEmpty());
        const int before = sim.received().size();
        const auto run = runCliOnTerminal(
            {"--port", sim.devicePath(), "--kind", "71", "write", edited}, settings(), typed);
        if (!run)
            QSKIP("no script(1) to give quorda-cli a terminal");
        QVERIFY2(run->out.contains(QStringLiteral("Read the module and keep a snapshot before "
                                                  "sending? [Y/n]")),
                 qPrintable(run->out));
        QVERIFY2(run->out.contains(QStringLiteral("Send? [y/N]")), qPrintable(run->out));
        QVERIFY(run->out.contains(QStringLiteral("2 setting(s) change:")));
        QCOMPARE(run->exitCode, sent ? 0 : 1);
        QCOMPARE(run->out.contains(QStringLiteral("cancelled: nothing sent")), !sent);
        sim::VirtualModule replayed(71, 28);
        replayed.feed(sim.received().mid(before));
        QCOMPARE(replayed.writtenAddresses().isEmpty(), !sent);
    }

    // A script's answers count as typed ones: a piped "n" or no answer at all sends nothing
    // and says how to send without asking; only a "y" sends.
    void pipedAnswers_data() {
        QTest::addColumn<QByteArray>("piped");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("read");
        QTest::newRow("n") << QByteArray("n\n") << false << false;
        QTest::newRow("nothing") << QByteArray() << false << false;
        QTest::newRow("Enter, then y") << QByteArray("\ny\n") << true << true;
    }
    void pipedAnswers() {
        QFETCH(QByteArray, piped);
        QFETCH(bool, sent);
        QFETCH(bool, read);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const QString edited = editedProfile(sim, 71);
        QVERIFY(!edited.isEmpty());
        const int before = sim.received().size();
        const CliResult run = runCli({"--port", sim.devicePath(), "--kind", "71", "write", edited},
                                     settings(), 120000, piped);
        QCOMPARE(run.exitCode, sent ? 0 : 1);
        QCOMPARE(run.out.contains(QStringLiteral("2 setting(s) change:")), read);
        if (!sent)
            QVERIFY2(run.out.contains(QStringLiteral(
                         "cancelled: nothing sent (no answer; --yes sends without asking)")),
                     qPrintable(run.out));
        sim::VirtualModule replayed(71, 28);
        replayed.feed(sim.received().mid(before));
        QCOMPARE(replayed.writtenAddresses().isEmpty(), !sent);
    }

    // The stored "verify" setting does what --verify does.
    void verifySettingIsRemembered() {
        SimProcess sim;
        // A position of the edited phone number: the send of the changes writes it.
        QVERIFY(sim.start({"--kind", "71", "--corrupt-store", "273"}));
        const QString edited = editedProfile(sim, 71);
        QVERIFY(runCli({"setting", "verify", "True"}, settings()).exitCode == 0);
        const CliResult write =
            runCli({"--port", sim.devicePath(), "--kind", "71", "write", edited, "--yes"},
                   settings(), 120000);
        QVERIFY(runCli({"setting", "verify", "False"}, settings()).exitCode == 0);
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.out.contains(QStringLiteral("Phone number 2: sent")), qPrintable(write.out));
    }
};

QTEST_GUILESS_MAIN(CliSafeWriteTest)
#include "tst_cli_safewrite.moc"
