#pragma once

#include "sim/SimDevice.h"

#include <QString>

namespace quorda::sim {

// How the first answers to the detection probe (the read of the kind byte, 255) go wrong:
// a device that refuses while busy, a reply left over from an earlier exchange, or a line
// that garbles the frame. Later probes are answered as the device answers.
enum class ProbeFault { None, Negative, Stale, Damaged };

// "negative", "stale", "damaged" (or "none"); false for anything else.
bool parseProbeFault(const QString& text, ProbeFault* fault);

// Serves a device, giving its first `count` probe answers wrongly.
class ProbeFaultDevice : public SimDevice {
public:
    ProbeFaultDevice(SimDevice& device, ProbeFault fault, int count = 1)
        : m_device(device), m_fault(fault), m_left(count) {}

    QByteArray feed(const QByteArray& bytes) override;
    int faultsGiven() const { return m_given; }

private:
    SimDevice& m_device;
    ProbeFault m_fault;
    int m_left;
    int m_given = 0;
    QByteArray m_lastSix; // the last six bytes the tool sent
};

} // namespace quorda::sim
