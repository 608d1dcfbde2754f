#pragma once

#include "sim/FaultPlan.h"
#include "sim/VirtualModule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <deque>
#include <memory>

namespace quorda::sim {

// Serves a virtual device (a VirtualModule or a VirtualDevice) on a pseudo-terminal, so the tool
// talks to it through the very same serial port code it uses for hardware.
class PtyServer : public QObject {
    Q_OBJECT
public:
    PtyServer(SimDevice& module, FaultPlan plan, QObject* parent = nullptr);
    ~PtyServer() override;

    // Creates the pseudo-terminal; false with errorString() on failure.
    bool start();
    // Closes the pseudo-terminal as an adapter pulled out of its socket would be: the client's
    // side hangs up. start() again makes a new one (with a new path).
    void stop();
    QString devicePath() const { return m_path; }
    QString errorString() const { return m_error; }
    const ReplyShaper& shaper() const { return m_shaper; }

signals:
    void received(const QByteArray& bytes);
    // The module's answer to the bytes just received; dropped: the fault plan kept it off the
    // line. Emitted after the module has taken the bytes in.
    void answered(const QByteArray& reply, bool dropped);

private:
    void onReadable();
    void flushDue();
    void writeAll(const QByteArray& bytes);

    SimDevice& m_module;
    ReplyShaper m_shaper;
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the line up while no client has it open
    QString m_path;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QElapsedTimer m_clock;
    QTimer m_sendTimer;
    std::deque<TimedChunk> m_queue; // absolute times, in order (a late reply overtaken)
    qint64 m_lineFreeAt = 0;
};

} // namespace quorda::sim
