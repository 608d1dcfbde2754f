#include "cli/UploadCommands.h"

#include "base/AtomicFile.h"
#include "base/Cp1250.h"
#include "base/Edition.h"
#include "base/SettingsStore.h"
#include "cli/ModuleRun.h"
#include "cli/PortCommands.h"
#include "cli/RegisterCommands.h"
#include "config/CompanySetting.h"
#include "config/ImageCodec.h"
#include "config/InstallationReport.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "gsm/BlockUpload.h"
#include "gsm/ModuleCommands.h"
#include "gsm/MonitorCapture.h"
#include "gsm/SupportUpload.h"
#include "gsm/WavFile.h"
#include "sites/SnapshotRecorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <QTimer>

namespace quorda::cli {
namespace {

const QString kDurationOption = QStringLiteral("duration");
const QString kOutOption = QStringLiteral("out");
const QString kImeiOption = QStringLiteral("imei");
const QString kDescriptionOption = QStringLiteral("description");
const QString kServerOption = QStringLiteral("server");
const QString kSoftwareOption = QStringLiteral("software");

// Messages built here use this fixed language, whatever language the settings store holds.
constexpr Language kLanguage = Language::English;
// A monitor text file or trace larger than this is no monitor text.
constexpr qint64 kMaxTextBytes = 64 * 1024 * 1024;
// Bounds how much of a WAV file is asked for. The much tighter limit of a voice slot is applied
// afterwards, to the sound data alone.
constexpr qint64 kMaxWavBytes = 16 * 1024 * 1024;
// A day: far beyond any capture, well within a timer's range.
constexpr double kMaxMonitorSeconds = 24 * 60 * 60;

QString text(TextId id) {
    return uiText(id, kLanguage);
}

} // namespace

// --- monitor -------------------------------------------------------------------------------

int monitorCommand(CommandContext& c) {
    bool ok = true;
    const double seconds =
        c.parser.isSet(kDurationOption) ? c.parser.value(kDurationOption).toDouble(&ok) : 10.0;
    // Also refuses nan and inf: a capture always ends.
    if (!ok || !(seconds > 0 && seconds <= kMaxMonitorSeconds))
        return fail(QStringLiteral("--duration takes seconds from 0 to %1, not \"%2\"")
                        .arg(kMaxMonitorSeconds)
                        .arg(c.parser.value(kDurationOption)),
                    kExitUsage);
    const QString out = c.parser.value(kOutOption);

    ModuleRun session(c);
    auto& seq = session.sequencer();
    gsm::MonitorCapture& monitor = session.session().monitor();
    QTimer duration;
    duration.setSingleShot(true);
    QTimer stamps;
    stamps.setInterval(gsm::MonitorCapture::kStampIntervalMs);
    int code = kExitOk;

    auto save = [&] {
        if (out.isEmpty())
            return true;
        const quorda::FileResult saved = quorda::writeFileReplacing(out, monitor.fileText());
        if (!saved)
            session.err() << "quorda-cli: " << out << ": " << saved.error << Qt::endl;
        return saved.ok();
    };
    QObject::connect(&monitor, &gsm::MonitorCapture::appended, &session,
                     [&](const QByteArray& bytes) {
                         session.out() << quorda::Cp1250::decode(bytes);
                         session.out().flush();
                     });
    QObject::connect(&stamps, &QTimer::timeout, &session,
                     [&] { monitor.appendStamp(QDateTime::currentDateTime()); });
    QObject::connect(&duration, &QTimer::timeout, &session, [&] { monitor.stop(); });
    QObject::connect(&monitor, &gsm::MonitorCapture::switchedOff, &session, [&] {
        stamps.stop();
        session.out() << Qt::endl;
        session.err() << "monitor off, " << monitor.received().size() << " bytes captured"
                      << Qt::endl;
        session.finish(save() ? code : kExitFailure);
    });
    // Ctrl+C: the monitor's stop sends the off command once; what came is kept.
    QObject::connect(&seq, &link::CommandSequencer::aborted, &session, [&] { save(); });
    // The module may well be quiet for longer than --timeout while it traces.
    session.setSilenceHandler([&] { return seq.state() == link::state::kMonitorStream; });
    QObject::connect(&seq, &link::CommandSequencer::finished, &session, [&](link::Outcome o) {
        if (o != link::Outcome::VersionRead)
            return;
        const int version = seq.moduleSoftwareVersion();
        if (version < gsm::MonitorCapture::kMonitorVersion) {
            session.err() << "quorda-cli: monitor: "
                          << text(TextId::DiagnosticsNeedsVersion)
                                 .arg(gsm::ModuleCommands::formatVersion(
                                          gsm::MonitorCapture::kMonitorVersion),
                                      gsm::ModuleCommands::formatVersion(version))
                          << Qt::endl;
            session.finish(kExitFailure);
            return;
        }
        monitor.appendStamp(QDateTime::currentDateTime());
        stamps.start();
        monitor.start();
        duration.start(static_cast<int>(seconds * 1000));
    });
    return session.run([&] { session.commands().activate(); });
}

// --- upload --------------------------------------------------------------------------------

int uploadCommand(CommandContext& c) {
    const QString path = c.args.at(1);
    const QString imei = c.parser.value(kImeiOption);
    if (!gsm::isValidImei(imei))
        return fail(text(TextId::BadImei) + QStringLiteral(" (15 digits: --imei N)"), kExitUsage);
    const QString serverText =
        c.parser.isSet(kServerOption)
            ? c.parser.value(kServerOption)
            : SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kSupportServer);
    const std::optional<gsm::SupportServer> server = gsm::SupportServer::parse(serverText);
    if (!server)
        return fail(
            serverText.trimmed().isEmpty()
                ? text(TextId::NoSupportServer)
                : QStringLiteral("--server takes HOST or HOST:PORT, not \"%1\"").arg(serverText),
            kExitUsage);
    int version = 0;
    if (c.parser.isSet(kSoftwareOption)) {
        // The same rule as the report's: "2.10" is refused, not read as 21.0.
        version = config::parseSoftwareVersion(c.parser.value(kSoftwareOption));
        if (version < 0)
            return fail(QStringLiteral("--software takes a version such as 2.8"), kExitUsage);
    }
    QByteArray monitorText;
    if (const auto read = quorda::readFileStart(path, kMaxTextBytes + 1, monitorText); !read)
        return fail(QStringLiteral("%1: %2").arg(path, read.error));
    if (monitorText.size() > kMaxTextBytes)
        return fail(text(TextId::FileTooLarge).arg(path).arg(kMaxTextBytes));
    // A saved monitor text ends with the CR LF its save added.
    if (monitorText.endsWith("\r\n"))
        monitorText.chop(2);
    const QByteArray message =
        gsm::buildUploadMessage(imei, version, c.parser.value(kDescriptionOption), monitorText);

