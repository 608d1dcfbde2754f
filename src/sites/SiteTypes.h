#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorda::sites {

// What a snapshot was taken at. Stored as the lower-case English word ("read", "send",
// "restore", "import"), which the JSON output shows too.
enum class Operation { Read, Send, Restore, Import };
QString operationName(Operation operation);
// Unknown words give std::nullopt (a bad row is skipped, never guessed).
std::optional<Operation> operationFromName(const QString& name);

// The client data a profile carries beside the image (the client-data panel's Edit2..Edit7).
// A site is known by the first four; the module type and the installation date belong to
// the visit, so they stay with the snapshot.
struct ClientData {
    QString clientName;  // Edit2
    QString address;     // Edit3
    QString gsmNumber;   // Edit4
    QString panelType;   // Edit5
    QString moduleType;  // Edit6
    QString installDate; // Edit7

    // Nothing that names a site: client name, address and GSM number all blank.
    bool namesNoSite() const;
};

// One place where the installer works: a row of the register.
struct SiteData {
    qint64 id = 0; // 0: not stored yet
    QString clientName;
    QString address;
    QString gsmNumber;
    QString panelType;
    QDateTime created;     // UTC
    QDateTime lastVisit;   // time of its newest snapshot (UTC); invalid when it has none
    int snapshotCount = 0; // filled by sites() and search()
};

// What the register is asked to keep after a read, a send, a restore or an import.
struct SnapshotInput {
    int kind = 0;     // device kind: 70, 71, 80, 90, 100, 30, 50, 60, 61
    QString software; // the device's software version as shown ("2.8", "12"); may be ""
    int edition = 1;  // the tool's edition the module was handled with
    Operation operation = Operation::Read;
    QString who;         // the user name; SnapshotRecorder fills in the login name
    QString toolVersion; // SnapshotRecorder fills in the build's version
    // Module kinds: the image bytes (1024, or 8192 for kind 100), no client records.
    // Device kinds (30, 50, 60, 61): the device profile file's bytes (JSON).
    QByteArray content;
    QDateTime time; // invalid: now
    // The site: siteId when given (> 0); else the client data names it (found by client name
    // and address, or created); else the snapshot is filed unassigned.
    qint64 siteId = 0;
    ClientData client;
    QString source; // where an imported snapshot came from (file path); else ""
};

// A stored snapshot, without its content (the lists) or with it (snapshot()).
struct SnapshotInfo {
    qint64 id = 0;
    std::optional<qint64> siteId; // none: unassigned
    QString clientName;           // the site's, for lists; "" when unassigned
    QDateTime time;               // UTC
    Operation operation = Operation::Read;
    int kind = 0;
    QString software;
    int edition = 1;
    QString who;
    QString toolVersion;
    QString hash;       // SHA-256 of the content, hex
    QString moduleType; // the visit's client data beyond the site
    QString installDate;
    QString source;
    QByteArray content; // only from snapshot(id)
};

// A site proposed for a snapshot, or found by a search.
struct SiteMatch {
    SiteData site;
    int score = 0;       // proposals: how many search terms the site's last snapshot shares
    QStringList matched; // what matched, e.g. "phone +36301234567", "client name"
};

// A search term a snapshot's content holds.
struct SearchTerm {
    enum class Type { Phone, Account, Apn, Server };
    Type type = Type::Phone;
    QString value; // phone numbers without spaces, dashes, slashes and brackets
    bool operator==(const SearchTerm&) const = default;
};
QString termTypeName(SearchTerm::Type type); // "phone", "account", "apn", "server"

// What recording a snapshot did.
struct RecordResult {
    bool ok = false;
    QString error;   // why nothing was stored (full disk, unwritable folder)
    QString warning; // e.g. a damaged register set aside; the snapshot is stored
    qint64 snapshotId = 0;
    bool newContent = false;           // false: identical content was already stored
    std::optional<SiteData> site;      // the site it was filed under; none: unassigned
    std::optional<SiteMatch> proposal; // unassigned only: the best matching site, if any
};

} // namespace quorda::sites
