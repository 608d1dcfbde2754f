#pragma once

#include "sites/SiteTypes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace quorda::sites {

// The register's tables, for SiteRegister only.
//
//   meta(key, value)                    what was done once (imported backups folders)
//   sites(id, client_name, address, gsm_number, panel_type, site_key, search_key, created)
//       site_key: lower-case "name\naddress", how client data finds its site;
//       search_key: lower-case "name\naddress\ngsm number" for the search
//   devices(site_id -> sites, kind, software, edition, first_seen, last_seen)
//   contents(id, hash UNIQUE, kind, edition, bytes)     each content once
//   snapshots(id, site_id -> sites or NULL, content_id -> contents, time, operation, kind,
//             software, edition, who, tool_version, module_type, install_date, source)
//   terms(id, type, value) UNIQUE(type, value)          since version 2
//   content_terms(content_id -> contents, term_id -> terms)
//
// Times are UTC text "yyyy-MM-ddTHH:mm:ss.zzzZ", which sorts as time does. The version is
// SQLite's user_version.

// One statement with its values bound by position; false (and error set) on failure.
bool runSql(QSqlDatabase& db, QSqlQuery& query, const QString& sql, const QVariantList& values,
            QSqlError& error);
bool runSql(QSqlDatabase& db, const QString& sql, const QVariantList& values, QSqlError& error);

// A damaged or foreign file (SQLITE_CORRUPT, SQLITE_NOTADB).
bool isDamage(const QSqlError& error);

// Creates the tables of the current version in an empty database (inside the caller's
// transaction).
bool createSchema(QSqlDatabase& db, QSqlError& error);
// Brings a database of an older version to the current one (inside the caller's
// transaction).
bool migrateSchema(QSqlDatabase& db, int from, QSqlError& error);
// Adds the search terms of a content.
bool storeTerms(QSqlDatabase& db, qint64 contentId, const QList<SearchTerm>& terms,
                QSqlError& error);

QString timeText(const QDateTime& time);
QDateTime timeFromText(const QString& text);

} // namespace quorda::sites
