#pragma once

#include "devices/TrackerCoordinate.h"

#include <QByteArray>
#include <cstdint>

namespace quorda::devices {

// 64-byte blocks of the GPS trackers, named by a page and an offset in the page:
//   BlockReadRequest  00 40 page offset 255-c c                 -> 64 bytes and a sum byte
//   BlockWriteFrame   00 80 page offset 255-c c, 64 bytes, one trailing byte (71 in all)
//                                                              -> AB 80 page offset 255-c c
// with c = (0x40 or 0x80) + page + offset - 1 mod 256, as for every six-byte frame.
inline constexpr int kTrackerBlockSize = 64;
inline constexpr int kTrackerBlockReplySize = kTrackerBlockSize + 1;
inline constexpr int kTrackerBlockWriteFrameSize = 6 + kTrackerBlockSize + 1;

QByteArray makeBlockReadRequest(int page, int offset);
QByteArray makeTrackerBlockWriteFrame(int page, int offset, const QByteArray& block64,
                                      std::uint8_t trailer);
// The sum of the 64 block bytes mod 256 (the last byte of a block answer).
std::uint8_t blockSum(const QByteArray& block64);

// The area tracker's position table: 32 blocks on pages 114..121, four to a page.
inline constexpr int kGridFirstPage = 114;
inline constexpr int kGridBlocks = 32;
inline constexpr int kRowsPerBlock = 2;
constexpr int gridBlockPage(int block) {
    return kGridFirstPage + block / 4;
}
constexpr int gridBlockOffset(int block) {
    return 64 * (block % 4);
}
// The device address of a block's first byte (page * 256 + offset).
constexpr int gridBlockAddress(int block) {
    return gridBlockPage(block) * 256 + gridBlockOffset(block);
}

// Value j (0..7) of a block: bytes 8j..8j+7 as v0 0C v1 0C v2 0C v3 0C, little-endian
// two's complement. Values 0..3 are row 2n+1 (1-based), 4..7 row 2n+2, in column order.
QByteArray encodeGridBlock(const CoordinateGrid& grid, int block);
void decodeGridBlock(const QByteArray& block64, int block, CoordinateGrid& grid);
// The block to write for the grid's rows: `base` (64 bytes the device or a profile holds;
// empty: none) unchanged when its values already are the grid's, else the grid's values
// written over it, so its filler bytes stay as they were.
QByteArray gridBlockOver(const QByteArray& base, const CoordinateGrid& grid, int block);
QByteArray encodeCoordinateValue(std::int32_t value);
std::int32_t decodeCoordinateValue(const QByteArray& block64, int index);

} // namespace quorda::devices
