#include "cli/RegisterCommands.h"

#include "cli/ExitCodes.h"
#include "cli/FieldCommands.h"
#include "gsm/ModuleCommands.h"
#include "sites/SnapshotDiff.h"
#include "sites/SnapshotRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace quorda::cli {
namespace {

using sites::SiteRegister;
using sites::SnapshotInfo;
using sites::SnapshotRecorder;

// addRegisterOptions adds only --site; json and out must be added to the same parser elsewhere
// before the commands here ask for them.
const QString kSiteOption = QStringLiteral("site");
const QString kJsonOption = QStringLiteral("json");
const QString kOutOption = QStringLiteral("out");

// The client options in the order of the profile's client records (Edit2 … Edit7).
const char* const kClientOptionNames[] = {"client-name", "address",     "gsm-number",
                                          "panel-type",  "module-type", "install-date"};

// A positive number, else 0.
qint64 idArgument(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // Numbers start at 1, which leaves 0 free as the mark for no number: "12" gives 12, while "0",
    // "-3", "12x" and an empty text give 0.
    return ok && id > 0 ? id : 0;
}

// --site: 0 when not given, -1 when not a site number.
qint64 siteOption(const CommandContext& c) {
    if (!c.parser.isSet(kSiteOption))
        return 0;
    const qint64 id = idArgument(c.parser.value(kSiteOption));
    // Here 0 already means that the option is absent, so a bad value, which idArgument reports as
    // 0, becomes -1.
    return id > 0 ? id : -1;
}

// An invalid time gives an empty text, not a made-up date.
QString localTime(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : QString();
}

// Prints what came of a recording. The functions that call it return nothing, so a snapshot that
// could not be filed shows up on stderr but does not change the command's exit code.
void report(SnapshotRecorder& recorder, const sites::RecordResult& result) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The recording is an argument of the call to this function, so it has already run and the
    // count covers backups imported on the way.
    if (recorder.importedBackups() > 0)
        out << "imported " << recorder.importedBackups() << " old backup(s) into the site register"
            << Qt::endl;
    if (!result.warning.isEmpty())
        err << "quorda-cli: " << result.warning << Qt::endl;
    // A failed result goes to stderr with the program's prefix, a good one to stdout without it.
    for (const QString& line : SnapshotRecorder::describe(result))
        (result.ok ? out : err) << (result.ok ? "" : "quorda-cli: ") << line << Qt::endl;
}

// The register for a command that only looks; nullptr after saying why not.
SiteRegister* openRegister(SnapshotRecorder& recorder) {
    SiteRegister* siteRegister = recorder.siteRegister();
    if (!siteRegister) {
        warn(QStringLiteral("the site register cannot be opened: ") + recorder.openError());
        return nullptr;
    }
    if (const QString warning = siteRegister->takeWarning(); !warning.isEmpty())
        warn(warning);
    return siteRegister;
}

// The common part of the JSON of sites and history, which add their own keys to it. An invalid
// time comes out as an empty string.
QJsonObject siteJson(const sites::SiteData& site) {
    return {{QStringLiteral("id"), site.id},
            {QStringLiteral("clientName"), site.clientName},
            {QStringLiteral("address"), site.address},
            {QStringLiteral("gsmNumber"), site.gsmNumber},
            {QStringLiteral("panelType"), site.panelType},
            {QStringLiteral("created"), site.created.toString(Qt::ISODateWithMs)},
            {QStringLiteral("lastVisit"), site.lastVisit.toString(Qt::ISODateWithMs)},
            {QStringLiteral("snapshots"), site.snapshotCount}};
}

// The site key is there for an unassigned snapshot too, as null. The hash is given in full, unlike
// in snapshotLine.
QJsonObject snapshotJson(const SnapshotInfo& s) {
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("site"), s.siteId ? QJsonValue(*s.siteId) : QJsonValue()},
            {QStringLiteral("time"), s.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("operation"), sites::operationName(s.operation)},
            {QStringLiteral("kind"), s.kind},
            {QStringLiteral("software"), s.software},
            {QStringLiteral("edition"), s.edition},
            {QStringLiteral("who"), s.who},
            {QStringLiteral("toolVersion"), s.toolVersion},
            {QStringLiteral("hash"), s.hash},
            {QStringLiteral("moduleType"), s.moduleType},
            {QStringLiteral("installDate"), s.installDate},
            {QStringLiteral("source"), s.source}};
}

