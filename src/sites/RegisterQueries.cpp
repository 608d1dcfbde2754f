/*
 * Keeps the register in an SQLite database: sites, their devices, snapshots, and the contents and
 * search terms the snapshots point to. A snapshot refers to a content row found by hash, and terms
 * hang on the content, so equal bytes are stored and indexed once. Writing runs inside a
 * transaction, in which the site is found or made before the snapshot that refers to it. Reading
 * goes through readSites() and readSnapshots(), whose column order the row readers depend on. The
 * searches join terms to sites by way of contents and snapshots.
 */
#include "sites/RegisterQueries.h"

#include "sites/ContentTerms.h"
#include "sites/RegisterSchema.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace quorda::sites {
namespace {

// The %1 becomes the content column or NULL, always in position 14, where readSnapshotRow()
// expects it. The LEFT JOIN keeps snapshots without a site in the result, with an empty client
// name.
const QString kSnapshotColumns = QStringLiteral(
    "SELECT s.id, s.site_id, COALESCE(si.client_name, ''), s.time, s.operation, s.kind, "
    "s.software, s.edition, s.who, s.tool_version, c.hash, s.module_type, s.install_date, "
    "s.source, %1 FROM snapshots s JOIN contents c ON c.id = s.content_id LEFT JOIN sites si ON "
    "si.id = s.site_id ");
// The id settles equal times, the higher first. The LIMIT placeholder comes last in the statement,
// so its value must be bound after those of the WHERE part.
const QString kSnapshotOrder = QStringLiteral(" ORDER BY s.time DESC, s.id DESC LIMIT ?");

// readSiteRow() reads these by position, so both change together. The last visit and the count are
// worked out from the snapshots on each read, so no stored figure has to be kept in step with
// them.
const QString kSiteColumns = QStringLiteral(
    "SELECT si.id, si.client_name, si.address, si.gsm_number, si.panel_type, si.created, "
    "(SELECT max(time) FROM snapshots WHERE site_id = si.id), "
    "(SELECT count(*) FROM snapshots WHERE site_id = si.id) FROM sites si ");
const QString kSiteOrder = QStringLiteral(" ORDER BY si.client_name COLLATE NOCASE, si.id");

// A failure of our own (not the database's), carried like one.
QSqlError refusal(const QString& text) {
    // The type stays NoError, so callers must go by the false they get back, not by the error's
    // type.
    return QSqlError(QString(), text, QSqlError::NoError);
}

QString contentHash(const QByteArray& content) {
    return QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// A row that does not read as a snapshot (an unknown operation, a broken time, a kind
// nobody knows) is left out rather than guessed.
std::optional<SnapshotInfo> readSnapshotRow(const QSqlQuery& q, bool withContent) {
    // The positions are those of kSnapshotColumns.
    SnapshotInfo info;
    info.id = q.value(0).toLongLong();
    // A snapshot with no site leaves siteId as SnapshotInfo sets it up, which keeps it apart from
    // a real id.
    if (!q.value(1).isNull())
        info.siteId = q.value(1).toLongLong();
    info.clientName = q.value(2).toString();
    info.time = timeFromText(q.value(3).toString());
    const auto operation = operationFromName(q.value(4).toString());
    bool kindOk = false;
    info.kind = q.value(5).toInt(&kindOk);
    if (!info.time.isValid() || !operation || !kindOk || info.kind <= 0)
        return std::nullopt;
    info.operation = *operation;
    info.software = q.value(6).toString();
    info.edition = q.value(7).toInt();
    info.who = q.value(8).toString();
    info.toolVersion = q.value(9).toString();
    info.hash = q.value(10).toString();
    info.moduleType = q.value(11).toString();
    info.installDate = q.value(12).toString();
    info.source = q.value(13).toString();
    if (withContent)
        info.content = q.value(14).toByteArray();
    return info;
}

SiteData readSiteRow(const QSqlQuery& q) {
    SiteData site;
    site.id = q.value(0).toLongLong();
    site.clientName = q.value(1).toString();
    site.address = q.value(2).toString();
    site.gsmNumber = q.value(3).toString();
    site.panelType = q.value(4).toString();
    site.created = timeFromText(q.value(5).toString());
    site.lastVisit = timeFromText(q.value(6).toString());
    site.snapshotCount = q.value(7).toInt();
    return site;
}

// The same shape search() builds from the stored type and value, so both kinds of match read
// alike: the type's name, a space, the value.
QString termText(SearchTerm::Type type, const QString& value) {
    return termTypeName(type) + QLatin1Char(' ') + value;
}

} // namespace

// Decides whether two clients are the same site. Name and address count without regard to case or
// outer spaces: "Kiss " at "Fo u. 1" gives "kiss", "fo u. 1" and an empty third line. With either
// of them present the GSM number is left out, so a changed number does not make a second site.
// Stored keys are compared as they are, so another format here would stop matching the existing
// rows.
QString siteKey(const ClientData& client) {
    const QString name = client.clientName.trimmed().toLower();
    const QString address = client.address.trimmed().toLower();
    // Without name and address the GSM number is all that tells two clients apart.
    const QString gsm =
        name.isEmpty() && address.isEmpty() ? normalizePhone(client.gsmNumber) : QString();
    return name + QLatin1Char('\n') + address + QLatin1Char('\n') + gsm;
}

// Holds the number both as typed and normalized, so "+36 30/123" is found by "30/123" as well as
// by "30123". It is lower-cased here because instr() in the queries compares exactly, and search()
// lower-cases its text the same way.
QString siteSearchKey(const QString& name, const QString& address, const QString& gsmNumber) {
    return QStringList{name, address, gsmNumber, normalizePhone(gsmNumber)}
        .join(QLatin1Char('\n'))
        .toLower();
}

// IMMEDIATE takes the write lock at once, so no other program can write between a look-up and the
// insert that depends on it.
bool RegisterQueries::begin(QSqlError& error) {
    return runSql(m_db, QStringLiteral("BEGIN IMMEDIATE"), {}, error);
}

bool RegisterQueries::commit(QSqlError& error) {
    if (runSql(m_db, QStringLiteral("COMMIT"), {}, error))
        return true;
    // A COMMIT that fails, on a busy database for example, can leave the transaction open, and the
    // next begin() would then fail.
    rollback();
    return false;
}

void RegisterQueries::rollback() {
    // Kept apart from the caller's error, which tells why the work was given up.
    QSqlError ignored;
    runSql(m_db, QStringLiteral("ROLLBACK"), {}, ignored);
}

// Finds the client's site or makes one, and returns 0 on failure. The look-up and the insert are
// separate statements, so callers hold a transaction around it. Should several sites share a key,
// the lowest id is taken.
qint64 RegisterQueries::siteId(const ClientData& client, const QDateTime& now, QSqlError& error) {
    const QString key = siteKey(client);
    QSqlQuery q(m_db);
    if (!runSql(m_db, q,
                QStringLiteral("SELECT id, gsm_number, panel_type, client_name, address FROM sites "
                               "WHERE site_key = ? ORDER BY id LIMIT 1"),
                {key}, error))
        return 0;
    if (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString gsm = q.value(1).toString();
        const QString panel = q.value(2).toString();
        const QString name = q.value(3).toString();
        const QString address = q.value(4).toString();
        q.finish();
        // What the site did not know yet is learnt; what it knew stays.
        const QString newGsm = gsm.isEmpty() ? client.gsmNumber.trimmed() : gsm;
        const QString newPanel = panel.isEmpty() ? client.panelType.trimmed() : panel;
        // Writes only when something was learnt. A site with no number takes the client's, and a
        // different number coming later is ignored. The search key is rebuilt from the stored name
        // and address with the new number, or the site could not be found by it.
        if ((newGsm != gsm || newPanel != panel) &&
            !runSql(m_db,
                    QStringLiteral("UPDATE sites SET gsm_number = ?, panel_type = ?, search_key = "
                                   "? WHERE id = ?"),
                    {newGsm, newPanel, siteSearchKey(name, address, newGsm), id}, error))
            return 0;
        return id;
    }
    q.finish();
    const QString name = client.clientName.trimmed();
    const QString address = client.address.trimmed();
    const QString gsm = client.gsmNumber.trimmed();
    if (!runSql(m_db, q,
                QStringLiteral("INSERT INTO sites(client_name, address, gsm_number, panel_type, "
                               "site_key, search_key, created) VALUES(?, ?, ?, ?, ?, ?, ?)"),
                {name, address, gsm, client.panelType.trimmed(), key,
                 siteSearchKey(name, address, gsm), timeText(now)},
                error))
        return 0;
    return q.lastInsertId().toLongLong();
}

// One row stands for a site, kind, software and edition. Seeing the same device again only moves
// last_seen, and max() keeps an older snapshot, such as an imported backup, from moving it back.
bool RegisterQueries::noteDevice(qint64 siteId, int kind, const QString& software, int edition,
                                 const QDateTime& time, QSqlError& error) {
    return runSql(m_db,
                  QStringLiteral("INSERT INTO devices(site_id, kind, software, edition, "
                                 "first_seen, last_seen) VALUES(?, ?, ?, ?, ?, ?) ON "
                                 "CONFLICT(site_id, kind, software, edition) DO UPDATE SET "
                                 "last_seen = max(last_seen, excluded.last_seen)"),
                  {siteId, kind, software, edition, timeText(time), timeText(time)}, error);
}

// Stores the site if needed, the content if new, then the snapshot and the device. With
// ownTransaction false the caller has begun the transaction and must roll back when this returns
// false, as importBackups() does; here nothing is then begun, committed or undone.
bool RegisterQueries::writeSnapshot(const SnapshotInput& input, const QList<SearchTerm>& terms,
                                    RecordResult& result, QSqlError& error, bool ownTransaction) {
    if (ownTransaction && !begin(error))
        return false;
    const auto fail = [&] {
        if (ownTransaction)
            rollback();
        return false;
    };
    // An input without a valid time is dated now. The same time serves a newly made site, the
    // snapshot and the device.
    const QDateTime time =
        input.time.isValid() ? input.time.toUTC() : QDateTime::currentDateTimeUtc();
    qint64 site = 0;
    QSqlQuery q(m_db);
    // A given site id goes before the client data and has to exist; an unknown one is refused, not
    // created.
    if (input.siteId > 0) {
        if (!runSql(m_db, q, QStringLiteral("SELECT id FROM sites WHERE id = ?"), {input.siteId},
                    error))
            return fail();
        if (!q.next()) {
            error = refusal(QStringLiteral("there is no site %1").arg(input.siteId));
            return fail();
        }
        site = input.siteId;
        q.finish();
    } else if (!input.client.namesNoSite()) {
        // Reached only when the client data names a site. Otherwise the site stays 0 and the
        // snapshot is kept unassigned.
        site = siteId(input.client, time, error);
        if (site == 0)
            return fail();
    }

    // Equal bytes share one content row. It keeps the kind, edition and terms it was first stored
    // with, and the terms passed in now are then not used. The snapshot row carries its own kind
    // and edition.
    const QString hash = contentHash(input.content);
    qint64 content = 0;
    if (!runSql(m_db, q, QStringLiteral("SELECT id FROM contents WHERE hash = ?"), {hash}, error))
        return fail();
    if (q.next()) {
        content = q.value(0).toLongLong();
        q.finish();
    } else {
        q.finish();
        if (!runSql(m_db, q,
                    QStringLiteral(
                        "INSERT INTO contents(hash, kind, edition, bytes) VALUES(?, ?, ?, ?)"),
                    {hash, input.kind, input.edition, input.content}, error))
            return fail();
        content = q.lastInsertId().toLongLong();
        if (!storeTerms(m_db, content, terms, error))
            return fail();
        // Set before the remaining steps, so it means something only when the function returns
        // true.
        result.newContent = true;
    }

    // Without a site a typed null is bound, not 0, because searchUnassigned() and the term queries
    // tell such snapshots by site_id being NULL.
    if (!runSql(m_db, q,
                QStringLiteral("INSERT INTO snapshots(site_id, content_id, time, operation, kind, "
                               "software, edition, who, tool_version, module_type, install_date, "
                               "source) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {site > 0 ? QVariant(site) : QVariant(QMetaType(QMetaType::LongLong)), content,
                 timeText(time), operationName(input.operation), input.kind, input.software,
                 input.edition, input.who, input.toolVersion, input.client.moduleType.trimmed(),
                 input.client.installDate.trimmed(), input.source},
                error))
        return fail();
    result.snapshotId = q.lastInsertId().toLongLong();
    q.finish();
    if (site > 0 && !noteDevice(site, input.kind, input.software, input.edition, time, error))
        return fail();
    // commit() has already rolled back when it fails, so fail() is not used here.
    if (ownTransaction && !commit(error))
        return false;
    // Read after the insert, so the last visit and the count take in the new snapshot.
    result.site = site > 0 ? this->site(site) : std::nullopt;
    return true;
}

// Finds the sites that an unassigned content may belong to. The score is the number of given terms
// that the site's newest snapshot of this kind holds too: sharing an account and two phone numbers
// gives 3. A term whose query fails is passed over, and the rest still count.
QList<SiteMatch> RegisterQueries::propose(int kind, const QList<SearchTerm>& terms, int limit) {
    QMap<qint64, QStringList> matched;
    for (const SearchTerm& term : terms) {
        QSqlQuery q(m_db);
        QSqlError error;
        // Only the newest snapshot of the same kind at each site counts: what the site has now.
        if (!runSql(m_db, q,
                    QStringLiteral(
                        "SELECT DISTINCT s.site_id FROM terms t JOIN content_terms ct ON "
                        "ct.term_id = t.id JOIN snapshots s ON s.content_id = ct.content_id "
                        "WHERE t.type = ? AND t.value = ? AND s.kind = ? AND s.site_id IS NOT "
                        "NULL AND s.id = (SELECT s2.id FROM snapshots s2 WHERE s2.site_id = "
                        "s.site_id AND s2.kind = s.kind ORDER BY s2.time DESC, s2.id DESC LIMIT "
                        "1)"),
                    {termTypeName(term.type), term.value, kind}, error))
            continue;
        // DISTINCT gives a site at most one row for a term, so a term adds no more than one to the
        // score.
        while (q.next())
            matched[q.value(0).toLongLong()].append(termText(term.type, term.value));
    }
    QList<SiteMatch> proposals;
    for (auto it = matched.cbegin(); it != matched.cend(); ++it) {
        if (const auto found = site(it.key()))
            proposals.append({*found, static_cast<int>(it.value().size()), it.value()});
    }
    // The highest score comes first, then the latest visit. The map hands sites over by rising id
    // and the sort is stable, so full ties stay in id order.
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const SiteMatch& a, const SiteMatch& b) {
                         if (a.score != b.score)
                             return a.score > b.score;
                         return a.site.lastVisit > b.site.lastVisit;
                     });
    // A limit of 0 or less returns the whole list. Cutting comes after sorting, so the best ones
    // stay.
    if (limit > 0 && proposals.size() > limit)
        proposals.resize(limit);
    return proposals;
}

