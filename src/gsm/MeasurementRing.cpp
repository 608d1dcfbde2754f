/*
 * Follows the ring from the newest sample to older ones, one block per takeBlock() call after a
 * successful start(). Two bit sets, of drawn positions and of read blocks, make the walk finite
 * even when no end marker turns up.
 */
#include "gsm/MeasurementRing.h"

namespace quorda::gsm {

RingWalk::Start RingWalk::start(int positionByte, int blockByte) {
    m_samples.clear();
    m_drawn.reset();
    m_readBlocks.reset();
    m_label = 0;
    m_drawnBefore = 0;
    m_ended = true;
    if (positionByte < 0 || blockByte < 0 || blockByte > kHighestUnit)
        return Start::InvalidPointer;
    int block = blockByte;
    int position = positionByte;
    // An odd unit is the upper half of an even block: unit 5, position 10 becomes block 4,
    // position 42. Unit 5, position 32 would become 64 and is refused below.
    if (block % 2 != 0) {
        block -= 1;
        position += kUnitSize;
    }
    if (position >= kBlockSize)
        return Start::InvalidPointer;
    m_block = block;
    m_position = position;
    m_ended = false;
    return Start::Reading;
}

RingWalk::Step RingWalk::end() {
    m_ended = true;
    return Step::Ended;
}

RingWalk::Step RingWalk::takeBlock(const std::uint8_t* data, int count) {
    // Set before the early return, so that lastDrawn() is empty after a refused call instead of
    // repeating the previous block.
    m_drawnBefore = static_cast<int>(m_samples.size());
    if (m_ended || data == nullptr)
        return end();
    m_readBlocks.set(static_cast<std::size_t>(m_block));
    for (int i = m_position; i >= 0; --i) {
        if (i >= count || i >= kBlockSize)
            return end();
        const auto at = static_cast<std::size_t>(m_block * kUnitSize + i);
        if (m_drawn.test(at))
            return end(); // come round to what this walk drew already
        if (data[i] > kEndMarkerAbove || m_label > kLastLabel)
            return end();
        m_samples.append({m_label, data[i]});
        m_label += 2;
        m_drawn.set(at);
    }
    m_block -= 2;
    if (m_block < 0)
        m_block = kWrapBlock;
    m_position = kBlockSize - 1;
    // Block 125 overlaps block 126 by one unit. After a start at block 126, position 40, byte 4063
    // (125 * 32 + 63) is already drawn, so block 125 is not requested.
    const auto top = static_cast<std::size_t>(m_block * kUnitSize + m_position);
    if (m_readBlocks.test(static_cast<std::size_t>(m_block)) || m_drawn.test(top))
        return end();
    return Step::NextBlock;
}

} // namespace quorda::gsm
