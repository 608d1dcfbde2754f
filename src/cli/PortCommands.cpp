#include "cli/PortCommands.h"

#include "base/DeviceKind.h"
#include "cli/DeviceCommands.h"
#include "cli/ModuleRun.h"
#include "cli/RegisterCommands.h"
#include "cli/TrackerCommands.h"
#include "cli/TransferCommands.h"
#include "gsm/ModuleCommands.h"

namespace quorda::cli {
namespace {

using link::Outcome;

const QString kKindOption = QStringLiteral("kind");

// Runs one sequencer operation to its outcome.
int runOperation(CommandContext& c, Outcome expected, const std::function<void(ModuleRun&)>& start,
                 const std::function<void(ModuleRun&)>& done) {
    ModuleRun session(c);
    QObject::connect(&session.sequencer(), &link::CommandSequencer::finished, &session,
                     [&](Outcome outcome) {
                         if (outcome != expected)
                             return;
                         if (done)
                             done(session);
                         session.finish(kExitOk);
                     });
    return session.run([&] { start(session); });
}

// --kind for read, write and restart: the module kinds and the device kinds. 0 when not
// given, -1 when invalid.
int transferKindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return 0;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok && (isModuleKind(kind) || isDeviceKind(kind) || isTrackerKind(kind)) ? kind : -1;
}

int refuseTransferKind() {
    return usageError(
        QStringLiteral("--kind must be 70, 71, 80, 90, 100 or a device kind (%1, 60 or 61)")
            .arg(deviceKindList()));
}

} // namespace

QString kindMismatch(const QString& port, int found, int expected) {
    return QStringLiteral("the device on %1 is kind %2, not kind %3; nothing was sent")
        .arg(port)
        .arg(found)
        .arg(expected);
}

int refuseProfileKind(const QString& path, int profileKind, int kind) {
    if (kind < 0 || kind == profileKind)
        return 0;
    return fail(QStringLiteral("%1 is a profile of device kind %2, not %3")
                    .arg(path)
                    .arg(profileKind)
                    .arg(kind),
                kExitUsage);
}

int kindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return 0;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok && isModuleKind(kind) ? kind : -1;
}

int refuseBaud() {
    return usageError(QStringLiteral("--baud takes a line speed, e.g. 4800"));
}

int refuseModuleKind() {
    return usageError(QStringLiteral("--kind must be 70, 71, 80, 90 or 100"));
}

int commandKindOption(const CommandContext& c) {
    if (!c.parser.isSet(kKindOption))
        return -1;
    bool ok = false;
    const int kind = c.parser.value(kKindOption).toInt(&ok);
    return ok ? kind : 0;
}

int withKind(CommandContext& c, int (*command)(CommandContext&, int)) {
    const int kind = kindOption(c);
    if (kind < 0)
        return refuseModuleKind();
    return command(c, kind == 0 ? -1 : kind);
}

int probeCommand(CommandContext& c) {
    const QList<int> bauds = probeBauds(c);
    if (bauds.isEmpty())
        return refuseBaud();
    const int kind = probeKind(c, bauds);
    if (kind < 0)
        return kExitNoReply;
    QTextStream(stdout) << kind << Qt::endl;
    return kExitOk;
}

int versionCommand(CommandContext& c) {
    return runOperation(
        c, Outcome::VersionRead, [](ModuleRun& s) { s.commands().activate(); },
        [](ModuleRun& s) {
            s.out() << gsm::ModuleCommands::formatVersion(s.sequencer().moduleSoftwareVersion())
                    << Qt::endl;
        });
}

int clockCommand(CommandContext& c) {
    ModuleRun session(c);
    return session.runAfterVersion([&] { session.commands().syncClock(); }, Outcome::ClockSet,
                                   [&] {
                                       session.out() << "clock set" << Qt::endl;
                                       return kExitOk;
                                   });
}

int restartCommand(CommandContext& c) {
    const int kind = transferKindOption(c);
    if (kind < 0)
        return refuseTransferKind();
    // The converter restarts with a command of its own.
    if (kind > 0 && isDeviceKind(kind))
        return converterRestartCommand(c, kind);
    return runOperation(
        c, Outcome::Restarted, [](ModuleRun& s) { s.commands().restart(); },
        [](ModuleRun& s) { s.out() << "restart sent" << Qt::endl; });
}

// read: a device kind reads its memory into a device profile, a module kind its image.
int readByKind(CommandContext& c) {
    int kind = transferKindOption(c);
    if (kind < 0)
        return refuseTransferKind();
    if (const int usage = checkSiteOption(c); usage >= 0)
        return usage;
    if (kind == 0) {
        if (probeBauds(c).isEmpty())
            return refuseBaud();
        kind = probeKind(c, probeBauds(c));
        if (kind < 0)
            return kExitNoReply;
    }
    if (isTrackerKind(kind))
        return trackerReadCommand(c, kind);
    return isDeviceKind(kind) ? deviceReadCommand(c, kind) : readCommand(c, kind);
}

// write: a device profile (JSON) goes to a device kind, anything else is a module profile.
int writeByKind(CommandContext& c) {
    const int kind = transferKindOption(c);
    if (kind < 0)
        return refuseTransferKind();
    if (const int usage = checkSiteOption(c); usage >= 0)
        return usage;
    if (isTrackerKind(kind) || isTrackerProfilePath(c.args.at(1)))
        return trackerWriteCommand(c, kind == 0 ? -1 : kind);
    if (isDeviceKind(kind) || isDeviceProfilePath(c.args.at(1)))
        return deviceWriteCommand(c, kind == 0 ? -1 : kind);
    return writeCommand(c, kind == 0 ? -1 : kind);
}

} // namespace quorda::cli
