/*
 * Runs three kinds of job on a kind-61 tracker over one TrackerLink: reading its version, reading
 * its memory and writing edits back. Each job builds a list of steps, records itself in m_run and
 * starts the link; onStepDone and onFinished then go by m_run to tell what the results mean. A
 * send keeps its outcome in m_pendingSend and m_pendingGrid, which replace the held settings and
 * grid bytes only when the link has finished.
 */
#include "devices/AreaTrackerSession.h"

#include "devices/TrackerBlock.h"
#include "devices/TrackerFieldCheck.h"

namespace quorda::devices {

AreaTrackerSession::AreaTrackerSession(link::SerialLink& link, TrackerLink::Gate gate,
                                       QObject* parent)
    : QObject(parent), m_link(link, std::move(gate)) {
    connect(&m_link, &TrackerLink::finished, this, &AreaTrackerSession::onFinished);
    connect(&m_link, &TrackerLink::progressed, this, &AreaTrackerSession::progressed);
    connect(&m_link, &TrackerLink::stepDone, this, &AreaTrackerSession::onStepDone);
}

// Signals only a change between idle and busy, not every change of run.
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
    // The order fixes the result indexes onFinished uses: 0 is the first bytes, 1 + b is grid
    // block b.
    QVector<TrackerStep> steps{TrackerStep::readBytes(0, kAreaFirstReadLength)};
    for (int b = 0; b < kGridBlocks; ++b)
        steps.append(TrackerStep::readBlock(gridBlockPage(b), gridBlockOffset(b), false));
    setRun(Run::Read);
    m_link.run(steps);
}

bool AreaTrackerSession::send(const QString& notifyNumber, const CoordinateGrid& grid) {
    // What the last read brought is the base: blocks nobody changed go back byte for byte.
    return send(AreaEdits{notifyNumber, grid, m_rawFirst, m_rawGrid});
}

bool AreaTrackerSession::send(const AreaEdits& edits) {
    TrackerSettings saved;
    if (edits.savedFirst.size() >= kAreaFirstReadLength)
        decodeTracker(areaTrackerMap(), edits.savedFirst, saved);
    // Starting from the held settings keeps whatever the edits leave out.
    TrackerSettings wanted = m_settings;
    // The device's own kind byte first: a kind-60 tracker never gets kind-61 bytes.
    QVector<TrackerStep> steps{TrackerStep::readBytes(kTrackerVersionAddress + 1, 1)};
    if (edits.number) {
        wanted.notifyNumber = *edits.number;
        QByteArray numberBytes;
        if (edits.savedFirst.size() >= kAreaFirstReadLength &&
            saved.notifyNumber == *edits.number) {
            // As saved, up to and with its "*" (all 17 bytes when it has none).
            const QByteArray field =
                edits.savedFirst.mid(kAreaNumberAddress, kAreaNumberLength + 1);
            // A field that begins "12345*" goes out as 6 bytes; what follows the star is not
            // written.
            const qsizetype star = field.indexOf('*');
            numberBytes = star < 0 ? field : field.left(star + 1);
        } else {
            if (checkNotifyNumber(*edits.number) != TrackerFieldError::None)
                return false;
            // The number's bytes and its "*": a 16-character number puts the "*" on 46.
            QByteArray memory(kAreaFirstReadLength, '\xFF');
            encodeTracker(areaTrackerMap(), wanted, memory);
            // A 12-character number gives 13 bytes, addresses 30 to 42; the rest of the scratch
            // memory stays out.
            numberBytes = memory.mid(kAreaNumberAddress, edits.number->size() + 1);
        }
        steps.append(TrackerStep::writeBytes(kAreaNumberAddress, numberBytes));
    }
    m_pendingGrid.clear();
    if (edits.grid) {
        wanted.grid = *edits.grid;
        // Saved grid bytes count only at their full 2048 bytes; otherwise the last read is the
        // base. Block 3 covers bytes 192 to 255.
        const QByteArray& base =
            edits.savedGrid.size() == kGridBlocks * kTrackerBlockSize ? edits.savedGrid : m_rawGrid;
        for (int b = 0; b < kGridBlocks; ++b) {
            const QByteArray block =
                gridBlockOver(base.mid(b * kTrackerBlockSize, kTrackerBlockSize), wanted.grid, b);
            m_pendingGrid += block;
            steps.append(
                TrackerStep::writeBlock(gridBlockPage(b), gridBlockOffset(b), block, 0x00));
        }
    }
    // Set only now, so a refused number above returns without touching the run or signalling busy.
    setRun(Run::Send);
    m_pendingSend = wanted;
    m_link.run(steps);
    return true;
}

void AreaTrackerSession::onStepDone(int index, const QByteArray& result) {
    if (m_run != Run::Send || index != 0)
        return;
    // The unsigned cast keeps 0xFF at 255, so -1 can only mean an empty result.
    const int found = result.isEmpty() ? -1 : static_cast<std::uint8_t>(result.at(0));
    if (found != kAreaTrackerKind) {
        // Stopped before the signal, so its receivers already find the session idle.
        stop();
        emit kindRefused(found, kAreaTrackerKind);
    }
}

void AreaTrackerSession::stop() {
    m_link.stop();
    setRun(Run::None);
}

void AreaTrackerSession::onFinished() {
    const Run run = m_run;
    const QVector<QByteArray>& results = m_link.results();
    // The run is copied first, since this clears it; receivers of the signals below then find the
    // session idle.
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
        // Empty when the send had no grid; the grid bytes held so far then stay.
        if (!m_pendingGrid.isEmpty())
            m_rawGrid = m_pendingGrid;
        emit sendDone();
        break;
    case Run::None:
        break;
    }
}

} // namespace quorda::devices
