#pragma once

#include "base/DeviceKind.h"
#include "devices/TrackerLink.h"
#include "devices/TrackerMemoryMap.h"

#include <QObject>
#include <optional>

namespace quorda::devices {

// What a kind-61 send changes: the number and the grid when given; what is not given stays
// as the device holds it. Saved bytes (a profile's memory, or the last read) that already
// say the same go as they are, byte for byte.
struct AreaEdits {
    std::optional<QString> number;
    std::optional<CoordinateGrid> grid;
    QByteArray savedFirst; // addresses 0..49, or empty
    QByteArray savedGrid;  // the 32 blocks (2048 bytes), or empty
};

inline constexpr int kAreaTrackerKind = kindCode(DeviceKind::AreaTracker);

// The kind-61 tracker (notify number and the 64-row position grid) over a TrackerLink.
//
//   queryVersion: read 254                                      -> versionRead
//   read:  bytes 0..49, then the 32 grid blocks (pages 114..121) -> readDone; the settings
//          change only when every block has arrived
//   send:  the kind byte (255) read: another kind ends the run  -> kindRefused
//          the number and its "*" from 30 (up to 46), then 32 block writes of a grid encoded
//          once when the send starts (each over the saved block) -> sendDone
class AreaTrackerSession : public QObject {
    Q_OBJECT
public:
    enum class Run { None, Version, Read, Send };

    AreaTrackerSession(link::SerialLink& link, TrackerLink::Gate gate, QObject* parent = nullptr);

    TrackerLink& trackerLink() { return m_link; }
    bool busy() const { return m_run != Run::None; }
    Run run() const { return m_run; }

    void queryVersion();
    void read();
    // The number must pass checkNotifyNumber and the grid parseGrid; a refused number
    // returns false and nothing is sent. Over the bytes of the last read.
    bool send(const QString& notifyNumber, const CoordinateGrid& grid);
    // A number other than the saved one must pass checkNotifyNumber (false: nothing sent).
    bool send(const AreaEdits& edits);
    void stop();

    const TrackerSettings& settings() const { return m_settings; }
    int version() const { return m_version; }
    // The bytes of the last complete read: 0..49, then the 32 blocks (2048 bytes).
    QByteArray rawFirst() const { return m_rawFirst; }
    QByteArray rawGrid() const { return m_rawGrid; }
    bool hasRead() const { return m_hasRead; }

signals:
    void versionRead(int version);
    void readDone();
    void sendDone();
    void progressed(int value, int maximum);
    void busyChanged(bool busy);
    void kindRefused(int found, int expected);

private:
    void onFinished();
    void onStepDone(int index, const QByteArray& result);
    void setRun(Run run);

    TrackerLink m_link;
    Run m_run = Run::None;
    TrackerSettings m_settings;
    TrackerSettings m_pendingSend;
    int m_version = -1;
    QByteArray m_rawFirst;
    QByteArray m_rawGrid;
    QByteArray m_pendingGrid;
    bool m_hasRead = false;
};

} // namespace quorda::devices
