#pragma once

#include <QVector>
#include <bitset>
#include <cstdint>

namespace quorda::gsm {

// One point of the signal chart: the sample (0..35) and its label (0, 2, 4, … newest first).
struct RingSample {
    int label = 0;
    int value = 0;
};

// The walk backwards through the module's `MeasurementRing` from the newest sample.
//
// The ring pointer is two configuration bytes: 90 the sample position, 91 the number of the
// 32-byte unit holding the newest sample. Samples come in 64-byte blocks (block b covers
// units b and b+1, asked for as b + 128); the walk reads block after block, each from its
// position down to byte 0, lowering the block by 2 and going from below 0 to 125. The pointer
// may name any unit up to 127: blocks 126 and 127 start the walk at block 126.
//
// Unlike the module's own description of it, the walk here trusts nothing it has not checked:
// an impossible pointer (an erased 0xFF/0xFF, a position past the block) yields no data
// instead of indexing past the reply; a block is only read within the bytes received; and a
// sample already drawn in this walk ends it, so a ring without an end marker is not drawn
// round a second time: a sample position drawn once in this walk, or a block read once,
// ends it.
class RingWalk {
public:
    static constexpr int kBlockSize = 64;
    static constexpr int kUnitSize = 32;
    // Where the walk goes after block 0, as the module's own walk does.
    static constexpr int kWrapBlock = 125;
    // The ring's last unit: a pointer may name it (block 127 starts the walk at block 126,
    // read as 254).
    static constexpr int kHighestUnit = 127;
    static constexpr int kRingBytes = (kHighestUnit + 1) * kUnitSize;
    static constexpr int kBlockCommandOffset = 128;
    static constexpr int kEndMarkerAbove = 35;
    static constexpr int kLastLabel = 0x4000;

    enum class Start { Reading, InvalidPointer };
    enum class Step { NextBlock, Ended };

    // Takes the two pointer bytes; on Reading, block() and position() name the first block.
    Start start(int positionByte, int blockByte);
    // Draws the samples of a block reply: data holds count bytes (the 64 samples first). A
    // reply shorter than the position reaches is drawn only as far as it goes and ends the walk.
    Step takeBlock(const std::uint8_t* data, int count);

    int block() const { return m_block; }
    int position() const { return m_position; }
    // Byte 3 of the block command.
    int blockCommand() const { return m_block + kBlockCommandOffset; }
    int nextLabel() const { return m_label; }
    bool ended() const { return m_ended; }
    const QVector<RingSample>& samples() const { return m_samples; }
    // Samples drawn by the last takeBlock().
    QVector<RingSample> lastDrawn() const { return m_samples.mid(m_drawnBefore); }

private:
    Step end();

    int m_block = 0;
    int m_position = 0;
    int m_label = 0;
    bool m_ended = true;
    int m_drawnBefore = 0;
    std::bitset<kRingBytes> m_drawn;
    std::bitset<kHighestUnit + 1> m_readBlocks;
    QVector<RingSample> m_samples;
};

} // namespace quorda::gsm
