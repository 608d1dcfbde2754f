/*
 * Builds and upgrades the register's SQLite tables and holds the helpers that run its SQL. runSql
 * prepares, binds and executes one statement; the schema steps are chains of such calls that stop
 * at the first failure. A new database gets the version 1 statements before those of version 2,
 * whose tables refer to contents. No transaction is begun or committed here, so the caller must
 * hold one for a failure to leave no half-made tables.
 */
#include "sites/RegisterSchema.h"

#include "sites/ContentTerms.h"
#include "sites/SiteRegister.h"

#include <QDateTime>

namespace quorda::sites {
namespace {

// Version 1: sites, devices, contents and snapshots.
const char* const kVersion1[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE sites(id INTEGER PRIMARY KEY, client_name TEXT NOT NULL, address TEXT NOT "
    "NULL, gsm_number TEXT NOT NULL, panel_type TEXT NOT NULL, site_key TEXT NOT NULL, "
    "search_key TEXT NOT NULL, created TEXT NOT NULL)",
    "CREATE INDEX sites_by_key ON sites(site_key)",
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
    "CREATE INDEX snapshots_by_site ON snapshots(site_id, time)",
    "CREATE INDEX snapshots_by_time ON snapshots(time)",
    "CREATE INDEX snapshots_by_content ON snapshots(content_id)",
};

// Version 2: the search terms of every content, so that a search reads no content.
const char* const kVersion2[] = {
    "CREATE TABLE terms(id INTEGER PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL, "
    "UNIQUE(type, value))",
    "CREATE TABLE content_terms(content_id INTEGER NOT NULL REFERENCES contents(id) ON DELETE "
    "CASCADE, term_id INTEGER NOT NULL REFERENCES terms(id), PRIMARY KEY(content_id, term_id)) "
    "WITHOUT ROWID",
    "CREATE INDEX content_terms_by_term ON content_terms(term_id)",
};

// N is deduced from the array, so a statement added to a version's list runs without a count to
// update. Statements before a failing one stay done until the caller rolls back.
template <std::size_t N>
bool runAll(QSqlDatabase& db, const char* const (&statements)[N], QSqlError& error) {
    for (const char* statement : statements) {
        if (!runSql(db, QString::fromLatin1(statement), {}, error))
            return false;
    }
    return true;
}

// user_version is part of the transaction, so a rollback restores the old number together with the
// old tables.
bool setVersion(QSqlDatabase& db, int version, QSqlError& error) {
    // PRAGMA takes no bound value; the number is the build's own constant.
    return runSql(db, QStringLiteral("PRAGMA user_version = %1").arg(version), {}, error);
}

// Version 1 kept no search terms: every content is decoded once now.
bool fillTerms(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery contents(db);
    if (!runSql(db, contents, QStringLiteral("SELECT id, kind, edition, bytes FROM contents"), {},
                error))
        return false;
    // The terms of all contents are gathered before the first is stored, so no insert runs while
    // the SELECT is still being stepped.
    QList<std::pair<qint64, QList<SearchTerm>>> found;
    while (contents.next()) {
        found.append({contents.value(0).toLongLong(),
                      contentTerms(contents.value(1).toInt(), contents.value(3).toByteArray(),
                                   contents.value(2).toInt())});
    }
    for (const auto& [id, terms] : found) {
        if (!storeTerms(db, id, terms, error))
            return false;
    }
    return true;
}

} // namespace

bool runSql(QSqlDatabase& db, QSqlQuery& query, const QString& sql, const QVariantList& values,
            QSqlError& error) {
    if (!query.prepare(sql)) {
        error = query.lastError();
        return false;
    }
    // Values fill the question marks in list order, so the list must match the statement's
    // placeholders.
    for (const QVariant& value : values) {
        // A null QString would go in as NULL; the register's texts are never NULL, only empty.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    if (!query.exec()) {
        error = query.lastError();
        return false;
    }
    return true;
}

bool runSql(QSqlDatabase& db, const QString& sql, const QVariantList& values, QSqlError& error) {
    // The query is local and its rows are gone on return; a caller that reads rows passes its own
    // query to the other overload.
    QSqlQuery query(db);
    return runSql(db, query, sql, values, error);
}

bool isDamage(const QSqlError& error) {
    bool ok = false;
    // The low byte of an extended result code is its primary code: 779 (a corrupt index) gives 779
    // & 0xff = 11 and counts as damage. An error without a numeric code leaves ok false and does
    // not count.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    // SQLITE_CORRUPT, SQLITE_NOTADB
    return ok && (code == 11 || code == 26);
}

bool createSchema(QSqlDatabase& db, QSqlError& error) {
    return runAll(db, kVersion1, error) && runAll(db, kVersion2, error) &&
           setVersion(db, SiteRegister::kSchemaVersion, error);
}

bool migrateSchema(QSqlDatabase& db, int from, QSqlError& error) {
    // A database at version 1 gets the new tables first, because fillTerms inserts into them, and
    // the number 2 last.
    if (from < 2) {
        if (!runAll(db, kVersion2, error) || !fillTerms(db, error) || !setVersion(db, 2, error))
            return false;
    }
    return true;
}

bool storeTerms(QSqlDatabase& db, qint64 contentId, const QList<SearchTerm>& terms,
                QSqlError& error) {
    for (const SearchTerm& term : terms) {
        const QString type = termTypeName(term.type);
        // An ignored insert yields no new row id, so the id is read back by type and value whether
        // or not the term was new. A term repeated in the list finds the same row, and its second
        // link is ignored too.
        QSqlQuery query(db);
        if (!runSql(db, QStringLiteral("INSERT OR IGNORE INTO terms(type, value) VALUES(?, ?)"),
                    {type, term.value}, error) ||
            !runSql(db, query, QStringLiteral("SELECT id FROM terms WHERE type = ? AND value = ?"),
                    {type, term.value}, error) ||
            !query.next())
            return false;
        if (!runSql(db,
                    QStringLiteral("INSERT OR IGNORE INTO content_terms(content_id, term_id) "
                                   "VALUES(?, ?)"),
                    {contentId, query.value(0)}, error))
            return false;
    }
    return true;
}

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'");
}

// For example, 14:30 in a zone two hours ahead of UTC is written as 12:30:00.000Z.
QString timeText(const QDateTime& time) {
    return time.toUTC().toString(kTimeFormat);
}

QDateTime timeFromText(const QString& text) {
    // The quoted Z is matched as a plain character and the result is in local time, so the spec is
    // switched to UTC below, which keeps the clock digits and changes only their meaning.
    QDateTime time = QDateTime::fromString(text, kTimeFormat);
    if (time.isValid())
        time.setTimeSpec(Qt::UTC);
    return time;
}

} // namespace quorda::sites
