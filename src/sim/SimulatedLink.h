#pragma once

#include "link/SerialLink.h"
#include "sim/FaultPlan.h"
#include "sim/VirtualModule.h"

#include <QStringList>
#include <deque>

namespace quorda::sim {

// An in-process "cable" to a virtual device. Replies wait in a queue until deliver() is
// called (deterministic tests), or are delivered from the event loop when autoDeliver is on.
// Bytes written while the link is closed are lost, as on a real port. A late reply of the
// fault plan waits until the replies to the next command have been queued.
class SimulatedLink : public link::SerialLink {
    Q_OBJECT
public:
    explicit SimulatedLink(SimDevice& module, FaultPlan plan = {}, QObject* parent = nullptr);

    void setPortName(const QString& name) override { m_name = name; }
    QString portName() const override { return m_name; }
    void setBaudRate(int baud) override { m_baud = baud; }
    bool open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override;

    // Delivers queued reply chunks, each as its own received-data event, including replies to
    // commands sent meanwhile; at most maxChunks of them when it is not negative.
    int deliver(int maxChunks = -1);
    int pendingChunks() const { return static_cast<int>(m_pending.size()); }
    void setAutoDeliver(bool on) { m_autoDeliver = on; }
    // Names that open() refuses, to stand for a missing port.
    void setMissingPorts(const QStringList& names) { m_missing = names; }
    // The adapter pulled out: closed, replies in flight gone, the loss reported.
    void unplug();

    int baudRate() const { return m_baud; }
    QVector<QByteArray> written() const { return m_written; }
    int opens() const { return m_opens; }
    const ReplyShaper& shaper() const { return m_shaper; }

private:
    SimDevice& m_module;
    ReplyShaper m_shaper;
    QString m_name;
    int m_baud = 9600;
    bool m_open = false;
    bool m_autoDeliver = false;
    bool m_deliveryQueued = false;
    int m_opens = 0;
    QStringList m_missing;
    std::deque<QByteArray> m_pending;
    std::deque<QByteArray> m_late;
    QVector<QByteArray> m_written;
};

} // namespace quorda::sim