QString siteLine(const sites::SiteData& site) {
    QStringList parts{QStringLiteral("site %1").arg(site.id), site.clientName, site.address,
                      site.gsmNumber, site.panelType};
    // Empty fields are dropped before joining, so they leave no wide gaps. Site 4 with no client
    // data, no visit and 3 snapshots reads "site 4  3 snapshot(s)".
    parts.removeIf([](const QString& part) { return part.isEmpty(); });
    QString counts = QStringLiteral("%1 snapshot(s)").arg(site.snapshotCount);
    if (site.lastVisit.isValid())
        counts += QStringLiteral(", last ") + localTime(site.lastVisit);
    parts.append(counts);
    return parts.join(QStringLiteral("  "));
}

QString snapshotLine(const SnapshotInfo& s) {
    QStringList parts{QStringLiteral("snapshot %1").arg(s.id), localTime(s.time),
                      sites::operationName(s.operation), QStringLiteral("kind %1").arg(s.kind)};
    if (!s.software.isEmpty())
        parts.append(QStringLiteral("software %1").arg(s.software));
    // trimmed() removes the blank left behind when the client has no name: "site 4 " becomes "site
    // 4".
    parts.append(s.siteId ? QStringLiteral("site %1 %2").arg(*s.siteId).arg(s.clientName).trimmed()
                          : QStringLiteral("unassigned"));
    if (!s.who.isEmpty())
        parts.append(QStringLiteral("by %1").arg(s.who));
    // The first 12 characters are enough to tell snapshots apart by eye; the JSON has the whole
    // hash.
    parts.append(s.hash.left(12));
    return parts.join(QStringLiteral("  "));
}

void printJson(const QJsonDocument& document) {
    // Indented JSON ends with a line break of its own, so none is added.
    QTextStream(stdout) << document.toJson(QJsonDocument::Indented);
}

} // namespace

void addRegisterOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kSiteOption,
        QStringLiteral("read, write and the device kinds: file the snapshot under site ID of the "
                       "register (see \"sites\") whatever the client options say."),
        QStringLiteral("ID")));
}

// Returns -1 to go on, else the exit code to leave with. It has to run before the actual work: the
// record functions below treat a bad --site like none at all.
int checkSiteOption(const CommandContext& c) {
    const qint64 id = siteOption(c);
    // Without --site the register is not even opened.
    if (id == 0)
        return -1;
    if (id < 0)
        return usageError(QStringLiteral("--site takes a site number (see \"sites\")"));
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    // A well-formed number must also exist in the register, or the snapshot would have no site to
    // go to.
    if (!siteRegister->site(id))
        return usageError(QStringLiteral("there is no site %1 in the register").arg(id));
    return -1;
}

sites::ClientData clientFromOptions(const CommandContext& c) {
    QStringList values;
    // The values are passed on by position, so the order of kClientOptionNames must match the
    // order of the fields in ClientData. An option that is not given yields an empty text.
    for (const char* name : kClientOptionNames)
        values.append(c.parser.value(QString::fromLatin1(name)).trimmed());
    return {values.at(0), values.at(1), values.at(2), values.at(3), values.at(4), values.at(5)};
}

// Starts from the profile's client data and replaces just the fields whose option was given.
sites::ClientData clientOverProfile(const CommandContext& c, const sites::ClientData& profile) {
    sites::ClientData client = profile;
    // Must stay in the order of kClientOptionNames, as the loop pairs the two by index.
    QString* fields[] = {&client.clientName, &client.address,    &client.gsmNumber,
                         &client.panelType,  &client.moduleType, &client.installDate};
    for (int i = 0; i < 6; ++i) {
        const QString name = QString::fromLatin1(kClientOptionNames[i]);
        // isSet is asked, not whether the value is empty, so an option given with an empty value
        // clears the profile's field.
        if (c.parser.isSet(name))
            *fields[i] = c.parser.value(name).trimmed();
    }
    return client;
}

