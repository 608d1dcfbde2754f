#pragma once

#include "base/DeviceKind.h"
#include "sim/VirtualDevice.h"

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <random>

namespace quorda::sim {

// A GPS tracker (kind 60 or 61): a VirtualDevice (byte access, memory addressed as
// page * 256 + offset, version at 254, kind at 255) with the trackers' 64-byte blocks:
//   block read  00 40 page offset       -> the 64 bytes at page*256+offset and their sum
//   block write 00 80 page offset + 64 + trailer
//                                       -> AB 80 page offset; kind 60 takes the block only
//                                          when the trailer is the sum of the 64 bytes and
//                                          else answers EE 80 page offset (negative)
// The old kind-60 firmware ("wavecom") does not answer byte writes: its settings go by block.
class VirtualTracker : public SimDevice {
public:
    enum class Variant { New, Old };
    static constexpr int kMemorySize = VirtualDevice::kMemorySize;

    explicit VirtualTracker(int kind = kindCode(DeviceKind::AreaTracker),
                            Variant variant = Variant::New, int version = 12);

    QByteArray feed(const QByteArray& bytes) override { return m_device.feed(bytes); }

    int kind() const { return m_device.kind(); }
    Variant variant() const { return m_variant; }
    QByteArray& memory() { return m_device.memory(); }
    const QByteArray& memory() const { return m_device.memory(); }
    std::uint8_t at(int address) const {
        return static_cast<std::uint8_t>(m_device.memory().at(address));
    }
    // Faults of the device itself: negative replies (byte access and block writes) and
    // wrong echoes (byte writes).
    void setFaults(const DeviceFaults& faults);
    // The factory content of the kind (number and grid, or server, port, APN and G-sensor),
    // from its listing (FactoryImage.h); kind and version bytes stay the device's.
    void loadFactoryContent();

    QVector<int> writtenAddresses() const { return m_device.writtenAddresses(); }
    QVector<int> writtenBlocks() const { return m_writtenBlocks; } // page * 256 + offset
    int refusedBlocks() const { return m_refusedBlocks; }

private:
    QByteArray blockRead(const QByteArray& frame);
    QByteArray blockWrite(const QByteArray& frame);

    VirtualDevice m_device;
    Variant m_variant;
    DeviceFaults m_faults;
    std::mt19937 m_random;
    QVector<int> m_writtenBlocks;
    int m_refusedBlocks = 0;
};

} // namespace quorda::sim
