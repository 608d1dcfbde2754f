#include "sim/VirtualTracker.h"

#include "base/DeviceKind.h"
#include "devices/TrackerBlock.h"
#include "link/ConfigImage.h"
#include "link/Frame.h"
#include "sim/FactoryImage.h"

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
    if (kind == kindCode(DeviceKind::GprsTracker) && variant == Variant::Old)
        m_device.setOperationHandler(op::kWriteByte,
                                     [](const QByteArray&) { return QByteArray(); });
}

void VirtualTracker::setFaults(const DeviceFaults& faults) {
    m_faults = faults;
    // The same seed repeats the same refusals for the same writes; a new call starts the sequence
    // again.
    m_random.seed(faults.seed + 17);
    m_device.setFaults(faults);
}

void VirtualTracker::loadFactoryContent() {
    const QByteArray content = factoryMemory(kind());
    memory().replace(0, content.size(), content);
    memory()[kKindAddress] = static_cast<char>(kind());
    memory()[kVersionAddress] = static_cast<char>(m_device.version());
}

QByteArray VirtualTracker::blockRead(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    const int base = f[2] * 256 + f[3];
    // Page 1, offset 64 is address 320. What lies past the end of memory reads as 0xFF, and the
    // sum covers that filling too.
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
    if (refused || (kind() == kindCode(DeviceKind::GprsTracker) && trailer != blockSum(block))) {
        ++m_refusedBlocks;
        return makeFrame(VirtualDevice::kNegativeReply, op::kWriteBlock, f[2], f[3]);
    }
    if (base + kTrackerBlockSize <= kMemorySize)
        memory().replace(base, kTrackerBlockSize, block);
    m_writtenBlocks.append(base);
    return makeFrame(kPositiveReply, op::kWriteBlock, f[2], f[3]);
}

} // namespace quorda::sim