void recordModuleSnapshot(const CommandContext& c, sites::Operation operation, int kind,
                          const link::ConfigImage& image, const sites::ClientData& client,
                          int softwareVersion) {
    SnapshotRecorder recorder;
    // A version of 0 or less counts as unknown and is stored as an empty text, which snapshotLine
    // then leaves out.
    const QString software =
        softwareVersion > 0 ? gsm::ModuleCommands::formatVersion(softwareVersion) : QString();
    // siteOption gives -1 for a bad value; max turns it into 0, the same as no --site. The type is
    // spelled out because the plain 0 is an int.
    report(recorder, recorder.recordModule(operation, kind, image, client, software, c.edition.code,
                                           std::max<qint64>(0, siteOption(c))));
}

// Unlike recordModuleSnapshot it is given no client data, so this comes from the options alone.
void recordDeviceSnapshot(const CommandContext& c, sites::Operation operation,
                          const devices::DeviceProfile& profile) {
    SnapshotRecorder recorder;
    report(recorder, recorder.recordDevice(operation, profile, clientFromOptions(c),
                                           std::max<qint64>(0, siteOption(c))));
}

// Same path as recordDeviceSnapshot, with a tracker's profile.
void recordTrackerSnapshot(const CommandContext& c, sites::Operation operation,
                           const devices::TrackerProfile& profile) {
    SnapshotRecorder recorder;
    report(recorder, recorder.recordTracker(operation, profile, clientFromOptions(c),
                                            std::max<qint64>(0, siteOption(c))));
}

int sitesCommand(CommandContext& c) {
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    // value(), unlike at(), gives an empty text when no search text follows the verb.
    const QString text = c.args.value(1);
    const QList<sites::SiteMatch> matches = siteRegister->search(text);
    if (c.parser.isSet(kJsonOption)) {
        QJsonArray array;
        for (const sites::SiteMatch& match : matches) {
            QJsonObject object = siteJson(match.site);
            // The matched fields are added only for an actual search; a blank text counts as none.
            if (!text.trimmed().isEmpty())
                object.insert(QStringLiteral("matched"), QJsonArray::fromStringList(match.matched));
            array.append(object);
        }
        // The JSON output leaves out the count line, so that stdout stays one valid document.
        printJson(QJsonDocument(array));
        return kExitOk;
    }
    QTextStream out(stdout);
    out << matches.size() << " site(s)" << Qt::endl;
    for (const sites::SiteMatch& match : matches) {
        out << siteLine(match.site);
        if (!match.matched.isEmpty())
            out << "  (" << match.matched.join(QStringLiteral(", ")) << ")";
        out << Qt::endl;
    }
    return kExitOk;
}

// Gives one site with its snapshots, in the order the register returns them.
int historyCommand(CommandContext& c) {
    const qint64 id = idArgument(c.args.at(1));
    if (id == 0)
        return usageError(QStringLiteral("history takes a site number (see \"sites\")"));
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    const auto site = siteRegister->site(id);
    // The optional is dereferenced further down, so an unknown site has to be turned away here.
    if (!site)
        return usageError(QStringLiteral("there is no site %1 in the register").arg(id));
    const QList<SnapshotInfo> history = siteRegister->history(id);
    if (c.parser.isSet(kJsonOption)) {
        QJsonArray array;
        for (const SnapshotInfo& s : history)
            array.append(snapshotJson(s));
        // The JSON is the same site object as in sites, with the snapshots added as an array under
        // "history".
        QJsonObject object = siteJson(*site);
        object.insert(QStringLiteral("history"), array);
        printJson(QJsonDocument(object));
        return kExitOk;
    }
    QTextStream out(stdout);
    out << siteLine(*site) << Qt::endl;
    for (const SnapshotInfo& s : history)
        out << snapshotLine(s) << Qt::endl;
    return kExitOk;
}

int snapshotCommand(CommandContext& c) {
    const qint64 id = idArgument(c.args.at(1));
    if (id == 0)
        return usageError(QStringLiteral("snapshot takes a snapshot number (see \"backups\")"));
    const QString path = c.parser.value(kOutOption);
    if (path.isEmpty())
        return usageError(QStringLiteral("usage: quorda-cli snapshot ID --out FILE"));
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    const auto snapshot = siteRegister->snapshot(id);
    if (!snapshot)
        return usageError(QStringLiteral("there is no snapshot %1 in the register").arg(id));
    const auto site = snapshot->siteId ? siteRegister->site(*snapshot->siteId) : std::nullopt;
    if (const auto saved = sites::exportSnapshot(*snapshot, site, path); !saved)
        return fail(QStringLiteral("%1: %2").arg(path, saved.error));
    QTextStream(stdout) << "saved " << path << " (snapshot " << id << ", kind " << snapshot->kind
                        << ")" << Qt::endl;
    return kExitOk;
}

