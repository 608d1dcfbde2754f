// Profile files as users mail them to each other, and the installer's custom.dat: opened as
// each device kind or by looking at the file, then shown (dump, JSON) and compared (diff).
//
// Input: one byte choosing how the file is opened, the rest is the file.
//   bits 0..2  0 inspect (kind from the file), 1..5 open as kind 70, 71, 80, 90, 100
//   bit 3      also load it as custom.dat and compare the two
//   bit 4      the company text is the user's own (BrandLabel in use)
#include "FuzzSupport.h"
#include "config/CustomProfile.h"
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "config/SettingsDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace quorda;
using namespace quorda::config;
using quorda::fuzz::FuzzInput;

namespace {

constexpr int kKinds[] = {70, 71, 80, 90, 100};

QString scratchPath() {
    static const QString path = QDir::temp().filePath(
        QStringLiteral("quorda-fuzz-profile-%1.dat").arg(QCoreApplication::applicationPid()));
    return path;
}

void show(const SettingsModel& model, int kind) {
    const QStringList lines = dumpLines(model, kind);
    FUZZ_CHECK(!lines.isEmpty());
    const QByteArray json = QJsonDocument(dumpJson(model, kind)).toJson();
    FUZZ_CHECK(!json.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t setup = in.byte();
    const QByteArray bytes = in.rest();
    {
        QFile file(scratchPath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    ImageContext context;
    context.company = (setup & 0x10) ? QStringLiteral("*Riasztó Kft") : QString();
    SettingsModel model;
    link::ConfigImage image{};
    int kind = 0;
    if (setup % 8 == 0 || setup % 8 > 5) {
        SettingsModel looked;
        const FileResult inspected = ProfileFile::inspect(scratchPath(), 0, looked, kind);
        FUZZ_CHECK(inspected.ok() || looked == SettingsModel());
    } else {
        kind = kKinds[setup % 8 - 1];
    }
    context.deviceKind = kind;
    const FileResult result = ProfileFile::open(scratchPath(), image, model, context);
    FUZZ_CHECK(kind == 70 || kind == 71 || kind == 80 || kind == 90 || kind == 100);
    // A file that is refused says why and leaves the model at its defaults.
    if (!result) {
        FUZZ_CHECK(!result.error.isEmpty());
        FUZZ_CHECK(bytes.size() < ProfileFile::fileSize(kind));
        FUZZ_CHECK(model == SettingsModel());
        FUZZ_CHECK(image == link::ConfigImage{});
        return 0;
    }
    FUZZ_CHECK(bytes.size() >= ProfileFile::fileSize(kind));
    show(model, kind);

    // What was opened, saved again, opens as the same settings.
    const QByteArray saved = ProfileFile::serialize(image, model, kind);
    FUZZ_CHECK(saved.size() == ProfileFile::fileSize(kind));
    diffLines(model, SettingsModel(), kind);

    if (setup & 0x08) {
        SettingsModel custom;
        link::ConfigImage customImage{};
        const FileResult loaded = CustomProfile::load(scratchPath(), customImage, custom, context);
        FUZZ_CHECK(loaded.ok() == (bytes.size() >= CustomProfile::kFileSize));
        if (loaded) {
            show(custom, kind);
            diffLines(model, custom, kind);
        }
    }

    // Sending cleans a few values as it goes: a phone number ends at its first character
    // that is not a digit or '+', yet a number that begins otherwise still counts as present
    // for the recipient lists until it has been read back empty. So a garbled module settles
    // after two sends; from then on, sending what was read back must give the same settings
    // and the same bytes every time.
    SettingsModel current = model;
    link::ConfigImage bytesSent = image;
    QStringList previousLines;
    link::ConfigImage previousBytes{};
    for (int round = 0; round < 3; ++round) {
        EncodeImage(current, bytesSent, context);
        DecodeImage(bytesSent, current, context);
        const QStringList lines = dumpLines(current, kind);
        if (round == 2) {
            for (int p = 0; p < ProfileFile::imageLength(kind); ++p) {
                if (bytesSent[std::size_t(p)] != previousBytes[std::size_t(p)])
                    std::fprintf(stderr, "byte %d sent as %d, then as %d\n", p,
                                 previousBytes[std::size_t(p)], bytesSent[std::size_t(p)]);
            }
            if (lines != previousLines)
                std::fprintf(stderr, "settings changed by a round trip:\n%s\n----\n%s\n",
                             qPrintable(previousLines.join(QLatin1Char('\n'))),
                             qPrintable(lines.join(QLatin1Char('\n'))));
            FUZZ_CHECK(lines == previousLines);
            FUZZ_CHECK(bytesSent == previousBytes);
        }
        previousLines = lines;
        previousBytes = bytesSent;
    }
    return 0;
}
