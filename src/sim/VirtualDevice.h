#pragma once

#include "sim/SimDevice.h"

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <functional>
#include <map>
#include <random>

namespace quorda::sim {

// Ways the device itself answers wrongly (the line's faults are the FaultPlan's).
struct DeviceFaults {
    // Share of byte reads and writes answered with a negative reply (byte 0 not 0xAB, the
    // frame check right); a refused write is not stored.
    double negativeShare = 0.0;
    // Share of byte writes whose reply echoes another data byte (the write is stored).
    double wrongEchoShare = 0.0;
    std::uint32_t seed = 1;
};

// One of the other devices (GPRS communicator, converter, trackers) as the tool sees it:
// a memory of 65536 bytes addressed by bytes 0 (high) and 2 (low) of six-byte frames.
//   00 00 a 00 read byte   -> AB 00 a value
//   00 01 a v  write byte  -> AB 01 a v
// Kind at 255 and software version at 254 answer the detection probe and the version
// query. Other operations are logged as command frames and not answered, unless a handler
// is registered for them (tracker blocks) or frameLength names a longer frame for them.
class VirtualDevice : public SimDevice {
public:
    static constexpr int kMemorySize = 65536;
    static constexpr std::uint8_t kNegativeReply = 0xEE;

    // memory: the content from address 0 (the rest is 0xFF); kind and version bytes are set
    // over it.
    VirtualDevice(int kind, int version, const QByteArray& memory = {});

    QByteArray feed(const QByteArray& bytes) override;

    QByteArray& memory() { return m_memory; }
    const QByteArray& memory() const { return m_memory; }
    int kind() const { return m_kind; }
    int version() const { return m_version; }
    void setFaults(const DeviceFaults& faults);

    using OperationHandler = std::function<QByteArray(const QByteArray& frame)>;
    // A handler answers the whole frame (of frameLength(operation) bytes).
    void setOperationHandler(std::uint8_t operation, OperationHandler handler);
    void setFrameLength(std::uint8_t operation, int length);

    // What the device has been told.
    QVector<int> writtenAddresses() const { return m_written; }
    QVector<int> readAddresses() const { return m_read; }
    // Frames of operations other than byte read and write (one-shot commands), in order.
    QVector<QByteArray> commandFrames() const { return m_commands; }
    int negativeReplies() const { return m_negatives; }
    int wrongEchoes() const { return m_wrongEchoes; }
    void clearLog();

private:
    QByteArray handle(const QByteArray& frame);
    int frameLength(std::uint8_t operation) const;
    bool chance(double share);

    int m_kind;
    int m_version;
    QByteArray m_memory;
    QByteArray m_pending;
    DeviceFaults m_faults;
    std::mt19937 m_random;
    std::map<std::uint8_t, OperationHandler> m_handlers;
    std::map<std::uint8_t, int> m_lengths;
    QVector<int> m_written;
    QVector<int> m_read;
    QVector<QByteArray> m_commands;
    int m_negatives = 0;
    int m_wrongEchoes = 0;
};

} // namespace quorda::sim
