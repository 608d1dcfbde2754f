// quorda-sim: a virtual GSM communicator on a pseudo-terminal.
#include "config/Cp1250.h"
#include "gsm/SimPhonebookFile.h"
#include "link/ConfigImage.h"
#include "sim/DeviceFactory.h"
#include "sim/ProbeFault.h"
#include "sim/PtyServer.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualDiagnostics.h"
#include "sim/VirtualModem.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualMonitor.h"
#include "sim/VirtualTracker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace quorda::sim;

namespace {

int fail(const QString& text, int code = 2) {
    QTextStream(stderr) << "quorda-sim: " << text << Qt::endl;
    return code;
}

// Points link at target by renaming a fresh link over it, so a reader never sees it missing
// while it moves.
bool pointLink(const QString& link, const QString& target) {
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) &&
           ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorda-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Virtual GSM communicator module, or with --kind 30 or 50 the GPRS ContactID\n"
        "communicator or the GPRS-to-ContactID converter, with --kind 60 or 61 a GPS tracker. "
        "Opens a pseudo-terminal, prints its\n"
        "device path on"
        "\n"
        "the first line of standard output and serves until killed."));
    parser.addHelpOption();
    const QCommandLineOption kindOpt(
        QStringLiteral("kind"),
        QStringLiteral("Device kind: 70, 71, 80, 90 or 100 (modules), 30 or 50, 60 or 61 "
                       "(GPS trackers)."),
        QStringLiteral("K"), QStringLiteral("71"));
    const QCommandLineOption versionOpt(QStringLiteral("version"),
                                        QStringLiteral("Software version byte, e.g. 28 for 2.8."),
                                        QStringLiteral("V"), QStringLiteral("28"));
    const QCommandLineOption imageOpt(QStringLiteral("image"),
                                      QStringLiteral("Load the memory from FILE (raw image or "
                                                     "profile; read from address 0; the rest "
                                                     "of the memory is 0xFF)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption blankOpt(
        QStringLiteral("blank"),
        QStringLiteral("Start with an erased memory (all 0xFF) instead of the factory "
                       "configuration of the kind."));
    const QCommandLineOption dropOpt(QStringLiteral("drop"),
                                     QStringLiteral("Share of replies not sent (0..1)."),
                                     QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption corruptOpt(QStringLiteral("corrupt"),
                                        QStringLiteral("Share of replies with a damaged byte."),
                                        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption chunkOpt(QStringLiteral("chunk"),
                                      QStringLiteral("Send replies in pieces of N bytes."),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption delayOpt(QStringLiteral("delay"),
                                      QStringLiteral("Wait MS milliseconds before each reply."),
                                      QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"),
                                     QStringLiteral("Emulate the byte time of this line speed."),
                                     QStringLiteral("BAUD"), QStringLiteral("0"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Random seed of the fault injection."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption logOpt(
        QStringLiteral("log"),
        QStringLiteral(
            "On stderr: every received chunk as hex (\"< \"), every answer (\"> \", or\n"
            "\"x \" when dropped; \"fault damaged\", \"fault late\" or \"fault copy\" after\n"
            "it when the fault options changed it) and every SMS the modem accepted\n"
            "(\"sms NUMBER TEXT\")."));
    const QCommandLineOption linkOpt(
        QStringLiteral("link"),
        QStringLiteral("Keep a symbolic link PATH to the pseudo-terminal, like the stable by-id "
                       "name of a USB adapter; it follows the module when it is plugged back."),
        QStringLiteral("PATH"));
    const QCommandLineOption unplugAfterOpt(
        QStringLiteral("unplug-after"),
        QStringLiteral("Once N bytes have arrived, close the pseudo-terminal as an unplugged "
                       "adapter would be, and plug back after --unplug-for (a new device; "
                       "--link follows it; its path is printed as another line)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption unplugForOpt(QStringLiteral("unplug-for"),
                                          QStringLiteral("How long the module stays unplugged."),
                                          QStringLiteral("MS"), QStringLiteral("1000"));
    parser.addOptions({kindOpt, versionOpt, imageOpt, blankOpt, dropOpt, corruptOpt, chunkOpt,
                       delayOpt, baudOpt, seedOpt, logOpt, linkOpt, unplugAfterOpt, unplugForOpt});
    const QCommandLineOption pinOpt(
        QStringLiteral("pin"),
        QStringLiteral("The modem's SIM has its PIN lock on with this PIN and starts locked."),
        QStringLiteral("PIN"));
    const QCommandLineOption imeiOpt(QStringLiteral("imei"),
                                     QStringLiteral("The modem's IMEI (15 digits)."),
                                     QStringLiteral("DIGITS"), QStringLiteral("356938035643809"));
    const QCommandLineOption phonebookOpt(
        QStringLiteral("phonebook"),
        QStringLiteral("Fill the SIM phonebook from a .sim file (row r to location r)."),
        QStringLiteral("FILE"));
    const QCommandLineOption refuseOpt(
        QStringLiteral("modem-refuse"),
        QStringLiteral("Modem commands starting with PREFIX (e.g. AT+CPBW=002) are refused; "
                       "may be repeated."),
        QStringLiteral("PREFIX"));
    const QCommandLineOption errorOpt(
        QStringLiteral("modem-error"),
        QStringLiteral("The answer to a refused command (default ERROR, e.g. "
                       "\"+CME ERROR: 21\")."),
        QStringLiteral("TEXT"), QStringLiteral("ERROR"));
    const QCommandLineOption loseOpt(
        QStringLiteral("modem-lose"),
        QStringLiteral("Modem commands starting with PREFIX (e.g. AT+CPIN) are carried out, but "
                       "their answer is lost; may be repeated."),
        QStringLiteral("PREFIX"));
    const QCommandLineOption promptDelayOpt(
        QStringLiteral("prompt-delay"),
        QStringLiteral("The modem shows the \"> \" prompt of AT+CMGS this long after the "
                       "command (a busy network)."),
        QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption modeLostOpt(
        QStringLiteral("mode-answer-lost"),
        QStringLiteral("The answer to the first modem-mode command is lost although the module "
                       "switches; in modem mode a mode command goes to the modem unanswered."));
    parser.addOptions(
        {pinOpt, imeiOpt, phonebookOpt, refuseOpt, errorOpt, loseOpt, promptDelayOpt, modeLostOpt});
    const QCommandLineOption ringSamplesOpt(
        QStringLiteral("ring-samples"),
        QStringLiteral("Signal samples recorded in the measurement ring (0 to 4064 and more)."),
        QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption ringPointerOpt(
        QStringLiteral("ring-pointer"),
        QStringLiteral("Ring pointer bytes 90 (position) and 91 (block) as given, e.g. 255,255."),
        QStringLiteral("P,B"));
    const QCommandLineOption ringErasedOpt(
        QStringLiteral("ring-erased"),
        QStringLiteral("An erased measurement ring: every sample and both pointer bytes 0xFF."));
    const QCommandLineOption ringUnitsOpt(
        QStringLiteral("ring-units"),
        QStringLiteral("32-byte units the ring records into: 127, or 128 so that the newest "
                       "sample can lie in the last units 126 and 127."),
        QStringLiteral("N"), QStringLiteral("127"));
    parser.addOptions({ringSamplesOpt, ringPointerOpt, ringErasedOpt, ringUnitsOpt});
    const QCommandLineOption storeFaultOpt(
        QStringLiteral("corrupt-store"),
        QStringLiteral("Store a byte written to ADDRESS with its lowest bit flipped while "
                       "acknowledging it as sent (a failing memory cell)."),
        QStringLiteral("ADDRESS"), QStringLiteral("-1"));
    const QCommandLineOption pokeOpt(
        QStringLiteral("poke"),
        QStringLiteral("The memory changes under the tool, as a keypad or another tool would "
                       "change it: ADDRESS takes VALUE (decimal) once N commands have been "
                       "carried out (at once without @N); may be repeated."),
        QStringLiteral("ADDRESS=VALUE[@N]"));
    parser.addOptions({storeFaultOpt, pokeOpt});
    const QCommandLineOption uploadDirOpt(
        QStringLiteral("upload-dir"),
        QStringLiteral("Write what each 256-byte block upload brought into DIR, as "
                       "slot-XXXX.bin (slot in hex: 0300 … 0600 voice, 0F00 siren, 0000 the "
                       "fast image write), every block as it arrived."),
        QStringLiteral("DIR"));
    const QCommandLineOption wrongAckOpt(
        QStringLiteral("upload-wrong-ack"),
        QStringLiteral("Acknowledge upload block N (0 = the first) with a wrong counter."),
        QStringLiteral("N"), QStringLiteral("-1"));
    const QCommandLineOption lostAckOpt(
        QStringLiteral("upload-lost-ack"),
        QStringLiteral("Do not acknowledge upload block N (0 = the first)."), QStringLiteral("N"),
        QStringLiteral("-1"));
    parser.addOptions({uploadDirOpt, wrongAckOpt, lostAckOpt});
    const QCommandLineOption duplicateOpt(
        QStringLiteral("duplicate"),
        QStringLiteral("Share of replies sent twice (the copy 20 ms after the first)."),
        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption lateOpt(
        QStringLiteral("late"),
        QStringLiteral("Share of replies held back --late-ms, so that the tool repeats its "
                       "command and the reply arrives while a later one is due."),
        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption lateMsOpt(QStringLiteral("late-ms"),
                                       QStringLiteral("How long a late reply is held back."),
                                       QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption negativeOpt(
        QStringLiteral("negative"),
        QStringLiteral(
            "Kinds 30, 50, 60 and 61: share of byte reads and writes (trackers: also block "
            "writes) refused with a "
            "negative reply (byte 0 not AB; a refused write is not stored)."),
        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption wrongEchoOpt(
        QStringLiteral("wrong-echo"),
        QStringLiteral(
            "Kinds 30, 50, 60 and 61: share of byte writes acknowledged with another data "
            "byte than the one written."),
        QStringLiteral("SHARE"), QStringLiteral("0"));
    const QCommandLineOption duplicateEveryOpt(
        QStringLiteral("duplicate-every"),
        QStringLiteral("Send every N-th reply twice as well (the copy 20 ms after the first); "
                       "with --duplicate-size only replies of that many bytes count (65: the "
                       "trackers' block replies)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption duplicateSizeOpt(
        QStringLiteral("duplicate-size"),
        QStringLiteral("Bytes of the replies --duplicate-every counts (0: all)."),
        QStringLiteral("BYTES"), QStringLiteral("0"));
    const QCommandLineOption firstProbeOpt(
        QStringLiteral("first-probe"),
        QStringLiteral("Answer the first detection probe (the read of the kind byte) wrongly: "
                       "negative (a refusal naming kind 187), stale (an answer to the version "
                       "read) or damaged (a wrong check byte)."),
        QStringLiteral("negative|stale|damaged"), QStringLiteral("none"));
    parser.addOptions({duplicateOpt, duplicateEveryOpt, duplicateSizeOpt, lateOpt, lateMsOpt,
                       negativeOpt, wrongEchoOpt, firstProbeOpt});
    const QCommandLineOption variantOpt(
        QStringLiteral("variant"),
        QStringLiteral("Kind 60: the firmware's link variant, new (byte access) or old (the "
                       "settings only by 64-byte block; byte writes are not answered)."),
        QStringLiteral("new|old"), QStringLiteral("new"));
    parser.addOptions({variantOpt});
    parser.process(app);

    bool ok = false;
    const int kind = parser.value(kindOpt).toInt(&ok);
    if (!ok || kind < 0 || kind > 255)
        return fail(QStringLiteral("--kind must be a number from 0 to 255"));
    // The other devices report their own software version unless one is asked for.
    const bool trackerKind = kind == 60 || kind == 61;
    const bool deviceKind = isVirtualDeviceKind(kind);
    const int version = (deviceKind || trackerKind) && !parser.isSet(versionOpt)
                            ? (trackerKind ? 12 : deviceFactoryVersion(kind))
                            : parser.value(versionOpt).toInt(&ok);
    if (!ok || version < 0 || version > 255)
        return fail(QStringLiteral("--version must be a number from 0 to 255"));

    FaultPlan plan;
    plan.dropShare = parser.value(dropOpt).toDouble();
    plan.corruptShare = parser.value(corruptOpt).toDouble();
    plan.chunkSize = parser.value(chunkOpt).toInt();
    plan.delayMs = parser.value(delayOpt).toInt();
    plan.baud = parser.value(baudOpt).toInt();
    // The kind-60 tracker's line runs at 4800 baud: its byte times, unless asked otherwise.
    if (kind == 60 && !parser.isSet(baudOpt))
        plan.baud = 4800;
    const QString variant = parser.value(variantOpt);
    if (variant != QLatin1String("new") && variant != QLatin1String("old"))
        return fail(QStringLiteral("--variant takes new or old"));
    plan.seed = parser.value(seedOpt).toUInt();
    plan.corruptStoredAddress = parser.value(storeFaultOpt).toInt(&ok);
    if (!ok || plan.corruptStoredAddress >= quorda::link::kImageSize)
        return fail(QStringLiteral("--corrupt-store takes an address from 0 to 8191"));
    if (plan.dropShare < 0 || plan.dropShare > 1 || plan.corruptShare < 0 || plan.corruptShare > 1)
        return fail(QStringLiteral("--drop and --corrupt take a share from 0 to 1"));
    plan.duplicateShare = parser.value(duplicateOpt).toDouble();
    plan.duplicateEvery = parser.value(duplicateEveryOpt).toInt(&ok);
    if (!ok || plan.duplicateEvery < 0)
        return fail(QStringLiteral("--duplicate-every takes a number of replies"));
    plan.duplicateSize = parser.value(duplicateSizeOpt).toInt(&ok);
    if (!ok || plan.duplicateSize < 0)
        return fail(QStringLiteral("--duplicate-size takes a number of bytes"));
    plan.lateShare = parser.value(lateOpt).toDouble();
    plan.lateMs = parser.value(lateMsOpt).toInt(&ok);
    DeviceFaults deviceFaults;
    deviceFaults.negativeShare = parser.value(negativeOpt).toDouble();
    deviceFaults.wrongEchoShare = parser.value(wrongEchoOpt).toDouble();
    deviceFaults.seed = plan.seed;
    for (const double share : {plan.duplicateShare, plan.lateShare, deviceFaults.negativeShare,
                               deviceFaults.wrongEchoShare}) {
        if (share < 0 || share > 1)
            return fail(QStringLiteral(
                "--duplicate, --late, --negative and --wrong-echo take a share from 0 to 1"));
    }
    if (!ok || plan.lateMs < 0)
        return fail(QStringLiteral("--late-ms takes a number of milliseconds"));
    ProbeFault probeFault = ProbeFault::None;
    if (!parseProbeFault(parser.value(firstProbeOpt), &probeFault))
        return fail(QStringLiteral("--first-probe takes negative, stale or damaged"));

    // A file or --blank replaces the factory configuration; a file fills an erased memory.
    const bool blank = parser.isSet(blankOpt) || parser.isSet(imageOpt);
    VirtualModule module(kind, version,
                         blank ? VirtualModule::Memory::Blank : VirtualModule::Memory::Factory);
    if (parser.isSet(imageOpt)) {
        QFile file(parser.value(imageOpt));
        if (!file.open(QIODevice::ReadOnly))
            return fail(
                QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()), 1);
        module.loadImage(file.readAll());
    }
    module.setCorruptStoredAddress(plan.corruptStoredAddress);
    for (const QString& poke : parser.values(pokeOpt)) {
        const QStringList parts = poke.split(QRegularExpression(QStringLiteral("[=@]")));
        bool okAddress = false;
        bool okValue = false;
        bool okAfter = parts.size() == 2;
        const int address = parts.value(0).toInt(&okAddress);
        const int value = parts.value(1).toInt(&okValue);
        const int after = parts.size() == 3 ? parts.at(2).toInt(&okAfter) : 0;
        if (parts.size() < 2 || parts.size() > 3 || !okAddress || !okValue || !okAfter ||
            address < 0 || address >= quorda::link::kImageSize || value < 0 || value > 255 ||
            after < 0)
            return fail(QStringLiteral("--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024"));
        module.addPoke({address, std::uint8_t(value), after});
    }

    const QString pin = parser.value(pinOpt);
    if (parser.isSet(pinOpt) &&
        (pin.size() != 4 ||
         !std::all_of(pin.begin(), pin.end(), [](QChar c) { return c.isDigit(); })))
        return fail(QStringLiteral("--pin takes 4 digits"));
    const QByteArray imei = parser.value(imeiOpt).toLatin1();
    if (imei.size() != 15 ||
        !std::all_of(imei.begin(), imei.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fail(QStringLiteral("--imei takes 15 digits"));
    VirtualModem modem(pin, imei);
    if (parser.isSet(phonebookOpt)) {
        quorda::gsm::SimPhonebook rows;
        const quorda::config::FileResult loaded =
            quorda::gsm::SimPhonebookFile::load(parser.value(phonebookOpt), rows);
        if (!loaded)
            return fail(loaded.error, 1);
        for (int r = 1; r <= VirtualModem::kLocations; ++r) {
            const quorda::gsm::PhonebookRow row = rows.row(r);
            if (!row.number.isEmpty())
                modem.phonebook()[r] = {quorda::config::Cp1250::encode(row.number),
                                        quorda::config::Cp1250::encode(row.name)};
        }
    }
    modem.setRefusals(parser.values(refuseOpt), parser.value(errorOpt).toLatin1());
    modem.setLostAnswers(parser.values(loseOpt));
    const int promptDelay = parser.value(promptDelayOpt).toInt(&ok);
    if (!ok || promptDelay < 0)
        return fail(QStringLiteral("--prompt-delay takes a number of milliseconds"));
    modem.setPromptDelay(promptDelay);
    module.setModeAnswerLost(parser.isSet(modeLostOpt));
    module.attachModem(&modem);
    DiagnosticsOptions diagnostics;
    diagnostics.ringSamples = parser.value(ringSamplesOpt).toInt(&ok);
    if (!ok || diagnostics.ringSamples < 0)
        return fail(QStringLiteral("--ring-samples must be a number of 0 or more"));
    diagnostics.ringUnits = parser.value(ringUnitsOpt).toInt(&ok);
    if (!ok || diagnostics.ringUnits < 127 || diagnostics.ringUnits > 128)
        return fail(QStringLiteral("--ring-units takes 127 or 128"));
    diagnostics.ringErased = parser.isSet(ringErasedOpt);
    diagnostics.pointerFromMemory = parser.isSet(imageOpt);
    if (parser.isSet(ringPointerOpt)) {
        const QStringList parts = parser.value(ringPointerOpt).split(QLatin1Char(','));
        bool okPosition = false;
        bool okBlock = false;
        if (parts.size() == 2) {
            diagnostics.pointerPosition = parts.at(0).toInt(&okPosition);
            diagnostics.pointerBlock = parts.at(1).toInt(&okBlock);
        }
        if (!okPosition || !okBlock || diagnostics.pointerPosition < 0 ||
            diagnostics.pointerPosition > 255 || diagnostics.pointerBlock < 0 ||
            diagnostics.pointerBlock > 255)
            return fail(QStringLiteral("--ring-pointer takes two bytes, e.g. 10,7"));
    }
    VirtualDiagnostics diagnosticsArea(module, diagnostics);
    VirtualMonitor monitor(module);
    const int wrongAck = parser.value(wrongAckOpt).toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--upload-wrong-ack takes a block number"));
    const int lostAck = parser.value(lostAckOpt).toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--upload-lost-ack takes a block number"));
    module.setWrongAckBlock(wrongAck);
    module.setLostAckBlock(lostAck);
    const QString uploadDir = parser.value(uploadDirOpt);
    if (!uploadDir.isEmpty() && !QDir().mkpath(uploadDir))
        return fail(QStringLiteral("cannot make the folder %1").arg(uploadDir), 1);
    const bool log = parser.isSet(logOpt);
    module.setUploadObserver([&uploadDir, log](int slot, const QByteArray& bytes) {
        const QString slotText = QStringLiteral("%1").arg(slot, 4, 16, QLatin1Char('0')).toUpper();
        if (log)
            QTextStream(stderr) << "upload " << slotText << ' ' << bytes.size() / 256 << " blocks"
                                << Qt::endl;
        if (uploadDir.isEmpty())
            return;
        QSaveFile file(QDir(uploadDir).filePath(QStringLiteral("slot-%1.bin").arg(slotText)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            QTextStream(stderr) << "quorda-sim: cannot write " << file.fileName() << Qt::endl;
    });
    monitor.setObserver([log](bool on) {
        if (log)
            QTextStream(stderr) << (on ? "monitor on" : "monitor off") << Qt::endl;
    });

    // Kinds 30 and 50 are served by a device of their own; the module above stays unused.
    std::unique_ptr<VirtualDevice> device;
    if (deviceKind) {
        QByteArray memory = blank ? QByteArray() : deviceFactoryMemory(kind);
        if (parser.isSet(imageOpt)) {
            QFile file(parser.value(imageOpt));
            if (!file.open(QIODevice::ReadOnly))
                return fail(
                    QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()),
                    1);
            memory = file.readAll();
        }
        device = std::make_unique<VirtualDevice>(kind, version, memory);
        device->setFaults(deviceFaults);
    }
    std::unique_ptr<VirtualTracker> tracker;
    if (trackerKind) {
        tracker = std::make_unique<VirtualTracker>(kind,
                                                   variant == QLatin1String("old")
                                                       ? VirtualTracker::Variant::Old
                                                       : VirtualTracker::Variant::New,
                                                   version);
        if (!blank)
            tracker->loadFactoryContent();
        if (parser.isSet(imageOpt)) {
            QFile file(parser.value(imageOpt));
            if (!file.open(QIODevice::ReadOnly))
                return fail(
                    QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()),
                    1);
            const QByteArray image = file.readAll().left(VirtualTracker::kMemorySize);
            tracker->memory().replace(0, image.size(), image);
            tracker->memory()[254] = static_cast<char>(version);
            tracker->memory()[255] = static_cast<char>(kind);
        }
        tracker->setFaults(deviceFaults);
    }
    SimDevice& served = tracker  ? static_cast<SimDevice&>(*tracker)
                        : device ? static_cast<SimDevice&>(*device)
                                 : module;
    ProbeFaultDevice probeFaulty(served, probeFault);

    PtyServer server(probeFaulty, plan);
    if (!server.start())
        return fail(QStringLiteral("cannot create a pseudo-terminal: ") + server.errorString(), 1);
    if (parser.isSet(logOpt)) {
        QObject::connect(&server, &PtyServer::received, [](const QByteArray& bytes) {
            QTextStream(stderr) << "< " << bytes.toHex(' ').toUpper() << Qt::endl;
        });
        QObject::connect(
            &server, &PtyServer::answered,
            [&modem, logged = qsizetype(0)](const QByteArray& reply, bool dropped) mutable {
                QTextStream err(stderr);
                err << (dropped ? "x " : "> ") << reply.toHex(' ').toUpper() << Qt::endl;
                // A test can tell a message that reached the modem twice from one
                // whose bytes merely passed twice.
                for (; logged < modem.messages().size(); ++logged) {
                    const VirtualModem::Message& m = modem.messages().at(logged);
                    err << "sms " << m.number << ' ' << m.text << Qt::endl;
                }
            });
        // What else the fault plan did to that answer, so a test with rare faults can tell
        // that they happened.
        QObject::connect(&server, &PtyServer::answered,
                         [&server, damaged = 0, late = 0, copies = 0]() mutable {
                             const ReplyShaper& shaper = server.shaper();
                             QTextStream err(stderr);
                             if (shaper.corrupted() > damaged)
                                 err << "fault damaged" << Qt::endl;
                             if (shaper.delayed() > late)
                                 err << "fault late" << Qt::endl;
                             if (shaper.duplicated() > copies)
                                 err << "fault copy" << Qt::endl;
                             damaged = shaper.corrupted();
                             late = shaper.delayed();
                             copies = shaper.duplicated();
                         });
    }
    // A delayed SMS prompt leaves with the monitor's steps.
    server.setUnsolicitedSource([&monitor, &modem] { return monitor.step() + modem.due(); },
                                VirtualMonitor::kStepMs);
    if (parser.isSet(logOpt)) {
        QObject::connect(&server, &PtyServer::streamed, [](const QByteArray& bytes) {
            QTextStream(stderr) << "~ " << bytes.toHex(' ').toUpper() << Qt::endl;
        });
    }
    if (device && parser.isSet(logOpt)) {
        // The frames of the device's own commands (restart, telnet, route), once each as the
        // device took them.
        static qsizetype logged = 0;
        QObject::connect(&server, &PtyServer::received, &server, [&device, &server] {
            QTimer::singleShot(0, &server, [&device] {
                const auto frames = device->commandFrames();
                for (; logged < frames.size(); ++logged)
                    QTextStream(stderr)
                        << "cmd " << frames.at(logged).toHex(' ').toUpper() << Qt::endl;
            });
        });
    }
    const QString linkPath = parser.value(linkOpt);
    if (!linkPath.isEmpty() && !pointLink(linkPath, server.devicePath()))
        return fail(QStringLiteral("cannot make the link %1").arg(linkPath), 1);
    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    const qint64 unplugAfter = parser.value(unplugAfterOpt).toLongLong();
    const int unplugFor = parser.value(unplugForOpt).toInt();
    qint64 arrived = 0;
    if (unplugAfter > 0) {
        QObject::connect(&server, &PtyServer::received, &server, [&](const QByteArray& bytes) {
            if (arrived >= unplugAfter)
                return;
            arrived += bytes.size();
            if (arrived < unplugAfter)
                return;
            // Out of the event that read the bytes: the server is not torn down under it.
            QTimer::singleShot(0, &server, [&] {
                server.stop();
                if (!linkPath.isEmpty())
                    QFile::remove(linkPath);
                QTextStream(stderr) << "quorda-sim: unplugged" << Qt::endl;
                QTimer::singleShot(unplugFor, &server, [&] {
                    if (!server.start()) {
                        QTextStream(stderr)
                            << "quorda-sim: cannot plug back: " << server.errorString() << Qt::endl;
                        QCoreApplication::exit(1);
                        return;
                    }
                    if (!linkPath.isEmpty())
                        pointLink(linkPath, server.devicePath());
                    QTextStream(stderr) << "quorda-sim: plugged back" << Qt::endl;
                    std::printf("%s\n", server.devicePath().toLocal8Bit().constData());
                    std::fflush(stdout);
                });
            });
        });
    }
    const int code = app.exec();
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return code;
}