// Moves a snapshot to a site, or takes it off its site when siteId is 0 or less. Returns false for
// an unknown snapshot or site as well as for a database error, with the transaction rolled back.
bool RegisterQueries::assign(qint64 snapshotId, qint64 siteId) {
    QSqlError error;
    if (!begin(error))
        return false;
    QSqlQuery q(m_db);
    if (!runSql(m_db, q,
                QStringLiteral("SELECT kind, software, edition, time FROM snapshots WHERE id = ?"),
                {snapshotId}, error) ||
        !q.next()) {
        rollback();
        return false;
    }
    const int kind = q.value(0).toInt();
    const QString software = q.value(1).toString();
    const int edition = q.value(2).toInt();
    const QDateTime time = timeFromText(q.value(3).toString());
    q.finish();
    if (siteId > 0) {
        if (!runSql(m_db, q, QStringLiteral("SELECT id FROM sites WHERE id = ?"), {siteId},
                    error) ||
            !q.next()) {
            rollback();
            return false;
        }
        q.finish();
    }
    // The device is noted only after the update went through and only when there is a site. A
    // stored time that does not read is replaced by the present one for the device row; the
    // snapshot's own time is not touched.
    const bool done =
        runSql(
            m_db, QStringLiteral("UPDATE snapshots SET site_id = ? WHERE id = ?"),
            {siteId > 0 ? QVariant(siteId) : QVariant(QMetaType(QMetaType::LongLong)), snapshotId},
            error) &&
        (siteId <= 0 || noteDevice(siteId, kind, software, edition,
                                   time.isValid() ? time : QDateTime::currentDateTimeUtc(), error));
    if (!done) {
        rollback();
        return false;
    }
    return commit(error);
}

