#include "devices/AreaTrackerSession.h"

#include "devices/TrackerBlock.h"
#include "devices/TrackerFieldCheck.h"

namespace quorda::devices {

AreaTrackerSession::AreaTrackerSession(link::SerialLink& link, TrackerLink::Gate gate,
                                       QObject* parent)
    : QObject(parent), m_link(link, std::move(gate)) {
    connect(&m_link, &TrackerLink::finished, this, &AreaTrackerSession::onFinished);
    connect(&m_link, &TrackerLink::progressed, this, &AreaTrackerSession::progressed);
}

void AreaTrackerSession::setRun(Run run) {
    const bool wasBusy = busy();
    m_run = run;
    if (wasBusy != busy())
        emit busyChanged(busy());
}

void AreaTrackerSession::queryVersion() {
    setRun(Run::Version);
    m_link.run({TrackerStep::readBytes(kTrackerVersionAddress, 1)});
}

void AreaTrackerSession::read() {
    QVector<TrackerStep> steps{TrackerStep::readBytes(0, kAreaFirstReadLength)};
    for (int b = 0; b < kGridBlocks; ++b)
        steps.append(TrackerStep::readBlock(gridBlockPage(b), gridBlockOffset(b), false));
    setRun(Run::Read);
    m_link.run(steps);
}

bool AreaTrackerSession::send(const QString& notifyNumber, const CoordinateGrid& grid) {
    if (checkNotifyNumber(notifyNumber) != TrackerFieldError::None)
        return false;
    TrackerSettings wanted = m_settings;
    wanted.notifyNumber = notifyNumber;
    wanted.grid = grid;
    // The number's bytes and its "*": a 16-character number puts the "*" on 46.
    QByteArray memory(kAreaFirstReadLength, '\xFF');
    encodeTracker(areaTrackerMap(), wanted, memory);
    const QByteArray numberBytes = memory.mid(kAreaNumberAddress, notifyNumber.size() + 1);
    QVector<TrackerStep> steps{TrackerStep::writeBytes(kAreaNumberAddress, numberBytes)};
    for (int b = 0; b < kGridBlocks; ++b)
        steps.append(TrackerStep::writeBlock(gridBlockPage(b), gridBlockOffset(b),
                                             encodeGridBlock(grid, b), 0x00));
    setRun(Run::Send);
    m_pendingSend = wanted;
    m_link.run(steps);
    return true;
}

void AreaTrackerSession::stop() {
    m_link.stop();
    setRun(Run::None);
}

void AreaTrackerSession::onFinished() {
    const Run run = m_run;
    const QVector<QByteArray>& results = m_link.results();
    setRun(Run::None);
    switch (run) {
    case Run::Version:
        m_version = results.isEmpty() || results.first().isEmpty()
                        ? -1
                        : static_cast<std::uint8_t>(results.first().at(0));
        emit versionRead(m_version);
        break;
    case Run::Read: {
        m_rawFirst = results.value(0);
        m_rawGrid.clear();
        TrackerSettings read;
        decodeTracker(areaTrackerMap(), m_rawFirst, read);
        for (int b = 0; b < kGridBlocks; ++b) {
            const QByteArray block = results.value(1 + b);
            m_rawGrid += block;
            decodeGridBlock(block, b, read.grid);
        }
        m_settings = read;
        m_hasRead = true;
        emit readDone();
        break;
    }
    case Run::Send:
        m_settings = m_pendingSend;
        emit sendDone();
        break;
    case Run::None:
        break;
    }
}

} // namespace quorda::devices
