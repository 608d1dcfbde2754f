// The configurator and the site register: a snapshot of every read and send, the proposed
// site after a read whose client fields name none (or still name another content's site),
// and "Restore backup…" over the register's snapshots.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "sites/SiteRegister.h"
#include "sites/SnapshotRecorder.h"
#include "support/ImageContexts.h"
#include "support/WindowFixture.h"
#include "ui/sites/SiteProposalBar.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quorda;
using namespace quorda::config;
using namespace quorda::sites;

namespace {

QString registerPath(const WindowFixture& f) {
    return f.dir.filePath(QStringLiteral("register.sqlite"));
}

// The window opens the register at its first recording: pointing it here is enough.
void useOwnRegister(const WindowFixture& f) {
    qputenv("QUORDA_REGISTER", registerPath(f).toUtf8());
}

void edit(WindowFixture& f, const char* name, const QString& text) {
    f.find<QLineEdit>(QLatin1String(name))->setText(text);
}

QString field(WindowFixture& f, const char* name) {
    return f.find<QLineEdit>(QLatin1String(name))->text();
}

void click(WindowFixture& f, const char* name) {
    f.find<QPushButton>(QLatin1String(name))->click();
    QVERIFY(f.runUntilIdle());
    // The steps after a read or send run once its last reply has been handled.
    QCoreApplication::processEvents();
    QVERIFY(f.runUntilIdle());
    QCoreApplication::processEvents();
}

SettingsModel decoded(const QByteArray& content, int kind) {
    link::ConfigImage image{};
    std::copy(content.cbegin(), content.cend(), reinterpret_cast<char*>(image.data()));
    SettingsModel model;
    DecodeImage(image, model, contextOf(kind));
    return model;
}

// The module's content with another first phone number: what another site holds.
link::ConfigImage otherSite(const link::ConfigImage& image, int kind) {
    SettingsModel model;
    DecodeImage(image, model, contextOf(kind));
    model.setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+36209990000"));
    model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36209990001"));
    link::ConfigImage other = image;
    EncodeImage(model, other, contextOf(kind));
    return other;
}

ClientData client(const QString& name, const QString& address) {
    ClientData data;
    data.clientName = name;
    data.address = address;
    return data;
}

// A register holding two sites of kind 71: "Nagy Kft." with what the module holds now and
// "Szabó Anna" with other phone numbers. Returns their newest snapshots.
QPair<qint64, qint64> twoSites(WindowFixture& f) {
    SnapshotRecorder recorder(registerPath(f));
    const RecordResult nagy = recorder.recordModule(
        Operation::Read, 71, f.module.memory(),
        client(QStringLiteral("Nagy Kft."), QStringLiteral("Pécs")), QStringLiteral("2.8"), 1);
    const RecordResult szabo = recorder.recordModule(
        Operation::Read, 71, otherSite(f.module.memory(), 71),
        client(QStringLiteral("Szabó Anna"), QStringLiteral("Győr")), QStringLiteral("2.8"), 1);
    return {nagy.snapshotId, szabo.snapshotId};
}

void openFactoryModule(WindowFixture& f, int kind) {
    f.module.memory() = sim::VirtualModule(kind, 28, sim::VirtualModule::Memory::Factory).memory();
    useOwnRegister(f);
    f.window->openForKind(kind);
    QVERIFY(f.runUntilIdle());
}

} // namespace

