#pragma once

#include "devices/DeviceLink.h"
#include "devices/MemoryMap.h"

#include <QList>
#include <QObject>
#include <functional>

namespace quorda::devices {

// One exchange of a run: the request to send (built when it is due, so a write takes the
// byte of that moment) and what to do with the reply that answers it.
struct DeviceStep {
    std::function<DeviceRequest()> request;
    std::function<void(const QByteArray& reply)> onReply;
};

// A device's memory and the runs on it, shared by its window and quorda-cli:
//
//   queryVersion  read address 254                              -> versionRead
//   read          the map's read ranges into a scratch copy;
//                 the copy replaces the memory once complete    -> readFinished
//   send(values)  the kind byte (255) read and confirmed, a read when none is complete,
//                 then the values applied over the bytes read (applyValues) and the map's
//                 write ranges written                          -> sendFinished
//   sendOneShot   the kind confirmed, then one frame, no reply awaited; ends a run
//                                                               -> oneShotSent
//   a kind byte other than the map's ends the run before anything is written
//                                                               -> kindRefused
//   stop          the run is dropped; the memory stays as it was
//
// A send never writes bytes that were not read from the device in this session: what the
// window does not show goes back exactly as read, never as zeros or leftovers.
class DeviceSession : public QObject {
    Q_OBJECT
public:
    enum class Run { None, Version, Read, Send, OneShot };

    DeviceSession(const MemoryMap& map, link::SerialLink& port, DeviceLink::Timing timing,
                  QObject* parent = nullptr);
    // The map's own link period, the first tick after firstTickMs.
    DeviceSession(const MemoryMap& map, link::SerialLink& port, QObject* parent = nullptr);

    DeviceLink& link() { return m_link; }
    const MemoryMap& map() const { return m_map; }
    // TransferBuffer: map().size bytes by device address; zero until a read completes.
    const QByteArray& memory() const { return m_memory; }
    bool hasCompleteRead() const { return m_readComplete; }
    DeviceValues values() const { return decodeMemory(m_map, m_memory); }
    // Software version from the version query; -1 before one.
    int softwareVersion() const { return m_version; }
    Run run() const { return m_run; }
    bool busy() const { return m_run != Run::None; }

    void queryVersion();
    void read();
    // source: the memory the values were saved with (a profile's), so that a value nobody
    // changed goes back as those exact bytes; empty: the values alone.
    void send(const DeviceValues& edited, const QByteArray& source = {});
    void sendOneShot(const QByteArray& frame);
    void stop();

signals:
    void progressChanged(int done, int total);
    void busyChanged(bool busy);
    void versionRead(int version);
    void readFinished();
    void sendFinished();
    void oneShotSent(const QByteArray& frame);
    // The device answered the kind read with another kind; nothing was written.
    void kindRefused(int found, int expected);

private:
    // The steps go out in order; done runs when all are answered.
    void runSteps(Run run, const QList<DeviceStep>& steps, const std::function<void()>& done);
    // Byte reads of the map's read ranges into `target` (indexed by address), and byte writes
    // of its write ranges from `source` that also store each acknowledged byte in memory().
    QList<DeviceStep> readSteps(QByteArray* target);
    QList<DeviceStep> writeSteps(const QByteArray* source);
    void issue(bool atOnce);
    void onReply(const QByteArray& reply);
    void finishRun();
    void setRun(Run run);
    void startWrite();
    DeviceStep kindStep();

    const MemoryMap& m_map;
    DeviceLink m_link;
    QByteArray m_memory;
    QByteArray m_scratch;
    QByteArray m_target;
    DeviceValues m_edited;
    QByteArray m_source;
    bool m_readComplete = false;
    int m_version = -1;
    Run m_run = Run::None;
    QList<DeviceStep> m_steps;
    int m_index = 0;
    int m_done = 0;
    int m_total = 0;
    std::function<void()> m_whenDone;
};

} // namespace quorda::devices
