#pragma once

#include <QByteArray>

namespace quorda::sim {

// Anything that answers the tool's bytes on the virtual line: a GSM module or one of the
// other devices. PtyServer and SimulatedLink serve any of them.
class SimDevice {
public:
    virtual ~SimDevice() = default;
    // Bytes from the tool; returns the device's answer bytes (possibly empty).
    virtual QByteArray feed(const QByteArray& bytes) = 0;
};

} // namespace quorda::sim
