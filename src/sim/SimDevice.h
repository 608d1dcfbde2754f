#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace quorda::sim {

// Anything that answers the tool's bytes on the virtual line: a GSM module or one of the
// other devices. PtyServer and SimulatedLink serve any of them.
class SimDevice {
public:
    virtual ~SimDevice() = default;
    // Bytes from the tool; returns the device's answer bytes (possibly empty).
    virtual QByteArray feed(const QByteArray& bytes) = 0;
};

// The next whole frame at the front of pending, taken off it; empty while none is complete.
// Bytes that start no valid six-byte frame are dropped one at a time (the device is out of
// step and looks for the next frame start); lengthOf gives a frame's length by its operation.
QByteArray takeFrame(QByteArray& pending, const std::function<int(std::uint8_t)>& lengthOf);

} // namespace quorda::sim
