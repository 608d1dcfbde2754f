#pragma once

#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerLink.h"
#include "devices/TrackerMemoryMap.h"

#include <QObject>

namespace quorda::devices {

// The kind-60 tracker (server IP, port, APN, G-sensor switch) over a TrackerLink, in the two
// link variants of its firmware.
//
//   new variant  read:  bytes 0..254                          -> readDone
//                send:  the kind byte (255) confirmed, then only over a completed read:
//                       that read's 255 bytes with the named fields stored into them
//                       (applyTracker), byte by byte, each echo checked -> sendDone
//   old variant  read:  block page 98, offset 0 (sum checked) -> readDone (IP only)
//                send:  the kind confirmed, the same block read, the IP written into its
//                       even bytes 18..46,
//                       the block written back with the sum of the bytes sent -> sendDone
class GprsTrackerSession : public QObject {
    Q_OBJECT
public:
    enum class Variant { New, Old };
    enum class Run { None, Read, Send };
    enum class SendRefusal { None, NotRead, Field };

    GprsTrackerSession(link::SerialLink& link, TrackerLink::Gate gate, QObject* parent = nullptr);

    TrackerLink& trackerLink() { return m_link; }
    bool busy() const { return m_run != Run::None; }
    Run run() const { return m_run; }
    Variant variant() const { return m_variant; }
    // Applies to the next run.
    void setVariant(Variant variant) { m_variant = variant; }

    void read();
    // Every field the variant shows, over the last read.
    SendRefusal send(const TrackerSettings& wanted);
    // Only the named items; each goes as the saved bytes (a profile's memory, same indexing
    // as memory() or block(); empty: none) when they already say it, else encoded, after
    // its check unless it says what the saved bytes (or else the last read) hold. On a refusal
    // nothing is sent and fieldError says why (SendRefusal::Field). The device's kind byte is read
    // first: another kind ends the run with kindRefused before anything is written.
    SendRefusal send(const TrackerSettings& wanted, const QList<TrackerItem>& named,
                     const QByteArray& saved);
    TrackerFieldError fieldError() const { return m_fieldError; }
    void stop();

    const TrackerSettings& settings() const { return m_settings; }
    // New variant: the 255 bytes of the last completed read (or of the last send).
    QByteArray memory() const { return m_memory; }
    bool hasRead() const { return m_hasRead; }
    // Old variant: the 64 block bytes last read or written.
    QByteArray block() const { return m_block; }

signals:
    void readDone();
    void sendDone();
    void progressed(int value, int maximum);
    void busyChanged(bool busy);
    void badSumsChanged(int count);
    void kindRefused(int found, int expected);

private:
    void onStepDone(int index, const QByteArray& result);
    void onFinished();
    void setRun(Run run);

    TrackerLink m_link;
    Variant m_variant = Variant::New;
    Variant m_runVariant = Variant::New;
    Run m_run = Run::None;
    TrackerSettings m_settings;
    TrackerSettings m_pending;
    TrackerFieldError m_fieldError = TrackerFieldError::None;
    QByteArray m_memory;
    QByteArray m_pendingMemory;
    QByteArray m_block;
    QList<TrackerItem> m_named;
    QByteArray m_saved;
    bool m_hasRead = false;
};

} // namespace quorda::devices
