// Whole-configuration read, write and PSTN send from the command line against quorda-sim
// over a pseudo-terminal.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "link/Frame.h"
#include "link/ImageTransfer.h"
#include "sim/VirtualModule.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>

using namespace quorda;

namespace {

// mt19937 yields the same sequence for a given seed on every platform and char() keeps the low
// eight bits, so an image is repeatable and can hold any byte value.
QByteArray randomBytes(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (auto& b : bytes)
        b = char(random());
    return bytes;
}

// What the module was told, replayed into a module of our own.
sim::VirtualModule replay(const QByteArray& received, int kind) {
    // The simulator runs in another process and the tests get back the bytes it received. Feeding
    // them to a local module makes its memory, written addresses, blocks and clock frames
    // available to the checks.
    sim::VirtualModule module(kind, 28);
    module.feed(received);
    return module;
}

// std::unique merges neighbours alone: 94, 94, 95 becomes 94, 95, but 94, 95, 94 stays as it is.
// Sort first to count different values; leave unsorted to keep a late repeat visible.
QVector<int> distinct(QVector<int> values) {
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

// Takes random images through the tool. readProfile saves one from a simulated module as a
// profile, encoded() computes what sending that profile should produce, and the write and PSTN
// tests run the tool against a second, blank simulator, then compare the replayed bytes with that
// expectation.
class CliProfileTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return path(QStringLiteral("settings.ini")); }

    // Reads a module holding `image` into a profile; returns the profile's path.
    QString readProfile(int kind, const QByteArray& image, const QString& name) {
        QFile imageFile(path(name + QStringLiteral(".img")));
        if (!imageFile.open(QIODevice::WriteOnly) || imageFile.write(image) != image.size())
            return {};
        imageFile.close();
        SimProcess sim;
        if (!sim.start({"--kind", QString::number(kind), "--image", imageFile.fileName()}))
            return {};
        const QString profile = path(name + QStringLiteral(".dat"));
        const CliResult read =
            runCli({"--port", sim.devicePath(), "read", profile, "--client-name", "Kovács Béla"},
                   settings(), 120000);
        // QVERIFY cannot stand in a function that returns a value, so a failure is logged and
        // passed on as an empty path, which the callers check.
        if (read.exitCode != 0) {
            qWarning() << read.err;
            return {};
        }
        return profile;
    }

    // What EncodeImage makes of a profile, as the tool sends it.
    link::ConfigImage encoded(const QString& profile, int kind) {
        config::ImageContext context;
        context.deviceKind = kind;
        context.company = runCli({"setting", "company"}, settings()).out.trimmed();
        if (context.company.isEmpty())
            context.company = QStringLiteral("VLNK");
        link::ConfigImage image{};
        config::SettingsModel model;
        if (!config::ProfileFile::open(profile, image, model, context))
            return image;
        // open() must come first: it fills the model and the image that EncodeImage then works on.
        config::EncodeImage(model, image, context);
        return image;
    }

private slots:
    // Qt Test calls init() before each test function and each data row, so the company stored by
    // the "80 own company" row is gone when row 90 runs.
    void init() { QFile::remove(settings()); }

