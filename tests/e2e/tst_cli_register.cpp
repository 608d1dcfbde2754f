// quorda-cli against quorda-sim and the site register: every read and every send leaves a
// snapshot (kinds 71, 100, 30, 61), filed under the site the client options or --site name;
// a read without client data is filed unassigned with the best matching site named; a
// snapshot saves back as the very file the read wrote; two snapshots compare.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "support/TestFiles.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;

namespace {

// Drives a chain of command-line calls that share one register, so later steps refer to the ids
// earlier ones produced. The main test reads the simulator into a profile, changes one setting in
// that file, sends it back, then checks history, export and diff against the two snapshots. The
// other tests cover a read with no client name and refused arguments. Ids such as "snapshot 1" and
// "site 1" are written out, so the register must be empty when a test starts and the calls must
// keep their order.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decides two things: whether a profile is edited through its binary image or as JSON, and whether
// the send needs the module-only options.
bool isModule(int kind) {
    return kind == 71 || kind == 100;
}

// The read profile with one setting changed, written to `edited`.
bool editProfile(int kind, const QString& read, const QString& edited) {
    if (isModule(kind)) {
        config::ImageContext context;
        context.deviceKind = kind;
        link::ConfigImage image{};
        config::SettingsModel model;
        if (!config::ProfileFile::open(read, image, model, context))
            return false;
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36209876543"));
        // setValue changes only the model. Encoding carries the new number into the image, which
        // would otherwise still hold the old one when the file is written.
        config::EncodeImage(model, image, context);
        return bool(config::ProfileFile::write(edited, image, model, kind));
    }
    QJsonObject profile = readJson(read);
    // toObject gives a copy, so the changed fields have to be put back into the profile before it
    // is written.
    QJsonObject fields = profile.value(QStringLiteral("fields")).toObject();
    // For kind 30 the whole fields object is replaced, leaving account as the single field sent;
    // otherwise one field changes and the rest are kept.
    if (kind == 30)
        fields = {{QStringLiteral("account"), QStringLiteral("4321")}};
    else
        fields[QStringLiteral("notifyNumber")] = QStringLiteral("+36309999999");
    profile[QStringLiteral("fields")] = fields;
    return writeJson(edited, profile);
}

} // namespace

// The temporary directory lives as long as the test object, so files stay between rows. Names that
// include the kind keep the rows of the main test apart.
class CliRegisterTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return file(QStringLiteral("settings.ini")); }

