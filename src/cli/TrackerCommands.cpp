#include "cli/TrackerCommands.h"

#include "base/DeviceKind.h"
#include "cli/CliSession.h"
#include "cli/PortCommands.h"
#include "cli/RegisterCommands.h"
#include "devices/AreaTrackerSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerClock.h"
#include "devices/TrackerProfileFile.h"
#include "devices/TrackerTexts.h"
#include "link/QtSerialLink.h"

#include <QJsonDocument>
#include <QTextStream>
#include <vector>

namespace quorda::cli {
namespace {

using devices::AreaTrackerSession;
using devices::GprsTrackerSession;
using devices::TrackerProfile;
namespace TrackerProfileFile = devices::TrackerProfileFile;

const QString kVariantOption = QStringLiteral("variant");
const QString kBaudOption = QStringLiteral("baud");

// The --variant option: 0 new, 1 old, -1 invalid.
int variantOption(const CommandContext& c) {
    // An option left out and one given an empty value both count as "new". The comparison is
    // case-sensitive, so "Old" gives -1.
    const QString v = c.parser.value(kVariantOption);
    if (v.isEmpty() || v == QLatin1String("new"))
        return 0;
    return v == QLatin1String("old") ? 1 : -1;
}

// One run of a tracker session on the command's port, inside a CliSession's event loop (its
// give-up time, Ctrl+C, progress bar, the port's loss and return). The first tick comes at
// once.
class TrackerRun {
public:
    TrackerRun(CommandContext& c, int kind) : m_cli(c) {
        m_port.setPortName(c.port);
        m_port.setBaudRate(kind == kindCode(DeviceKind::GprsTracker) ? 4800 : 9600);
        m_cli.watchPort(m_port, kind);
    }

