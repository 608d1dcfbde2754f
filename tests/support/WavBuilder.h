#pragma once

// WAV files built byte by byte for the voice upload tests, and what the module keeps of them.
#include <QByteArray>
#include <QtEndian>

inline QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A "fmt " chunk: format tag (1 = PCM), channels, samples a second, bits a sample.
inline QByteArray fmtChunk(int tag, int channels, int rate, int bits) {
    return "fmt " + le32(16) + le16(quint16(tag)) + le16(quint16(channels)) + le32(quint32(rate)) +
           le32(quint32(rate * channels * bits / 8)) + le16(quint16(channels * bits / 8)) +
           le16(quint16(bits));
}

inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// An 8-bit mono PCM file of the sound; `between` stands between its "fmt " and "data" chunks.
inline QByteArray wavFile(const QByteArray& sound, int rate = 8000,
                          const QByteArray& between = {}) {
    return riff(fmtChunk(1, 1, rate, 8) + between + "data" + le32(quint32(sound.size())) + sound);
}

// What the module's slot must hold after an upload: the sound with 0xFE for 0xFF, then 0xFF
// up to the end of a block whose last three bytes are 0xFF.
inline QByteArray expectedSlot(const QByteArray& sound) {
    QByteArray out = sound;
    out.replace(char(0xFF), char(0xFE));
    out += QByteArray(3, char(0xFF));
    while (out.size() % 256 != 0)
        out += char(0xFF);
    return out;
}
