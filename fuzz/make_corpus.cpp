// Writes the seed corpus of the fuzz targets: the exchanges of every operation with a module
// of every kind, clean and over a bad line, and profile files as the tool saves them.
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

void save(const QString& target, const QString& name, const QByteArray& bytes) {
    g_root.mkpath(target);
    QFile file(g_root.filePath(target + QLatin1Char('/') + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++g_files;
}

QByteArray repeat(const QByteArray& part, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

constexpr int kKinds[] = {70, 71, 80, 90, 100};
const char* const kOperations[] = {"read",     "send",  "pstn",   "version",
                                   "activate", "clock", "restart"};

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
        for (int op = 0; op < 7; ++op) {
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

} // namespace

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
    std::printf("%d seed files written under %s\n", g_files, argv[1]);
    return 0;
}
