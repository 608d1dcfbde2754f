#include "cli/DeviceCommands.h"

#include "base/DeviceKind.h"
#include "cli/CliSession.h"
#include "cli/PortCommands.h"
#include "cli/RegisterCommands.h"
#include "cli/TrackerCommands.h"
#include "devices/ConverterMemory.h"
#include "devices/DeviceLabels.h"
#include "devices/DeviceProfileFile.h"
#include "devices/DeviceSession.h"
#include "link/QtSerialLink.h"

#include <QJsonDocument>
#include <QTextStream>
#include <memory>

namespace quorda::cli {
namespace {

using devices::DeviceSession;
using devices::MemoryMap;

constexpr int kConverterKind = kindCode(DeviceKind::Converter);

// -2 for a --baud that is no line speed.
int askKind(CommandContext& c) {
    if (probeBauds(c).isEmpty())
        return -2;
    return probeKind(c, probeBauds(c));
}

// One run of a device session on the command's port, inside a CliSession's event loop (its
// give-up time, Ctrl+C, progress bar and the port's loss and return). The link has no first-tick
// wait: the port opens and the first request leaves at once.
class DeviceRun {
public:
    DeviceRun(CommandContext& c, const MemoryMap& map)
        : m_cli(c), m_session(map, m_port, devices::DeviceLink::Timing{0, map.tickMs}) {
        m_session.link().setPortNameSource([port = c.port] { return port; });
        auto& link = m_session.link();
        QObject::connect(&link, &devices::DeviceLink::replyAccepted, &m_cli,
                         [this] { m_cli.armTimeout(); });
        QObject::connect(&m_session, &DeviceSession::progressChanged, &m_cli,
                         [this](int done, int total) { m_cli.showProgress(done, total); });
        QObject::connect(&link, &devices::DeviceLink::frameSent, &m_cli, &CliSession::traceOut);
        m_cli.watchPort(m_port, map.kind);
        // The device's own kind byte is read before any write or command: another kind is
        // refused there, nothing written.
        QObject::connect(&m_session, &DeviceSession::kindRefused, &m_cli,
                         [this, port = c.port](int found, int expected) {
                             m_cli.endProgress(QString());
                             m_cli.err() << "quorda-cli: " << kindMismatch(port, found, expected)
                                         << Qt::endl;
                             m_cli.finish(kExitUsage);
                         });
    }

    CliSession& cli() { return m_cli; }
    DeviceSession& session() { return m_session; }

