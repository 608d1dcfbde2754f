/*
 * Opens the site register's SQLite file, keeps its one connection and passes reads and writes on
 * to RegisterQueries. open() checks the file, connects and prepares the schema; a damaged file is
 * renamed and a new one started in its place. record() can do the same once when damage shows up
 * during a write. The other calls need an open register and return an empty or failing result
 * without one. Failures leave their text in m_error, and a replaced file leaves a warning that
 * stays until it is taken.
 */
#include "sites/SiteRegister.h"

#include "sites/ContentTerms.h"
#include "sites/RegisterQueries.h"
#include "sites/RegisterSchema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <utility>

namespace quorda::sites {
namespace {

// Milliseconds a connection waits for another one's write before giving up.
constexpr int kBusyTimeoutMs = 15000;

// Qt keeps connections in one list per process, and adding a name twice replaces the first
// connection. The counter gives every open its own name: quorda-sites-0, then quorda-sites-1.
QString newConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quorda-sites-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A file SQLite takes for its own that also holds every page its header counts; a file cut
// short is found here before a query stumbles over the missing pages.
bool looksWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // SQLite says why
    const qint64 size = file.size();
    if (size == 0)
        return true; // a new database
    // An SQLite file starts with a 100-byte header, so a shorter file that is not empty cannot be
    // whole.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    // The page size is a big-endian 16-bit number in which 1 stands for 65536. It must be a power
    // of two: 4096 & 4095 is 0 and passes, 1000 & 999 is 992 and fails.
    qint64 pageSize = qFromBigEndian<quint16>(bytes + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // With pages of 4096 bytes and a count of 10, the file needs 40960 bytes; one of 36864 is cut
    // short. A longer file passes.
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const quint32 changes = qFromBigEndian<quint32>(bytes + 24);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    // The page count is only kept up to date by writers that also set "valid for".
    return pages == 0 || changes != validFor || size >= pageSize * pages;
}

// The text can be empty when a statement succeeded but returned no row.
QString describe(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

// Holds the connection's name and not a QSqlDatabase, since a handle kept here would still be in
// use when close() removes the connection.
class SiteRegister::Impl {
public:
    QString connection;
    // The false keeps Qt from opening a closed connection, so isOpen() reports the state without
    // changing it.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
};

SiteRegister::SiteRegister() = default;

SiteRegister::~SiteRegister() {
    close();
}

QString SiteRegister::defaultPath() {
    const QString overridden = qEnvironmentVariable("QUORDA_REGISTER");
    if (!overridden.isEmpty())
        return overridden;
    // The desktop tool's own data folder, also for quorda-cli (whose application name
    // differs): where the backups folder lived.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/QuordaRead/register.sqlite");
}

bool SiteRegister::isOpen() const {
    return m_impl && m_impl->db().isOpen();
}

QString SiteRegister::takeWarning() {
    // Taking the warning clears it, so it is reported once.
    return std::exchange(m_warning, QString());
}

void SiteRegister::close() {
    if (!m_impl)
        return;
    // Copied because the name is needed after m_impl is deleted.
    const QString name = m_impl->connection;
    {
        // This handle must be gone before removeDatabase, hence the block around it.
        QSqlDatabase db = m_impl->db();
        if (db.isOpen())
            db.close();
    }
    delete m_impl;
    m_impl = nullptr;
    QSqlDatabase::removeDatabase(name);
}

bool SiteRegister::setAside() {
    // The connection must be closed before the file is renamed under it.
    close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".damaged-") + stamp;
    // A second damaged file within the same second gets the ending -2, the next -3, so an earlier
    // one is not overwritten.
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_path, target)) {
        m_error = QStringLiteral("%1 is damaged and cannot be set aside").arg(m_path);
        return false;
    }
    // The journal belongs to the damaged file; the shared-memory index is rebuilt.
    if (QFile::exists(m_path + QStringLiteral("-wal")))
        QFile::rename(m_path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    m_setAside = target;
    m_warning = QStringLiteral("the site register %1 was damaged; it was set aside as %2 and a "
                               "new one started")
                    .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(target));
    return true;
}

