// An adapter pulled out in the middle of a read and plugged back: quorda-sim closes its side
// of the pseudo-terminal, removes its stable name and, a moment later, serves a new
// pseudo-terminal under the same name. The tool says so at once, does not crash, and the read
// (and the next one) goes on over the same name.
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "link/SerialLink.h"
#include "support/ConfiguratorPanels.h"
#include "support/RecordingPrompter.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

constexpr int kTransferWaitMs = 120000;

// A few hundred bytes into the read (`after`), gone for a second and a half.
QStringList unpluggingSim(const QString& link, const QString& kind = QStringLiteral("71"),
                          const QString& after = QStringLiteral("300")) {
    return {QStringLiteral("--kind"),         kind,
            QStringLiteral("--link"),         link,
            QStringLiteral("--unplug-after"), after,
            QStringLiteral("--unplug-for"),   QStringLiteral("1500")};
}

} // namespace

class UnplugTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        qputenv("QUORDA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kLanguage,
                                    QStringLiteral("0"));
    }

    // The module's run, a device's (kinds 30 and 50) and a tracker's (kind 61) say the same
    // about the lost port and its return: the run loop, not the kind, reports it.
    void cliReadGoesOnAfterThePortComesBack_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("unplugAfter");
        QTest::addColumn<QString>("extension");
        QTest::newRow("module, kind 71") << "71"
                                         << "300"
                                         << ".dat";
        QTest::newRow("communicator, kind 30") << "30"
                                               << "300"
                                               << ".json";
        QTest::newRow("converter, kind 50") << "50"
                                            << "300"
                                            << ".json";
        // The tracker's first read is short: it goes sooner.
        QTest::newRow("tracker, kind 61") << "61"
                                          << "60"
                                          << ".json";
    }
    void cliReadGoesOnAfterThePortComesBack() {
        QFETCH(QString, kind);
        QFETCH(QString, unplugAfter);
        QFETCH(QString, extension);
        const QString link =
            m_dir.filePath(QStringLiteral("usb-Quorda_V-LNK_A1B2-if00-port") + kind);
        SimProcess sim;
        QVERIFY(sim.start(unpluggingSim(link, kind, unplugAfter)));
        const QString settings = m_dir.filePath(QStringLiteral("cli.ini"));
        const QString first = m_dir.filePath(QStringLiteral("first") + kind + extension);
        const CliResult during = runCli(
            {QStringLiteral("--port"), link, QStringLiteral("--timeout"), QStringLiteral("10"),
             QStringLiteral("read"), first, QStringLiteral("--kind"), kind},
            settings);
        QVERIFY2(during.exitCode == 0, qPrintable(during.err));
        // Said once, at the moment it happened, not with every repeated command.
        const QString lost = link + QStringLiteral(" was lost (adapter unplugged?)");
        QCOMPARE(during.err.count(lost), 1);
        QVERIFY2(during.err.contains(QStringLiteral("Plug it back in")), qPrintable(during.err));
        // And when it is back, once, after the loss.
        const QString back = link + QStringLiteral(" is back, the operation goes on.");
        QCOMPARE(during.err.count(back), 1);
        QVERIFY(during.err.indexOf(back) > during.err.indexOf(lost));

        const QString second = m_dir.filePath(QStringLiteral("second") + kind + extension);
        const CliResult after = runCli({QStringLiteral("--port"), link, QStringLiteral("read"),
                                        second, QStringLiteral("--kind"), kind},
                                       settings);
        QVERIFY2(after.exitCode == 0, qPrintable(after.err));
        QVERIFY(!after.err.contains(lost));
        QVERIFY(!readFile(first).isEmpty());
        QCOMPARE(readFile(first), readFile(second));
    }

    // The adapter goes out during a send and, at the same name, a module of another kind
    // turns up: the send must not go on into it.
    void writeStopsWhenAnotherDeviceComesBack() {
        const QString link = m_dir.filePath(QStringLiteral("usb-Quorda_V-LNK_E5F6-if00-port0"));
        const QString settings = m_dir.filePath(QStringLiteral("other.ini"));
        const QString profile = m_dir.filePath(QStringLiteral("other.dat"));
        QCOMPARE(
            runCli({QStringLiteral("new"), profile, QStringLiteral("--kind"), QStringLiteral("71")},
                   settings)
                .exitCode,
            0);
        SimProcess first;
        QVERIFY(
            first.start({QStringLiteral("--kind"), QStringLiteral("71"), QStringLiteral("--link"),
                         link, QStringLiteral("--unplug-after"), QStringLiteral("120"),
                         QStringLiteral("--unplug-for"), QStringLiteral("600000")}));
        QProcess cli;
        startCli(cli,
                 {QStringLiteral("--port"), link, QStringLiteral("--timeout"), QStringLiteral("30"),
                  QStringLiteral("write"), profile, QStringLiteral("--kind"), QStringLiteral("71"),
                  QStringLiteral("--no-read"), QStringLiteral("--yes")},
                 settings);
        QTRY_VERIFY_WITH_TIMEOUT(!first.events("quorda-sim: unplugged").isEmpty(), 20000);
        // The first module took write frames before it went.
        bool wroteFirst = false;
        const QByteArray before = first.received();
        for (qsizetype at = 0; at + 6 <= before.size(); at += 6)
            wroteFirst = wroteFirst || before.at(at + 1) == char(0x01);
        QVERIFY(wroteFirst);

        SimProcess second;
        QVERIFY(second.start(
            {QStringLiteral("--kind"), QStringLiteral("100"), QStringLiteral("--link"), link}));
        QVERIFY(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(cli.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("a device of kind 100 answers there now instead of "
                                             "kind 71")),
                 qPrintable(err));
        // Only the kind question reached the second module, never a write.
        const QByteArray question = QByteArray::fromHex("0000FF0001FE");
        const QByteArray reached = second.received();
        QVERIFY(!reached.isEmpty());
        QCOMPARE(reached.size() % 6, 0);
        for (qsizetype at = 0; at < reached.size(); at += 6)
            QCOMPARE(reached.mid(at, 6).toHex(), question.toHex());
    }
    void windowSaysSoAndReadsOverTheSameName() {
        const QString link = m_dir.filePath(QStringLiteral("usb-Quorda_V-LNK_C3D4-if00-port0"));
        SimProcess sim;
        QVERIFY(sim.start(unpluggingSim(link)));
        RecordingPrompter prompter;
        auto window = std::make_unique<ModuleConfiguratorWindow>(
            Edition{1}, [] { return true; }, Language::Hungarian);
        window->setPrompter(&prompter);
        window->setPortOverride(link);
        window->openForKind(71);
        auto* activity = activityPanel(*window);
        QTRY_COMPARE_WITH_TIMEOUT(
            window->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(),
            QStringLiteral("Sw: 2.8"), 20000);

        auto* read = window->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        // What the panel says at the moment of the loss; later texts (the reopen attempts) may
        // replace it before a poll would see it.
        QString atLoss;
        QObject::connect(&window->session().serialLink(), &link::SerialLink::portLost, window.get(),
                         [&] { atLoss = activity->text(); });
        read->click();
        QTRY_VERIFY_WITH_TIMEOUT(atLoss.startsWith(link + QStringLiteral(" elveszett")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(
            activity->text(), QStringLiteral("Összes adat kiolvasása sikeres!"), kTransferWaitMs);
        const QString phone = window->model().text(QStringLiteral("MaskEdit1"));
        QCOMPARE(phone, QStringLiteral("+36301234567"));

        // And once more, without restarting anything.
        window->model().setValue(QStringLiteral("MaskEdit1"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), 10000);
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(activity->text(),
                                  QStringLiteral("Összes adat kiolvasása folyamatban..."), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            activity->text(), QStringLiteral("Összes adat kiolvasása sikeres!"), kTransferWaitMs);
        QCOMPARE(window->model().text(QStringLiteral("MaskEdit1")), phone);
        window->close();
    }
};

QTEST_MAIN(UnplugTest)
#include "tst_unplug.moc"