    // Progress re-arms the give-up time; the clock starts with the run.
    void attach(devices::TrackerLink& link) {
        // The clock is only created here and needs the session's link, so attach has to come after
        // the session is built and before run, which uses m_clock without testing it.
        m_clock = std::make_unique<devices::TrackerClock>(link);
        // Because each progress signal restarts the give-up time, the limit applies to the silence
        // between two steps and not to the whole run: with 10 seconds allowed, a read may take a
        // minute as long as progress keeps coming.
        QObject::connect(&link, &devices::TrackerLink::progressed, &m_cli, [this](int v, int max) {
            m_cli.armTimeout();
            m_cli.showProgress(v, max);
        });
    }
    int run(const std::function<void()>& start) {
        // Both steps run inside the CliSession's run. The operation is requested first and the
        // clock started after it, so the first tick already finds work to do.
        return m_cli.run([this, start] {
            start();
            m_clock->start(0);
        });
    }
    CliSession& cli() { return m_cli; }
    link::SerialLink& port() { return m_port; }

private:
    // Members are destroyed in reverse order: the clock first, then the port, and the CliSession
    // last. The session is the context object of the port's connections, so it has to outlive the
    // port.
    CliSession m_cli;
    link::QtSerialLink m_port;
    std::unique_ptr<devices::TrackerClock> m_clock;
};

int readArea(CommandContext& c, const QString& path) {
    TrackerRun run(c, kindCode(DeviceKind::AreaTracker));
    AreaTrackerSession session(run.port(), [] { return true; });
    run.attach(session.trackerLink());
    QObject::connect(&session, &AreaTrackerSession::versionRead, &run.cli(),
                     [&](int) { session.read(); });
    QObject::connect(&session, &AreaTrackerSession::readDone, &run.cli(), [&] {
        run.cli().endProgress(QStringLiteral("read %1 bytes and %2 blocks")
                                  .arg(devices::kAreaFirstReadLength)
                                  .arg(devices::kGridBlocks));
        TrackerProfile profile;
        profile.kind = kindCode(DeviceKind::AreaTracker);
        profile.softwareVersion = session.version();
        profile.settings = session.settings();
        profile.memory = {{0, session.rawFirst()},
                          {devices::gridBlockAddress(0), session.rawGrid()}};
        profile.named = TrackerProfileFile::trackerItems(profile.kind, false);
        if (const auto saved = TrackerProfileFile::save(path, profile); !saved) {
            run.cli().err() << "quorda-cli: " << saved.error << Qt::endl;
            run.cli().finish(kExitFailure);
            return;
        }
        run.cli().out() << "saved " << path << " (kind 61)" << Qt::endl;
        recordTrackerSnapshot(c, sites::Operation::Read, profile);
        run.cli().finish(kExitOk);
    });
    return run.run([&] { session.queryVersion(); });
}

int readGprs(CommandContext& c, const QString& path, bool old) {
    TrackerRun run(c, kindCode(DeviceKind::GprsTracker));
    GprsTrackerSession session(run.port(), [] { return true; });
    session.setVariant(old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New);
    run.attach(session.trackerLink());
    QObject::connect(&session, &GprsTrackerSession::readDone, &run.cli(), [&] {
        run.cli().endProgress(
            old ? QStringLiteral("read 1 block")
                : QStringLiteral("read %1 bytes").arg(devices::kGprsTrackerLength));
        TrackerProfile profile;
        profile.kind = kindCode(DeviceKind::GprsTracker);
        profile.oldVariant = old;
        profile.named = TrackerProfileFile::trackerItems(profile.kind, old);
        profile.settings = session.settings();
        if (old)
            profile.memory = {{devices::kOldVariantPage * 256, session.block()}};
        else
            profile.memory = {{0, session.memory()}};
        if (const auto saved = TrackerProfileFile::save(path, profile); !saved) {
            run.cli().err() << "quorda-cli: " << saved.error << Qt::endl;
            run.cli().finish(kExitFailure);
            return;
        }
        run.cli().out() << "saved " << path << " (kind 60, " << (old ? "old" : "new") << " variant)"
                        << Qt::endl;
        recordTrackerSnapshot(c, sites::Operation::Read, profile);
        run.cli().finish(kExitOk);
    });
    return run.run([&] { session.read(); });
}

// The device's own kind byte came back as another kind: nothing was written.
void refuseKind(TrackerRun& run, const QString& port, int found, int expected) {
    // The progress line is closed first so that the error starts on a line of its own. A wrong
    // kind ends as a usage error, the same code trackerWriteCommand gives when its probe finds
    // another kind.
    run.cli().endProgress(QString());
    run.cli().err() << "quorda-cli: " << kindMismatch(port, found, expected) << Qt::endl;
    run.cli().finish(kExitUsage);
}

int writeArea(CommandContext& c, const TrackerProfile& profile) {
    TrackerRun run(c, kindCode(DeviceKind::AreaTracker));
    AreaTrackerSession session(run.port(), [] { return true; });
    run.attach(session.trackerLink());
    QObject::connect(&session, &AreaTrackerSession::kindRefused, &run.cli(),
                     [&](int found, int expected) { refuseKind(run, c.port, found, expected); });
    // Only what the profile names is written; what it names unchanged goes as its own bytes.
    const devices::AreaEdits edits = TrackerProfileFile::areaEdits(profile);
    QObject::connect(&session, &AreaTrackerSession::sendDone, &run.cli(), [&] {
        run.cli().endProgress(
            QStringLiteral("sent %1 and %2 blocks")
                .arg(edits.number ? QStringLiteral("the number") : QStringLiteral("no number"))
                .arg(edits.grid ? devices::kGridBlocks : 0));
        run.cli().out() << "sent" << Qt::endl;
        // The profile as sent: what it names is what the tracker holds now.
        recordTrackerSnapshot(c, sites::Operation::Send, profile);
        run.cli().finish(kExitOk);
    });
    return run.run([&] { session.send(edits); });
}

int writeGprs(CommandContext& c, const TrackerProfile& profile) {
    TrackerRun run(c, kindCode(DeviceKind::GprsTracker));
    GprsTrackerSession session(run.port(), [] { return true; });
    session.setVariant(profile.oldVariant ? GprsTrackerSession::Variant::Old
                                          : GprsTrackerSession::Variant::New);
    run.attach(session.trackerLink());
    QObject::connect(&session, &GprsTrackerSession::kindRefused, &run.cli(),
                     [&](int found, int expected) { refuseKind(run, c.port, found, expected); });
    QObject::connect(&session, &GprsTrackerSession::sendDone, &run.cli(), [&] {
        run.cli().endProgress(
            profile.oldVariant ? QStringLiteral("sent 1 block")
                               : QStringLiteral("sent %1 bytes").arg(devices::kGprsTrackerLength));
        run.cli().out() << "sent" << Qt::endl;
        // The profile as sent: what it names is what the tracker holds now.
        recordTrackerSnapshot(c, sites::Operation::Send, profile);
        run.cli().finish(kExitOk);
    });
    auto send = [&] {
        const QByteArray saved = TrackerProfileFile::gprsSavedBytes(profile);
        if (session.send(profile.settings, profile.named, saved) !=
            GprsTrackerSession::SendRefusal::None) {
            run.cli().err() << "quorda-cli: "
                            << uiText(devices::trackerFieldText(session.fieldError()),
                                      Language::English)
                            << Qt::endl;
            run.cli().finish(kExitFailure);
        }
    };
    if (profile.oldVariant)
        return run.run(send);
    // The new variant writes all 255 bytes: the ones the profile does not name go back as the
    // device holds them, so the device is read first in the same run.
    QObject::connect(&session, &GprsTrackerSession::readDone, &run.cli(), send);
    return run.run([&] { session.read(); });
}

} // namespace

bool isTrackerKind(int kind) {
    return TrackerProfileFile::isTrackerKind(kind);
}

bool isTrackerProfilePath(const QString& path) {
    return TrackerProfileFile::isTrackerProfile(path);
}

void addTrackerOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kVariantOption,
        QStringLiteral("read of kind 60: the tracker's link variant, new (255 bytes one by "
                       "one, the default) or old (the block with the IP address)."),
        QStringLiteral("new|old")));
    parser.addOption(QCommandLineOption(
        kBaudOption,
        QStringLiteral("Line speed of the probe that asks the device for its kind (default: "
                       "9600, then 4800, where a kind-60 tracker listens)."),
        QStringLiteral("BAUD")));
}

