#include "sim/VirtualMonitor.h"

#include "base/Cp1250.h"
#include "link/Frame.h"

namespace quorda::sim {

VirtualMonitor::VirtualMonitor(VirtualModule& module) {
    // The handler keeps the this pointer, so the monitor must stay in place while the module can
    // still call it.
    module.setOperationHandler(link::op::kMonitor,
                               [this](const QByteArray& header) { return handle(header); });
}

QByteArray VirtualMonitor::traceLine(int k) {
    static const char* const events[] = {
        "GSM hálózat: regisztrálva",         "Térerő mérés",
        "Bejövő hívás, hívószám ellenőrzés", "SMS küldés, válasz OK",
        "Bemenet állapot: nyugalom",         "Tápfeszültség rendben"};
    const QString line = QStringLiteral("%1 %2 [%3] ő ű Ő Ű\r\n")
                             .arg(k, 7, 10, QLatin1Char('0'))
                             .arg(QString::fromUtf8(events[k % 6]))
                             .arg(k % 32);
    return quorda::Cp1250::encode(line);
}

QByteArray VirtualMonitor::trace(int n) {
    QByteArray out;
    for (int k = 0; out.size() < n; ++k)
        out += traceLine(k);
    return out.left(n);
}

QByteArray VirtualMonitor::take(int n) {
    QByteArray out;
    while (out.size() < n) {
        if (m_rest.isEmpty())
            m_rest = traceLine(m_line++);
        const QByteArray part = m_rest.left(n - out.size());
        out += part;
        m_rest.remove(0, part.size());
    }
    return out;
}

QByteArray VirtualMonitor::takeLines(int atLeast) {
    QByteArray out = m_rest;
    m_rest.clear();
    while (out.size() < atLeast)
        out += traceLine(m_line++);
    return out;
}

QByteArray VirtualMonitor::step() {
    if (!m_on)
        return {};
    ++m_step;
    // Switching on counts as step 1, so bursts come at 11, 21, 31; step 21 is also a multiple of
    // 3, and the burst wins.
    if (m_step % 10 == 1)
        return takeLines(kBurstBytes);
    if (m_step % 3 == 0)
        return takeLines(1);
    return {};
}

QByteArray VirtualMonitor::handle(const QByteArray& header) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(header.constData());
    const QByteArray ack = link::makeFrame(link::kPositiveReply, 0xAC, f[2], f[3]);
    const bool wasOn = m_on;
    m_on = f[2] != 0;
    if (m_observer && wasOn != m_on)
        m_observer(m_on);
    // A repeated on command brings a fresh burst but no observer call.
    if (m_on) {
        m_step = 1;
        return ack + takeLines(kBurstBytes);
    }
    return wasOn ? take(kCutBytes) + ack : ack;
}

} // namespace quorda::sim