// On Damaged or Failed the half-made connection may still be in m_impl; open() closes it. Only
// Damaged lets the caller set the file aside.
SiteRegister::Connect SiteRegister::connectFile() {
    // Created by us first, so that it is the owner's only from its first byte; SQLite gives
    // its journal files the same mode.
    if (!QFile::exists(m_path)) {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("%1: %2").arg(m_path, file.errorString());
            return Connect::Failed;
        }
    }
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Set before the connection is opened, so that close() can remove it after any failure below.
    m_impl = new Impl{newConnectionName()};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_impl->connection);
    db.setDatabaseName(m_path);
    // Connect options take effect at open(), so they are set before it.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        m_error = QStringLiteral("%1: %2").arg(m_path, describe(db.lastError()));
        return isDamage(db.lastError()) ? Connect::Damaged : Connect::Failed;
    }
    QSqlError error;
    QSqlQuery version(db);
    // These run before prepareSchema because SQLite ignores foreign_keys inside a transaction and
    // cannot switch to WAL there. Foreign keys are off by default on a connection, and without
    // them the schema's ON DELETE rules would do nothing.
    const bool set = runSql(db, QStringLiteral("PRAGMA foreign_keys = ON"), {}, error) &&
                     runSql(db, QStringLiteral("PRAGMA journal_mode = WAL"), {}, error) &&
                     runSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"), {}, error) &&
                     runSql(db, version, QStringLiteral("PRAGMA user_version"), {}, error) &&
                     version.next();
    if (!set) {
        m_error = QStringLiteral("%1: %2").arg(m_path, describe(error));
        return isDamage(error) ? Connect::Damaged : Connect::Failed;
    }
    version.finish();
    if (!prepareSchema(db, error)) {
        // prepareSchema words its own message for a newer or foreign database. It leaves error
        // unset in those cases, so the result is Failed and the file stays where it is.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1: %2").arg(m_path, describe(error));
        return isDamage(error) ? Connect::Damaged : Connect::Failed;
    }
    return Connect::Ok;
}

bool SiteRegister::prepareSchema(QSqlDatabase& db, QSqlError& error) {
    // Two programs starting at once: the second waits here and finds the tables made.
    if (!runSql(db, QStringLiteral("BEGIN IMMEDIATE"), {}, error))
        return false;
    // Uses its own error variable, so that the error that caused the rollback is kept for the
    // caller. It returns false so that a failing step can end with it.
    const auto rollback = [&] {
        QSqlError ignored;
        runSql(db, QStringLiteral("ROLLBACK"), {}, ignored);
        return false;
    };
    // Read again under the write lock, as another program may have made or upgraded the tables
    // since connectFile read it.
    QSqlQuery query(db);
    if (!runSql(db, query, QStringLiteral("PRAGMA user_version"), {}, error) || !query.next())
        return rollback();
    const int version = query.value(0).toInt();
    query.finish();
    if (version > kSchemaVersion) {
        m_error = QStringLiteral("%1 was written by a newer QuordaRead (register version %2; "
                                 "this one knows %3)")
                      .arg(m_path)
                      .arg(version)
                      .arg(kSchemaVersion);
        return rollback();
    }
    // Version 0 means either a new file or a database that never set the number; only one without
    // any tables gets the schema.
    if (version == 0) {
        if (!runSql(db, query, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, error) ||
            !query.next())
            return rollback();
        if (query.value(0).toInt() != 0) {
            m_error = QStringLiteral("%1 is a database of another program, not a site register")
                          .arg(m_path);
            return rollback();
        }
        query.finish();
        if (!createSchema(db, error))
            return rollback();
    } else if (version < kSchemaVersion && !migrateSchema(db, version, error)) {
        return rollback();
    }
    if (!runSql(db, QStringLiteral("COMMIT"), {}, error))
        return rollback();
    return true;
}

bool SiteRegister::open(const QString& path) {
    close();
    m_path = path;
    m_error.clear();
    m_setAside.clear();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_error =
            QStringLiteral("%1: cannot create the folder").arg(QFileInfo(path).absolutePath());
        return false;
    }
    if (QFile::exists(path) && !looksWhole(path) && !setAside())
        return false;
    // At most two connections are tried. Damage on the first sets the file aside and the second
    // starts a new one; any other failure, or damage again, gives up and leaves the file in place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Connect result = connectFile();
        if (result == Connect::Ok) {
            m_error.clear();
            return true;
        }
        close();
        if (result != Connect::Damaged || attempt > 0 || !setAside())
            return false;
    }
    return false;
}

bool SiteRegister::reopenAfterDamage() {
    // open() does not clear m_warning, so the text written by setAside() survives until record()
    // takes it.
    return setAside() && open(m_path);
}

RecordResult SiteRegister::record(const SnapshotInput& input) {
    RecordResult result;
    if (!contentFitsKind(input.kind, input.content)) {
        result.error = QStringLiteral("kind %1: the content is not a configuration of this kind")
                           .arg(input.kind);
        return result;
    }
    // Decoded once, outside the loop, and used for the write, its repeat and the proposal.
    const QList<SearchTerm> terms = contentTerms(input.kind, input.content, input.edition);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!isOpen()) {
            result.error =
                m_error.isEmpty() ? QStringLiteral("the site register is not open") : m_error;
            return result;
        }
        QSqlDatabase db = m_impl->db();
        QSqlError error;
        if (RegisterQueries(db).writeSnapshot(input, terms, result, error, true))
            break;
        // The failed snapshot is written again into the new register, once; an error that is not
        // damage ends the call at once.
        if (attempt == 0 && isDamage(error) && reopenAfterDamage())
            continue;
        result.error = describe(error);
        result.warning = takeWarning();
        return result;
    }
    result.ok = true;
    // A site is proposed only when the write ended without one, and just the best match is asked
    // for.
    if (!result.site) {
        const QList<SiteMatch> best = RegisterQueries(m_impl->db()).propose(input.kind, terms, 1);
        if (!best.isEmpty())
            result.proposal = best.first();
    }
    result.warning = takeWarning();
    return result;
}

