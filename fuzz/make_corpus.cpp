// Writes the seed corpus of the fuzz targets: the exchanges of every operation with a module
// of every kind, clean and over a bad line, profile files as the tool saves them, modem answers
// and .sim files, the module's diagnostics records, modem operations over the module, and
// the device sessions of kinds 30 and 50 and the trackers' link.
//   fuzz_make_corpus <fuzz/corpus>
#include "config/CustomProfile.h"
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <random>

using namespace quorda;

namespace {

QDir g_root;
int g_files = 0;

void saveOne(const QString& target, const QString& name, const QByteArray& bytes) {
    g_root.mkpath(target);
    QFile file(g_root.filePath(target + QLatin1Char('/') + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++g_files;
}

// The device sessions' seeds also go to the sequencer target, behind its device marker
// (0xE0, fuzz/DeviceScript.h): that target drives every link on the reply engine.
void save(const QString& target, const QString& name, const QByteArray& bytes) {
    saveOne(target, name, bytes);
    if (target == QLatin1String("devices"))
        saveOne(QStringLiteral("sequencer"), QStringLiteral("device-") + name, char(0xE0) + bytes);
}

QByteArray repeat(const QByteArray& part, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

constexpr int kKinds[] = {70, 71, 80, 90, 100};
const char* const kOperations[] = {"read",  "send",    "pstn",    "version",  "activate",
                                   "clock", "restart", "pin-off", "lost-mode"};
constexpr int kOperationCount = 9;

// Step bytes of the sequencer target: low three bits what, high five a parameter.
constexpr char step(int what, int parameter) {
    return char((parameter << 3) | what);
}

void sequencerSeeds() {
    const QByteArray finish = repeat(QByteArray(1, step(1, 31)), 6);
    // Split answers, a lost one, a damaged one, a repeated one, with the ticks a resend needs.
    const QByteArray badLine = QByteArray() + step(2, 2) + step(3, 0) + step(0, 11) + step(4, 5) +
                               char(7) + step(0, 11) + step(1, 0) + step(5, 0) + step(0, 23) +
                               step(2, 4) + step(1, 3);
    for (int k = 0; k < 5; ++k) {
        for (int op = 0; op < kOperationCount; ++op) {
            const QByteArray head =
                QByteArray() + char(k) + char(0x80 | op) + char(k * 7 + op) + char(op * 13 + k);
            save("sequencer", QStringLiteral("%1-%2").arg(kKinds[k]).arg(kOperations[op]),
                 head + step(0, 0) + finish);
        }
        for (int op : {0, 1}) {
            const QByteArray head = QByteArray() + char(k) + char(0xC0 | op) + char(3) + char(4);
            save("sequencer", QStringLiteral("%1-%2-bad-line").arg(kKinds[k]).arg(kOperations[op]),
                 head + step(0, 0) + repeat(badLine, 40) + finish);
        }
    }
    // Findings, each with the input that showed it.
    // The repeat of a command that an accepted reply sent at once was not marked as a resend:
    // kind 71 read, first answer accepted, the second lost, ticks until the repeat.
    save("sequencer", QStringLiteral("regress-chained-command-resend"),
         QByteArray::fromHex("01800000") + step(0, 0) + step(2, 7) + step(3, 0) + step(0, 7));
    // The trackers' link (first byte 0xF0 and up): a clean run of both kinds, one over a bad
    // line with refusals and wrong echoes, and one with noise and made-up frames.
    const QByteArray trackerFinish = repeat(QByteArray() + step(1, 0) + step(0, 2), 120);
    const QByteArray trackerBadLine = QByteArray() + step(2, 3) + step(0, 1) + step(3, 0) +
                                      step(0, 3) + step(5, 0) + step(0, 1) + step(4, 2) + char(9) +
                                      step(0, 3) + step(1, 0) + step(5, 0) + step(0, 2);
    for (int kind : {61, 60}) {
        const char setup = char(kind == 60 ? 1 : 0);
        save("sequencer", QStringLiteral("tracker-%1").arg(kind),
             QByteArray() + char(0xF0) + setup + char(kind) + step(0, 0) + trackerFinish);
        save("sequencer", QStringLiteral("tracker-%1-bad-line").arg(kind),
             QByteArray() + char(0xF0) + char(setup | 6) + char(kind + 1) + step(0, 0) +
                 repeat(trackerBadLine, 30) + trackerFinish);
    }
    save("sequencer", QStringLiteral("tracker-noise"),
         QByteArray() + char(0xF1) + char(0) + char(3) + step(0, 0) + step(6, 8) +
             QByteArray::fromHex("ab00100012ed00112233") + step(7, 1) +
             repeat(QByteArray(1, char(0x0c)), 64) + step(7, 0) + QByteArray::fromHex("ab800000") +
             trackerFinish);
    // Something that is not a module: made-up frames and noise between the right answers.
    save("sequencer", QStringLiteral("100-read-noise"),
         QByteArray::fromHex("04800102") + step(0, 0) + step(6, 8) +
             QByteArray::fromHex("ab40000012ed00112233") + step(7, 1) +
             QByteArray::fromHex("ab400000") + repeat(QByteArray(1, char(0x5a)), 32) + step(7, 0) +
             QByteArray::fromHex("ab000000") + finish);
}

void detectionSeeds() {
    for (int kind : kKinds) {
        for (int search : {0, 1}) {
            const QByteArray steps = repeat(QByteArray() + char(0 | (2 << 2)) + char(1 | (5 << 2)) +
                                                char(0 | (0 << 2)) + char(1 | (2 << 2)),
                                            12);
            save("detection", QStringLiteral("%1-%2").arg(kind).arg(search ? "search" : "probe"),
                 char((kind << 1) | search) + steps);
        }
    }
    save("detection", QStringLiteral("noise"),
         QByteArray::fromHex("8f") + char(0) + char(2 | (5 << 2)) +
             QByteArray::fromHex("ab0000470e") + char(3) + QByteArray::fromHex("ab00ff47") +
             char(0) + char(3) + QByteArray::fromHex("0000ff05"));
}

void profileSeeds() {
    std::mt19937 random(17);
    for (int k = 0; k < 5; ++k) {
        const int kind = kKinds[k];
        config::ImageContext context;
        context.deviceKind = kind;
        // The defaults as a new installer saves them, and a module read with odd contents.
        config::SettingsModel model;
        link::ConfigImage image{};
        config::EncodeImage(model, image, context);
        save("profile", QStringLiteral("%1-defaults").arg(kind),
             char(k + 1) + config::ProfileFile::serialize(image, model, kind));
        for (auto& b : image)
            b = std::uint8_t(random());
        image[link::kKindAddress] = std::uint8_t(kind);
        config::SettingsModel read;
        config::DecodeImage(image, read, context);
        read.setValue(QStringLiteral("Edit2"), QStringLiteral("Kovács Béla"));
        save("profile", QStringLiteral("%1-read").arg(kind),
             char(0x18) + config::ProfileFile::serialize(image, read, kind));
    }
    link::ConfigImage image{};
    config::SettingsModel model;
    config::ImageContext context;
    config::EncodeImage(model, image, context);
    save("profile", QStringLiteral("custom"),
         char(0x09) + QByteArray(reinterpret_cast<const char*>(image.data()),
                                 config::CustomProfile::kFileSize));
    save("profile", QStringLiteral("short"), char(0x02) + QByteArray(100, 'x'));
    save("profile", QStringLiteral("empty"), QByteArray(1, char(0x08)));
}

// Phonebook target: the first byte modulo 3 picks the part (0 "+CPBR", 1 .sim file, 2 line
// builder); bit 7 takes a .sim file through real files.
void phonebookSeeds() {
    const QByteArray echo = "AT+CPBR=003\r\r\n";
    // Location byte 2 asks for location 3; no stale count.
    const QByteArray cpbr = QByteArray("\x00\x02\x00", 3);
    const QByteArray ok = "\r\n\r\nOK\r\n";
    save("phonebook", QStringLiteral("cpbr-entry"),
         cpbr + echo + "+CPBR: 3,\"+36301234567\",145,\"Anna\"" + ok);
    save("phonebook", QStringLiteral("cpbr-code-page"),
         cpbr + echo + "+CPBR: 3,\"1\",129,\"B\xE9la\"" + ok);
    save("phonebook", QStringLiteral("cpbr-long-fields"),
         cpbr + echo + "+CPBR: 103,\"" + QByteArray(34, '7') + "\",129,\"" + QByteArray(34, 'n') +
             "\"" + ok);
    save("phonebook", QStringLiteral("cpbr-empty"), cpbr + echo + "OK\r\n");
    save("phonebook", QStringLiteral("cpbr-error"), cpbr + echo + "+CME ERROR: 22\r\n");
    save("phonebook", QStringLiteral("cpbr-other-line"),
         cpbr + "AT+CPBR=002\r\r\n+CPBR: 2,\"1\",129,\"x\"" + ok);
    save("phonebook", QStringLiteral("cpbr-overflow"),
         QByteArray("\x00\x02\x7f", 3) + echo + "+CPBR: 3,\"" + QByteArray(200, '1'));

    QByteArray file = "6\r\n+36301234567\r\nAnna\r\n0612345\r\nIroda 2\r\n\r\n\r\n"
                      "\xB4\xE9la\r\n\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n";
    for (int r = 5; r <= 250; ++r)
        file += "\r\n\r\n";
    save("phonebook", QStringLiteral("sim-file"), QByteArray(1, char(1)) + file);
    save("phonebook", QStringLiteral("sim-file-on-disk"), QByteArray(1, char(0x82)) + file);
    save("phonebook", QStringLiteral("sim-short"),
         QByteArray(1, char(1)) + "3\n112\nSOS\n" + QByteArray(40, 'x') + "\n" +
             QByteArray(40, 'y') + "\n");
    save("phonebook", QStringLiteral("sim-bad-count"), QByteArray(1, char(1)) + "x\r\n1\r\nA\r\n");

    // PIN, number, name, SMS text, location; each value a length byte and its bytes.
    auto value = [](const QByteArray& bytes) { return char(bytes.size()) + bytes; };
    save("phonebook", QStringLiteral("line-values"),
         QByteArray(1, char(2)) + value("1234") + value("+36301234567") +
             value("Kov\xE1"
                   "cs") +
             value("Riaszt\xF3 teszt") + char(23));
    save("phonebook", QStringLiteral("line-syntax"),
         QByteArray(1, char(2)) + value("12\"4") + value("+3630\r") + value("a\"b\x1a") +
             value("x\x1b\x1a") + char(20 + 99));
}

// Diagnostics target: the first byte picks the part (0 status, 1 event record, 2 ring walk).
void diagnosticsSeeds() {
    for (int k = 0; k < 5; ++k) {
        QByteArray record(32, 0);
        for (int i = 0; i < 32; ++i)
            record[i] = char(i * 37 + k);
        record[3] = char(17);
        for (int i = 16; i < 32; ++i)
            record[i] = char(1 + i % 9);
        save("diagnostics", QStringLiteral("status-%1").arg(kKinds[k]),
             QByteArray() + char(0) + char(k) + char(k == 4 ? 25 : 18) + char(k % 4) + record);
    }
    QByteArray event(64, 0);
    for (int i = 0; i < 64; ++i)
        event[i] = char(i + 3);
    event[0] = char(1);
    std::uint8_t sum = 0;
    for (char c : event)
        sum = std::uint8_t(sum + std::uint8_t(c));
    save("diagnostics", QStringLiteral("event-record"),
         QByteArray() + char(1) + char(4) + char(0) + event + char(sum));
    save("diagnostics", QStringLiteral("event-bad-sum"),
         QByteArray() + char(1) + char(2) + char(1) + event + char(sum + 1));
    save("diagnostics", QStringLiteral("event-short"),
         QByteArray() + char(1) + char(0) + char(3) + event.left(20));

    // Blocks of 64 samples and their sum; a ring without an end marker, and one with it.
    auto block = [](int first, bool marker) {
        QByteArray b(64, 0);
        for (int i = 0; i < 64; ++i)
            b[i] = char((first + i) % 36);
        if (marker)
            b[10] = char(0xFF);
        std::uint8_t s = 0;
        for (char c : b)
            s = std::uint8_t(s + std::uint8_t(c));
        return char(65) + b + char(s);
    };
    QByteArray endless = QByteArray() + char(2) + char(20) + char(5);
    for (int i = 0; i < 66; ++i)
        endless += block(i, false);
    save("diagnostics", QStringLiteral("ring-round"), endless);
    save("diagnostics", QStringLiteral("ring-marker"),
         QByteArray() + char(2) + char(63) + char(0) + block(1, false) + block(2, true));
    save("diagnostics", QStringLiteral("ring-short-block"),
         QByteArray() + char(2) + char(40) + char(7) + char(12) + QByteArray(12, char(3)));
    save("diagnostics", QStringLiteral("ring-erased"),
         QByteArray() + char(2) + char(0xFF) + char(0xFF) + block(0, false));
    save("diagnostics", QStringLiteral("ring-position-past-block"),
         QByteArray() + char(2) + char(40) + char(3) + block(0, false));
}

// Modem target: operation (0 PIN off, 1 call, 2 SMS, 3 IMEI, 4 phonebook read, 5 write), SIM
// setup, seed, then steps as in the sequencer target's layout (low three bits what).
void modemSeeds() {
    const char* const names[] = {"pin-off", "call",           "sms",
                                 "imei",    "phonebook-read", "phonebook-write"};
    const QByteArray honest = repeat(QByteArray(1, step(1, 31)), 8);
    const QByteArray badLine = QByteArray() + step(2, 2) + step(3, 0) + step(0, 5) + step(4, 9) +
                               char(7) + step(0, 5) + step(6, 6) + step(0, 5) + step(7, 0) +
                               step(1, 3);
    for (int op = 0; op < 6; ++op) {
        // SIM setup: four entries, the PIN lock on for switching it off.
        const QByteArray head =
            QByteArray() + char(op) + char(op == 0 ? 0x09 : 0x08) + char(op * 11);
        save("modem", QStringLiteral("%1").arg(names[op]), head + honest);
        save("modem", QStringLiteral("%1-pieces").arg(names[op]),
             head + repeat(QByteArray() + step(2, 2) + step(0, 0), 80) + honest);
        save("modem", QStringLiteral("%1-bad-line").arg(names[op]),
             head + repeat(badLine, 20) + honest);
    }
    // The module switches to modem mode but its answer is lost (setup bit 7): the mode
    // command is repeated, then the modem is asked; PIN off and IMEI through it.
    for (const int op : {0, 3}) {
        const QByteArray head = QByteArray() + char(op) + char(op == 0 ? 0x89 : 0x88) + char(5);
        save("modem", QStringLiteral("%1-lost-mode").arg(names[op]), head + honest);
        save("modem", QStringLiteral("%1-lost-mode-bad-line").arg(names[op]),
             head + repeat(badLine, 20) + honest);
    }
    // A PIN line whose answer is lost: it is not sent again.
    save("modem", QStringLiteral("pin-off-lost-answer"),
         QByteArray() + char(0) + char(0x09) + char(3) + step(1, 3) + step(3, 0) +
             repeat(QByteArray(1, step(0, 31)), 4) + honest);
    // Findings, each with the input that showed it.
    // A late answer to a repeated "AT" check, arriving before the first write line went out,
    // was taken for that row's "OK" (here: with nothing to write, a step past the plan).
    save("modem", QStringLiteral("regress-late-at-answer-in-write"), QByteArray("AT+CAT+CGSNPBR"));
    save("modem", QStringLiteral("noise"),
         QByteArray() + char(4) + char(0x0a) + char(1) + step(1, 2) + step(5, 31) +
             QByteArray("\r\n+CPBR: 1,\"12\",129,\"x\"\r\n\r\nOK\r\nERROR\r\n\x00\xff") +
             step(1, 31));
}

} // namespace

// Device session scripts (fuzz/devices.cpp): set-up byte, then steps (param << 3 | what).
QByteArray deviceStep(int what, int param = 0) {
    return QByteArray(1, char(((param & 31) << 3) | what));
}

void devicesSeeds() {
    // A clean read of each kind: the device answers everything at once.
    for (int kind : {0, 1}) {
        QByteArray script(1, char(kind));
        script += deviceStep(6, 0) + deviceStep(0, 0);
        script += repeat(deviceStep(1, 5) + deviceStep(0, 0), 300);
        save("devices", QStringLiteral("%1-read").arg(kind ? 50 : 30), script);
    }
    // Late and repeated replies during a read of kind 30.
    QByteArray late(1, char(2));
    late += deviceStep(6, 0) + deviceStep(0, 0);
    late += repeat(deviceStep(2) + deviceStep(0, 3) + deviceStep(1, 6) + deviceStep(3) +
                       deviceStep(4) + deviceStep(0, 3),
                   300);
    save("devices", QStringLiteral("30-late-duplicate"), late);
    // Version, read, send and a one-shot command of kind 50.
    QByteArray run(1, char(3));
    run += deviceStep(6, 4) + deviceStep(0, 0) + deviceStep(1, 6) + deviceStep(6, 0);
    run += repeat(deviceStep(1, 2) + deviceStep(0, 3), 300);
    run += deviceStep(6, 1) + repeat(deviceStep(1, 3) + deviceStep(0, 3), 500);
    run += deviceStep(6, 3) + deviceStep(0, 4) + deviceStep(1);
    save("devices", QStringLiteral("50-read-send-command"), run);
    // Noise and a made-up frame in a read.
    QByteArray noise(1, char(0));
    noise += deviceStep(6, 0) + deviceStep(0, 0) + deviceStep(5, 15);
    for (int b = 0; b < 256; b += 7)
        noise += char(b);
    noise += deviceStep(7) + QByteArray::fromHex("AB000001") + repeat(deviceStep(1, 1), 20);
    save("devices", QStringLiteral("noise"), noise);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    g_root = QDir(QString::fromLocal8Bit(argv[1]));
    sequencerSeeds();
    detectionSeeds();
    profileSeeds();
    phonebookSeeds();
    diagnosticsSeeds();
    modemSeeds();
    devicesSeeds();
    std::printf("%d seed files written under %s\n", g_files, argv[1]);
    return 0;
}
