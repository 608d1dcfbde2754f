/*
 * Turns quorda-sim's command line into one SimOptions, or into a message saying which value is
 * wrong. A private table holds the Qt parser and the option objects, which serve twice: to
 * register the options and later to look up their values. The arguments have to be parsed before
 * the options are read. Reading settles the kind and version first, because later steps depend on
 * the kind, then the faults, the modem and the diagnostics. The first value refused ends the
 * reading, and no half-filled options are handed out.
 */
#include "sim/SimOptions.h"

#include "base/DeviceKind.h"
#include "link/ConfigImage.h"
#include "sim/DeviceFactory.h"

#include <QRegularExpression>
#include <algorithm>

namespace quorda::sim {

namespace {

// Without a value name the option is a plain switch; without a fallback its value is an empty text
// when it is not given. A fallback does not make isSet() true, which lets the readers tell a
// default from the same value typed by the user.
QCommandLineOption option(const char* name, const char* help, const char* value = nullptr,
                          const char* fallback = nullptr) {
    // The help is decoded as UTF-8 because the text of --upload-dir holds an ellipsis character,
    // which Latin-1 does not have.
    QCommandLineOption o(QString::fromLatin1(name), QString::fromUtf8(help));
    if (value)
        o.setValueName(QString::fromLatin1(value));
    if (fallback)
        o.setDefaultValue(QString::fromLatin1(fallback));
    return o;
}

} // namespace

// Declared in the order of the help text.
struct SimOptionParser::Table {
    QCommandLineParser parser;
    QCommandLineOption kind = option(
        "kind", "Device kind: 70, 71, 80, 90 or 100 (modules), 30 or 50, 60 or 61 (GPS trackers).",
        "K", "71");
    // This default reaches the GSM modules only: for the other devices read() puts in their own
    // version unless the option is typed.
    QCommandLineOption version =
        option("version", "Software version byte, e.g. 28 for 2.8.", "V", "28");
    QCommandLineOption image = option("image",
                                      "Load the memory from FILE (raw image or profile; read from "
                                      "address 0; the rest of the memory is 0xFF).",
                                      "FILE");
    QCommandLineOption blank = option("blank", "Start with an erased memory (all 0xFF) instead "
                                               "of the factory configuration of the kind.");
    QCommandLineOption drop = option("drop", "Share of replies not sent (0..1).", "SHARE", "0");
    QCommandLineOption corrupt =
        option("corrupt", "Share of replies with a damaged byte.", "SHARE", "0");
    QCommandLineOption chunk = option("chunk", "Send replies in pieces of N bytes.", "N", "0");
    QCommandLineOption delay =
        option("delay", "Wait MS milliseconds before each reply.", "MS", "0");
    // The default 0 means no byte times, except for kind 60, where readFaults() replaces it with
    // 4800.
    QCommandLineOption baud =
        option("baud", "Emulate the byte time of this line speed.", "BAUD", "0");
    // Goes to the line's fault plan and to the device's own faults alike.
    QCommandLineOption seed = option("seed", "Random seed of the fault injection.", "N", "1");
    QCommandLineOption log = option(
        "log", "On stderr: every received chunk as hex (\"< \"), every answer (\"> \", or\n"
               "\"x \" when dropped; \"fault damaged\", \"fault late\" or \"fault copy\" after\n"
               "it when the fault options changed it) and every SMS the modem accepted\n"
               "(\"sms NUMBER TEXT\").");
    QCommandLineOption link = option(
        "link",
        "Keep a symbolic link PATH to the pseudo-terminal, like the stable by-id name of a USB "
        "adapter; it follows the module when it is plugged back.",
        "PATH");
    QCommandLineOption unplugAfter = option(
        "unplug-after",
        "Once N bytes have arrived, close the pseudo-terminal as an unplugged adapter would be, "
        "and plug back after --unplug-for (a new device; --link follows it; its path is printed "
        "as another line).",
        "N", "0");
    QCommandLineOption unplugFor =
        option("unplug-for", "How long the module stays unplugged.", "MS", "1000");
    QCommandLineOption pin = option(
        "pin", "The modem's SIM has its PIN lock on with this PIN and starts locked.", "PIN");
    QCommandLineOption imei =
        option("imei", "The modem's IMEI (15 digits).", "DIGITS", "356938035643809");
    QCommandLineOption phonebook = option(
        "phonebook", "Fill the SIM phonebook from a .sim file (row r to location r).", "FILE");
    QCommandLineOption refuse = option("modem-refuse",
                                       "Modem commands starting with PREFIX (e.g. AT+CPBW=002) "
                                       "are refused; may be repeated.",
                                       "PREFIX");
    QCommandLineOption error = option(
        "modem-error", "The answer to a refused command (default ERROR, e.g. \"+CME ERROR: 21\").",
        "TEXT", "ERROR");
    QCommandLineOption lose = option("modem-lose",
                                     "Modem commands starting with PREFIX (e.g. AT+CPIN) are "
                                     "carried out, but their answer is lost; may be repeated.",
                                     "PREFIX");
    QCommandLineOption promptDelay = option("prompt-delay",
                                            "The modem shows the \"> \" prompt of AT+CMGS this "
                                            "long after the command (a busy network).",
                                            "MS", "0");
    QCommandLineOption modeLost = option(
        "mode-answer-lost",
        "The answer to the first modem-mode command is lost although the module switches; in "
        "modem mode a mode command goes to the modem unanswered.");
    QCommandLineOption ringSamples =
        option("ring-samples",
               "Signal samples recorded in the measurement ring (0 to 4064 and more).", "N", "500");
    // It has no default on purpose of the lookup: unless it is typed, readDiagnostics() leaves
    // both pointer fields as DiagnosticsOptions initialises them.
    QCommandLineOption ringPointer =
        option("ring-pointer",
               "Ring pointer bytes 90 (position) and 91 (block) as given, e.g. 255,255.", "P,B");
    QCommandLineOption ringErased = option(
        "ring-erased", "An erased measurement ring: every sample and both pointer bytes 0xFF.");
    QCommandLineOption ringUnits = option("ring-units",
                                          "32-byte units the ring records into: 127, or 128 so "
                                          "that the newest sample can lie in the last units 126 "
                                          "and 127.",
                                          "N", "127");
    // The default -1 lies outside the memory and so names no cell; FaultPlan takes only addresses
    // from 0 up as a fault.
    QCommandLineOption storeFault = option("corrupt-store",
                                           "Store a byte written to ADDRESS with its lowest bit "
                                           "flipped while acknowledging it as sent (a failing "
                                           "memory cell).",
                                           "ADDRESS", "-1");
    QCommandLineOption poke = option(
        "poke",
        "The memory changes under the tool, as a keypad or another tool would change it: "
        "ADDRESS takes VALUE (decimal) once N commands have been carried out (at once without "
        "@N); may be repeated.",
        "ADDRESS=VALUE[@N]");
    QCommandLineOption uploadDir = option(
        "upload-dir",
        "Write what each 256-byte block upload brought into DIR, as slot-XXXX.bin (slot in hex: "
        "0300 … 0600 voice, 0F00 siren, 0000 the fast image write), every block as it arrived.",
        "DIR");
    // Blocks count from 0, so the default -1 names none of them; the same holds for
    // --upload-lost-ack.
    QCommandLineOption wrongAck =
        option("upload-wrong-ack",
               "Acknowledge upload block N (0 = the first) with a wrong counter.", "N", "-1");
    QCommandLineOption lostAck =
        option("upload-lost-ack", "Do not acknowledge upload block N (0 = the first).", "N", "-1");
    // The 20 ms is the initial value of duplicateGapMs in FaultPlan, which no option changes.
    // Whoever changes it there has to change this text and the one of --duplicate-every.
    QCommandLineOption duplicate = option(
        "duplicate", "Share of replies sent twice (the copy 20 ms after the first).", "SHARE", "0");
    QCommandLineOption late = option("late",
                                     "Share of replies held back --late-ms, so that the tool "
                                     "repeats its command and the reply arrives while a later "
                                     "one is due.",
                                     "SHARE", "0");
    QCommandLineOption lateMs =
        option("late-ms", "How long a late reply is held back.", "MS", "1000");
    QCommandLineOption negative = option(
        "negative",
        "Kinds 30, 50, 60 and 61: share of byte reads and writes (trackers: also block writes) "
        "refused with a negative reply (byte 0 not AB; a refused write is not stored).",
        "SHARE", "0");
    QCommandLineOption wrongEcho = option("wrong-echo",
                                          "Kinds 30, 50, 60 and 61: share of byte writes "
                                          "acknowledged with another data byte than the one "
                                          "written.",
                                          "SHARE", "0");
    // With 3 here and a size of 65, the third, sixth and ninth 65-byte replies are copied, and
    // replies of other sizes do not advance the count. It works beside --duplicate, but a reply
    // that both pick still gets a single copy.
    QCommandLineOption duplicateEvery =
        option("duplicate-every",
               "Send every N-th reply twice as well (the copy 20 ms after the first); with "
               "--duplicate-size only replies of that many bytes count (65: the trackers' block "
               "replies).",
               "N", "0");
    QCommandLineOption duplicateSize = option(
        "duplicate-size", "Bytes of the replies --duplicate-every counts (0: all).", "BYTES", "0");
    // The default "none" is accepted as a typed value too, though the help names just the three
    // faults.
    QCommandLineOption firstProbe = option(
        "first-probe",
        "Answer the first detection probe (the read of the kind byte) wrongly: negative (a "
        "refusal naming kind 187), stale (an answer to the version read) or damaged (a wrong "
        "check byte).",
        "negative|stale|damaged", "none");
    QCommandLineOption variant = option("variant",
                                        "Kind 60: the firmware's link variant, new (byte access) "
                                        "or old (the settings only by 64-byte block; byte writes "
                                        "are not answered).",
                                        "new|old", "new");