private slots:
    // Qt Test calls this before each test function and each data row. The -wal and -shm files are
    // SQLite's companions to the database and go with it, so numbering starts again at 1.
    void init() {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file(QStringLiteral("register.sqlite") + QLatin1String(suffix)));
    }

    void snapshotOfEveryReadAndSend_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extension");
        // A complete line of the diff output: the setting's label, the value read, then the value
        // sent.
        QTest::addColumn<QString>("difference");
        QTest::newRow("kind 71") << 71 << "dat"
                                 << "Phone number 2: \"\" -> \"+36209876543\"";
        QTest::newRow("kind 100") << 100 << "dat"
                                  << "Phone number 2: \"\" -> \"+36209876543\"";
        QTest::newRow("kind 30") << 30 << "json"
                                 << "account: \"1234\" -> \"4321\"";
        QTest::newRow("kind 61") << 61 << "json"
                                 << "notifyNumber: \"+36301234567\" -> \"+36309999999\"";
    }
    void snapshotOfEveryReadAndSend() {
        QFETCH(int, kind);
        QFETCH(QString, extension);
        QFETCH(QString, difference);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", QString::number(kind)}));
        const QStringList port{"--port", sim.devicePath(), "--timeout",
                               "30",     "--kind",         QString::number(kind)};
        const QString name = QStringLiteral("Site %1").arg(kind);

        const QString read = file(QStringLiteral("read%1.%2").arg(kind).arg(extension));
        const CliResult first =
            runCli(port + QStringList{"read", read, "--client-name", name}, settings(), 120000);
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY2(first.out.contains(QStringLiteral("snapshot 1 filed under site 1 (%1)").arg(name)),
                 qPrintable(first.out));

        // The send of an edited profile, filed by --site.
        const QString edited = file(QStringLiteral("edited%1.%2").arg(kind).arg(extension));
        QVERIFY(editProfile(kind, read, edited));
        // Site 1 is the one the read above created from --client-name, the first in an empty
        // register.
        QStringList write = port + QStringList{"write", edited, "--site", "1"};
        // A module write would otherwise read the module first and file that as snapshot 2,
        // pushing the send to 3. It would also wait for an answer, which --yes makes unnecessary.
        if (isModule(kind))
            write << "--no-read"
                  << "--yes";
        const CliResult sent = runCli(write, settings(), 120000);
        QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
        QVERIFY2(sent.out.contains(QStringLiteral("snapshot 2 filed under site 1 (%1)").arg(name)),
                 qPrintable(sent.out));

        const CliResult history = runCli({"history", "1", "--json"}, settings());
        QCOMPARE(history.exitCode, 0);
        const QJsonObject site = QJsonDocument::fromJson(history.out.toUtf8()).object();
        QCOMPARE(site.value(QStringLiteral("clientName")).toString(), name);
        // Newest first: index 0 is the send (snapshot 2) and index 1 the read (snapshot 1).
        const QJsonArray snapshots = site.value(QStringLiteral("history")).toArray();
        QCOMPARE(snapshots.size(), 2);
        QCOMPARE(snapshots.at(0).toObject().value(QStringLiteral("operation")).toString(),
                 QStringLiteral("send"));
        QCOMPARE(snapshots.at(1).toObject().value(QStringLiteral("operation")).toString(),
                 QStringLiteral("read"));
        QCOMPARE(snapshots.at(1).toObject().value(QStringLiteral("kind")).toInt(), kind);

        // The read's snapshot is the file the read saved, byte for byte.
        const QString saved = file(QStringLiteral("snapshot%1.%2").arg(kind).arg(extension));
        const CliResult out = runCli({"snapshot", "1", "--out", saved}, settings());
        QVERIFY2(out.exitCode == 0, qPrintable(out.err));
        QCOMPARE(bytesOf(saved), bytesOf(read));

        const CliResult diff = runCli({"diff", "1", "2"}, settings());
        // Exit code 1 means the snapshots differ, not that the command failed; comparing a
        // snapshot with itself gives 0.
        QCOMPARE(diff.exitCode, 1);
        // Splitting first makes this a match on an entire line, so a longer line that merely
        // contains the text does not count. Other lines may be present.
        QVERIFY2(diff.out.split(QLatin1Char('\n')).contains(difference), qPrintable(diff.out));
        QCOMPARE(runCli({"diff", "2", "2"}, settings()).exitCode, 0);
    }

    void readWithoutClientDataNamesTheBestMatch() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const QStringList port{"--port", sim.devicePath(), "--timeout", "30", "--kind", "71"};
        QVERIFY(runCli(port + QStringList{"read", file("a.dat"), "--client-name", "Kovács Béla"},
                       settings(), 120000)
                    .exitCode == 0);
        // Same simulator, but no --client-name: the match is only suggested, the snapshot stays
        // unassigned, and the read still succeeds.
        const CliResult again =
            runCli(port + QStringList{"read", file("b.dat")}, settings(), 120000);
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.out.contains(QStringLiteral("snapshot 2 filed unassigned; best match: "
                                                   "site 1 (Kovács Béla)")),
                 qPrintable(again.out));
        // Search by the factory module's phone number, typed with spaces.
        const CliResult found = runCli({"sites", "30 123 4567", "--json"}, settings());
        QCOMPARE(found.exitCode, 0);
        const QJsonArray sites = QJsonDocument::fromJson(found.out.toUtf8()).array();
        // One result although two snapshots came from this module: the unassigned one adds no site
        // of its own.
        QCOMPARE(sites.size(), 1);
        QCOMPARE(sites.at(0).toObject().value(QStringLiteral("clientName")).toString(),
                 QStringLiteral("Kovács Béla"));
        // The snapshot number comes first, then the site number.
        QCOMPARE(runCli({"assign", "2", "1"}, settings()).exitCode, 0);
        // The two trailing spaces end the number, so "snapshot 20" could not pass for snapshot 2.
        QVERIFY(runCli({"history", "1"}, settings()).out.contains(QStringLiteral("snapshot 2  ")));
    }

    // These rows run on an empty register, so the numbers 5, 7, 8 and 9 match nothing in it. No
    // simulator is started either.
    void registerUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("history of no number") << QStringList{"history", "x"};
        QTest::newRow("history of an unknown site") << QStringList{"history", "7"};
        QTest::newRow("snapshot without --out") << QStringList{"snapshot", "1"};
        QTest::newRow("unknown snapshot") << QStringList{"snapshot", "9", "--out", "x.dat"};
        QTest::newRow("diff of unknown snapshots") << QStringList{"diff", "8", "9"};
        QTest::newRow("--site of no site")
            << QStringList{"--port", "/dev/quorda-none", "read", "x.dat", "--site", "5"};
        QTest::newRow("--site not a number")
            << QStringList{"--port", "/dev/quorda-none", "read", "x.dat", "--site", "me"};
    }
    void registerUsageErrors() {
        QFETCH(QStringList, arguments);
        const CliResult result = runCli(arguments, settings());
        // Code 2 keeps a refused command apart from the 1 that diff returns for differing
        // snapshots.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(!result.err.isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(CliRegisterTest)
#include "tst_cli_register.moc"
