#include "devices/TrackerLink.h"

#include "devices/TrackerBlock.h"
#include "link/Frame.h"
#include "link/FrameTrace.h"

namespace quorda::devices {

TrackerStep TrackerStep::readBytes(int address, int count) {
    TrackerStep s;
    s.kind = Kind::ReadBytes;
    s.address = address;
    s.count = count;
    return s;
}

TrackerStep TrackerStep::writeBytes(int address, const QByteArray& bytes) {
    TrackerStep s;
    s.kind = Kind::WriteBytes;
    s.address = address;
    s.count = static_cast<int>(bytes.size());
    s.data = bytes;
    return s;
}

TrackerStep TrackerStep::readBlock(int page, int offset, bool checkSum) {
    TrackerStep s;
    s.kind = Kind::ReadBlock;
    s.page = page;
    s.offset = offset;
    s.checkSum = checkSum;
    return s;
}

TrackerStep TrackerStep::writeBlock(int page, int offset, const QByteArray& block64,
                                    std::uint8_t trailer) {
    TrackerStep s;
    s.kind = Kind::WriteBlock;
    s.page = page;
    s.offset = offset;
    s.data = block64;
    s.trailer = trailer;
    return s;
}

int TrackerStep::units() const {
    return kind == Kind::ReadBytes || kind == Kind::WriteBytes ? count : 1;
}

TrackerLink::TrackerLink(link::SerialLink& link, Gate portGate, QObject* parent)
    : QObject(parent), m_link(link), m_gate(std::move(portGate)) {
    connect(&m_link, &link::SerialLink::bytesReceived, this, &TrackerLink::onBytes);
}

void TrackerLink::run(const QVector<TrackerStep>& steps) {
    m_steps = steps;
    m_results.clear();
    m_index = 0;
    m_done = 0;
    m_total = 0;
    for (const TrackerStep& s : steps)
        m_total += s.units();
    m_busy = !steps.isEmpty();
    m_retryHold = 0;
    // A run that follows a stopped one keeps dropping what that one is still owed.
    startStep();
    updateInterval();
    emit progressed(m_done, m_total);
}

void TrackerLink::append(const TrackerStep& step) {
    m_steps.append(step);
    m_total += step.units();
    m_busy = true;
}

void TrackerLink::stop() {
    m_busy = false;
    m_steps.clear();
    m_waitingQuiet = false;
    m_blockRx.clear();
    m_rx.clear();
    updateInterval();
}

bool TrackerLink::inBlockStep() const {
    if (!m_busy || m_index >= m_steps.size())
        return false;
    const auto kind = current().kind;
    return kind == TrackerStep::Kind::ReadBlock || kind == TrackerStep::Kind::WriteBlock;
}

int TrackerLink::tickIntervalMs() const {
    return m_interval;
}

void TrackerLink::updateInterval() {
    const int wanted = inBlockStep() ? kBlockTickMs : kTickMs;
    if (wanted != m_interval) {
        m_interval = wanted;
        emit tickIntervalChanged(wanted);
    }
}

void TrackerLink::startStep() {
    m_byteIndex = 0;
    m_collected.clear();
    m_owed = 0;
    m_silentTicks = 0;
    m_blockRx.clear();
    m_rx.clear();
    // A block request goes out only after a quiet line: whatever is still on its way from
    // the step before must not be taken as this block.
    m_waitingQuiet = inBlockStep();
}

QByteArray TrackerLink::byteFrame() const {
    const TrackerStep& s = current();
    const int address = s.address + m_byteIndex;
    if (s.kind == TrackerStep::Kind::ReadBytes)
        return link::makeReadFrame(address);
    return link::makeWriteFrame(address, static_cast<std::uint8_t>(s.data.at(m_byteIndex)));
}

void TrackerLink::sendCurrent(bool resend) {
    const TrackerStep& s = current();
    QByteArray frame;
    switch (s.kind) {
    case TrackerStep::Kind::ReadBytes:
    case TrackerStep::Kind::WriteBytes:
        frame = byteFrame();
        m_rx.restart();
        break;
    case TrackerStep::Kind::ReadBlock:
        frame = makeBlockReadRequest(s.page, s.offset);
        ++m_owed;
        // A partly arrived reply that stalled for the whole repeat time is given up.
        m_blockRx.clear();
        break;
    case TrackerStep::Kind::WriteBlock:
        frame = makeTrackerBlockWriteFrame(s.page, s.offset, s.data, s.trailer);
        m_rx.restart();
        break;
    }
    m_silentTicks = 0;
    m_link.write(frame);
    link::traceFrame(link::TraceDirection::Out, frame, resend);
    ++m_tx;
    emit txChanged(m_tx);
}

void TrackerLink::tick() {
    if (m_gate && !m_gate())
        return;
    if (!m_busy) {
        if (m_link.isOpen())
            m_link.close();
        return;
    }
    if (!m_link.isOpen())
        m_link.open();
    const bool heard = m_bytesThisTick;
    m_bytesThisTick = false;
    if (!inBlockStep()) {
        if (m_retryHold > 0)
            --m_retryHold;
        else
            sendCurrent(true);
        return;
    }
    if (heard) {
        m_silentTicks = 0;
        return;
    }
    ++m_silentTicks;
    if (m_waitingQuiet) {
        if (m_staleBytes > 0) {
            if (m_silentTicks < kStaleTicks)
                return;
            m_staleBytes = 0;
        }
        if (m_silentTicks >= kQuietTicks) {
            m_waitingQuiet = false;
            sendCurrent(false);
        }
        return;
    }
    if (!m_blockRx.isEmpty()) {
        judgeBlockBurst(m_silentTicks >= kPartialTicks);
        return;
    }
    if (m_silentTicks >= kBlockRepeatTicks)
        sendCurrent(true);
}

void TrackerLink::onBytes(const QByteArray& received) {
    link::traceFrame(link::TraceDirection::In, received, false);
    m_bytesThisTick = true;
    QByteArray bytes = received;
    if (m_staleBytes > 0) {
        const qint64 n = qMin<qint64>(m_staleBytes, bytes.size());
        m_staleBytes -= n;
        bytes.remove(0, n);
    }
    if (!m_busy || bytes.isEmpty())
        return;
    const TrackerStep::Kind kind = current().kind;
    if (kind == TrackerStep::Kind::ReadBlock) {
        // Nothing was asked for yet: whatever comes is left over from before.
        if (m_waitingQuiet)
            return;
        // Judged on the next quiet tick; a flood beyond any sensible burst is noise.
        m_blockRx += bytes;
        if (m_blockRx.size() > kBlockBurstLimit)
            m_blockRx.clear();
        return;
    }
    // Six-byte answers: more than six collected drops everything (no frame boundary).
    m_rx.append(bytes);
    if (m_rx.count() > link::kShortFrameSize) {
        m_rx.restart();
        return;
    }
    if (m_rx.count() < link::kShortFrameSize)
        return;
    m_rx.restart();
    if (!link::isValidShortFrame(m_rx.data()))
        return;
    onShortFrame(m_rx.data());
}

void TrackerLink::judgeBlockBurst(bool givenUp) {
    const qsizetype replies = m_blockRx.size() / kTrackerBlockReplySize;
    const bool whole = m_blockRx.size() % kTrackerBlockReplySize == 0;
    // A piece may still be completed by bytes that are late; give it time.
    if (!whole && !givenUp)
        return;
    const QByteArray reply = m_blockRx.left(kTrackerBlockReplySize);
    bool same = whole;
    for (qsizetype i = 1; same && i < replies; ++i)
        same = m_blockRx.mid(i * kTrackerBlockReplySize, kTrackerBlockReplySize) == reply;
    m_blockRx.clear();
    m_owed = static_cast<int>(qMax<qsizetype>(0, m_owed - replies));
    // The repeat timer counts from the end of what was dropped.
    m_silentTicks = 0;
    if (!same)
        return;
    const QByteArray block = reply.left(kTrackerBlockSize);
    if (current().checkSum &&
        blockSum(block) != static_cast<std::uint8_t>(reply.at(kTrackerBlockSize))) {
        ++m_badSums;
        emit badSumsChanged(m_badSums);
        return;
    }
    // Every reply still owed to a repeat of this request is dropped when it comes.
    m_staleBytes += qint64(m_owed) * kTrackerBlockReplySize;
    m_owed = 0;
    advance(block);
}

void TrackerLink::onShortFrame(const std::uint8_t* f) {
    const TrackerStep& s = current();
    if (s.kind == TrackerStep::Kind::WriteBlock) {
        if (f[0] == link::kPositiveReply && f[1] == link::op::kWriteBlock && f[2] == s.page &&
            f[3] == s.offset)
            advance({});
        return;
    }
    m_retryHold = kHoldTicks;
    const int address = s.address + m_byteIndex;
    if (f[0] != link::kPositiveReply || f[2] != (address & 0xFF))
        return;
    if (s.kind == TrackerStep::Kind::WriteBytes) {
        if (f[1] != link::op::kWriteByte ||
            f[3] != static_cast<std::uint8_t>(s.data.at(m_byteIndex)))
            return;
    } else {
        if (f[1] != link::op::kReadByte)
            return;
        m_collected += static_cast<char>(f[3]);
    }
    ++m_byteIndex;
    ++m_done;
    emit progressed(m_done, m_total);
    if (m_byteIndex < s.count) {
        sendCurrent(false);
        return;
    }
    const QByteArray result = s.kind == TrackerStep::Kind::ReadBytes ? m_collected : QByteArray();
    --m_done; // advance counts the step's last unit again
    advance(result);
}

void TrackerLink::advance(const QByteArray& result) {
    const bool wasBlock = inBlockStep();
    m_results.append(result);
    ++m_done;
    const int index = m_index;
    emit stepDone(index, result);
    if (!m_busy)
        return; // a handler stopped the run
    ++m_index;
    emit progressed(m_done, m_total);
    if (m_index >= m_steps.size()) {
        m_busy = false;
        m_steps.clear();
        updateInterval();
        emit finished();
        return;
    }
    startStep();
    updateInterval();
    // Byte steps go on at once; a block step waits for a quiet line on the ticks.
    if (!inBlockStep() && !wasBlock)
        sendCurrent(false);
}

} // namespace quorda::devices