QList<int> probeBauds(const CommandContext& c) {
    // Without the option both speeds are tried, in this order.
    if (!c.parser.isSet(kBaudOption))
        return {9600, 4800};
    bool ok = false;
    const int baud = c.parser.value(kBaudOption).toInt(&ok);
    // An empty list marks an unusable value: "4800" gives one speed, while "abc", "0" and "-5"
    // give none. Callers have to test for it before they probe.
    return ok && baud > 0 ? QList<int>{baud} : QList<int>{};
}

int trackerReadCommand(CommandContext& c, int kind) {
    const int variant = variantOption(c);
    if (variant < 0)
        return fail(QStringLiteral("--variant takes new or old"), kExitUsage);
    if (kind == kindCode(DeviceKind::AreaTracker))
        return readArea(c, c.args.at(1));
    return readGprs(c, c.args.at(1), variant == 1);
}

int trackerWriteCommand(CommandContext& c, int kind) {
    const QString path = c.args.at(1);
    // The whole file is checked before the port is touched.
    TrackerProfile profile;
    if (const auto loaded = TrackerProfileFile::load(path, profile); !loaded)
        return fail(loaded.error);
    if (const int refused = refuseProfileKind(path, profile.kind, kind))
        return refused;
    if (c.parser.isSet(kVariantOption)) {
        const int variant = variantOption(c);
        if (variant < 0 || profile.kind != kindCode(DeviceKind::GprsTracker))
            return fail(QStringLiteral("--variant takes new or old, for kind 60"), kExitUsage);
        if ((variant == 1) != profile.oldVariant)
            return fail(QStringLiteral("%1 is a profile of the %2 variant")
                            .arg(path, profile.oldVariant ? "old" : "new"));
    }
    if (kind < 0) {
        if (probeBauds(c).isEmpty())
            return refuseBaud();
        kind = probeKind(c, probeBauds(c));
        if (kind < 0)
            return kExitNoReply;
        if (kind != profile.kind)
            return fail(kindMismatch(c.port, kind, profile.kind), kExitUsage);
    }
    return profile.kind == 61 ? writeArea(c, profile) : writeGprs(c, profile);
}

int trackerDumpCommand(CommandContext& c, Language language) {
    TrackerProfile profile;
    if (const auto loaded = TrackerProfileFile::load(c.args.at(1), profile); !loaded)
        return fail(loaded.error);
    QTextStream out(stdout);
    if (c.parser.isSet(QStringLiteral("json"))) {
        out << QJsonDocument(TrackerProfileFile::toJson(profile)).toJson(QJsonDocument::Indented);
        return kExitOk;
    }
    out << "kind " << profile.kind;
    if (profile.kind == kindCode(DeviceKind::GprsTracker))
        out << " (" << (profile.oldVariant ? "old" : "new") << " variant)";
    if (profile.softwareVersion >= 0)
        out << ", software version " << profile.softwareVersion;
    out << '\n';
    const auto map = profile.kind == 61   ? devices::areaTrackerMap()
                     : profile.oldVariant ? devices::gprsTrackerBlockMap()
                                          : devices::gprsTrackerMap();
    // Only what the profile names: an absent field is no empty one.
    std::vector<devices::TrackerField> named;
    for (const devices::TrackerField& field : map) {
        if (profile.named.contains(field.item))
            named.push_back(field);
    }
    for (const QString& line : devices::dumpTracker(named, profile.settings, language))
        out << line << '\n';
    return kExitOk;
}

} // namespace quorda::cli
