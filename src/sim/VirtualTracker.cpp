#include "sim/VirtualTracker.h"

#include "devices/TrackerBlock.h"
#include "devices/TrackerMemoryMap.h"
#include "link/Frame.h"

namespace quorda::sim {

using namespace quorda::devices;
using namespace quorda::link;

VirtualTracker::VirtualTracker(int kind, Variant variant, int version)
    : m_device(kind, version), m_variant(variant), m_random(1) {
    m_device.setFrameLength(op::kWriteBlock, kTrackerBlockWriteFrameSize);
    m_device.setOperationHandler(op::kReadBlock,
                                 [this](const QByteArray& frame) { return blockRead(frame); });
    m_device.setOperationHandler(op::kWriteBlock,
                                 [this](const QByteArray& frame) { return blockWrite(frame); });
    if (kind == 60 && variant == Variant::Old)
        m_device.setOperationHandler(op::kWriteByte,
                                     [](const QByteArray&) { return QByteArray(); });
}

void VirtualTracker::setFaults(const DeviceFaults& faults) {
    m_faults = faults;
    m_random.seed(faults.seed + 17);
    m_device.setFaults(faults);
}

void VirtualTracker::loadFactoryContent() {
    TrackerSettings s;
    if (kind() == 61) {
        s.notifyNumber = QStringLiteral("+36301234567");
        QByteArray first = memory().left(kAreaFirstReadLength);
        encodeTracker(areaTrackerMap(), s, first);
        memory().replace(0, first.size(), first);
        // A few areas around Budapest, Szeged and Debrecen; the other rows are zero.
        s.grid[0] = {474000, 189000, 476500, 193500};
        s.grid[1] = {-195608, 5608, 123, -1800000};
        s.grid[2] = {472500, 217000, 475800, 218500};
        s.grid[63] = {900000, 1800000, -900000, -1234567};
        for (int b = 0; b < kGridBlocks; ++b)
            memory().replace(gridBlockAddress(b), kTrackerBlockSize, encodeGridBlock(s.grid, b));
        return;
    }
    for (int a = 0; a < kGprsTrackerLength; ++a) {
        if (a != kTrackerVersionAddress)
            memory()[a] = static_cast<char>((a * 7 + 3) & 0x7F);
    }
    s.gSensorOff = false;
    s.ip = QStringLiteral("195.056.077.120");
    s.port = QStringLiteral("05000");
    s.apn = QStringLiteral("internet.telekom");
    QByteArray low = memory().left(kGprsTrackerLength);
    encodeTracker(gprsTrackerMap(), s, low);
    memory().replace(0, low.size(), low);
    const int base = kOldVariantPage * 256 + kOldVariantOffset;
    QByteArray block = memory().mid(base, kTrackerBlockSize);
    for (int i = 0; i < kTrackerBlockSize; ++i)
        block[i] = static_cast<char>(0x30 + (i % 40));
    encodeTracker(gprsTrackerBlockMap(), s, block);
    memory().replace(base, kTrackerBlockSize, block);
}

QByteArray VirtualTracker::blockRead(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    const int base = f[2] * 256 + f[3];
    const QByteArray block =
        memory().mid(base, kTrackerBlockSize).leftJustified(kTrackerBlockSize, '\xFF');
    return block + static_cast<char>(blockSum(block));
}

QByteArray VirtualTracker::blockWrite(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    const int base = f[2] * 256 + f[3];
    const QByteArray block = frame.mid(kShortFrameSize, kTrackerBlockSize);
    const auto trailer = static_cast<std::uint8_t>(frame.at(kTrackerBlockWriteFrameSize - 1));
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    const bool refused = m_faults.negativeShare > 0 && dist(m_random) < m_faults.negativeShare;
    if (refused || (kind() == 60 && trailer != blockSum(block))) {
        ++m_refusedBlocks;
        return makeFrame(VirtualDevice::kNegativeReply, op::kWriteBlock, f[2], f[3]);
    }
    if (base + kTrackerBlockSize <= kMemorySize)
        memory().replace(base, kTrackerBlockSize, block);
    m_writtenBlocks.append(base);
    return makeFrame(kPositiveReply, op::kWriteBlock, f[2], f[3]);
}

} // namespace quorda::sim
