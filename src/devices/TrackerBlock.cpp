/*
 * Builds the read and write frames for 64-byte tracker blocks and converts grid rows to and from
 * block bytes. Encoding and decoding share one layout, with value bytes at even positions and
 * filler at odd ones. TrackerLink sends the frames and checks a reply with blockSum, while
 * gridBlockOver lays new values over bytes already held.
 */
#include "devices/TrackerBlock.h"

#include "link/Frame.h"

namespace quorda::devices {
namespace {
constexpr char kFill = 0x0C;
}

QByteArray makeBlockReadRequest(int page, int offset) {
    return link::makeFrame(0, link::op::kReadBlock, static_cast<std::uint8_t>(page),
                           static_cast<std::uint8_t>(offset));
}

QByteArray makeTrackerBlockWriteFrame(int page, int offset, const QByteArray& block64,
                                      std::uint8_t trailer) {
    QByteArray frame = link::makeFrame(0, link::op::kWriteBlock, static_cast<std::uint8_t>(page),
                                       static_cast<std::uint8_t>(offset));
    frame += block64.left(kTrackerBlockSize);
    // Zeros fill up a short block (60 bytes gain four), so the frame length stays fixed for any
    // input.
    frame +=
        QByteArray(kTrackerBlockSize - qMin<qsizetype>(block64.size(), kTrackerBlockSize), '\0');
    frame += static_cast<char>(trailer);
    return frame;
}

std::uint8_t blockSum(const QByteArray& block64) {
    // Summing stops after 64 bytes, so a trailing sum byte is not counted.
    unsigned sum = 0;
    for (qsizetype i = 0; i < block64.size() && i < kTrackerBlockSize; ++i)
        sum += static_cast<std::uint8_t>(block64.at(i));
    return static_cast<std::uint8_t>(sum & 0xFF);
}

QByteArray encodeCoordinateValue(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // 475608 is 0x000741D8 and becomes D8 0C 41 0C 07 0C 00 0C.
    QByteArray bytes(8, kFill);
    for (int k = 0; k < 4; ++k)
        bytes[2 * k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return bytes;
}

// The last byte read is at 8 * index + 6, so the block must reach that far.
std::int32_t decodeCoordinateValue(const QByteArray& block64, int index) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= std::uint32_t(static_cast<std::uint8_t>(block64.at(8 * index + 2 * k))) << (8 * k);
    return static_cast<std::int32_t>(v);
}

QByteArray encodeGridBlock(const CoordinateGrid& grid, int block) {
    QByteArray bytes;
    bytes.reserve(kTrackerBlockSize);
    for (int j = 0; j < 8; ++j) {
        // Block 5 with j = 6 gives row 11, column 2; a block must stay within 0..31 to fit the 64
        // rows.
        const auto row = static_cast<std::size_t>(kRowsPerBlock * block + j / 4);
        bytes += encodeCoordinateValue(grid[row][static_cast<std::size_t>(j % 4)]);
    }
    return bytes;
}

void decodeGridBlock(const QByteArray& block64, int block, CoordinateGrid& grid) {
    for (int j = 0; j < 8; ++j) {
        const auto row = static_cast<std::size_t>(kRowsPerBlock * block + j / 4);
        grid[row][static_cast<std::size_t>(j % 4)] = decodeCoordinateValue(block64, j);
    }
}

QByteArray gridBlockOver(const QByteArray& base, const CoordinateGrid& grid, int block) {
    const QByteArray encoded = encodeGridBlock(grid, block);
    // Without a full base there is no filler to keep, so the fresh encoding is used whole.
    if (base.size() != kTrackerBlockSize)
        return encoded;
    QByteArray bytes = base;
    for (int i = 0; i < kTrackerBlockSize; i += 2)
        bytes[i] = encoded[i];
    return bytes;
}

} // namespace quorda::devices
