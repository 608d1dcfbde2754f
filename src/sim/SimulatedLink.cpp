/*
 * Joins a serial link to a virtual device in the same process: write() feeds the device at once,
 * the shaper turns its answer into chunks, and deliver() emits them from m_pending in order. A
 * chunk marked late sits in m_late until the next write on the open link has queued its own reply.
 */
#include "sim/SimulatedLink.h"

#include <QTimer>

namespace quorda::sim {

SimulatedLink::SimulatedLink(SimDevice& module, FaultPlan plan, QObject* parent)
    : SerialLink(parent), m_module(module), m_shaper(plan) {}

bool SimulatedLink::open() {
    m_open = false;
    if (m_missing.contains(m_name)) {
        emit openFailed(m_name, QStringLiteral("No such file or directory"));
        return false;
    }
    m_open = true;
    ++m_opens;
    return true;
}

void SimulatedLink::unplug() {
    m_open = false;
    m_pending.clear();
    m_late.clear();
    emit portLost(m_name, QStringLiteral("Input/output error"));
}

void SimulatedLink::write(const QByteArray& bytes) {
    // Recorded before the open check, so written() also lists bytes that a closed link lost.
    m_written.append(bytes);
    if (!m_open)
        return;
    const QByteArray answer = m_module.feed(bytes);
    std::deque<QByteArray> late;
    for (const TimedChunk& chunk : m_shaper.shape(static_cast<int>(bytes.size()), answer))
        (chunk.late ? late : m_pending).push_back(chunk.bytes);
    // What was late from before arrives after this command's own reply.
    for (const QByteArray& chunk : m_late)
        m_pending.push_back(chunk);
    m_late = std::move(late);
    // m_deliveryQueued keeps one timer outstanding, however many writes come before the event loop
    // runs.
    if (m_autoDeliver && !m_pending.empty() && !m_deliveryQueued) {
        m_deliveryQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_deliveryQueued = false;
            deliver();
        });
    }
}

int SimulatedLink::deliver(int maxChunks) {
    int count = 0;
    while (!m_pending.empty() && (maxChunks < 0 || count < maxChunks)) {
        // Copied and removed before the signal, because a receiver may call write() or unplug()
        // and so change m_pending.
        const QByteArray chunk = m_pending.front();
        m_pending.pop_front();
        ++count;
        emit bytesReceived(chunk);
    }
    return count;
}

} // namespace quorda::sim
