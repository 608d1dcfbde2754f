// A file offered as a module profile is checked whole before any of it is used: files of the
// right size that are something else, and profiles of another kind, are refused by the core
// check, by every command that reads a profile (exit code 2, both kinds named) and by the
// window's "Megnyitás".
#include "config/ImageCodec.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "link/ConfigImage.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

namespace {

// Builds real profiles and look-alikes in memory, then checks that identification, the check
// against a wanted kind and the command line agree on what they are. The helpers return either a
// profile encoded and serialized through the program's own code, or bytes that match a profile in
// size alone. Tables of rows feed these straight to identifyProfile, or through files in one
// temporary directory to checkProfileFile and runCli. As a wanted kind, 0 means that none was
// asked for. The last test goes the other way: the command line creates the profile that is then
// identified.
QByteArray profileBytes(int kind, const QString& moduleType = {}, int kindByte = -1) {
    link::ConfigImage image{};
    SettingsModel model;
    if (!moduleType.isEmpty())
        model.setValue(QStringLiteral("Edit6"), moduleType);
    ImageContext context;
    context.deviceKind = kind;
    EncodeImage(model, image, context);
    QByteArray bytes = ProfileFile::serialize(image, model, kind);
    // Patched after serializing, so the rest of the file stays as encoded for the given kind. The
    // default of -1 keeps the recorded kind, while 0 or 0xFF imitates a profile that never
    // recorded one.
    if (kindByte >= 0)
        bytes[link::kKindAddress] = char(kindByte);
    return bytes;
}

// A SIM names file padded to exactly the size of a four-input profile.
QByteArray simNamesOfProfileSize() {
    QByteArray out = "3\r\n+3611\r\nAnna\r\n";
    // The three lines above take 3 + 7 + 6 = 16 bytes and these 498 empty ones 996, so 1012 bytes
    // are there before the padding to 1792. leftJustified does not shorten a longer text, so the
    // content has to stay below that size.
    for (int line = 4; line <= 501; ++line)
        out += "\r\n";
    return out.leftJustified(1792, ' ');
}

QByteArray wavOfProfileSize() {
    QByteArray out = "RIFF";
    // The explicit length is needed because the size field holds zero bytes, at which a plain
    // string literal would end. F8 06 00 00 is little-endian 1784, the 1792 bytes of the file less
    // the 8 that RIFF does not count, so the size field agrees with the file's length.
    out += QByteArray("\xF8\x06\x00\x00WAVEfmt ", 12);
    out += QByteArray(16, '\x01');
    out += "data";
    return out.leftJustified(1792, '\x80');
}

// A fixed seed gives the same bytes on each run, so a failing row can be repeated, and a shorter
// result is the beginning of a longer one. The quint32 arithmetic wraps at 2^32 by design. The top
// byte is taken because the low bits of such a generator repeat after very few steps.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    return bytes;
}

} // namespace

