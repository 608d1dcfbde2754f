// "Segítség" → diagnostics bundle and installation report in the configurator: the same
// files as quorda-cli bundle and report, from what the window holds.
#include "support/WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace quorda;

// Drives the help menu's two export items through a configurator window and checks the captions,
// the files written and the messages shown. A test puts a path into f.prompter.file, triggers the
// action and then opens that same path itself to look at the content. Where the outcome depends on
// the module, runUntilIdle comes after opening the window and after the read, so the checks see a
// finished exchange. Each test builds its own fixture, so no file or setting is handed from one to
// the next.
class WindowFieldItemsTest : public QObject {
    Q_OBJECT
private slots:
    void itemsSitInTheHelpMenuWithTheirCaptions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("report");
        QTest::newRow("Hungarian") << "0"
                                   << "Diagnosztikai csomag mentése..."
                                   << "Telepítési jegyzőkönyv (PDF)...";
        QTest::newRow("German") << "2"
                                << "Diagnosepaket speichern..."
                                << "Installationsprotokoll (PDF)...";
    }
    void itemsSitInTheHelpMenuWithTheirCaptions() {
        QFETCH(QString, language);
        QFETCH(QString, bundle);
        QFETCH(QString, report);
        WindowFixture f(1, 70, 28, language);
        f.window->openForKind(70);
        auto* menu = f.find<QMenu>(QStringLiteral("HelpMenu1"));
        QVERIFY(menu);
        // The action's menu has to be the very object found by name; two menus with equal captions
        // would not pass.
        QCOMPARE(f.find<QAction>(QStringLiteral("Help1"))->menu(), menu);
        QVERIFY(menu->actions().contains(f.find<QAction>(QStringLiteral("DiagnosticsBundle1"))));
        QCOMPARE(f.find<QAction>(QStringLiteral("DiagnosticsBundle1"))->text(), bundle);
        QCOMPARE(f.find<QAction>(QStringLiteral("InstallationReport1"))->text(), report);
    }

    void bundleHoldsTheReadConfigurationMasked() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        // Before a read there is no configuration to hand over.
        f.prompter.file = f.dir.filePath(QStringLiteral("before.txt"));
        f.find<QAction>(QStringLiteral("DiagnosticsBundle1"))->trigger();
        QFile before(f.prompter.file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QVERIFY(before.readAll().contains("(none read in this run)"));

        // BitBtn2 starts the read, which goes on after the click returns. Only once runUntilIdle
        // is through is there a configuration for the second bundle.
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QVERIFY(f.runUntilIdle());
        // As if the module had held it.
        QVERIFY(f.window->model().setValue(QStringLiteral("MaskEdit1"),
                                           QStringLiteral("+36301234567")));
        f.prompter.file = f.dir.filePath(QStringLiteral("bundle.txt"));
        f.find<QAction>(QStringLiteral("DiagnosticsBundle1"))->trigger();
        QFile file(f.prompter.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("[Last read configuration]\nKind: 70")));
        QVERIFY(text.contains(QStringLiteral("Phone number 1: \"************\"")));
        // The number has 12 characters with its plus sign, hence the 12 asterisks above. This
        // search leaves out the plus sign and covers the whole text, so the digits may not turn up
        // in another section either.
        QVERIFY(!text.contains(QStringLiteral("36301234567")));
        // The read's frames are in the trace.
        QVERIFY(text.contains(QStringLiteral(" > 00 00 00 ** ** **")));
        QCOMPARE(f.prompter.messages.last(),
                 QStringLiteral("A diagnosztikai csomag elmentve: %1. Küldje el a támogatásnak; "
                                "telefonszámok, kódok, PIN és APN rejtve.")
                     .arg(f.prompter.file));
    }

    void reportIsWrittenAndACancelWritesNothing() {
        WindowFixture f;
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        // An empty file name is how a cancelled save dialog looks to the window. The item then has
        // to stop without a message.
        f.prompter.file.clear();
        f.find<QAction>(QStringLiteral("InstallationReport1"))->trigger();
        QVERIFY(f.prompter.messages.isEmpty());
        f.prompter.file = f.dir.filePath(QStringLiteral("report.pdf"));
        f.find<QAction>(QStringLiteral("InstallationReport1"))->trigger();
        QFile file(f.prompter.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF begins with these five bytes, so they are enough to tell one from a text file or
        // an empty file.
        QVERIFY(file.read(5) == "%PDF-");
        QCOMPARE(f.prompter.messages.last(),
                 QStringLiteral("A jegyzőkönyv elmentve: %1").arg(f.prompter.file));
        QCOMPARE(f.prompter.filters.last(), QStringLiteral("PDF (*.pdf)"));
    }
};

QTEST_MAIN(WindowFieldItemsTest)
#include "tst_window_field_items.moc"
