// The site register's core: its schema and the migration from version 1, snapshots filed
// under sites with identical contents kept once, the proposed site for a snapshot without
// client data, the search over client data and over every snapshot's phone numbers, and
// rows that do not read as snapshots.
#include "RegisterFixture.h"
#include "sites/ContentTerms.h"
#include "sites/SiteRegister.h"
#include "sites/SnapshotRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorda;
using namespace quorda::sites;
using namespace registertest;

namespace {

// The first version's tables as it wrote them: sites, devices, contents, snapshots; no search
// terms.
const char* const kVersion1[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE sites(id INTEGER PRIMARY KEY, client_name TEXT NOT NULL, address TEXT NOT "
    "NULL, gsm_number TEXT NOT NULL, panel_type TEXT NOT NULL, site_key TEXT NOT NULL, "
    "search_key TEXT NOT NULL, created TEXT NOT NULL)",
    "CREATE TABLE devices(id INTEGER PRIMARY KEY, site_id INTEGER NOT NULL REFERENCES "
    "sites(id) ON DELETE CASCADE, kind INTEGER NOT NULL, software TEXT NOT NULL, edition "
    "INTEGER NOT NULL, first_seen TEXT NOT NULL, last_seen TEXT NOT NULL, "
    "UNIQUE(site_id, kind, software, edition))",
    "CREATE TABLE contents(id INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE, kind INTEGER NOT "
    "NULL, edition INTEGER NOT NULL, bytes BLOB NOT NULL)",
    "CREATE TABLE snapshots(id INTEGER PRIMARY KEY, site_id INTEGER REFERENCES sites(id) ON "
    "DELETE SET NULL, content_id INTEGER NOT NULL REFERENCES contents(id), time TEXT NOT NULL, "
    "operation TEXT NOT NULL, kind INTEGER NOT NULL, software TEXT NOT NULL, edition INTEGER "
    "NOT NULL, who TEXT NOT NULL, tool_version TEXT NOT NULL, module_type TEXT NOT NULL, "
    "install_date TEXT NOT NULL, source TEXT NOT NULL)",
    "CREATE INDEX sites_by_key ON sites(site_key)",
    "CREATE INDEX snapshots_by_site ON snapshots(site_id, time)",
    "CREATE INDEX snapshots_by_time ON snapshots(time)",
    "CREATE INDEX snapshots_by_content ON snapshots(content_id)",
    "PRAGMA user_version = 1",
};

// Fixed times in UTC make the order of snapshots independent of the computer's clock and time
// zone. The day must be one that March has, 1 to 31.
QDateTime at(int day) {
    return QDateTime(QDate(2025, 3, day), QTime(10, 0), Qt::UTC);
}

} // namespace

// Each test, and each row of a table-driven one, opens a register file of its own in the shared
// folder. Row numbers such as site 1 or snapshot 3 can therefore be written out in the checks.
class SiteRegisterTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_files = 0;
    QString freshPath() { return m_dir.filePath(QStringLiteral("r%1.sqlite").arg(++m_files)); }

private slots:
    void newRegisterHasTheSchemaAndIsTheOwnersOnly() {
        const QString path = freshPath();
        SiteRegister siteRegister;
        QVERIFY2(siteRegister.open(path), qPrintable(siteRegister.error()));
        // Recording comes first so that the checks see a register that has been written to. It
        // also creates the device row looked up at the end.
        QVERIFY(siteRegister.record(input(71, moduleImage(71, {"+36301234567"}), "Kovács")).ok);
        const auto permissions = QFile::permissions(path);
        QVERIFY(permissions & QFileDevice::ReadOwner);
        QVERIFY(permissions & QFileDevice::WriteOwner);
        // The mask leaves group and others. The whole set cannot be compared with the two owner
        // flags, because Qt may also report what the current user is allowed to do.
        QCOMPARE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions{});
        RawDatabase raw(path);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(),
                 SiteRegister::kSchemaVersion);
        // SQLite keeps the WAL setting in the file, so this separate connection sees the mode the
        // register chose. WAL lets others read while one connection writes.
        QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("wal"));
        for (const char* table :
             {"sites", "devices", "contents", "snapshots", "terms", "content_terms", "meta"}) {
            QVERIFY2(raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                              "'table' AND name = ?"),
                               {QString::fromLatin1(table)})
                             .toInt() == 1,
                     table);
        }
        // SQLite lists one row here for each foreign key column. A snapshot refers to its site and
        // to its content, which makes at least two.
        QVERIFY(
            raw.value(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('snapshots')"))
                .toInt() >= 2);
        // The device seen at the site.
        QCOMPARE(raw.value(QStringLiteral("SELECT kind FROM devices WHERE site_id = 1")).toInt(),
                 71);
    }

    void versionOneIsMigrated() {
        const QString path = freshPath();
        const QByteArray image = moduleImage(100, {"+36301112222"}, QStringLiteral("4321"));
        {
            RawDatabase raw(path);
            for (const char* statement : kVersion1)
                QVERIFY2(raw.exec(QString::fromLatin1(statement)), statement);
            // The site key is the lower-cased name, address and a third, empty part, joined by
            // line breaks. It has to be spelled as the register builds it, or the visit recorded
            // below would open a second site instead of joining this one.
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO sites VALUES(1, 'Régi Ügyfél', 'Pécs', "
                                            "'', '', 'régi ügyfél\npécs\n', 'régi ügyfél\npécs', "
                                            "'2024-01-01T08:00:00.000Z')")));
            // The hash is a made-up text and says nothing about the image. The search results
            // below can come only from the image bytes, read again during the migration.
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO contents VALUES(1, 'h1', 100, 1, ?)"),
                             {image}));
            QVERIFY(raw.exec(QStringLiteral(
                "INSERT INTO snapshots VALUES(1, 1, 1, '2024-01-01T08:00:00.000Z', 'read', 100, "
                "'2.8', 1, 'anna', '2.2', '', '', '')")));
        }
        SiteRegister siteRegister;
        // Opening does the migration. The raw connection was closed at the end of its block, so it
        // holds no lock on the file meanwhile.
        QVERIFY2(siteRegister.open(path), qPrintable(siteRegister.error()));
        {
            RawDatabase raw(path);
            QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
        }
        // What version 1 held is there, and its contents are searchable now.
        const auto history = siteRegister.history(1);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().who, QStringLiteral("anna"));
        // Version 1 had no tables for search terms. Finding the number shows that the migration
        // also worked through contents stored before it. The digits typed are just the end of
        // +36301112222.
        const auto found = siteRegister.search(QStringLiteral("1112222"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().site.clientName, QStringLiteral("Régi Ügyfél"));
        // The match names the kind of term and gives the number in full, not the part that was
        // typed.
        QCOMPARE(found.first().matched, QStringList{QStringLiteral("phone +36301112222")});
        QCOMPARE(siteRegister.search(QStringLiteral("4321")).size(), 1);
        // The same client (name and address) is the migrated site.
        SnapshotInput visit = input(100, moduleImage(100, {"+3620"}), QStringLiteral("régi ügyfél"));
        // Name and address both differ in case from the stored ones, accented letters included.
        // The folded keys are equal, so the snapshot is filed under site 1.
        visit.client.address = QStringLiteral("PÉCS");
        const RecordResult stored = siteRegister.record(visit);
        QVERIFY(stored.ok);
        QCOMPARE(stored.site->id, 1);
        QCOMPARE(siteRegister.history(1).size(), 2);
    }

    void newerVersionIsRefusedAndLeftAlone() {
        const QString path = freshPath();
        {
            // The file is a sound SQLite database whose version number is higher than the register
            // knows.
            RawDatabase raw(path);
            QVERIFY(raw.exec(QStringLiteral("CREATE TABLE future(x)")));
            QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 9")));
        }
        SiteRegister siteRegister;
        QVERIFY(!siteRegister.open(path));
        QVERIFY2(siteRegister.error().contains(QStringLiteral("newer")),
                 qPrintable(siteRegister.error()));
        QVERIFY(QFile::exists(path));
        // A newer register is not treated like a damaged one: the open fails with a message, but
        // the file keeps its name and no replacement is started.
        QVERIFY(siteRegister.setAsidePath().isEmpty());
    }

    void identicalContentIsStoredOnce() {
        const QString path = freshPath();
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(path));
        const QByteArray image = moduleImage(100, {"+36301234567", "+3612345678"});
        const RecordResult first = siteRegister.record(input(100, image, QStringLiteral("Bolt")));
        // Same image, different operation. The second visit must add a snapshot row that points to
        // the content row already there.
        const RecordResult second =
            siteRegister.record(input(100, image, QStringLiteral("  bolt "), Operation::Send));
        QVERIFY(first.ok && second.ok);
        QVERIFY(first.newContent);
        QVERIFY(!second.newContent);
        // Sharing the content does not merge the visits: each keeps its own number and its own
        // operation.
        QVERIFY(second.snapshotId > first.snapshotId);
        // The same client (case and spaces aside) is the same site.
        QCOMPARE(second.site->id, first.site->id);
        const auto a = siteRegister.snapshot(first.snapshotId);
        const auto b = siteRegister.snapshot(second.snapshotId);
        QCOMPARE(a->hash, b->hash);
        QCOMPARE(b->content, image);
        QCOMPARE(b->operation, Operation::Send);
        RawDatabase raw(path);
        // Counted through a separate connection, two snapshots stand on one stored content.
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM contents")).toInt(), 1);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM snapshots")).toInt(), 2);
        // Content that is not a configuration of the kind is refused, nothing stored.
        const RecordResult wrong = siteRegister.record(input(100, image.left(1024), "Bolt"));
        // The first 1024 bytes are too short for a kind-100 image. The refusal has to come before
        // anything is written, which the unchanged count of 2 confirms.
        QVERIFY(!wrong.ok);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM snapshots")).toInt(), 2);
    }

    void proposal_data() {
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("proposed"); // "" none
        QTest::addColumn<int>("score");
        // The score adds up what the read shares with a site: two phone numbers and one account
        // code give 3. The school also holds +36301111111, but that alone scores 1, so the bakery
        // comes first.
        QTest::newRow("two numbers and the account of the bakery")
            << QStringList{"+36301111111", "+36302222222"} << "1111"
            << "Pék" << 3;
        QTest::newRow("one number of the school") << QStringList{"+36703333333"} << ""
                                                  << "Iskola" << 1;
        // This number occurs in the bakery's first snapshot but not in its later one. Proposals go
        // by what a site holds now, so there is no match.
        QTest::newRow("the bakery's old number: it sends elsewhere now")
            << QStringList{"+36309999999"} << ""
            << "" << 0;
        QTest::newRow("nobody's") << QStringList{"+3611"} << "7777"
                                  << "" << 0;
    }
    void proposal() {
        QFETCH(QStringList, phones);
        QFETCH(QString, account);
        QFETCH(QString, proposed);
        QFETCH(int, score);
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(freshPath()));
        // The two bakery snapshots get explicit times because their order decides which one counts
        // as current. With the days swapped, the old number would be proposed and the new ones
        // would not.
        SnapshotInput old = input(100, moduleImage(100, {"+36309999999"}), QStringLiteral("Pék"));
        old.time = at(1);
        QVERIFY(siteRegister.record(old).ok);
        SnapshotInput bakery = input(
            100, moduleImage(100, {"+36301111111", "+36302222222"}, QStringLiteral("1111")), "Pék");
        bakery.time = at(2);
        QVERIFY(siteRegister.record(bakery).ok);
        QVERIFY(siteRegister
                    .record(input(100, moduleImage(100, {"+36703333333", "+36301111111"}),
                                  QStringLiteral("Iskola")))
                    .ok);
        // A read with the client fields empty.
        const RecordResult read =
            siteRegister.record(input(100, moduleImage(100, phones, account), QString()));
        QVERIFY(read.ok);
        // Without client data the snapshot is stored all the same but belongs to no site. A
        // proposal is a suggestion and files nothing by itself.
        QVERIFY(!read.site);
        QCOMPARE(read.proposal.has_value(), !proposed.isEmpty());
        if (read.proposal) {
            QCOMPARE(read.proposal->site.clientName, proposed);
            QCOMPARE(read.proposal->score, score);
        }
        // The read is already in the register at this point. It must not turn up as its own match,
        // so the direct question gives the same answer as the recording did.
        QCOMPARE(siteRegister.proposeSites(100, moduleImage(100, phones, account)).isEmpty(),
                 proposed.isEmpty());
        // Filed afterwards under the site the installer picks.
        if (read.proposal) {
            QVERIFY(siteRegister.assign(read.snapshotId, read.proposal->site.id));
            // Once assigned, the read stands first in the history of the chosen site.
            QCOMPARE(siteRegister.history(read.proposal->site.id).first().id, read.snapshotId);
        }
        // No site has the number 999. The assignment must report failure instead of leaving the
        // snapshot pointing at nothing.
        QVERIFY(!siteRegister.assign(read.snapshotId, 999));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QString>("matched");
        // Spaces are dropped before comparing: 3055512 lies inside +36305551234. Unlike the
        // proposal, the search looks at every snapshot of a site, so a number since replaced is
        // still found.
        QTest::newRow("a number only the oldest snapshot holds")
            << "30 555 12" << QStringList{"Kovács Béla"} << "phone +36305551234";
        QTest::newRow("the current number")
            << "+36209876543" << QStringList{"Kovács Béla"} << "phone +36209876543";
        // The accented letter differs in case too. SQLite's own case folding covers plain ASCII,
        // so the text has to be folded before it reaches the database.
        QTest::newRow("client name, other case and accents")
            << "KOVÁCS" << QStringList{"Kovács Béla"} << "client name";
        QTest::newRow("address") << "fő utca" << QStringList{"Kovács Béla"} << "address";
        // This number comes from the client data, not from a module image, and is reported under
        // its own label. The stored form has spaces as well, so both sides are compared without
        // them.
        QTest::newRow("GSM number written with spaces")
            << "70 123" << QStringList{"Kovács Béla"} << "GSM number";
        QTest::newRow("APN of the converter")
            << "Corp.APN" << QStringList{"Nagy Kft."} << "apn corp.apn";
        // The code sits in the kind-100 image. The same client's converter has the account 123456,
        // so a hit on 4321 shows that one site is searched across different devices.
        QTest::newRow("account code of the communicator")
            << "4321" << QStringList{"Nagy Kft."} << "account 4321";
        // The stored number has no spaces. The first client holds it in the older snapshot alone,
        // and the order of the two sites is part of the expected result.
        QTest::newRow("a number both hold")
            << "+36 1 234 5678" << QStringList{"Kovács Béla", "Nagy Kft."} << "phone +3612345678";
        QTest::newRow("nobody") << "+3699" << QStringList{} << "";
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, sites);
        QFETCH(QString, matched);
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(freshPath()));
        SnapshotInput old = input(71, moduleImage(71, {"+36305551234", "+3612345678"}));
        old.client = {QStringLiteral("Kovács Béla"),
                      QStringLiteral("Budapest, Fő utca 1"),
                      QStringLiteral("+36 70 123 4567"),
                      QStringLiteral("Paradox"),
                      {},
                      {}};
        old.time = at(1);
        QVERIFY(siteRegister.record(old).ok);
        // The copy keeps the client data, so both snapshots go to one site. Content and time are
        // replaced, which moves the first numbers into the past.
        SnapshotInput now = old;
        now.content = moduleImage(71, {"+36209876543"});
        now.time = at(20);
        QVERIFY(siteRegister.record(now).ok);
        // The account code is given as the image's first partition row, and the name is the one
        // used again for the converter below, so both devices share a site.
        SnapshotInput company = input(100, moduleImage(100, {"+3612345678"}, "4321"), "Nagy Kft.");
        QVERIFY(siteRegister.record(company).ok);
        // A kind-50 content is JSON text and not a memory image. Its search terms have to be taken
        // from the named fields.
        const QByteArray converter =
            R"({"format":"quorda-device-profile","formatVersion":1,"kind":50,)"
            R"("fields":{"account":"123456","apn":"corp.apn"}})";
        QVERIFY(siteRegister.record(input(50, converter, "Nagy Kft.")).ok);

        const QList<SiteMatch> found = siteRegister.search(text);
        QStringList names;
        for (const SiteMatch& match : found) {
            names.append(match.site.clientName);
            // The reason for the match is checked for every site found, so in the row with two
            // sites both must name the same phone number. When nobody is found, the loop does not
            // run and the empty name list decides.
            QVERIFY2(match.matched.contains(matched), qPrintable(match.matched.join(", ")));
        }
        QCOMPARE(names, sites);
    }

    void unassignedSnapshotsAreSearchedApart() {
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(freshPath()));
        const RecordResult read = siteRegister.record(
            input(61, R"({"kind":61,"fields":{"notifyNumber":"+36301119999"}})"));
        QVERIFY(read.ok);
        // The ordinary search returns sites and has nothing to return for a snapshot without one.
        // The number is found by the separate search over unassigned snapshots.
        QVERIFY(siteRegister.search(QStringLiteral("1119999")).isEmpty());
        const auto unassigned = siteRegister.searchUnassigned(QStringLiteral("1119999"));
        QCOMPARE(unassigned.size(), 1);
        QCOMPARE(unassigned.first().id, read.snapshotId);
        // The one field of the JSON text yields a single term, recognised as a phone number and
        // kept with its plus sign.
        QCOMPARE(siteRegister.terms(read.snapshotId),
                 (QList<SearchTerm>{{SearchTerm::Type::Phone, QStringLiteral("+36301119999")}}));
    }

    void listsAreNewestFirstAndSkipBadRows() {
        const QString path = freshPath();
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(path));
        for (int day = 1; day <= 3; ++day) {
            // The number changes with the day, so the three snapshots have three contents. The
            // client stays the same, so all of them belong to site 1.
            SnapshotInput in = input(71, moduleImage(71, {QStringLiteral("+3630%1").arg(day)}),
                                     QStringLiteral("Bolt"));
            in.time = at(day);
            QVERIFY(siteRegister.record(in).ok);
        }
        {
            RawDatabase raw(path);
            // The rows are spoiled through a second connection, behind the open register: first an
            // operation word it does not know, then a time that is no date.
            QVERIFY(raw.exec(QStringLiteral("UPDATE snapshots SET operation = 'explode' WHERE id = "
                                            "1")));
            QVERIFY(raw.exec(QStringLiteral("UPDATE snapshots SET time = 'soon' WHERE id = 2")));
        }
        const auto all = siteRegister.snapshots();
        // One unreadable row must not make the whole list fail. Rows 1 and 2 are left out and row
        // 3 is still returned.
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().id, 3);
        // Asked for by number, a spoiled row gives an empty result, just as if it did not exist.
        QVERIFY(!siteRegister.snapshot(1));
        QVERIFY(!siteRegister.snapshot(2));
        QVERIFY(siteRegister.snapshot(3));
        QCOMPARE(siteRegister.history(1).size(), 1);
        // The site's count takes in all three rows, readable or not, so it can be higher than the
        // length of the history, which is 1 here.
        QCOMPARE(siteRegister.sites().first().snapshotCount, 3);
    }

    void snapshotExportsAsProfile() {
        SiteRegister siteRegister;
        QVERIFY(siteRegister.open(freshPath()));
        SnapshotInput in = input(71, moduleImage(71, {"+36301234567"}));
        // The values are given by position: name, address, two fields left empty, module type and
        // installation date. A change in the order of these members would silently move the texts.
        in.client = {QStringLiteral("Kovács Béla"), QStringLiteral("Pécs"),      {}, {},
                     QStringLiteral("GSM-71"),      QStringLiteral("2025.03.01")};
        const RecordResult stored = siteRegister.record(in);
        QVERIFY(stored.ok);
        const auto snapshot = siteRegister.snapshot(stored.snapshotId);
        const QString file = m_dir.filePath(QStringLiteral("export.dat"));
        // The site goes along with the snapshot because the client's name and address have to
        // reach the profile too.
        QVERIFY(exportSnapshot(*snapshot, stored.site, file));
        link::ConfigImage image{};
        config::SettingsModel model;
        config::ImageContext context;
        // The kind is set before the file is opened, so that the profile is read as the kind it
        // was exported from.
        context.deviceKind = 71;
        QVERIFY(config::ProfileFile::open(file, image, model, context));
        QCOMPARE(model.text(QStringLiteral("MaskEdit1")), QStringLiteral("+36301234567"));
        // Reading the client back from the opened model closes the circle: what was recorded
        // passes through the register and the profile file and comes out unchanged.
        const ClientData client = SnapshotRecorder::clientData(model);
        QCOMPARE(client.clientName, QStringLiteral("Kovács Béla"));
        QCOMPARE(client.address, QStringLiteral("Pécs"));
        QCOMPARE(client.moduleType, QStringLiteral("GSM-71"));
        QCOMPARE(client.installDate, QStringLiteral("2025.03.01"));
    }
};

QTEST_GUILESS_MAIN(SiteRegisterTest)
#include "tst_site_register.moc"
