/*
 * Takes a WAV file held in memory apart, decides whether the module can play it and words the
 * reason when it cannot. parseWav walks the chunks and either stops at a structural fault or
 * reaches the sound data, and only then judges the format. The format fields and byte counts stay
 * filled in beside the fault, because describeWavFault quotes them in its text.
 */
#include "gsm/WavFile.h"

#include <QtEndian>

namespace quorda::gsm {
namespace {

constexpr int kChunkHeader = 8;
constexpr int kFormatSize = 16;

// Nothing is checked here: the caller must already know that four bytes from at lie inside the
// array. The position need not be aligned.
quint32 le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

WavSound parseWav(const QByteArray& file) {
    WavSound sound;
    // The twelve bytes are "RIFF", a four-byte size and "WAVE". The size is not compared with the
    // file's real length.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        sound.fault = WavFault::NotRiff;
        return sound;
    }
    bool format = false;
    qsizetype at = 12;
    for (;;) {
        // Landing exactly on the end of the file, or beyond it, means the chunks ran out, and the
        // fault then names what is still missing.
        if (at + kChunkHeader > file.size()) {
            sound.fault = !format ? WavFault::NoFormat : WavFault::NoData;
            // A header that stops inside a chunk header is cut, not merely without data.
            if (at < file.size())
                sound.fault = WavFault::HeaderCut;
            return sound;
        }
        const QByteArray id = file.mid(at, 4);
        const quint32 size = le32(file, at + 4);
        // In a plain file "fmt " stands at 12 with its body at 20; 16 bytes on, "data" stands at
        // 36 and its sound starts at 44.
        const qsizetype body = at + kChunkHeader;
        if (id == "fmt ") {
            if (size < kFormatSize || body + kFormatSize > file.size()) {
                sound.fault = WavFault::HeaderCut;
                return sound;
            }
            sound.formatTag = le16(file, body);
            sound.channels = le16(file, body + 2);
            sound.sampleRate = static_cast<int>(le32(file, body + 4));
            sound.bitsPerSample = le16(file, body + 14);
            format = true;
        } else if (id == "data") {
            if (!format) {
                sound.fault = WavFault::NoFormat;
                return sound;
            }
            sound.dataOffset = static_cast<int>(body);
            sound.announcedBytes = size;
            // If 1000 bytes are announced and 600 are left, data gets 600 while announcedBytes
            // stays 1000, which the last check below reports as SoundCut.
            sound.data = file.mid(body, qMin<qsizetype>(size, file.size() - body));
            break;
        }
        // Chunks are padded to an even length.
        at = body + static_cast<qsizetype>(size) + (size & 1);
    }
    // The first mismatch wins, so a stereo file at 44100 is NotMono, and a wrong format is
    // reported ahead of empty or cut sound.
    if (sound.formatTag != 1)
        sound.fault = WavFault::NotPcm;
    else if (sound.channels != 1)
        sound.fault = WavFault::NotMono;
    else if (sound.sampleRate != kVoiceSampleRate)
        sound.fault = WavFault::WrongRate;
    else if (sound.bitsPerSample != 8)
        sound.fault = WavFault::WrongWidth;
    else if (sound.data.isEmpty())
        sound.fault = WavFault::NoSound;
    else if (sound.data.size() < sound.announcedBytes)
        sound.fault = WavFault::SoundCut;
    return sound;
}

QString describeWavFault(const WavSound& sound, Language language) {
    QString detail;
    switch (sound.fault) {
    case WavFault::None:
        return {};
    case WavFault::NotRiff:
        detail = uiText(TextId::WavNotRiff, language);
        break;
    case WavFault::HeaderCut:
        detail = uiText(TextId::WavHeaderCut, language);
        break;
    case WavFault::NoFormat:
        detail = uiText(TextId::WavNoFormat, language);
        break;
    case WavFault::NoData:
        detail = uiText(TextId::WavNoData, language);
        break;
    case WavFault::NoSound:
        detail = uiText(TextId::WavNoSound, language);
        break;
    case WavFault::SoundCut:
        detail =
            uiText(TextId::WavSoundCut, language).arg(sound.data.size()).arg(sound.announcedBytes);
        break;
    case WavFault::NotPcm:
    case WavFault::NotMono:
    case WavFault::WrongRate:
    case WavFault::WrongWidth:
        // These four share one text that lists all the values found, so a second mismatch hidden
        // by the order of the checks still shows.
        detail = uiText(TextId::WavFoundFormat, language)
                     .arg(sound.formatTag == 1 ? QStringLiteral("PCM")
                                               : QStringLiteral("format %1").arg(sound.formatTag))
                     .arg(sound.channels)
                     .arg(sound.sampleRate)
                     .arg(sound.bitsPerSample);
        break;
    }
    return uiText(TextId::BadFormat, language) + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace quorda::gsm
