#pragma once

#include "sites/SiteTypes.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace quorda::sites {

// The register's reads and writes on one open connection, for SiteRegister only. Every value
// is bound; writes run in one immediate transaction (BEGIN IMMEDIATE takes the write lock at
// once, so two writers queue up instead of failing halfway).
class RegisterQueries {
public:
    explicit RegisterQueries(QSqlDatabase db) : m_db(std::move(db)) {}

    // Stores a snapshot (its site found or made, its content once, its terms, the device
    // seen at the site). ownTransaction false: inside the caller's.
    bool writeSnapshot(const SnapshotInput& input, const QList<SearchTerm>& terms,
                       RecordResult& result, QSqlError& error, bool ownTransaction);
    QList<SiteMatch> propose(int kind, const QList<SearchTerm>& terms, int limit);
    bool assign(qint64 snapshotId, qint64 siteId);
    qint64 siteForClient(const ClientData& client);
    std::optional<SiteData> site(qint64 id);
    QList<SiteData> sites();
    QList<SiteMatch> search(const QString& text);
    QList<SnapshotInfo> searchUnassigned(const QString& text);
    // A site's snapshots (siteId > 0) or all of them, newest first; limit > 0 cuts the list.
    QList<SnapshotInfo> snapshotList(qint64 siteId, int limit);
    std::optional<SnapshotInfo> snapshot(qint64 id);
    QList<SearchTerm> terms(qint64 snapshotId);
    // RegisterImport.cpp
    int importBackups(const QString& folder, QString& error);
    bool backupsImported(const QString& folder);

private:
    bool begin(QSqlError& error);
    bool commit(QSqlError& error);
    void rollback();
    // Inside a transaction: the site of client data, made when there is none.
    qint64 siteId(const ClientData& client, const QDateTime& now, QSqlError& error);
    bool noteDevice(qint64 siteId, int kind, const QString& software, int edition,
                    const QDateTime& time, QSqlError& error);
    QList<SiteData> readSites(const QString& where, const QVariantList& values);
    QList<SnapshotInfo> readSnapshots(const QString& where, const QVariantList& values, int limit,
                                      bool withContent);

    QSqlDatabase m_db;
};

// How client data finds its site, and what the search looks through.
QString siteKey(const ClientData& client);
QString siteSearchKey(const QString& name, const QString& address, const QString& gsmNumber);

} // namespace quorda::sites
