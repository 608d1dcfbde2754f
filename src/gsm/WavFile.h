#pragma once

#include "base/UiText.h"

#include <QByteArray>
#include <QString>

namespace quorda::gsm {

// Why a file is not a voice message the module can play.
enum class WavFault {
    None,
    NotRiff,    // no "RIFF" ... "WAVE" at the start
    HeaderCut,  // a chunk header or the "fmt " chunk runs past the end of the file
    NoFormat,   // no "fmt " chunk before the sound data
    NotPcm,     // compressed (format tag other than 1)
    NotMono,    // more than one channel
    WrongRate,  // not 8000 samples a second
    WrongWidth, // not 8 bits a sample
    NoData,     // no "data" chunk
    NoSound,    // a "data" chunk without a single sound byte
    SoundCut,   // the "data" chunk announces more bytes than the file has (a copy cut short)
};

// The module plays 8 kHz, 8-bit, mono PCM: the file's chunks are walked from the RIFF header
// on (a "LIST" or "fact" chunk before the sound is passed over), the format is checked, and the
// sound bytes are what the "data" chunk holds. A data chunk that claims more bytes than the
// file has (a recording cut short) gives the bytes that are there, but is a fault: the
// module would play a message that stops in the middle. An empty one is a fault too.
struct WavSound {
    WavFault fault = WavFault::None;
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // Offset of the first sound byte in the file.
    int dataOffset = 0;
    // What the "data" chunk announces; data holds what the file has of it.
    qint64 announcedBytes = 0;
    QByteArray data;

    bool ok() const { return fault == WavFault::None; }
};

inline constexpr int kVoiceSampleRate = 8000;

WavSound parseWav(const QByteArray& file);

// "Rossz formátum", with what was found where the file differs from the module's format.
QString describeWavFault(const WavSound& sound, Language language);

} // namespace quorda::gsm
