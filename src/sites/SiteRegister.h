#pragma once

#include "base/FileResult.h"
#include "sites/SiteTypes.h"

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlError;

namespace quorda::sites {

// The site register: every site the installer has worked at, the devices seen there and a
// snapshot of every read and send, in one SQLite file per user (Qt SQL, "QSQLITE").
//
// Each object is its own connection (a unique connection name), so the window and
// quorda-cli, or two threads, may write at once: every write is one immediate transaction,
// and a busy database is waited for (busy timeout). Foreign keys are on, the journal is WAL,
// the file is readable by its owner only (it holds security codes and phone numbers). Every
// query binds its values; no text is ever built into SQL.
//
// Identical contents are stored once (by SHA-256); the search terms (phone numbers, account
// codes, APN, server) of each content are kept in their own table so that a search by a
// fragment does not decode anything.
//
// A file that is not a database, or a damaged one, is renamed with the suffix
// ".damaged-<yyyyMMdd-HHmmss>" and a new register is started; warning() says so. The
// operation asked for goes on.
class SiteRegister {
public:
    // The schema this build writes; older files are migrated on open.
    static constexpr int kSchemaVersion = 2;

    SiteRegister();
    ~SiteRegister();
    SiteRegister(const SiteRegister&) = delete;
    SiteRegister& operator=(const SiteRegister&) = delete;

    // The per-user data folder of the desktop tool (the same for the window and quorda-cli)
    // + "/register.sqlite", or what QUORDA_REGISTER names.
    static QString defaultPath();

    // Opens (creating or migrating) the register. False with error() when it cannot be
    // opened at all (an unwritable folder); a damaged file is set aside instead (warning()).
    bool open(const QString& path = defaultPath());
    bool isOpen() const;
    // Closes the connection (the destructor does too).
    void close();
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // A message for the user from open() or the last write, e.g. a damaged file set aside;
    // "" when there is none. takeWarning() clears it.
    QString warning() const { return m_warning; }
    QString takeWarning();
    // Where open() or the last write moved a damaged file ("" when it did not), for a
    // message of the window's own.
    QString setAsidePath() const { return m_setAside; }

    // Stores a snapshot (and its site, device and search terms) in one transaction.
    RecordResult record(const SnapshotInput& input);
    // Stores many snapshots in one transaction (all or none, no proposals): how many, or -1
    // with error().
    int recordAll(const QList<SnapshotInput>& inputs);

    // Sites whose last snapshot holds the most of the content's search terms, best first;
    // sites sharing none are left out. At most `limit`.
    QList<SiteMatch> proposeSites(int kind, const QByteArray& content, int limit = 5);

    // Files a snapshot under a site (or unassigns it with siteId 0). False when either is
    // unknown.
    bool assign(qint64 snapshotId, qint64 siteId);
    // Creates a site from client data, or returns the one with the same client name and
    // address (case and surrounding spaces ignored); empty GSM number or panel type of the
    // existing one are filled in. 0 on failure.
    qint64 siteFor(const ClientData& client);
    std::optional<SiteData> site(qint64 id);
    // Every site, by client name.
    QList<SiteData> sites();
    // Sites whose client name, address or GSM number contains text (case ignored), or one of
    // whose snapshots (any, also old ones) holds a phone number, account code, APN or server
    // containing it; a phone-like text matches without spaces and dashes. An empty text
    // lists every site. Each match says what matched.
    QList<SiteMatch> search(const QString& text);
    // Unassigned snapshots whose content holds a term containing text (for the window's
    // search beside the sites). Newest first.
    QList<SnapshotInfo> searchUnassigned(const QString& text);

    // A site's snapshots, newest first (no content).
    QList<SnapshotInfo> history(qint64 siteId);
    // Every snapshot, newest first (no content); at most limit when limit > 0.
    QList<SnapshotInfo> snapshots(int limit = 0);
    // One snapshot with its content; none when unknown or its row is unreadable.
    std::optional<SnapshotInfo> snapshot(qint64 id);
    // The search terms of a snapshot's content.
    QList<SearchTerm> terms(qint64 snapshotId);

    // Imports the profile files of an old backups folder ("kind<K>_<client>_<time>.dat") as
    // snapshots of operation Import, once: the folder is remembered in the register and a
    // second call does nothing. Returns how many were imported, -1 on failure (error()).
    int importBackupsFolder(const QString& folder);
    bool backupsFolderImported(const QString& folder);

private:
    enum class Connect { Ok, Damaged, Failed };
    Connect connectFile();
    bool prepareSchema(QSqlDatabase& db, QSqlError& error);
    bool setAside();
    bool reopenAfterDamage();

    class Impl;
    Impl* m_impl = nullptr;
    QString m_path;
    QString m_error;
    QString m_warning;
    QString m_setAside;
};

// A snapshot as a file the user opens or sends: module kinds as a profile (*.dat: the image
// and the client records of the site and the visit), device kinds as their device profile
// (JSON) as stored.
QByteArray snapshotFileBytes(const SnapshotInfo& snapshot, const std::optional<SiteData>& site);
quorda::FileResult exportSnapshot(const SnapshotInfo& snapshot, const std::optional<SiteData>& site,
                                  const QString& path);

// The search terms a content holds, decoded with the device kind's own codec or memory map.
// Undecodable content gives none.
QList<SearchTerm> contentTerms(int kind, const QByteArray& content, int edition = 1);

} // namespace quorda::sites
