#pragma once

#include "gsm/StatusRecord.h"
#include "sim/VirtualModule.h"

#include <QByteArray>
#include <array>

namespace quorda::sim {

// What the virtual module's status area, event log and signal ring hold.
struct DiagnosticsOptions {
    // Samples recorded in the ring (it holds ringUnits * 32; more overwrite the oldest).
    int ringSamples = 500;
    // 32-byte units the module records into: 127 (units 0 to 126, all that the walk from
    // block 125 reaches) or 128, whose newest sample can lie in the last units 126 and 127.
    int ringUnits = 127;
    // Every ring byte erased (0xFF) and the pointer bytes 90 and 91 too.
    bool ringErased = false;
    // Pointer bytes 90 and 91 as given instead of where the newest sample lies (-1: not set).
    int pointerPosition = -1;
    int pointerBlock = -1;
    // A loaded memory image already holds the pointer bytes: they stay as loaded unless given.
    bool pointerFromMemory = false;
};

// The module's diagnostics as the tool reads them:
//   02 (status byte at 512+i)   ─ AB 02 lo v; the record changes with every new cycle
//   08 (event record n, 1..9)   ─ 64 bytes and their sum
//   40 with byte 3 = block+128  ─ 64 ring bytes from unit `block` on and their sum
// Other 0x40 reads stay configuration block reads. Everything is a function of the cycle or
// the index, so tests can say exactly what the module holds.
class VirtualDiagnostics {
public:
    // Samples the ring keeps: the walk from block 125 reaches unit 126 at most.
    static constexpr int kRingSamples = 127 * 32;
    static constexpr int kRingBytes = 128 * 32;

    VirtualDiagnostics(VirtualModule& module, DiagnosticsOptions options = {});

    // The status area during cycle k (k counts the reads of address 512).
    static gsm::StatusRecord statusFor(int cycle);
    // Record n (1..9) of the event log, without the sum byte.
    static QByteArray eventRecord(int index);
    // The k-th sample ever recorded (0 the oldest).
    static int sampleValue(int k);

    int statusCycle() const { return m_cycle; }
    const std::array<std::uint8_t, kRingBytes>& ring() const { return m_ring; }

private:
    QByteArray statusByte(const QByteArray& header);
    QByteArray logRecord(const QByteArray& header) const;
    QByteArray block(const QByteArray& header) const;

    VirtualModule& m_module;
    int m_cycle = -1;
    std::array<std::uint8_t, kRingBytes> m_ring{};
};

} // namespace quorda::sim