    void readSavesProfile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::newRow("71") << 71 << 1792;
        QTest::newRow("100") << 100 << 8960;
    }
    void readSavesProfile() {
        QFETCH(int, kind);
        QFETCH(int, size);
        const QByteArray image = randomBytes(kind == 100 ? 8192 : 1024, 3);
        const QString profile = readProfile(kind, image, QStringLiteral("read%1").arg(kind));
        QVERIFY(!profile.isEmpty());
        QFile file(profile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), size);
        // The profile is the image followed by 768 further bytes: 1792 - 768 = 1024 and 8960 - 768
        // = 8192, so n is also the offset where the client data starts.
        const int n = size - 768;
        for (int i = 0; i < n; ++i) {
            if (i == 254 || i == 255)
                continue; // version and kind come from the module itself
            QCOMPARE(bytes[i], image[i]);
        }
        QCOMPARE(quint8(bytes[255]), quint8(kind));
        // Client data: the given name, and empty fields saved as " ".
        QCOMPARE(bytes[n], '\0');
        // The accented letters are saved as one byte each. The literal is split after \xE1 because
        // the c that follows is a hex digit and would be read as part of the escape.
        QVERIFY(bytes.mid(n + 1, 12).startsWith(QByteArray("Kov\xE1"
                                                           "cs B\xE9la")));
        // The explicit length 3 is needed: without it QByteArray would stop at the leading zero
        // byte and be empty.
        QCOMPARE(bytes.mid(n + 128, 3), QByteArray("\0 \0", 3));
    }

    void writeSendsEncodedImage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("bytes");
        QTest::newRow("70") << 70 << "" << QStringList{} << 1005;
        QTest::newRow("80 own company") << 80 << "*Riasztó Kft" << QStringList{} << 1021;
        QTest::newRow("90") << 90 << "" << QStringList{} << 1005;
        QTest::newRow("100") << 100 << "" << QStringList{} << 1005;
        // Each lost answer waits out a repeat period: a few dozen show the write repeats
        // without a byte twice or out of place.
        QTest::newRow("100 2% dropped") << 100 << "" << QStringList{"--drop", "0.02"} << 1005;
    }
    void writeSendsEncodedImage() {
        QFETCH(int, kind);
        QFETCH(QString, company);
        QFETCH(QStringList, faults);
        QFETCH(int, bytes);
        // Has to be stored before encoded() and the write run, as both are given this settings
        // file.
        if (!company.isEmpty())
            QCOMPARE(runCli({"setting", "company", company}, settings()).exitCode, 0);
        const QString profile = readProfile(kind, randomBytes(kind == 100 ? 8192 : 1024, 21),
                                            QStringLiteral("write%1").arg(kind));
        QVERIFY(!profile.isEmpty());
        const link::ConfigImage expected = encoded(profile, kind);

        SimProcess blank;
        QVERIFY(blank.start(QStringList{"--kind", QString::number(kind), "--blank"} + faults));
        const CliResult write = runCli(
            {"--port", blank.devicePath(), "--timeout", "20", "write", profile, "--yes", "--all"},
            settings(), 300000);
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        QByteArray received;
        // The clock frame is last; wait until it has reached the module's log.
        QTRY_VERIFY_WITH_TIMEOUT(
            (received = blank.received()).contains(link::makeFrame(0, 0xFC, 0, 0)), 5000);
        const sim::VirtualModule module = replay(received, kind);

        QVector<int> addresses = module.writtenAddresses();
        std::sort(addresses.begin(), addresses.end());
        addresses = distinct(addresses);
        // 1021 is 1024 less the three addresses checked below. Without an own company 16 more stay
        // unwritten, which gives 1005.
        QCOMPARE(addresses.size(), bytes);
        for (int p : {75, 254, 255})
            QVERIFY(!addresses.contains(p));
        for (int p = 0; p < 1024; ++p) {
            if (!link::ImageTransfer::isProtected(p, !company.isEmpty()))
                QCOMPARE(module.memory()[std::size_t(p)], expected[std::size_t(p)]);
        }
        // Not sorted, unlike the addresses: a block resent at once merges, but one written again
        // later would raise the count above 224.
        const QVector<int> blocks = distinct(module.writtenBlocks());
        if (kind == 100) {
            // Blocks 32 to 255 are 224 in number and cover addresses 1024 to 8191, 32 bytes a
            // block, so block 32 starts at 32 * 32 = 1024.
            QCOMPARE(blocks.size(), 224);
            QCOMPARE(blocks.first(), 32);
            QCOMPARE(blocks.last(), 255);
            for (int p = 1024; p < 8192; ++p)
                QCOMPARE(module.memory()[std::size_t(p)], expected[std::size_t(p)]);
        } else {
            QVERIFY(blocks.isEmpty());
        }
        // Nothing after the clock frame.
        QVERIFY(received.endsWith(module.clockFrames().last()));
        QVERIFY2(blank.faultsNotSeen(faults).isEmpty(),
                 qPrintable(blank.faultsNotSeen(faults).join(' ')));
    }

    void pstnWritesTwoBytesThenClock() {
        const QString profile = readProfile(100, randomBytes(8192, 5), QStringLiteral("pstn"));
        QVERIFY(!profile.isEmpty());
        const link::ConfigImage expected = encoded(profile, 100);
        SimProcess blank;
        QVERIFY(blank.start({"--kind", "100", "--blank"}));
        const CliResult pstn = runCli({"--port", blank.devicePath(), "pstn", profile}, settings());
        QVERIFY2(pstn.exitCode == 0, qPrintable(pstn.err));
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT(
            (received = blank.received()).contains(link::makeFrame(0, 0xFC, 0, 0)), 5000);
        const sim::VirtualModule module = replay(received, 100);
        // Also checks the order, since nothing is sorted here: 94 must come before 95, though a
        // write may be repeated directly after itself.
        QCOMPARE(distinct(module.writtenAddresses()), (QVector<int>{94, 95}));
        QCOMPARE(module.memory()[94], expected[94]);
        QCOMPARE(module.memory()[95], expected[95]);
        QVERIFY(module.writtenBlocks().isEmpty());
        QVERIFY(received.endsWith(module.clockFrames().last()));
    }

    void badProfileIsRefusedBeforeTheModuleIsTouched() {
        QFile shortFile(path(QStringLiteral("short.dat")));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        shortFile.write(QByteArray(100, 'x'));
        shortFile.close();
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71"}));
        const CliResult write =
            runCli({"--port", sim.devicePath(), "--kind", "71", "write", shortFile.fileName()},
                   settings());
        // No profile at all: refused as such (a usage error), before the port is opened.
        QCOMPARE(write.exitCode, 2);
        QVERIFY2(write.err.contains(QStringLiteral("short.dat is not a module profile")),
                 qPrintable(write.err));
        // An empty log shows that the file was refused before a single byte went to the module.
        QVERIFY(sim.received().isEmpty());
        const CliResult missing = runCli(
            {"--port", sim.devicePath(), "--kind", "71", "write", path("nope.dat")}, settings());
        // A file that does not exist gives code 1, apart from the 2 for a file with unusable
        // content.
        QCOMPARE(missing.exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(CliProfileTest)
#include "tst_cli_profile.moc"