    gsm::SupportSender sender;
    sender.setLanguage(kLanguage);
    sender.setTimeouts(c.timeoutSeconds * 1000, c.timeoutSeconds * 1000);
    int code = kExitFailure;
    QObject::connect(&sender, &gsm::SupportSender::finished, &sender,
                     [&](bool ok, const QString& reason) {
                         if (ok) {
                             QTextStream(stdout) << text(TextId::UploadOk) << Qt::endl;
                             code = kExitOk;
                         } else {
                             fail(text(TextId::UploadFailed) + QStringLiteral(": ") + reason);
                         }
                         QCoreApplication::exit(code);
                     });
    QTimer::singleShot(0, &sender, [&] { sender.send(*server, message); });
    QCoreApplication::exec();
    return code;
}

// --- wav-check and voice -------------------------------------------------------------------

namespace {

// The sound of a voice file, checked; nullopt after the message.
std::optional<QByteArray> loadVoice(const QString& path) {
    QByteArray file;
    if (const auto read = quorda::readFileStart(path, kMaxWavBytes, file); !read) {
        fail(QStringLiteral("%1: %2").arg(path, read.error));
        return std::nullopt;
    }
    const gsm::WavSound sound = gsm::parseWav(file);
    if (!sound.ok()) {
        fail(QStringLiteral("%1: %2").arg(path, gsm::describeWavFault(sound, kLanguage)));
        return std::nullopt;
    }
    if (!gsm::BlockUpload::fits(sound.data)) {
        fail(QStringLiteral("%1: %2").arg(
            path, text(TextId::VoiceTooLong)
                      .arg(sound.data.size())
                      .arg(gsm::BlockUpload::kMaxVoiceBytes)
                      .arg(QString::number(gsm::BlockUpload::kMaxVoiceBytes / 8000.0, 'f', 1))));
        return std::nullopt;
    }
    return sound.data;
}

} // namespace

int wavCheckCommand(CommandContext& c) {
    const std::optional<QByteArray> sound = loadVoice(c.args.at(1));
    if (!sound)
        return kExitFailure;
    // Counted from the data voiceBlocks builds rather than from the sound's length, so the figure
    // follows the layout the upload uses.
    const int blocks = static_cast<int>(gsm::BlockUpload::voiceBlocks(*sound).size() /
                                        gsm::BlockUpload::kBlockSize);
    // The format is printed as fixed text because loadVoice has already refused a file that
    // parseWav does not accept. The length is bytes over 8000: 12000 bytes show as 1.50 s.
    QTextStream(stdout) << "PCM, mono, 8000 Hz, 8 bit: " << sound->size() << " bytes of sound ("
                        << QString::number(sound->size() / 8000.0, 'f', 2) << " s), " << blocks
                        << " blocks of 256" << Qt::endl;
    return kExitOk;
}

