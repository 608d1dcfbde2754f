#pragma once

#include "sim/VirtualModule.h"

#include <QByteArray>
#include <functional>

namespace quorda::sim {

// The module's monitor trace: 00 FB 01 00 switches it on (AB AC 01 00, and the first burst
// follows the acknowledgement at once), 00 FB 00 00 off (the line being sent is cut and the
// acknowledgement follows it). While on, step() gives what the module sends unasked: a long
// burst of lines every tenth step, a single line every third. The trace is one endless text
// of numbered lines in code page 1250, so a test can tell exactly what was sent.
class VirtualMonitor {
public:
    static constexpr int kStepMs = 100;
    static constexpr int kBurstBytes = 3000;
    // Bytes of the current line sent before the "off" acknowledgement.
    static constexpr int kCutBytes = 17;

    explicit VirtualMonitor(VirtualModule& module);

    // Line k of the trace (CR LF at its end).
    static QByteArray traceLine(int k);
    // The first n bytes of the trace.
    static QByteArray trace(int n);

    bool on() const { return m_on; }
    QByteArray step();
    void setObserver(std::function<void(bool on)> observer) { m_observer = std::move(observer); }

private:
    QByteArray handle(const QByteArray& header);
    QByteArray take(int n);
    QByteArray takeLines(int atLeast);

    bool m_on = false;
    int m_step = 0;
    int m_line = 0;
    QByteArray m_rest; // what is left of the current line
    std::function<void(bool)> m_observer;
};

} // namespace quorda::sim