int assignCommand(CommandContext& c) {
    const qint64 snapshotId = idArgument(c.args.at(1));
    const qint64 siteId = idArgument(c.args.at(2));
    if (snapshotId == 0 || siteId == 0)
        return usageError(QStringLiteral("usage: quorda-cli assign SNAPSHOT SITE"));
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    if (!siteRegister->snapshot(snapshotId))
        return usageError(
            QStringLiteral("there is no snapshot %1 in the register").arg(snapshotId));
    const auto site = siteRegister->site(siteId);
    if (!site)
        return usageError(QStringLiteral("there is no site %1 in the register").arg(siteId));
    if (!siteRegister->assign(snapshotId, siteId))
        return fail(QStringLiteral("the site register cannot be written"));
    QTextStream(stdout) << "snapshot " << snapshotId << " filed under site " << siteId << " ("
                        << site->clientName << ")" << Qt::endl;
    return kExitOk;
}

// Lists the snapshots of the register with and without a site, and names the register's path in
// the first line.
int backupsCommand(CommandContext&) {
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    if (!siteRegister)
        return kExitFailure;
    const QList<SnapshotInfo> list = siteRegister->snapshots();
    QTextStream out(stdout);
    out << list.size() << " snapshot(s) in " << QDir::toNativeSeparators(siteRegister->path())
        << Qt::endl;
    for (const SnapshotInfo& s : list)
        out << snapshotLine(s) << Qt::endl;
    return kExitOk;
}

// Decides whether the two arguments of a diff are snapshot numbers or files. Both must look like
// numbers and neither may name an existing file.
bool isSnapshotDiff(const CommandContext& c) {
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]*$"));
    for (int i = 1; i <= 2; ++i) {
        const QString argument = c.args.value(i);
        // "12" passes, while "0", "012", "a.dat" and a missing argument do not. If a file called
        // "12" exists, the file wins.
        if (!number.match(argument).hasMatch() || QFileInfo::exists(argument))
            return false;
    }
    return true;
}

int snapshotDiffCommand(CommandContext& c) {
    // As the diff of two files: 0 the same, 1 they differ, 2 trouble.
    SnapshotRecorder recorder;
    SiteRegister* siteRegister = openRegister(recorder);
    // The other commands return kExitFailure here, but in a diff that code says the snapshots
    // differ.
    if (!siteRegister)
        return kExitUsage;
    std::optional<SnapshotInfo> snapshots[2];
    for (int i = 0; i < 2; ++i) {
        const qint64 id = idArgument(c.args.at(i + 1));
        snapshots[i] = siteRegister->snapshot(id);
        if (!snapshots[i])
            return usageError(QStringLiteral("there is no snapshot %1 in the register").arg(id));
    }
    const SnapshotInfo& a = *snapshots[0];
    const SnapshotInfo& b = *snapshots[1];
    // Settings of different kinds are not compared line by line; the message names both kinds so
    // that the user sees which number was wrong.
    if (a.kind != b.kind)
        return usageError(QStringLiteral("snapshot %1 holds kind %2 and snapshot %3 kind %4; only "
                                         "snapshots of one kind compare")
                              .arg(a.id)
                              .arg(a.kind)
                              .arg(b.id)
                              .arg(b.kind));
    // Gives no site for an unassigned snapshot, so the comparison must cope with either side
    // lacking one.
    const auto siteOf = [&](const SnapshotInfo& s) {
        return s.siteId ? siteRegister->site(*s.siteId) : std::nullopt;
    };
    Language language = Language::English;
    // chosenLanguage has already printed what was wrong, so just the code is returned.
    if (!chosenLanguage(c, Language::English, language))
        return kExitUsage;
    const QStringList lines = sites::snapshotDiffLines(a, siteOf(a), b, siteOf(b), language);
    QTextStream out(stdout);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    // No lines means no differences. kExitFailure stands for "they differ" here, not for an error.
    return lines.isEmpty() ? kExitOk : kExitFailure;
}

} // namespace quorda::cli