    // The member initialisers have run by the time this body starts, so the option objects are
    // ready to be registered.
    Table() {
        parser.setApplicationDescription(QStringLiteral(
            "Virtual GSM communicator module, or with --kind 30 or 50 the GPRS ContactID\n"
            "communicator or the GPRS-to-ContactID converter, with --kind 60 or 61 a GPS "
            "tracker. Opens a pseudo-terminal, prints its\n"
            "device path on\n"
            "the first line of standard output and serves until killed."));
        parser.addHelpOption();
        // An option declared above is unknown to the parser until it stands in this list as well:
        // typing it would be an error, and looking it up would give nothing. The help prints the
        // options in this order, which is why --duplicate-every follows --duplicate here although
        // it is declared further down.
        parser.addOptions({kind,        version,    image,          blank,         drop,
                           corrupt,     chunk,      delay,          baud,          seed,
                           log,         link,       unplugAfter,    unplugFor,     pin,
                           imei,        phonebook,  refuse,         error,         lose,
                           promptDelay, modeLost,   ringSamples,    ringPointer,   ringErased,
                           ringUnits,   storeFault, poke,           uploadDir,     wrongAck,
                           lostAck,     duplicate,  duplicateEvery, duplicateSize, late,
                           lateMs,      negative,   wrongEcho,      firstProbe,    variant});
    }

