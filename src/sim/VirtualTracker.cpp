#include "sim/VirtualTracker.h"

#include "devices/TrackerBlock.h"
#include "devices/TrackerMemoryMap.h"
#include "link/Frame.h"

namespace quorda::sim {

using namespace quorda::devices;
using namespace quorda::link;

VirtualTracker::VirtualTracker(int kind, Variant variant, int version)
    : m_kind(kind), m_variant(variant), m_memory(kMemorySize, '\xFF') {
    m_memory[kTrackerVersionAddress] = static_cast<char>(version);
    m_memory[kKindAddressForProbe] = static_cast<char>(kind);
}

void VirtualTracker::loadFactoryContent() {
    TrackerSettings s;
    if (m_kind == 61) {
        s.notifyNumber = QStringLiteral("+36301234567");
        QByteArray first = m_memory.left(kAreaFirstReadLength);
        encodeTracker(areaTrackerMap(), s, first);
        m_memory.replace(0, first.size(), first);
        // A few areas around Budapest, Szeged and Debrecen; the other rows are zero.
        s.grid[0] = {474000, 189000, 476500, 193500};
        s.grid[1] = {-195608, 5608, 123, -1800000};
        s.grid[2] = {472500, 217000, 475800, 218500};
        s.grid[63] = {900000, 1800000, -900000, -1234567};
        for (int b = 0; b < kGridBlocks; ++b)
            m_memory.replace(gridBlockAddress(b), kTrackerBlockSize, encodeGridBlock(s.grid, b));
        return;
    }
    for (int a = 0; a < kGprsTrackerLength; ++a) {
        if (a != kTrackerVersionAddress)
            m_memory[a] = static_cast<char>((a * 7 + 3) & 0x7F);
    }
    s.gSensorOff = false;
    s.ip = QStringLiteral("195.056.077.120");
    s.port = QStringLiteral("05000");
    s.apn = QStringLiteral("internet.telekom");
    QByteArray low = m_memory.left(kGprsTrackerLength);
    encodeTracker(gprsTrackerMap(), s, low);
    m_memory.replace(0, low.size(), low);
    const int base = kOldVariantPage * 256 + kOldVariantOffset;
    QByteArray block = m_memory.mid(base, kTrackerBlockSize);
    for (int i = 0; i < kTrackerBlockSize; ++i)
        block[i] = static_cast<char>(0x30 + (i % 40));
    encodeTracker(gprsTrackerBlockMap(), s, block);
    m_memory.replace(base, kTrackerBlockSize, block);
}

int VirtualTracker::frameLength(std::uint8_t operation) const {
    return operation == op::kWriteBlock ? kTrackerBlockWriteFrameSize : kShortFrameSize;
}

QByteArray VirtualTracker::feed(const QByteArray& bytes) {
    m_pending += bytes;
    QByteArray out;
    while (m_pending.size() >= kShortFrameSize) {
        const auto* f = reinterpret_cast<const std::uint8_t*>(m_pending.constData());
        if (!isValidShortFrame(f)) {
            m_pending.remove(0, 1);
            continue;
        }
        const int length = frameLength(f[1]);
        if (m_pending.size() < length)
            break;
        out += handle(m_pending.left(length));
        m_pending.remove(0, length);
    }
    return out;
}

QByteArray VirtualTracker::handle(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    const int address = f[0] * 256 + f[2];
    switch (f[1]) {
    case op::kReadByte:
        return makeFrame(kPositiveReply, op::kReadByte, f[2], at(address));
    case op::kWriteByte:
        // The old kind-60 firmware knows only block access for its settings.
        if (m_kind == 60 && m_variant == Variant::Old)
            return {};
        if (address == kKindAddressForProbe || address == kTrackerVersionAddress)
            return makeFrame(kPositiveReply, op::kWriteByte, f[2], at(address));
        m_memory[address] = static_cast<char>(f[3]);
        m_writtenAddresses.append(address);
        return makeFrame(kPositiveReply, op::kWriteByte, f[2], f[3]);
    case op::kReadBlock: {
        const int base = f[2] * 256 + f[3];
        const QByteArray block =
            m_memory.mid(base, kTrackerBlockSize).leftJustified(kTrackerBlockSize, '\xFF');
        return block + static_cast<char>(blockSum(block));
    }
    case op::kWriteBlock: {
        const int base = f[2] * 256 + f[3];
        const QByteArray block = frame.mid(kShortFrameSize, kTrackerBlockSize);
        const auto trailer = static_cast<std::uint8_t>(frame.at(kTrackerBlockWriteFrameSize - 1));
        if (m_kind == 60 && trailer != blockSum(block)) {
            ++m_refusedBlocks;
            return makeFrame(0x00, op::kWriteBlock, f[2], f[3]);
        }
        if (base + kTrackerBlockSize <= kMemorySize)
            m_memory.replace(base, kTrackerBlockSize, block);
        m_writtenBlocks.append(base);
        return makeFrame(kPositiveReply, op::kWriteBlock, f[2], f[3]);
    }
    default:
        return {};
    }
}

} // namespace quorda::sim
