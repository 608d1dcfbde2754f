/*
 * Passes the tool's bytes to a wrapped device and, while faults are left to give, replaces the
 * last frame of its answer when those bytes end in the probe command. The wrapped device takes the
 * bytes in first, so its own state moves on as it would without the fault.
 */
#include "sim/ProbeFault.h"

#include "link/Frame.h"

namespace quorda::sim {

// An unknown text leaves *fault as it was.
bool parseProbeFault(const QString& text, ProbeFault* fault) {
    if (text == QLatin1String("none"))
        *fault = ProbeFault::None;
    else if (text == QLatin1String("negative"))
        *fault = ProbeFault::Negative;
    else if (text == QLatin1String("stale"))
        *fault = ProbeFault::Stale;
    else if (text == QLatin1String("damaged"))
        *fault = ProbeFault::Damaged;
    else
        return false;
    return true;
}

QByteArray ProbeFaultDevice::feed(const QByteArray& bytes) {
    QByteArray reply = m_device.feed(bytes);
    // Kept across calls, so a probe command arriving in pieces is still recognised.
    m_lastSix = (m_lastSix + bytes).right(link::kShortFrameSize);
    if (m_fault == ProbeFault::None || m_left <= 0 || reply.size() < link::kShortFrameSize ||
        m_lastSix != link::makeReadFrame(link::kKindAddressForProbe))
        return reply;
    --m_left;
    ++m_given;
    // Anything the device answered ahead of its final frame goes out unchanged.
    const qsizetype at = reply.size() - link::kShortFrameSize;
    const auto kind = static_cast<std::uint8_t>(reply.at(at + 3));
    QByteArray wrong;
    switch (m_fault) {
    case ProbeFault::Negative:
        // A refusal that still carries a byte which looks like a kind.
        wrong = link::makeFrame(0xEE, link::op::kReadByte, 0xFF, 187);
        break;
    case ProbeFault::Stale:
        // The answer to an earlier read of the version byte.
        wrong = link::makeFrame(link::kPositiveReply, link::op::kReadByte, 0xFE, 187);
        break;
    case ProbeFault::Damaged:
        wrong = link::makeFrame(link::kPositiveReply, link::op::kReadByte, 0xFF, kind);
        // The frame was built for the true kind, so its check byte no longer fits: 71 (0x47)
        // leaves as 0xC7.
        wrong[3] = static_cast<char>(kind ^ 0x80);
        break;
    case ProbeFault::None:
        break;
    }
    return reply.left(at) + wrong;
}

} // namespace quorda::sim
