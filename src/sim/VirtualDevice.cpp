/*
 * Answers a byte stream from a flat memory: feed() collects bytes until takeFrame() yields a whole
 * frame, and handle() turns each frame into reply bytes, joined in the order the frames came. A
 * seeded random generator picks the byte reads and writes that are refused or echoed wrongly, so a
 * run can be repeated exactly. Operations with a registered handler bypass the memory, the faults
 * and the logs.
 */
#include "sim/VirtualDevice.h"

#include "link/ConfigImage.h"
#include "link/Frame.h"
#include "sim/FaultPlan.h"

namespace quorda::sim {

using namespace quorda::link;

// m_random takes its seed from m_faults, so m_faults must stay declared before it in the class.
VirtualDevice::VirtualDevice(int kind, int version, const QByteArray& memory)
    : m_kind(kind), m_version(version), m_memory(kMemorySize, char(0xFF)), m_random(m_faults.seed) {
    // As many bytes are replaced as inserted, which keeps the memory at its full size: 100 given
    // bytes overwrite 0 to 99.
    m_memory.replace(0, std::min<qsizetype>(memory.size(), kMemorySize), memory.left(kMemorySize));
    m_memory[kKindAddress] = static_cast<char>(kind);
    m_memory[kVersionAddress] = static_cast<char>(version);
}

void VirtualDevice::setFaults(const DeviceFaults& faults) {
    m_faults = faults;
    // Seeding again restarts the random sequence, even when the seed is unchanged.
    m_random.seed(faults.seed);
}

void VirtualDevice::setOperationHandler(std::uint8_t operation, OperationHandler handler) {
    m_handlers[operation] = std::move(handler);
}

void VirtualDevice::setFrameLength(std::uint8_t operation, int length) {
    m_lengths[operation] = length;
}

void VirtualDevice::clearLog() {
    m_written.clear();
    m_read.clear();
    m_commands.clear();
    m_negatives = 0;
    m_wrongEchoes = 0;
}

int VirtualDevice::frameLength(std::uint8_t operation) const {
    const auto it = m_lengths.find(operation);
    return it == m_lengths.end() ? kShortFrameSize : it->second;
}

bool VirtualDevice::chance(double share) {
    return drawShare(m_random, share);
}

QByteArray VirtualDevice::feed(const QByteArray& bytes) {
    m_pending.append(bytes);
    QByteArray out;
    const auto lengthOf = [this](std::uint8_t operation) { return frameLength(operation); };
    for (QByteArray frame = takeFrame(m_pending, lengthOf); !frame.isEmpty();
         frame = takeFrame(m_pending, lengthOf))
        out.append(handle(frame));
    return out;
}

QByteArray VirtualDevice::handle(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    // High byte 0x01 and low byte 0x02 give 258; two bytes reach 65535 at most, the last cell.
    const int address = (f[0] << 8) | f[2];
    if (const auto it = m_handlers.find(f[1]); it != m_handlers.end())
        return it->second(frame);
    switch (f[1]) {
    case op::kReadByte:
        if (chance(m_faults.negativeShare)) {
            ++m_negatives;
            return makeFrame(kNegativeReply, op::kReadByte, f[2], 0);
        }
        m_read.append(address);
        return makeFrame(kPositiveReply, op::kReadByte, f[2],
                         static_cast<std::uint8_t>(m_memory[address]));
    case op::kWriteByte:
        // Drawn before the store, so a refused write does not enter the write log either.
        if (chance(m_faults.negativeShare)) {
            ++m_negatives;
            return makeFrame(kNegativeReply, op::kWriteByte, f[2], f[3]);
        }
        m_memory[address] = static_cast<char>(f[3]);
        m_written.append(address);
        if (chance(m_faults.wrongEchoShare)) {
            ++m_wrongEchoes;
            // XOR with a nonzero constant cannot return the byte that was sent: 0x10 is echoed as
            // 0x4A.
            return makeFrame(kPositiveReply, op::kWriteByte, f[2],
                             static_cast<std::uint8_t>(f[3] ^ 0x5A));
        }
        return makeFrame(kPositiveReply, op::kWriteByte, f[2], f[3]);
    default:
        m_commands.append(frame);
        return {};
    }
}

} // namespace quorda::sim