    std::optional<SimOptions> read(QString* failure) const;
    bool readFaults(SimOptions& o, QString* failure) const;
    bool readModem(SimOptions& o, QString* failure) const;
    bool readDiagnostics(SimOptions& o, QString* failure) const;
};

namespace {

// Returns false so that a reader can store the message and leave in one statement. The failure
// pointer is written unchecked and must not be null.
bool rejected(QString* failure, const char* text) {
    *failure = QString::fromUtf8(text);
    return false;
}

} // namespace

// The line and the device's faults, checked in the order quorda-sim always checked them.
bool SimOptionParser::Table::readFaults(SimOptions& o, QString* failure) const {
    // Used for the conversions that must tell a wrong text from a real 0; toInt() gives 0 for
    // both.
    bool ok = false;
    FaultPlan& plan = o.plan;
    plan.dropShare = parser.value(drop).toDouble();
    plan.corruptShare = parser.value(corrupt).toDouble();
    plan.chunkSize = parser.value(chunk).toInt();
    plan.delayMs = parser.value(delay).toInt();
    // A typed --baud 0 counts as asked for, so it switches the byte times off for kind 60 too.
    plan.baud = parser.value(baud).toInt();
    // The kind-60 tracker's line runs at 4800 baud: its byte times, unless asked otherwise.
    if (o.kind == kindCode(DeviceKind::GprsTracker) && !parser.isSet(baud))
        plan.baud = 4800;
    // Checked for every kind, although it matters to kind 60 only. The comparison is
    // case-sensitive: "Old" is refused.
    const QString variantText = parser.value(variant);
    if (variantText != QLatin1String("new") && variantText != QLatin1String("old"))
        return rejected(failure, "--variant takes new or old");
    o.variant = variantText == QLatin1String("old") ? VirtualTracker::Variant::Old
                                                    : VirtualTracker::Variant::New;
    plan.seed = parser.value(seed).toUInt();
    // Only the upper end is tested, since the default -1 has to pass as "no failing cell".
    plan.corruptStoredAddress = parser.value(storeFault).toInt(&ok);
    if (!ok || plan.corruptStoredAddress >= link::kImageSize)
        return rejected(failure, "--corrupt-store takes an address from 0 to 8191");
    if (plan.dropShare < 0 || plan.dropShare > 1 || plan.corruptShare < 0 || plan.corruptShare > 1)
        return rejected(failure, "--drop and --corrupt take a share from 0 to 1");
    plan.duplicateShare = parser.value(duplicate).toDouble();
    plan.duplicateEvery = parser.value(duplicateEvery).toInt(&ok);
    if (!ok || plan.duplicateEvery < 0)
        return rejected(failure, "--duplicate-every takes a number of replies");
    plan.duplicateSize = parser.value(duplicateSize).toInt(&ok);
    if (!ok || plan.duplicateSize < 0)
        return rejected(failure, "--duplicate-size takes a number of bytes");
    plan.lateShare = parser.value(late).toDouble();
    // A flag of its own, because the result is tested only after the shares below. The order of
    // the tests decides which message appears when several values are wrong.
    bool lateOk = false;
    plan.lateMs = parser.value(lateMs).toInt(&lateOk);
    o.deviceFaults.negativeShare = parser.value(negative).toDouble();
    o.deviceFaults.wrongEchoShare = parser.value(wrongEcho).toDouble();
    // One --seed feeds both fault sources, so a run can be set up again with a single number.
    o.deviceFaults.seed = plan.seed;
    // These four share one message, so the loop need not know which one failed; --drop and
    // --corrupt were tested earlier with their own.
    for (const double share : {plan.duplicateShare, plan.lateShare, o.deviceFaults.negativeShare,
                               o.deviceFaults.wrongEchoShare}) {
        if (share < 0 || share > 1)
            return rejected(failure, "--duplicate, --late, --negative and --wrong-echo take a "
                                     "share from 0 to 1");
    }
    if (!lateOk || plan.lateMs < 0)
        return rejected(failure, "--late-ms takes a number of milliseconds");
    // Writes the parsed fault straight into the options; on false the whole SimOptions is thrown
    // away, so its content no longer matters.
    if (!parseProbeFault(parser.value(firstProbe), &o.probeFault))
        return rejected(failure, "--first-probe takes negative, stale or damaged");

    // Pokes are kept in the order they were typed; without the option the list is empty and the
    // loop does nothing.
    for (const QString& text : parser.values(poke)) {
        // Splitting at either sign gives two or three parts: "256=51@1024" becomes 256, 51 and
        // 1024, while "256=51" becomes 256 and 51.
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[=@]")));
        bool okAddress = false;
        bool okValue = false;
        // True from the start for two parts, because then no count is converted that could set it;
        // the count stays 0, which means at once.
        bool okAfter = parts.size() == 2;
        // value() gives an empty text for a part that is not there, where at() would be out of
        // range. A lone "256" therefore leaves okValue false and is refused below.
        const int address = parts.value(0).toInt(&okAddress);
        const int value = parts.value(1).toInt(&okValue);
        const int after = parts.size() == 3 ? parts.at(2).toInt(&okAfter) : 0;
        if (parts.size() < 2 || parts.size() > 3 || !okAddress || !okValue || !okAfter ||
            address < 0 || address >= link::kImageSize || value < 0 || value > 255 || after < 0)
            return rejected(failure, "--poke takes ADDRESS=VALUE[@N], e.g. 256=51@1024");
        // The cast cannot lose anything, as the test above has limited the value to 0..255.
        o.pokes.push_back({address, std::uint8_t(value), after});
    }
    return true;
}

// The phonebook path, the refused commands and their answer are taken over unchecked; a phonebook
// file is not opened here.
bool SimOptionParser::Table::readModem(SimOptions& o, QString* failure) const {
    o.pin = parser.value(pin);
    // Tested only when typed: without --pin the text is empty, which means no PIN lock and would
    // fail the length test. An empty PIN typed on purpose is refused.
    if (parser.isSet(pin) &&
        (o.pin.size() != 4 ||
         !std::all_of(o.pin.begin(), o.pin.end(), [](QChar c) { return c.isDigit(); })))
        return rejected(failure, "--pin takes 4 digits");
    // Tested even when not typed, which the 15-digit default passes; a changed default has to keep
    // that form.
    o.imei = parser.value(imei).toLatin1();
    if (o.imei.size() != 15 ||
        !std::all_of(o.imei.begin(), o.imei.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return rejected(failure, "--imei takes 15 digits");
    o.phonebookPath = parser.value(phonebook);
    // values() collects every occurrence in the order typed, where value() would give the last one
    // only.
    o.refusals = parser.values(refuse);
    o.refusalAnswer = parser.value(error).toLatin1();
    o.lostAnswers = parser.values(lose);
    bool ok = false;
    // The default "0" converts like a typed number, so ok is false only for a text that is no
    // whole number.
    o.promptDelayMs = parser.value(promptDelay).toInt(&ok);
    if (!ok || o.promptDelayMs < 0)
        return rejected(failure, "--prompt-delay takes a number of milliseconds");
    o.modeAnswerLost = parser.isSet(modeLost);
    return true;
}

// Besides the measurement ring this reads the two upload acknowledgement faults, which go into
// SimOptions itself and not into the diagnostics part.
bool SimOptionParser::Table::readDiagnostics(SimOptions& o, QString* failure) const {
    bool ok = false;
    DiagnosticsOptions& d = o.diagnostics;
    // There is no upper limit here: counts beyond the 4064 named in the help are passed on as they
    // are.
    d.ringSamples = parser.value(ringSamples).toInt(&ok);
    if (!ok || d.ringSamples < 0)
        return rejected(failure, "--ring-samples must be a number of 0 or more");
    d.ringUnits = parser.value(ringUnits).toInt(&ok);
    if (!ok || d.ringUnits < 127 || d.ringUnits > 128)
        return rejected(failure, "--ring-units takes 127 or 128");
    d.ringErased = parser.isSet(ringErased);
    // Follows --image alone, whether or not --ring-pointer is typed as well.
    d.pointerFromMemory = parser.isSet(image);
    if (parser.isSet(ringPointer)) {
        const QStringList parts = parser.value(ringPointer).split(QLatin1Char(','));
        // Both flags start false, so a wrong number of parts skips the conversion and ends in the
        // same refusal as a bad number. "10,7" gives position 10 and block 7; "10" and "10,7,1"
        // are refused.
        bool okPosition = false;
        bool okBlock = false;
        if (parts.size() == 2) {
            d.pointerPosition = parts.at(0).toInt(&okPosition);
            d.pointerBlock = parts.at(1).toInt(&okBlock);
        }
        if (!okPosition || !okBlock || d.pointerPosition < 0 || d.pointerPosition > 255 ||
            d.pointerBlock < 0 || d.pointerBlock > 255)
            return rejected(failure, "--ring-pointer takes two bytes, e.g. 10,7");
    }
    // Any whole number passes, as the default -1 must; only a text that is no number is refused.
    o.wrongAckBlock = parser.value(wrongAck).toInt(&ok);
    if (!ok)
        return rejected(failure, "--upload-wrong-ack takes a block number");
    o.lostAckBlock = parser.value(lostAck).toInt(&ok);
    if (!ok)
        return rejected(failure, "--upload-lost-ack takes a block number");
    return true;
}

std::optional<SimOptions> SimOptionParser::Table::read(QString* failure) const {
    SimOptions o;
    bool ok = false;
    // Has to be set before trackerKind() is asked and before readFaults() chooses the baud rate,
    // since both go by the kind.
    o.kind = parser.value(kind).toInt(&ok);
    if (!ok || o.kind < 0 || o.kind > 255) {
        // The result is ignored here because this method returns an optional, not a bool.
        rejected(failure, "--kind must be a number from 0 to 255");
        return std::nullopt;
    }
    // The other devices report their own software version unless one is asked for.
    const bool deviceKind = isVirtualDeviceKind(o.kind);
    // When the device's own version is taken, nothing is converted and ok keeps the true it got
    // from the kind. Kind 60 gives 12, kind 30 what deviceFactoryVersion(30) says, and kind 71
    // converts the default "28". A typed --version wins for each of them.
    o.version = (deviceKind || o.trackerKind()) && !parser.isSet(version)
                    ? (o.trackerKind() ? 12 : deviceFactoryVersion(o.kind))
                    : parser.value(version).toInt(&ok);
    if (!ok || o.version < 0 || o.version > 255) {
        rejected(failure, "--version must be a number from 0 to 255");
        return std::nullopt;
    }
    // Stops at the first reader that fails, so the message of that one is not overwritten by a
    // later one.
    if (!readFaults(o, failure) || !readModem(o, failure) || !readDiagnostics(o, failure))
        return std::nullopt;
    if (parser.isSet(image))
        o.imagePath = parser.value(image);
    // A file or --blank replaces the factory configuration; a file fills an erased memory.
    o.blank = parser.isSet(blank) || parser.isSet(image);
    o.uploadDir = parser.value(uploadDir);
    o.log = parser.isSet(log);
    o.linkPath = parser.value(link);
    // Read as 64 bits, because it counts bytes over the whole run.
    o.unplugAfterBytes = parser.value(unplugAfter).toLongLong();
    o.unplugForMs = parser.value(unplugFor).toInt();
    return o;
}

SimOptionParser::SimOptionParser() : m_table(std::make_unique<Table>()) {}

// Defined here and not in the header, because destroying the table needs its complete type, which
// exists in this file only.
SimOptionParser::~SimOptionParser() = default;

// The caller parses the arguments through this reference before calling options(). It is valid as
// long as the SimOptionParser lives.
QCommandLineParser& SimOptionParser::parser() {
    return m_table->parser;
}

std::optional<SimOptions> SimOptionParser::options(QString* error) const {
    return m_table->read(error);
}

std::optional<SimOptions> parseSimOptions(const QStringList& arguments, QString* error) {
    SimOptionParser p;
    // Qt takes the first entry for the program's name and skips it, so without the added one
    // "--kind 30" would lose its "--kind". parse() reports a wrong option by returning false,
    // where process() would print the error and end the program.
    if (!p.parser().parse(QStringList{QStringLiteral("quorda-sim")} + arguments)) {
        *error = p.parser().errorText();
        return std::nullopt;
    }
    return p.options(error);
}

} // namespace quorda::sim
