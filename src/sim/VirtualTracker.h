#pragma once

#include <QByteArray>
#include <QVector>
#include <cstdint>

namespace quorda::sim {

// A GPS tracker (kind 60 or 61) as the tool sees it over the wire: a memory addressed as
// page * 256 + offset (version at 254, kind at 255) that answers
//   read byte   00/hi 00 lo 00          -> AB 00 lo value
//   write byte  hi 01 lo v              -> AB 01 lo v                 (not the old kind 60)
//   block read  00 40 page offset       -> the 64 bytes at page*256+offset and their sum
//   block write 00 80 page offset + 64 + trailer
//                                       -> AB 80 page offset; kind 60 takes the block only
//                                          when the trailer is the sum of the 64 bytes and
//                                          else answers 00 80 page offset (negative)
// Bytes are fed as they arrive; a header with a wrong check is skipped byte by byte.
class VirtualTracker {
public:
    enum class Variant { New, Old };
    static constexpr int kMemorySize = 65536;

    explicit VirtualTracker(int kind = 61, Variant variant = Variant::New, int version = 12);

    QByteArray feed(const QByteArray& bytes);

    int kind() const { return m_kind; }
    Variant variant() const { return m_variant; }
    QByteArray& memory() { return m_memory; }
    const QByteArray& memory() const { return m_memory; }
    std::uint8_t at(int address) const { return static_cast<std::uint8_t>(m_memory.at(address)); }
    // The factory content of the kind (number and grid, or server, port, APN and G-sensor).
    void loadFactoryContent();

    QVector<int> writtenAddresses() const { return m_writtenAddresses; }
    QVector<int> writtenBlocks() const { return m_writtenBlocks; } // page * 256 + offset
    int refusedBlocks() const { return m_refusedBlocks; }

private:
    QByteArray handle(const QByteArray& frame);
    int frameLength(std::uint8_t operation) const;

    int m_kind;
    Variant m_variant;
    QByteArray m_memory;
    QByteArray m_pending;
    QVector<int> m_writtenAddresses;
    QVector<int> m_writtenBlocks;
    int m_refusedBlocks = 0;
};

} // namespace quorda::sim