// All or nothing: one bad input or failed write rolls back the earlier ones too. An empty list
// commits nothing and returns 0, while -1 means failure.
int SiteRegister::recordAll(const QList<SnapshotInput>& inputs) {
    if (!isOpen())
        return -1;
    QSqlDatabase db = m_impl->db();
    RegisterQueries queries(db);
    QSqlError error;
    if (!runSql(db, QStringLiteral("BEGIN IMMEDIATE"), {}, error)) {
        m_error = describe(error);
        return -1;
    }
    for (const SnapshotInput& input : inputs) {
        RecordResult result;
        // Passing false keeps writeSnapshot from beginning a transaction of its own, which SQLite
        // would refuse inside this one.
        if (!contentFitsKind(input.kind, input.content) ||
            !queries.writeSnapshot(input, contentTerms(input.kind, input.content, input.edition),
                                   result, error, false)) {
            QSqlError ignored;
            runSql(db, QStringLiteral("ROLLBACK"), {}, ignored);
            // An empty error text means the content check failed and no statement did.
            m_error =
                error.text().trimmed().isEmpty()
                    ? QStringLiteral("kind %1: not a configuration of this kind").arg(input.kind)
                    : describe(error);
            return -1;
        }
    }
    if (!runSql(db, QStringLiteral("COMMIT"), {}, error)) {
        QSqlError ignored;
        runSql(db, QStringLiteral("ROLLBACK"), {}, ignored);
        m_error = describe(error);
        return -1;
    }
    return int(inputs.size());
}

QList<SiteMatch> SiteRegister::proposeSites(int kind, const QByteArray& content, int limit) {
    if (!isOpen())
        return {};
    return RegisterQueries(m_impl->db()).propose(kind, contentTerms(kind, content), limit);
}

bool SiteRegister::assign(qint64 snapshotId, qint64 siteId) {
    return isOpen() && RegisterQueries(m_impl->db()).assign(snapshotId, siteId);
}

qint64 SiteRegister::siteFor(const ClientData& client) {
    // 0 stands for no site, as row ids given out by SQLite start at 1.
    return isOpen() ? RegisterQueries(m_impl->db()).siteForClient(client) : 0;
}

std::optional<SiteData> SiteRegister::site(qint64 id) {
    return isOpen() ? RegisterQueries(m_impl->db()).site(id) : std::nullopt;
}

QList<SiteData> SiteRegister::sites() {
    return isOpen() ? RegisterQueries(m_impl->db()).sites() : QList<SiteData>{};
}

QList<SiteMatch> SiteRegister::search(const QString& text) {
    return isOpen() ? RegisterQueries(m_impl->db()).search(text) : QList<SiteMatch>{};
}

QList<SnapshotInfo> SiteRegister::searchUnassigned(const QString& text) {
    return isOpen() ? RegisterQueries(m_impl->db()).searchUnassigned(text) : QList<SnapshotInfo>{};
}

// siteId must be above 0: snapshotList takes 0 as every site, so history(0) would list all
// snapshots.
QList<SnapshotInfo> SiteRegister::history(qint64 siteId) {
    return isOpen() ? RegisterQueries(m_impl->db()).snapshotList(siteId, 0) : QList<SnapshotInfo>{};
}

// A limit of 0 returns the whole list, newest first.
QList<SnapshotInfo> SiteRegister::snapshots(int limit) {
    return isOpen() ? RegisterQueries(m_impl->db()).snapshotList(0, limit) : QList<SnapshotInfo>{};
}

std::optional<SnapshotInfo> SiteRegister::snapshot(qint64 id) {
    return isOpen() ? RegisterQueries(m_impl->db()).snapshot(id) : std::nullopt;
}

QList<SearchTerm> SiteRegister::terms(qint64 snapshotId) {
    return isOpen() ? RegisterQueries(m_impl->db()).terms(snapshotId) : QList<SearchTerm>{};
}

int SiteRegister::importBackupsFolder(const QString& folder) {
    if (!isOpen())
        return -1;
    QString error;
    const int imported = RegisterQueries(m_impl->db()).importBackups(folder, error);
    // A negative count means the import failed; otherwise m_error keeps what it held.
    if (imported < 0)
        m_error = error;
    return imported;
}

// False also when the register is closed, so it does not prove that the folder is still to be
// imported.
bool SiteRegister::backupsFolderImported(const QString& folder) {
    return isOpen() && RegisterQueries(m_impl->db()).backupsImported(folder);
}

} // namespace quorda::sites