namespace {

// Runs a started block upload to its end.
int runUpload(CommandContext& c, const std::function<QString(ModuleRun&)>& start,
              const QString& doneText) {
    ModuleRun session(c);
    gsm::BlockUpload& upload = session.session().upload();
    QObject::connect(&upload, &gsm::BlockUpload::progress, &session,
                     [&](int value, int maximum) { session.showProgress(value, maximum); });
    QObject::connect(&upload, &gsm::BlockUpload::finished, &session, [&](gsm::UploadEnd end) {
        if (end == gsm::UploadEnd::Stopped)
            return; // Ctrl+C ends the run by itself
        session.endProgress(QStringLiteral("sent %1 blocks").arg(upload.blockCount()));
        if (end == gsm::UploadEnd::Done) {
            session.out() << doneText << Qt::endl;
            session.finish(kExitOk);
            return;
        }
        session.err() << "quorda-cli: " << text(TextId::FaultyTransfer) << " ("
                      << upload.wrongAcknowledgements() << " wrong, "
                      << upload.missingAcknowledgements() << " missing acknowledgements of "
                      << upload.blockCount() << " blocks)" << Qt::endl;
        session.finish(kExitFailure);
    });
    return session.run([&] {
        if (const QString refused = start(session); !refused.isEmpty()) {
            session.err() << "quorda-cli: " << refused << Qt::endl;
            session.finish(kExitFailure);
        }
    });
}

} // namespace

int voiceCommand(CommandContext& c) {
    const QString target = c.args.at(1);
    std::uint16_t slot = 0;
    if (target == QLatin1String("siren")) {
        slot = gsm::BlockUpload::kSirenSlot;
    } else {
        bool ok = false;
        const int input = target.toInt(&ok);
        if (!ok || input < 1 || input > 4)
            return fail(QStringLiteral("voice takes 1, 2, 3, 4 or siren"), kExitUsage);
        slot = gsm::BlockUpload::voiceSlot(input);
    }
    const std::optional<QByteArray> sound = loadVoice(c.args.at(2));
    if (!sound)
        return kExitFailure;
    const QString done = QStringLiteral("%1 (%2 bytes of sound to slot 0x%3)")
                             .arg(text(TextId::VoiceUploadDone))
                             .arg(sound->size())
                             .arg(slot, 4, 16, QLatin1Char('0'));
    return runUpload(
        c, [&](ModuleRun& s) { return s.session().upload().startVoice(slot, *sound); }, done);
}

// --- fast-write ----------------------------------------------------------------------------

int fastWriteCommand(CommandContext& c) {
    if (SettingsStore::ReadSetting(c.edition.settingsKey(), setting::kMode) != serviceAccessCode())
        return fail(QStringLiteral("fast-write is offered in service mode only (the \"mode\" "
                                   "setting holds the service access code)"));
    int kind = kindOption(c);
    if (kind < 0)
        return refuseModuleKind();
    if (kind == 0)
        kind = -1; // asked from the device
    // The file first: a bad profile costs nothing.
    const QString path = c.args.at(1);
    const config::CompanySetting company = config::activateCompany(c.edition);
    config::ImageContext context;
    context.deviceKind = gsm::BlockUpload::kFastWriteKind;
    context.edition = c.edition.code;
    context.company = company.stored;
    // Only kind 71 takes the fast write, so only a kind-71 profile (or one that records no
    // kind) is sent.
    const config::ProfileIdentity identity = config::identifyProfileFile(path);
    if (const auto check = config::checkProfile(identity, path, gsm::BlockUpload::kFastWriteKind,
                                                Language::English);
        !check.ok())
        return fail(check.message, identity.problem == config::ProfileIdentity::Problem::Unreadable
                                       ? kExitFailure
                                       : kExitUsage);
    link::ConfigImage image{};
    config::SettingsModel model;
    if (const auto opened = config::ProfileFile::open(path, image, model, context); !opened)
        return fail(QStringLiteral("%1: %2").arg(path, opened.error));
    config::EncodeImage(model, image, context);
    if (kind < 0) {
        kind = probeKind(c);
        if (kind < 0)
            return kExitNoReply;
    }
    if (!gsm::BlockUpload::fastWriteOffered(kind))
        return fail(text(TextId::FastWriteKindOnly).arg(kind));
    if (const int usage = checkSiteOption(c); usage >= 0)
        return usage;
    const int code = runUpload(
        c,
        [&](ModuleRun& s) {
            s.sequencer().setDeviceKind(kind);
            s.sequencer().image() = image;
            return s.session().upload().startImageWrite();
        },
        text(TextId::FastWriteDone));
    if (code == kExitOk)
        recordModuleSnapshot(c, sites::Operation::Send, kind, image,
                             clientOverProfile(c, sites::SnapshotRecorder::clientData(model)), 0);
    return code;
}

// Each option takes its value as plain text; ranges and formats are checked by the handler that
// reads it.
void addUploadCommandOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(kDurationOption,
                                        QStringLiteral("monitor: seconds of trace (default 10)."),
                                        QStringLiteral("S")));
    parser.addOption(QCommandLineOption(
        kOutOption,
        QStringLiteral("monitor: save the monitor text into FILE.TXT; snapshot: the file to "
                       "write."),
        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(kImeiOption,
                                        QStringLiteral("upload: the device's IMEI (15 digits)."),
                                        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(kDescriptionOption,
                                        QStringLiteral("upload: what went wrong (one line)."),
                                        QStringLiteral("T")));
    parser.addOption(QCommandLineOption(
        kServerOption,
        QStringLiteral("upload: the support server HOST[:PORT] instead of the setting."),
        QStringLiteral("HOST")));
}

} // namespace quorda::cli
