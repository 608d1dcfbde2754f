// quorda-cli write sends only the differences against quorda-sim: --since with one phone
// number changed is a few dozen frames and leaves the module holding the new profile; a module
// changed since the starting point is refused with nothing written; a plain write reads first
// and then sends only what differs; --all still sends everything.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "sim/VirtualModule.h"
#include "support/ImageContexts.h"
#include "support/SimProcess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quorda;

namespace {

constexpr int kKind = 71;

// What the module holds after the bytes the tool sent it, replayed on a module that started
// from `start`.
sim::VirtualModule replay(const link::ConfigImage& start, const QByteArray& received) {
    sim::VirtualModule module(kKind, 28);
    module.loadImage(QByteArray(reinterpret_cast<const char*>(start.data()), link::kBasicAreaSize));
    module.feed(received);
    return module;
}

} // namespace

class CliSelectiveSendTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    link::ConfigImage m_old{};
    link::ConfigImage m_new{};
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return path(QStringLiteral("settings.ini")); }

private slots:
    // OLD.dat: the factory configuration; NEW.dat: the same with phone number 2 changed.
    void initTestCase() {
        m_old = sim::VirtualModule(kKind, 28, sim::VirtualModule::Memory::Factory).memory();
        config::SettingsModel model;
        config::DecodeImage(m_old, model, companyContextOf(kKind));
        QVERIFY(config::ProfileFile::write(path("old.dat"), m_old, model, kKind));
        model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36209876543"));
        m_new = m_old;
        config::EncodeImage(model, m_new, companyContextOf(kKind));
        QVERIFY(config::ProfileFile::write(path("new.dat"), m_new, model, kKind));
    }

    void sinceSendsOnlyThePhoneNumber() {
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--baud", "9600", "--image", path("old.dat")}));
        const CliResult write = runCli({"--port", sim.devicePath(), "--kind", "71", "write",
                                        path("new.dat"), "--since", path("old.dat"), "--yes"},
                                       settings());
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        QVERIFY2(write.out.contains(QStringLiteral("Phone number 2: \"\" -> \"+36209876543\"")),
                 qPrintable(write.out));
        const sim::VirtualModule module = replay(m_old, sim.received());
        // The version, 16 checks, 16 writes and the clock.
        QVERIFY2(module.commandsSeen() < 60, qPrintable(QString::number(module.commandsSeen())));
        QCOMPARE(module.writtenAddresses().size(), 16);
        QCOMPARE(module.clockFrames().size(), 1);
        for (int p = 0; p < link::kBasicAreaSize; ++p) {
            if (p != 75 && p != 254 && p != 255)
                QCOMPARE(module.memory()[std::size_t(p)], m_new[std::size_t(p)]);
        }
    }

    void aModuleChangedSinceIsRefused_data() {
        QTest::addColumn<QString>("poke");
        QTest::addColumn<QString>("named");
        // Another installer put a number in meanwhile.
        QTest::newRow("before the send") << "272=57"
                                         << "Phone number 2: \"\" -> \"9\"";
        // ... between the read of a plain write and its send.
        QTest::newRow("after the read") << "272=57@1025"
                                        << "Phone number 2";
    }
    void aModuleChangedSinceIsRefused() {
        QFETCH(QString, poke);
        QFETCH(QString, named);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--image", path("old.dat"), "--poke", poke}));
        const bool plain = poke.contains(QLatin1Char('@'));
        QStringList arguments{"--port", sim.devicePath(), "--kind", "71",
                              "write",  path("new.dat"),  "--yes"};
        if (!plain)
            arguments << "--since" << path("old.dat");
        const CliResult write = runCli(arguments, settings(), 120000);
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.err.contains(QStringLiteral("nothing was sent")), qPrintable(write.err));
        QVERIFY2(write.err.contains(named), qPrintable(write.err));
        const sim::VirtualModule module = replay(m_old, sim.received());
        QVERIFY(module.writtenAddresses().isEmpty());
        QVERIFY(module.clockFrames().isEmpty());
    }

    void plainWriteReadsThenSendsTheDifferences_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("written");
        QTest::newRow("differences") << QStringList{} << 16;
        // Every position but 75, 254, 255 and the brand label.
        QTest::newRow("--all") << QStringList{"--all"} << 1005;
    }
    void plainWriteReadsThenSendsTheDifferences() {
        QFETCH(QStringList, options);
        QFETCH(int, written);
        SimProcess sim;
        QVERIFY(sim.start({"--kind", "71", "--image", path("old.dat")}));
        const CliResult write = runCli(QStringList{"--port", sim.devicePath(), "--kind", "71",
                                                   "write", path("new.dat"), "--yes", "--verify"} +
                                           options,
                                       settings(), 120000);
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
        QVERIFY2(write.out.contains(QStringLiteral("verified")), qPrintable(write.out));
        const sim::VirtualModule module = replay(m_old, sim.received());
        QCOMPARE(module.writtenAddresses().size(), written);
        QCOMPARE(module.clockFrames().size(), 1);
        for (int p = 0; p < link::kBasicAreaSize; ++p) {
            if (p != 75 && p != 254 && p != 255 && (p < 384 || p > 399))
                QCOMPARE(module.memory()[std::size_t(p)], m_new[std::size_t(p)]);
        }
    }
};

QTEST_GUILESS_MAIN(CliSelectiveSendTest)
#include "tst_cli_selective_send.moc"