// Finds or makes the site without writing a snapshot. 0 means that the client names no site or
// that the database failed.
qint64 RegisterQueries::siteForClient(const ClientData& client) {
    if (client.namesNoSite())
        return 0;
    QSqlError error;
    if (!begin(error))
        return 0;
    const qint64 id = siteId(client, QDateTime::currentDateTimeUtc(), error);
    if (id == 0) {
        rollback();
        return 0;
    }
    // A new row is gone again when the commit fails, so its id must not be handed out.
    return commit(error) ? id : 0;
}

// The where text is put into the statement as it is, so it has to be fixed SQL with its values
// bound through placeholders. A failed query gives an empty list, the same as no match.
QList<SiteData> RegisterQueries::readSites(const QString& where, const QVariantList& values) {
    QSqlQuery q(m_db);
    QSqlError error;
    QList<SiteData> result;
    if (!runSql(m_db, q, kSiteColumns + where + kSiteOrder, values, error))
        return result;
    while (q.next())
        result.append(readSiteRow(q));
    return result;
}

std::optional<SiteData> RegisterQueries::site(qint64 id) {
    const QList<SiteData> found = readSites(QStringLiteral("WHERE si.id = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<SiteData> RegisterQueries::sites() {
    return readSites(QString(), {});
}

// Looks for the text in site data and in the terms of assigned snapshots, and gathers for each
// site what matched. Blank text lists the sites with score 0 and no reasons.
QList<SiteMatch> RegisterQueries::search(const QString& text) {
    const QString needle = text.trimmed().toLower();
    QList<SiteMatch> result;
    if (needle.isEmpty()) {
        for (const SiteData& site : sites())
            result.append({site, 0, {}});
        return result;
    }
    // For "30/123" the needle stays "30/123" and the phone form is "30123", so either spelling can
    // match. For text that is no number the phone form is empty, and the "? <> ''" test switches
    // that half of the conditions off; without it, instr() would find the empty text everywhere.
    const QString phone = looksLikePhone(text) ? normalizePhone(text) : QString();
    QMap<qint64, QStringList> matched;
    QSqlError error;
    {
        QSqlQuery q(m_db);
        if (runSql(m_db, q,
                   QStringLiteral("SELECT id, client_name, address, gsm_number FROM sites WHERE "
                                  "instr(search_key, ?) > 0 OR (? <> '' AND instr(search_key, ?) "
                                  "> 0)"),
                   {needle, phone, phone}, error)) {
            while (q.next()) {
                // The site's entry is made even if no reason is added below, so a site found by
                // its key counts as matched.
                QStringList& what = matched[q.value(0).toLongLong()];
                // The query only tells that the joined key matched, so each field is tested again
                // to name the reason.
                if (q.value(1).toString().toLower().contains(needle))
                    what.append(QStringLiteral("client name"));
                if (q.value(2).toString().toLower().contains(needle))
                    what.append(QStringLiteral("address"));
                const QString gsm = q.value(3).toString();
                if (gsm.toLower().contains(needle) ||
                    (!phone.isEmpty() && normalizePhone(gsm).contains(phone)))
                    what.append(QStringLiteral("GSM number"));
            }
        }
    }
    {
        // Any snapshot counts, also the oldest: "who still sends to the old number?"
        QSqlQuery q(m_db);
        if (runSql(m_db, q,
                   QStringLiteral("SELECT DISTINCT s.site_id, t.type, t.value FROM terms t JOIN "
                                  "content_terms ct ON ct.term_id = t.id JOIN snapshots s ON "
                                  "s.content_id = ct.content_id WHERE s.site_id IS NOT NULL AND "
                                  "(instr(t.value, ?) > 0 OR (? <> '' AND t.type = 'phone' AND "
                                  "instr(t.value, ?) > 0))"),
                   {needle, phone, phone}, error)) {
            while (q.next()) {
                // The same map as above: reasons from the site's data and from its snapshots add
                // up under one site.
                QStringList& what = matched[q.value(0).toLongLong()];
                const QString term =
                    q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
                if (!what.contains(term))
                    what.append(term);
            }
        }
    }
    if (matched.isEmpty())
        return result;
    // The matching sites in one query (a short search text can match thousands), by name.
    const QList<SiteData> found = readSites(
        QStringLiteral("WHERE si.id IN (SELECT id FROM sites WHERE instr(search_key, ?) > 0 OR "
                       "(? <> '' AND instr(search_key, ?) > 0) UNION SELECT s.site_id FROM terms "
                       "t JOIN content_terms ct ON ct.term_id = t.id JOIN snapshots s ON "
                       "s.content_id = ct.content_id WHERE s.site_id IS NOT NULL AND "
                       "(instr(t.value, ?) > 0 OR (? <> '' AND t.type = 'phone' AND "
                       "instr(t.value, ?) > 0)))"),
        {needle, phone, phone, needle, phone, phone});
    for (const SiteData& site : found) {
        const QStringList what = matched.value(site.id);
        // The score is the number of reasons: a match in the client name and in one stored term
        // gives 2. It does not affect the order, which is by name.
        result.append({site, static_cast<int>(what.size()), what});
    }
    // The database's NOCASE folds only ASCII letters, so names are sorted again by the user's
    // locale. Being stable, the sort leaves equal names in the order the query gave.
    std::stable_sort(result.begin(), result.end(), [](const SiteMatch& a, const SiteMatch& b) {
        return QString::localeAwareCompare(a.site.clientName, b.site.clientName) < 0;
    });
    return result;
}

// The counterpart of search() for snapshots without a site. Only terms can match here, as there is
// no site data to look in. Blank text lists the unassigned snapshots, newest first.
QList<SnapshotInfo> RegisterQueries::searchUnassigned(const QString& text) {
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return readSnapshots(QStringLiteral("WHERE s.site_id IS NULL"), {}, 0, false);
    const QString phone = looksLikePhone(text) ? normalizePhone(text) : QString();
    return readSnapshots(
        QStringLiteral("WHERE s.site_id IS NULL AND s.content_id IN (SELECT ct.content_id FROM "
                       "terms t JOIN content_terms ct ON ct.term_id = t.id WHERE instr(t.value, "
                       "?) > 0 OR (? <> '' AND t.type = 'phone' AND instr(t.value, ?) > 0))"),
        {needle, phone, phone}, 0, false);
}

QList<SnapshotInfo> RegisterQueries::readSnapshots(const QString& where, const QVariantList& values,
                                                   int limit, bool withContent) {
    QSqlQuery q(m_db);
    QSqlError error;
    QList<SnapshotInfo> result;
    QVariantList bound = values;
    // SQLite takes a negative LIMIT as no limit, so 0 from a caller means the whole list. Appended
    // last to meet the placeholder in kSnapshotOrder.
    bound.append(limit > 0 ? limit : -1);
    // NULL in place of the bytes keeps lists from loading every image while the column positions
    // stay the same.
    const QString sql =
        kSnapshotColumns.arg(withContent ? QStringLiteral("c.bytes") : QStringLiteral("NULL")) +
        where + kSnapshotOrder;
    if (!runSql(m_db, q, sql, bound, error))
        return result;
    while (q.next()) {
        // Rows left out here have already counted towards the limit, so the list can be shorter
        // than asked for even when more snapshots exist.
        if (auto info = readSnapshotRow(q, withContent))
            result.append(*info);
    }
    return result;
}

// An id of 0 or less lists snapshots of every site together with the unassigned ones.
QList<SnapshotInfo> RegisterQueries::snapshotList(qint64 siteId, int limit) {
    if (siteId > 0)
        return readSnapshots(QStringLiteral("WHERE s.site_id = ?"), {siteId}, limit, false);
    return readSnapshots(QString(), {}, limit, false);
}

// Unlike the lists, this loads the content too. An empty result stands for an unknown id, a row
// that does not read and a failed query alike.
std::optional<SnapshotInfo> RegisterQueries::snapshot(qint64 id) {
    const QList<SnapshotInfo> found =
        readSnapshots(QStringLiteral("WHERE s.id = ?"), {id}, 1, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// Terms belong to the content, so two snapshots with the same bytes give the same list.
QList<SearchTerm> RegisterQueries::terms(qint64 snapshotId) {
    QSqlQuery q(m_db);
    QSqlError error;
    QList<SearchTerm> result;
    if (!runSql(m_db, q,
                QStringLiteral("SELECT t.type, t.value FROM snapshots s JOIN content_terms ct ON "
                               "ct.content_id = s.content_id JOIN terms t ON t.id = ct.term_id "
                               "WHERE s.id = ? ORDER BY t.type, t.value"),
                {snapshotId}, error))
        return result;
    while (q.next()) {
        // A type name that termTypeFromName() does not know is skipped, and the other terms are
        // still returned.
        if (const auto type = termTypeFromName(q.value(0).toString()))
            result.append({*type, q.value(1).toString()});
    }
    return result;
}

} // namespace quorda::sites
