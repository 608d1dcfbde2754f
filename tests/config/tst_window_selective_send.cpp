// "Elküldés" after a read in this run sends only the changes the user left ticked, checked on
// the module first; the unticked ones stay edits. "Teljes küldés" sends every byte, and so
// does a send without a read when the read-first question is answered no.
#include "support/WindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <numeric>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

void edit(WindowFixture& f, const char* name, const QString& text) {
    f.find<QLineEdit>(QLatin1String(name))->setText(text);
}

QVector<int> range(int first, int last) {
    QVector<int> positions(last - first + 1);
    std::iota(positions.begin(), positions.end(), first);
    return positions;
}

// A module with the configuration it comes with (an erased one reads back as values the pages
// store otherwise).
void factoryMemory(WindowFixture& f) {
    f.module.memory() = sim::VirtualModule(71, 28, sim::VirtualModule::Memory::Factory).memory();
}

// The configurator of a kind-71 module, read once in this run.
void openAndRead(WindowFixture& f) {
    factoryMemory(f);
    f.window->openForKind(71);
    QVERIFY(f.runUntilIdle());
    f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
    QVERIFY(f.runUntilIdle());
    QVERIFY(f.window->moduleImage().has_value());
    f.module.clearLog();
}

void send(WindowFixture& f) {
    f.find<QPushButton>(QStringLiteral("BitBtn1"))->click();
    QVERIFY(f.runUntilIdle());
    // Messages are shown once the reply that ended the send has been handled.
    QCoreApplication::processEvents();
}

} // namespace

class WindowSelectiveSendTest : public QObject {
    Q_OBJECT

private slots:
    void anUntickedSettingIsNotSent() {
        WindowFixture f(1, 71);
        openAndRead(f);
        const QString clean = f.window->windowTitle();
        edit(f, "MaskEdit2", QStringLiteral("+36209876543"));
        edit(f, "MaskEdit3", QStringLiteral("+36301112233"));
        f.prompter.untick = {QStringLiteral("MaskEdit3")};
        send(f);

        // One tick box per changed setting, and only the ticked one written.
        QCOMPARE(f.prompter.changeLists.size(), 1);
        QCOMPARE(f.prompter.changeLists.first().names, (QStringList{"MaskEdit2", "MaskEdit3"}));
        QCOMPARE(f.module.writtenAddresses(), range(272, 287));
        QCOMPARE(f.module.clockFrames().size(), 1);
        QCOMPARE(f.module.memory()[288], std::uint8_t(0xFF));
        QCOMPARE(f.activity(), QStringLiteral("Adatküldés sikeres!"));
        // The unticked one stays an edit.
        QVERIFY(f.window->hasUnsentEdits());
        QCOMPARE(f.window->windowTitle(), clean + QStringLiteral(" *"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("MaskEdit3"))->text(),
                 QStringLiteral("+36301112233"));

        // The next send lists only what is still unsent, and sends it.
        f.module.clearLog();
        f.prompter.untick.clear();
        send(f);
        QCOMPARE(f.prompter.changeLists.last().names, QStringList{"MaskEdit3"});
        QCOMPARE(f.module.writtenAddresses(), range(288, 303));
        QVERIFY(!f.window->hasUnsentEdits());
        QCOMPARE(f.window->windowTitle(), clean);
    }

    void aModuleChangedSinceTheReadIsRefused() {
        WindowFixture f(1, 71);
        openAndRead(f);
        // Someone put a number in with another tool after the read.
        f.module.memory()[272] = '9';
        edit(f, "MaskEdit2", QStringLiteral("+36209876543"));
        send(f);
        QVERIFY(f.module.writtenAddresses().isEmpty());
        QVERIFY(f.module.clockFrames().isEmpty());
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY2(
            f.prompter.messages.first().contains(QStringLiteral("2. telefonszám: \"\" -> \"9\"")),
            qPrintable(f.prompter.messages.first()));
        QCOMPARE(f.activity(),
                 QStringLiteral("A modul megváltozott a kiolvasás óta; semmi sem lett elküldve."));
        QVERIFY(f.window->hasUnsentEdits());
    }

    void fullSendSendsEveryByte_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("written");
        // Every position but 75, 254, 255 and the brand label.
        QTest::newRow("menu after a read") << true << true << 1005;
        QTest::newRow("menu without a read") << false << true << 1005;
        QTest::newRow("button without a read, not read first") << false << false << 1005;
        QTest::newRow("button after a read: the change only") << true << false << 16;
    }
    void fullSendSendsEveryByte() {
        QFETCH(bool, read);
        QFETCH(bool, menu);
        QFETCH(int, written);
        WindowFixture f(1, 71);
        if (read) {
            openAndRead(f);
        } else {
            factoryMemory(f);
            f.window->openForKind(71);
            QVERIFY(f.runUntilIdle());
        }
        edit(f, "MaskEdit2", QStringLiteral("+36209876543"));
        if (menu) {
            QAction* full = f.find<QAction>(QStringLiteral("FullSend"));
            QVERIFY(full);
            QCOMPARE(full->text(), QStringLiteral("Teljes küldés"));
            full->trigger();
            QVERIFY(f.runUntilIdle());
        } else {
            send(f);
        }
        QCOMPARE(f.module.writtenAddresses().size(), written);
        QCOMPARE(f.module.clockFrames().size(), 1);
        QCOMPARE(f.prompter.readFirstQuestions.size(), read ? 0 : 1);
        QVERIFY(!f.window->hasUnsentEdits());
    }
};

QTEST_MAIN(WindowSelectiveSendTest)
#include "tst_window_selective_send.moc"
