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

namespace {
// Copies of one reply follow it within this time.
constexpr int kCopyMs = TrackerLink::kQuietTicks * TrackerLink::kBlockTickMs;
} // namespace

void TrackerLink::run(const QVector<TrackerStep>& steps) {
    // A run that follows a stopped one still waits for what that one is owed.
    abandonPending();
    m_steps = steps;
    m_results.clear();
    m_index = 0;
    m_done = 0;
    m_total = 0;
    for (const TrackerStep& s : steps)
        m_total += s.units();
    m_busy = !steps.isEmpty();
    m_engine.hold = 0;
    noteProgress();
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
    abandonPending();
    m_busy = false;
    m_steps.clear();
    m_waitingQuiet = false;
    m_blockRx.clear();
    m_candidate.clear();
    m_engine.rx().clear();
    if (m_engine.endWait())
        emit answeringChanged(true);
    updateInterval();
}

void TrackerLink::abandonPending() {
    if (m_busy && m_index < m_steps.size()) {
        if (current().kind == TrackerStep::Kind::ReadBlock)
            oweForeignBlocks(m_owed);
        else
            oweForeign(m_sends);
    }
    m_owed = 0;
    m_sends = 0;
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
    m_sends = 0;
    m_silentTicks = 0;
    m_blockRx.clear();
    m_candidate.clear();
    m_engine.rx().clear();
    // A block request goes out only after a quiet line: whatever is still on its way from
    // the step before must not be taken as this block.
    m_waitingQuiet = inBlockStep();
}

void TrackerLink::oweForeign(int replies) {
    if (replies <= 0)
        return;
    m_foreign += replies;
    m_foreignUntilMs = qMax(m_foreignUntilMs, m_lastSentMs + kLateMs);
}

void TrackerLink::oweForeignBlocks(int replies) {
    if (replies <= 0)
        return;
    m_foreignBlocks += replies;
    m_foreignBlocksUntilMs = qMax(m_foreignBlocksUntilMs, m_lastSentMs + kLateMs);
}

bool TrackerLink::certain(bool copiesMatter) const {
    if (m_sends == 0)
        return false;
    if (copiesMatter && now() < m_lastAnswerMs + kCopyMs)
        return false;
    return (m_foreign == 0 || now() >= m_foreignUntilMs) &&
           (m_foreignBlocks == 0 || now() >= m_foreignBlocksUntilMs);
}

void TrackerLink::noteProgress() {
    if (m_engine.endWait())
        emit answeringChanged(true);
}

QByteArray TrackerLink::pendingRequest() const {
    const TrackerStep& s = current();
    switch (s.kind) {
    case TrackerStep::Kind::ReadBytes:
    case TrackerStep::Kind::WriteBytes:
        return byteFrame();
    case TrackerStep::Kind::ReadBlock:
        return makeBlockReadRequest(s.page, s.offset);
    case TrackerStep::Kind::WriteBlock:
        break;
    }
    return makeTrackerBlockWriteFrame(s.page, s.offset, s.data, s.trailer);
}

QByteArray TrackerLink::byteFrame() const {
    const TrackerStep& s = current();
    const int address = s.address + m_byteIndex;
    if (s.kind == TrackerStep::Kind::ReadBytes)
        return link::makeReadFrame(address);
    return link::makeWriteFrame(address, static_cast<std::uint8_t>(s.data.at(m_byteIndex)));
}

void TrackerLink::sendCurrent(bool resend) {
    const QByteArray frame = pendingRequest();
    if (current().kind == TrackerStep::Kind::ReadBlock) {
        ++m_owed;
        // A partly arrived reply that stalled for the whole repeat time is given up.
        m_blockRx.clear();
    }
    ++m_sends;
    m_lastSentMs = now();
    m_silentTicks = 0;
    m_link.write(frame);
    m_engine.noteSent(frame);
    m_engine.countStep();
    link::traceFrame(link::TraceDirection::Out, frame, resend);
    emit txChanged(txCount());
}

void TrackerLink::tick() {
    m_engine.advance(m_interval);
    if (m_gate && !m_gate())
        return;
    if (!m_busy) {
        if (m_link.isOpen())
            m_link.close();
        return;
    }
    if (!m_link.isOpen())
        m_link.open();
    // What has not come by now is lost.
    if (m_foreign > 0 && now() >= m_foreignUntilMs)
        m_foreign = 0;
    if (m_foreignBlocks > 0 && now() >= m_foreignBlocksUntilMs)
        m_foreignBlocks = 0;
    if (m_engine.checkWait())
        emit answeringChanged(false);
    const bool heard = m_bytesThisTick;
    m_bytesThisTick = false;
    if (inBlockStep()) {
        blockTick(heard);
        return;
    }
    if (m_engine.repeatDue())
        sendCurrent(m_sends > 0);
}

void TrackerLink::blockTick(bool heard) {
    if (heard) {
        m_silentTicks = 0;
        return;
    }
    ++m_silentTicks;
    if (!m_blockRx.isEmpty()) {
        if (m_waitingQuiet)
            countStaleBurst();
        else
            judgeBlockBurst(m_silentTicks >= kPartialTicks);
        return;
    }
    if (m_waitingQuiet) {
        // A block write's answer names its block; a block read's does not, so no reply owed
        // to another request may still be on its way.
        if (m_silentTicks < kQuietTicks ||
            (m_foreignBlocks > 0 && current().kind == TrackerStep::Kind::ReadBlock))
            return;
        m_waitingQuiet = false;
        sendCurrent(!m_candidate.isEmpty());
        return;
    }
    if (m_silentTicks >= kBlockRepeatTicks)
        sendCurrent(true);
}