class WindowRegisterTest : public QObject {
    Q_OBJECT

private slots:
    // Each read and each send leaves one snapshot with what the module holds, filed under
    // the site the client fields name.
    void everyReadAndSendIsASnapshot_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 71") << 71;
        QTest::newRow("kind 100") << 100;
    }
    void everyReadAndSendIsASnapshot() {
        QFETCH(int, kind);
        WindowFixture f(1, kind);
        openFactoryModule(f, kind);
        edit(f, "Edit2", QStringLiteral("Kovács Béla"));
        edit(f, "Edit3", QStringLiteral("Szeged, Fő utca 1."));
        click(f, "BitBtn2");

        SiteRegister reg;
        QVERIFY(reg.open(registerPath(f)));
        QList<SnapshotInfo> snapshots = reg.snapshots();
        QCOMPARE(snapshots.size(), 1);
        QCOMPARE(snapshots.first().operation, Operation::Read);
        QCOMPARE(snapshots.first().kind, kind);
        QCOMPARE(snapshots.first().clientName, QStringLiteral("Kovács Béla"));
        const int length = ProfileFile::imageLength(kind);
        QCOMPARE(reg.snapshot(snapshots.first().id)->content,
                 QByteArray(reinterpret_cast<const char*>(f.module.memory().data()), length));

        edit(f, "MaskEdit2", QStringLiteral("+36209876543"));
        click(f, "BitBtn1");
        snapshots = reg.snapshots();
        QCOMPARE(snapshots.size(), 2);
        QCOMPARE(snapshots.first().operation, Operation::Send);
        QCOMPARE(snapshots.first().clientName, QStringLiteral("Kovács Béla"));
        const QByteArray sent = reg.snapshot(snapshots.first().id)->content;
        QCOMPARE(decoded(sent, kind).text(QStringLiteral("MaskEdit2")),
                 QStringLiteral("+36209876543"));
        QCOMPARE(sent, QByteArray(reinterpret_cast<const char*>(f.module.memory().data()), length));
        // One site, both visits.
        QCOMPARE(reg.sites().size(), 1);
        QCOMPARE(reg.history(reg.sites().first().id).size(), 2);
    }

    // Empty client fields: the read is filed unassigned, the best matching site is offered
    // first; confirming files the snapshot there and fills the client fields, declining
    // leaves both as they are.
    void proposedSiteAfterAReadWithEmptyClientFields_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("left unassigned") << false;
    }
    void proposedSiteAfterAReadWithEmptyClientFields() {
        QFETCH(bool, confirm);
        WindowFixture f(1, 71);
        openFactoryModule(f, 71);
        twoSites(f);
        auto* bar = f.find<sites::ui::SiteProposalBar>(QStringLiteral("SiteProposalBar"));
        QVERIFY(bar && bar->isHidden());
        click(f, "BitBtn2");

        SiteRegister reg;
        QVERIFY(reg.open(registerPath(f)));
        const SnapshotInfo read = reg.snapshots().first();
        QVERIFY(!read.siteId);
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->snapshotId(), read.id);
        auto* choice = f.find<QComboBox>(QStringLiteral("SiteProposalChoice"));
        QCOMPARE(choice->currentText(), QStringLiteral("Nagy Kft. — Pécs"));
        // The other site can be picked instead.
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(1), QStringLiteral("Szabó Anna — Győr"));

        f.find<QPushButton>(confirm ? QStringLiteral("SiteProposalAssign")
                                    : QStringLiteral("SiteProposalUnassigned"))
            ->click();
        const SnapshotInfo after = *reg.snapshot(read.id);
        if (confirm) {
            QCOMPARE(after.siteId.value_or(0), choice->itemData(0).toLongLong());
            QCOMPARE(field(f, "Edit2"), QStringLiteral("Nagy Kft."));
            QCOMPARE(field(f, "Edit3"), QStringLiteral("Pécs"));
            // The site's data are no edit waiting to be sent.
            QVERIFY(!f.window->hasUnsentEdits());
        } else {
            QVERIFY(!after.siteId);
            QVERIFY(bar->isHidden());
            QCOMPARE(field(f, "Edit2"), QString());
        }
    }

    // Client fields still holding another site (opened from a snapshot, not typed): the read
    // of a module that matches another site is not filed under them without asking. Typed
    // fields are the installer's word.
    void clientFieldsOfAnotherSite_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("left from the opened snapshot") << false;
        QTest::newRow("typed by the installer") << true;
    }
    void clientFieldsOfAnotherSite() {
        QFETCH(bool, typed);
        WindowFixture f(1, 71);
        openFactoryModule(f, 71);
        const qint64 szabo = twoSites(f).second;
        QVERIFY(f.window->openSnapshot(szabo));
        QCOMPARE(field(f, "Edit2"), QStringLiteral("Szabó Anna"));
        QCOMPARE(field(f, "MaskEdit1"), QStringLiteral("+36209990000"));
        if (typed)
            edit(f, "Edit3", QStringLiteral("Győr, Baross út 5."));
        click(f, "BitBtn2");

        SiteRegister reg;
        QVERIFY(reg.open(registerPath(f)));
        const SnapshotInfo read = reg.snapshots().first();
        QCOMPARE(read.operation, Operation::Read);
        auto* bar = f.find<sites::ui::SiteProposalBar>(QStringLiteral("SiteProposalBar"));
        if (typed) {
            QCOMPARE(read.clientName, QStringLiteral("Szabó Anna"));
            QVERIFY(bar->isHidden());
            return;
        }
        QVERIFY(!read.siteId);
        QVERIFY(!bar->isHidden());
        auto* choice = f.find<QComboBox>(QStringLiteral("SiteProposalChoice"));
        QCOMPARE(choice->itemText(0), QStringLiteral("Nagy Kft. — Pécs"));
        QCOMPARE(choice->itemText(1), QStringLiteral("Szabó Anna — Győr"));
        f.find<QPushButton>(QStringLiteral("SiteProposalAssign"))->click();
        QCOMPARE(reg.snapshot(read.id)->clientName, QStringLiteral("Nagy Kft."));
        QCOMPARE(field(f, "Edit2"), QStringLiteral("Nagy Kft."));
    }

    // "Restore backup…" lists the register's snapshots of the window's kind, newest first,
    // and opens the chosen one; its send is recorded as a restore.
    void restoreListsTheRegister() {
        WindowFixture f(1, 71);
        openFactoryModule(f, 71);
        const auto [nagy, szabo] = twoSites(f);
        SnapshotRecorder(registerPath(f))
            .recordModule(Operation::Read, 100, f.module.memory(), {}, QString(), 1);
        f.prompter.backupAnswer = nagy;
        f.find<QAction>(QStringLiteral("RestoreBackup"))->trigger();
        QCOMPARE(f.prompter.backupChoices.size(), 1);
        const config::ui::BackupChoice& choice = f.prompter.backupChoices.first();
        QCOMPARE(choice.title, QStringLiteral("Mentések"));
        QCOMPARE(choice.entries.size(), 2);
        QCOMPARE(choice.entries.at(0).snapshotId, szabo);
        QCOMPARE(choice.entries.at(0).client, QStringLiteral("Szabó Anna"));
        QCOMPARE(choice.entries.at(0).operation, QStringLiteral("Kiolvasás"));
        QCOMPARE(choice.entries.at(1).snapshotId, nagy);
        QCOMPARE(field(f, "Edit2"), QStringLiteral("Nagy Kft."));
        QCOMPARE(field(f, "MaskEdit1"), QStringLiteral("+36301234567"));

        f.prompter.readFirstAnswer = false;
        click(f, "BitBtn1");
        SiteRegister reg;
        QVERIFY(reg.open(registerPath(f)));
        const SnapshotInfo sent = reg.snapshots().first();
        QCOMPARE(sent.operation, Operation::Restore);
        QCOMPARE(sent.clientName, QStringLiteral("Nagy Kft."));
    }
};

QTEST_MAIN(WindowRegisterTest)
#include "tst_window_register.moc"
