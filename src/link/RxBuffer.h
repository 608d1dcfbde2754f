#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace quorda::link {

// Fixed receive buffer with a fill count. Bytes that do not fit are read and dropped,
// never stored; the count still grows so that length rules ("more than 6") see them.
template <int Capacity> class ReceiveBuffer {
public:
    ReceiveBuffer() { clear(); }

    // ClearReceive: all bytes 0xFF, count 0.
    void clear() {
        m_bytes.fill(0xFF);
        m_count = 0;
    }
    // Restart count: the bytes stay, the count goes to 0.
    void restart() { m_count = 0; }
    void setCount(int count) { m_count = count; }

    void append(const QByteArray& bytes) {
        for (char c : bytes) {
            if (m_count < Capacity)
                m_bytes[static_cast<std::size_t>(m_count)] = static_cast<std::uint8_t>(c);
            ++m_count;
        }
    }

    int count() const { return m_count; }
    static constexpr int capacity() { return Capacity; }
    std::uint8_t at(int i) const { return m_bytes[static_cast<std::size_t>(i)]; }
    void set(int i, std::uint8_t value) { m_bytes[static_cast<std::size_t>(i)] = value; }
    const std::uint8_t* data() const { return m_bytes.data(); }
    // The stored bytes (at most Capacity of them).
    QByteArray contents() const {
        return QByteArray(reinterpret_cast<const char*>(m_bytes.data()),
                          m_count < Capacity ? m_count : Capacity);
    }

private:
    std::array<std::uint8_t, Capacity> m_bytes{};
    int m_count = 0;
};

using RxBuffer = ReceiveBuffer<256>;
using ShortRxBuffer = ReceiveBuffer<6>;

} // namespace quorda::link