void TrackerLink::onBytes(const QByteArray& bytes) {
    link::traceFrame(link::TraceDirection::In, bytes, false);
    m_bytesThisTick = true;
    if (!m_busy || bytes.isEmpty())
        return;
    if (current().kind == TrackerStep::Kind::ReadBlock) {
        // Judged on the next quiet tick; a flood beyond any sensible burst is noise.
        m_blockRx += bytes;
        if (m_blockRx.size() > kBlockBurstLimit)
            m_blockRx.clear();
        return;
    }
    // Nothing asked yet in this step: left over from before.
    if (m_sends == 0)
        return;
    if (m_engine.collect(bytes, link::ReplyShape::ShortFrame) !=
        link::ReplyEngine::Collected::Reply)
        return;
    onShortFrame();
}

int TrackerLink::countReplies() {
    int replies = 0;
    for (qsizetype at = 0; at + kTrackerBlockReplySize <= m_blockRx.size();
         at += kTrackerBlockReplySize) {
        const QByteArray unit = m_blockRx.mid(at, kTrackerBlockReplySize);
        const bool copy = unit == m_lastUnit && now() - m_lastUnitMs <= kCopyMs;
        if (!copy)
            ++replies;
        m_lastUnit = unit;
        m_lastUnitMs = now();
    }
    return replies;
}

void TrackerLink::countStaleBurst() {
    const bool whole = m_blockRx.size() % kTrackerBlockReplySize == 0;
    if (!whole && m_silentTicks < kPartialTicks)
        return;
    // Only whole replies settle what is owed; a broken burst may hide any number of them.
    if (whole)
        m_foreignBlocks = qMax(0, m_foreignBlocks - countReplies());
    m_blockRx.clear();
}

void TrackerLink::judgeBlockBurst(bool givenUp) {
    const bool whole = m_blockRx.size() % kTrackerBlockReplySize == 0;
    // A piece may still be completed by bytes that are late; give it time.
    if (!whole && !givenUp)
        return;
    const QByteArray reply = m_blockRx.left(kTrackerBlockReplySize);
    const qsizetype units = m_blockRx.size() / kTrackerBlockReplySize;
    bool same = whole;
    for (qsizetype i = 1; same && i < units; ++i)
        same = m_blockRx.mid(i * kTrackerBlockReplySize, kTrackerBlockReplySize) == reply;
    // Copies of one reply settle one owed reply; a broken burst settles none.
    if (same)
        m_owed = qMax(0, m_owed - countReplies());
    m_blockRx.clear();
    // The repeat timer counts from the end of what was dropped.
    m_silentTicks = 0;
    if (same)
        takeReading(reply);
}

void TrackerLink::takeReading(const QByteArray& reply) {
    const QByteArray block = reply.left(kTrackerBlockSize);
    const bool sumRight = blockSum(block) == static_cast<std::uint8_t>(reply.at(kTrackerBlockSize));
    if (!sumRight && current().checkSum) {
        ++m_badSums;
        emit badSumsChanged(m_badSums);
        return;
    }
    if (!sumRight && block != m_candidate) {
        // Damaged, or a device that does not send the sum: read again, once every reply owed
        // to this request has come, and take the block when two readings agree.
        m_candidate = block;
        oweForeignBlocks(m_owed);
        m_owed = 0;
        m_sends = 0;
        m_waitingQuiet = true;
        return;
    }
    m_lastAnswerMs = now();
    // Every reply still owed to this request must come (or be given up) before the next.
    oweForeignBlocks(m_owed);
    m_owed = 0;
    m_sends = 0;
    advance(block);
}

void TrackerLink::onShortFrame() {
    const TrackerStep& s = current();
    const auto type = s.kind == TrackerStep::Kind::WriteBlock   ? link::RequestType::BlockWrite
                      : s.kind == TrackerStep::Kind::WriteBytes ? link::RequestType::ByteWrite
                                                                : link::RequestType::ByteRead;
    const link::ReplyVerdict verdict =
        m_engine.judge(link::replyRule(link::LinkFamily::Tracker, type), pendingRequest());
    const auto value = static_cast<char>(m_engine.rx().at(3));
    m_engine.rx().restart();
    if (s.kind != TrackerStep::Kind::WriteBlock)
        m_engine.holdAfterReply();
    if (verdict == link::ReplyVerdict::NotAnswer)
        return;
    // Without its name a reply could be a late one to an earlier request, and for a write
    // (whose answer names no address) a copy of the last answer.
    if (verdict == link::ReplyVerdict::Unnamed && !certain(s.kind != TrackerStep::Kind::ReadBytes))
        return;
    answered();
    if (s.kind == TrackerStep::Kind::WriteBlock) {
        advance({});
        return;
    }
    if (s.kind == TrackerStep::Kind::ReadBytes)
        m_collected += value;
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

void TrackerLink::answered() {
    m_lastAnswerMs = now();
    // The replies to the earlier sends of this request may still come.
    oweForeign(m_sends - 1);
    m_sends = 0;
    noteProgress();
}

void TrackerLink::advance(const QByteArray& result) {
    const bool wasBlock = inBlockStep();
    m_results.append(result);
    ++m_done;
    noteProgress();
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