    // The version first where the kind's window starts with it, then start.
    int run(const std::function<void()>& start) {
        // With a version query, start is held back until versionRead arrives; without one it is
        // called directly below. The lambda keeps its own copy of start.
        if (m_session.map().versionQuery) {
            QObject::connect(&m_session, &DeviceSession::versionRead, &m_cli,
                             [start](int) { start(); });
        }
        return m_cli.run([this, start] {
            if (m_session.map().versionQuery)
                m_session.queryVersion();
            else
                start();
            m_session.link().startTimer();
        });
    }

private:
    // The order of these members matters. m_session is built on m_port, so the port must be
    // declared before it. Destruction runs in reverse, so m_cli, the receiver in the constructor's
    // connections, goes last.
    CliSession m_cli;
    link::QtSerialLink m_port;
    DeviceSession m_session;
};

int oneShot(CommandContext& c, int kind, devices::ConverterCommand command, const char* done) {
    if (kind < 0)
        kind = askKind(c);
    if (kind == -2)
        return refuseBaud();
    if (kind < 0)
        return kExitNoReply;
    if (kind != kConverterKind)
        return fail(QStringLiteral("%1: device kind %2 has no such command; only the converter "
                                   "(kind %3) has it")
                        .arg(c.args.first())
                        .arg(kind)
                        .arg(kConverterKind),
                    kExitUsage);
    DeviceRun run(c, *devices::memoryMap(kConverterKind));
    QObject::connect(&run.session(), &DeviceSession::oneShotSent, &run.cli(), [&] {
        run.cli().out() << done << Qt::endl;
        run.cli().finish(kExitOk);
    });
    return run.run([&] { run.session().sendOneShot(devices::converterCommandFrame(command)); });
}

} // namespace

bool isDeviceKind(int kind) {
    return devices::memoryMap(kind) != nullptr;
}

// Joins all but the last kind with commas and puts "or" before the last: 30, 50 and 60 would give
// "30, 50 or 60".
QString deviceKindList() {
    QStringList kinds;
    for (int kind : devices::deviceKinds())
        kinds.append(QString::number(kind));
    // One kind is returned as it is and an empty list as empty text. This also keeps takeLast()
    // from being called on an empty list.
    if (kinds.size() < 2)
        return kinds.join(QString());
    const QString last = kinds.takeLast();
    return kinds.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

bool isDeviceProfilePath(const QString& path) {
    return devices::DeviceProfileFile::looksLikeDeviceProfile(path);
}

int deviceReadCommand(CommandContext& c, int kind) {
    const QString path = c.args.at(1);
    const MemoryMap* map = devices::memoryMap(kind);
    if (!map)
        return fail(QStringLiteral("device kind %1 has no memory map").arg(kind));
    DeviceRun run(c, *map);
    DeviceSession& session = run.session();
    QObject::connect(&session, &DeviceSession::readFinished, &run.cli(), [&] {
        run.cli().endProgress(
            QStringLiteral("read %1 bytes").arg(devices::rangeBytes(map->readRanges)));
        devices::DeviceProfile profile;
        profile.kind = kind;
        profile.softwareVersion = session.softwareVersion();
        profile.fields = session.values();
        profile.memory = session.memory();
        // The file is saved before the snapshot is recorded, so a failed save ends with
        // kExitFailure and leaves no record of a read.
        if (const auto saved = devices::DeviceProfileFile::save(path, profile); !saved) {
            run.cli().err() << "quorda-cli: " << saved.error << Qt::endl;
            run.cli().finish(kExitFailure);
            return;
        }
        run.cli().out() << "saved " << path << " (kind " << kind << ")" << Qt::endl;
        recordDeviceSnapshot(c, sites::Operation::Read, profile);
        run.cli().finish(kExitOk);
    });
    return run.run([&] { session.read(); });
}

int deviceWriteCommand(CommandContext& c, int kind) {
    const QString path = c.args.at(1);
    // The whole file is checked before the port is touched.
    devices::DeviceProfile profile;
    if (const auto loaded = devices::DeviceProfileFile::load(path, profile); !loaded)
        return fail(loaded.error);
    if (const int refused = refuseProfileKind(path, profile.kind, kind))
        return refused;
    if (kind < 0) {
        kind = askKind(c);
        if (kind == -2)
            return refuseBaud();
        if (kind < 0)
            return kExitNoReply;
        if (kind != profile.kind)
            return fail(kindMismatch(c.port, kind, profile.kind), kExitUsage);
    }
    const MemoryMap& map = *devices::memoryMap(kind);
    DeviceRun run(c, map);
    DeviceSession& session = run.session();
    QObject::connect(&session, &DeviceSession::sendFinished, &run.cli(), [&] {
        run.cli().endProgress(
            QStringLiteral("sent %1 bytes").arg(devices::rangeBytes(map.writeRanges)));
        run.cli().out() << "sent" << Qt::endl;
        // What the device holds now: its read with every acknowledged byte stored over it.
        devices::DeviceProfile held;
        held.kind = kind;
        held.softwareVersion = session.softwareVersion();
        held.fields = session.values();
        held.memory = session.memory();
        recordDeviceSnapshot(c, sites::Operation::Send, held);
        run.cli().finish(kExitOk);
    });
    // The device's kind is confirmed and the device read first in the same run: what the
    // profile does not name, and every byte no field holds, goes back as the device has it;
    // what it names unchanged goes as the profile's own bytes.
    return run.run([&] { session.send(profile.fields, profile.memory); });
}

int deviceDumpCommand(CommandContext& c, Language language) {
    const QString path = c.args.at(1);
    devices::DeviceProfile profile;
    if (const auto loaded = devices::DeviceProfileFile::load(path, profile); !loaded)
        return fail(loaded.error);
    QTextStream out(stdout);
    if (c.parser.isSet(QStringLiteral("json"))) {
        out << QJsonDocument(devices::DeviceProfileFile::toJson(profile))
                   .toJson(QJsonDocument::Indented);
        return kExitOk;
    }
    const MemoryMap& map = *devices::memoryMap(profile.kind);
    out << "kind " << profile.kind << " (" << map.name << ")";
    // A negative version means the profile carries none, and the header line then ends after the
    // map name.
    if (profile.softwareVersion >= 0)
        out << ", software version " << profile.softwareVersion;
    out << '\n';
    // The keys stay first: they are what a profile file and a script name; the name for
    // people follows.
    for (const QString& key : devices::deviceFieldKeys(profile.kind)) {
        // The order comes from the kind's key list, so two profiles of one kind print in the same
        // order and can be compared line by line. A key the profile lacks is skipped, not printed
        // empty.
        if (profile.fields.contains(key))
            out << key << " = " << profile.fields.value(key) << "  ("
                << devices::deviceFieldLabel(profile.kind, key, language) << ")\n";
    }
    return kExitOk;
}

// This and the two commands below differ only in the command frame and the closing message. Checks
// on the kind belong in oneShot(), where all three share them.
int converterRestartCommand(CommandContext& c, int kind) {
    return oneShot(c, kind, devices::ConverterCommand::Restart, "restart sent");
}

int converterTelnetCommand(CommandContext& c, int kind) {
    return oneShot(c, kind, devices::ConverterCommand::Telnet, "telnet mode sent");
}

int converterRouteCommand(CommandContext& c, int kind) {
    return oneShot(c, kind, devices::ConverterCommand::GsmRoute, "gsm route mode sent");
}

} // namespace quorda::cli