// The directory lives as long as the test object, so the tests share it and file names recur
// between them. Tests that read prepared files write them first, which keeps them independent of
// the order they run in.
class ProfileCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a fixture and returns its full path, replacing an earlier file of that name. If
    // opening or writing fails the path is empty, so the failure shows up in the caller's own
    // checks. The file is flushed and closed when f goes out of scope on return.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    // The two expected values are separate because a file can be a profile without telling its
    // kind: true with 0 is that case, false with 0 is a file that is no profile at all.
    void whatAFileIs_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isProfile");
        QTest::addColumn<int>("kind");
        QTest::newRow("random bytes of a profile's size") << randomBytes(1792) << false << 0;
        QTest::newRow("random bytes of a kind-100 size") << randomBytes(8960) << false << 0;
        QTest::newRow("longer than any profile") << randomBytes(9000) << false << 0;
        QTest::newRow("a .sim file of a profile's size") << simNamesOfProfileSize() << false << 0;
        QTest::newRow("a WAV of a profile's size") << wavOfProfileSize() << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        // Size has to match exactly: a valid profile followed by one extra byte is no longer
        // accepted.
        QTest::newRow("a profile with one byte more") << profileBytes(71) + 'x' << false << 0;
        QTest::newRow("kind 70") << profileBytes(70) << true << 70;
        QTest::newRow("kind 71") << profileBytes(71) << true << 71;
        QTest::newRow("kind 80") << profileBytes(80) << true << 80;
        QTest::newRow("kind 90") << profileBytes(90) << true << 90;
        QTest::newRow("kind 100") << profileBytes(100) << true << 100;
        // Saved before profiles recorded their kind: the communicator type may still say.
        QTest::newRow("old, named V-LNK")
            << profileBytes(70, QStringLiteral("V-LNK"), 0) << true << 71;
        // Here the missing kind is 0xFF instead of 0, so both values have to lead to the name. The
        // image was encoded as kind 70, which shows that the answer 90 comes from the name.
        QTest::newRow("old, named Quorda-GPS")
            << profileBytes(70, QStringLiteral("Quorda-GPS"), 0xFF) << true << 90;
        // A name that fits several kinds must not be settled by picking one of them, so the kind
        // stays 0.
        QTest::newRow("old, a name three kinds share")
            << profileBytes(70, QStringLiteral("Gravlyn GSM"), 0) << true << 0;
        QTest::newRow("old, no name") << profileBytes(70, QString(), 0) << true << 0;
        // V-LNK alone would give 71, as in the old row above, but a recorded kind of 80 is not
        // overruled.
        QTest::newRow("the kind byte wins over the name")
            << profileBytes(80, QStringLiteral("V-LNK")) << true << 80;
    }
    void whatAFileIs() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isProfile);
        QFETCH(int, kind);
        const ProfileIdentity identity = identifyProfile(bytes);
        QCOMPARE(identity.isProfile(), isProfile);
        QCOMPARE(identity.kind, kind);
    }

    // A profile without a recorded kind takes the wanted one if its size allows it: the old
    // four-input profile is used as 80 when 80 is asked for and as 70 when nothing is. It can't be
    // used as 100, which has a larger file, and the message then lists the four kinds it could be.
    void checkedForAKind_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("used"); // 0: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("kind 100 as 71") << profileBytes(100) << 71 << 0
                                        << "is the profile of a kind 100 module, not of kind 71";
        QTest::newRow("kind 71 as 100") << profileBytes(71) << 100 << 0
                                        << "is the profile of a kind 71 module, not of kind 100";
        QTest::newRow("kind 80 as 70")
            << profileBytes(80) << 70 << 0 << "is the profile of a kind 80 module, not of kind 70";
        QTest::newRow("old four-input as 100")
            << profileBytes(70, QString(), 0) << 100 << 0
            << "is the profile of a kind 70, 71, 80 or 90 module, not of kind 100";
        QTest::newRow("random") << randomBytes(1792) << 70 << 0 << "is not a module profile";
        QTest::newRow("kind 71 as 71") << profileBytes(71) << 71 << 71 << "";
        QTest::newRow("kind 71, no kind asked") << profileBytes(71) << 0 << 71 << "";
        QTest::newRow("old four-input as 80") << profileBytes(70, QString(), 0) << 80 << 80 << "";
        QTest::newRow("old four-input, no kind asked")
            << profileBytes(70, QString(), 0) << 0 << 70 << "";
    }
    void checkedForAKind() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, wanted);
        QFETCH(int, used);
        QFETCH(QString, message);
        const QString path = file(QStringLiteral("checked.dat"), bytes);
        const ProfileCheck check = checkProfileFile(path, wanted, Language::English);
        QCOMPARE(check.ok(), used != 0);
        if (used != 0) {
            QCOMPARE(check.kind, used);
        } else {
            // The path is part of the expected text, so the message has to name the refused file
            // right before the reason.
            QVERIFY2(check.message.contains(path + QLatin1Char(' ') + message),
                     qPrintable(check.message));
        }
    }

    void refusedInEveryLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Hungarian") << 0 << "egy 100 típusú modul profilja, nem 71 típusúé";
        QTest::newRow("English") << 1 << "a kind 100 module, not of kind 71";
        QTest::newRow("German") << 2 << "eines Moduls vom Typ 100, nicht vom Typ 71";
        QTest::newRow("Slovenian") << 3 << "modula vrste 100, ne vrste 71";
    }
    // The same refusal, a kind 100 file wanted as 71, in the language chosen by index. Both
    // numbers are in each expected fragment, so a translation that drops or swaps them fails.
    void refusedInEveryLanguage() {
        QFETCH(int, language);
        QFETCH(QString, text);
        const QString path = file(QStringLiteral("k100.dat"), profileBytes(100));
        const ProfileCheck check = checkProfileFile(path, 71, languageFromIndex(language));
        QVERIFY2(check.message.contains(text), qPrintable(check.message));
    }

    // Every command that reads a profile refuses what is not one, and a profile of another
    // kind, before it does anything: exit code 2 and both kinds named.
    void commandsRefuse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("dump random") << QStringList{"dump", "RANDOM"} << "is not a module profile";
        QTest::newRow("dump a .sim") << QStringList{"dump", "SIM"} << "is not a module profile";
        QTest::newRow("dump kind 100 as 71")
            << QStringList{"dump", "K100", "--kind", "71"} << "a kind 100 module, not of kind 71";
        QTest::newRow("diff random")
            << QStringList{"diff", "K71", "RANDOM"} << "is not a module profile";
        QTest::newRow("diff two kinds")
            << QStringList{"diff", "K71", "K100"} << "a kind 71 profile and";
        // The two inputs are the same file, so there is no difference to report and the requested
        // kind is the one reason to refuse.
        QTest::newRow("diff as another kind")
            << QStringList{"diff", "K71", "K71", "--kind", "80"} << "not of kind 80";
        QTest::newRow("report random")
            << QStringList{"report", "RANDOM", "OUT"} << "is not a module profile";
        QTest::newRow("report kind 71 as 100")
            << QStringList{"report", "K71", "OUT", "--kind", "100"} << "not of kind 100";
        QTest::newRow("bundle with a random profile")
            << QStringList{"bundle", "OUT", "--profile", "RANDOM"} << "is not a module profile";
        // Refused before the port is touched: the port named does not exist.
        QTest::newRow("write random")
            << QStringList{"--port", "/nonexistent/tty", "write", "RANDOM"}
            << "is not a module profile";
        QTest::newRow("write kind 100 to 71")
            << QStringList{"--port", "/nonexistent/tty", "write", "K100", "--kind", "71"}
            << "a kind 100 module, not of kind 71";
        QTest::newRow("pstn of a kind-71 profile as 100")
            << QStringList{"--port", "/nonexistent/tty", "pstn", "K71", "--kind", "100"}
            << "a kind 71 module, not of kind 100";
    }
    void commandsRefuse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString out = m_dir.filePath(QStringLiteral("out.pdf"));
        // The rows share this output path. A file left there by an earlier row would make the last
        // check fail for the wrong command.
        QFile::remove(out);
        const QMap<QString, QString> files{
            {QStringLiteral("RANDOM"), file(QStringLiteral("random.dat"), randomBytes(1792))},
            {QStringLiteral("SIM"), file(QStringLiteral("names.sim"), simNamesOfProfileSize())},
            {QStringLiteral("K71"), file(QStringLiteral("k71.dat"), profileBytes(71))},
            {QStringLiteral("K100"), file(QStringLiteral("k100.dat"), profileBytes(100))},
            {QStringLiteral("OUT"), out}};
        // Options, command names and numbers are not in the map, so the default argument of
        // value() passes them through unchanged.
        for (QString& a : arguments)
            a = files.value(a, a);
        const CliResult result = runCli(arguments, m_dir.filePath(QStringLiteral("s.ini")));
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Nothing on standard output and no output file: the refusal comes before partial results,
        // and the message goes to the error stream.
        QVERIFY(result.out.isEmpty());
        QVERIFY(!QFile::exists(out));
    }

    // As diff(1): 0 the same, 1 they differ, 2 trouble.
    void diffExitCodes_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("same") << "k71.dat" << 0;
        QTest::newRow("differ") << "k71b.dat" << 1;
        // Saved before profiles recorded their kind: it compares as the other one's kind.
        QTest::newRow("an old profile without a kind") << "old.dat" << 0;
        QTest::newRow("missing") << "missing.dat" << 2;
        QTest::newRow("a folder") << "." << 2;
    }
    void diffExitCodes() {
        QFETCH(QString, second);
        QFETCH(int, exitCode);
        file(QStringLiteral("k71.dat"), profileBytes(71));
        file(QStringLiteral("k71b.dat"), profileBytes(71, QStringLiteral("V-LNK 2")));
        file(QStringLiteral("old.dat"), profileBytes(70, QString(), 0));
        const CliResult result =
            runCli({QStringLiteral("diff"), m_dir.filePath(QStringLiteral("k71.dat")),
                    m_dir.filePath(second)},
                   m_dir.filePath(QStringLiteral("s.ini")));
        QCOMPARE(result.exitCode, exitCode);
    }

    // new records the kind, so every command reads the profile as that kind.
    void newRecordsTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("moduleType");
        QTest::newRow("70") << 70 << "Quorda4";
        QTest::newRow("71") << 71 << "V-LNK";
        QTest::newRow("80") << 80 << "Quorda1";
        QTest::newRow("90") << 90 << "Quorda-GPS";
        QTest::newRow("100") << 100 << "Quorda_CID";
    }
    // Follows one profile through three steps: new writes it, identifyProfileFile reads the kind
    // back from the file, and dump is run without --kind, so the kind it prints has to come from
    // the file as well. The communicator type in the dump shows that new also filled in the name
    // belonging to that kind.
    void newRecordsTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, moduleType);
        const QString settings = m_dir.filePath(QStringLiteral("s.ini"));
        const QString path = m_dir.filePath(QStringLiteral("new%1.dat").arg(kind));
        QCOMPARE(
            runCli({QStringLiteral("new"), path, QStringLiteral("--kind"), QString::number(kind)},
                   settings)
                .exitCode,
            0);
        const ProfileIdentity identity = identifyProfileFile(path);
        QVERIFY(identity.isProfile());
        QCOMPARE(identity.kind, kind);
        const CliResult dump = runCli({QStringLiteral("dump"), path}, settings);
        QCOMPARE(dump.exitCode, 0);
        QVERIFY2(dump.out.startsWith(QStringLiteral("Device kind: %1\n").arg(kind)),
                 qPrintable(dump.out.left(40)));
        QVERIFY2(dump.out.contains(QStringLiteral("GSM communicator type: \"%1\"").arg(moduleType)),
                 qPrintable(dump.out));
    }
};

QTEST_GUILESS_MAIN(ProfileCheckTest)
#include "tst_profile_check.moc"
