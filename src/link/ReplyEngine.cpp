/*
 * Gathers received bytes into replies, judges short ones against their request and tracks whether
 * the link still answers. An owner reports each frame through noteSent(), feeds collect(), and
 * passes the send count from before its reply handling to noteAnswer().
 */
#include "link/ReplyEngine.h"

#include "link/Frame.h"

namespace quorda::link {

ReplyEngine::Collected ReplyEngine::collect(const QByteArray& bytes, ReplyShape shape, int block) {
    m_rx.append(bytes);
    switch (shape) {
    case ReplyShape::Raw:
        return Collected::Reply;
    case ReplyShape::Block39:
        // Anything else is left to collect further.
        return isValidBlockReply(m_rx.data(), m_rx.count(), block) ? Collected::Reply
                                                                   : Collected::Waiting;
    case ReplyShape::Record65:
        return isValidRecordReply(m_rx.data(), m_rx.count()) ? Collected::Reply
                                                             : Collected::Waiting;
    case ReplyShape::ShortFrame:
        break;
    }
    // With 4 bytes held, 3 more make 7 and all are dropped, uncounted.
    if (m_rx.count() > kShortFrameSize) {
        m_rx.clear();
        return Collected::Dropped;
    }
    if (m_rx.count() < kShortFrameSize)
        return Collected::Waiting;
    ++m_rxCount;
    const ShortFrameCheck check = checkShortFrame(m_rx.data());
    if (check == ShortFrameCheck::Valid)
        return Collected::Reply;
    if (check == ShortFrameCheck::BadComplement)
        ++m_badCount;
    m_rx.restart();
    return Collected::Damaged;
}

ReplyVerdict ReplyEngine::judge(const ReplyRule& rule, const QByteArray& request) const {
    // judgeReply() reads four bytes of both frames without checking lengths.
    if (request.size() < 4 || m_rx.count() < kShortFrameSize)
        return ReplyVerdict::NotAnswer;
    return judgeReply(rule, reinterpret_cast<const std::uint8_t*>(request.constData()),
                      m_rx.data());
}

bool ReplyEngine::noteSent(const QByteArray& frame) {
    // Must be worked out before the next lines overwrite what it compares.
    const bool resend = !m_answeredSinceSend && frame == m_lastSent;
    m_lastSent = frame;
    m_answeredSinceSend = false;
    ++m_sends;
    m_rx.restart();
    return resend;
}

bool ReplyEngine::noteAnswer(unsigned sendsBefore) {
    // A higher count means the owner already sent another frame while handling the reply, and that
    // one is still unanswered.
    if (m_sends == sendsBefore)
        m_answeredSinceSend = true;
    return endWait();
}

bool ReplyEngine::endWait() {
    m_lastAnswer = m_now;
    if (m_answering)
        return false;
    m_answering = true;
    return true;
}

bool ReplyEngine::checkWait() {
    // With a limit of 10000 and the last answer at 5000, this turns true at 15000, once, until
    // endWait() restores answering.
    if (!m_answering || m_notAnsweringAfter <= 0 || m_now - m_lastAnswer < m_notAnsweringAfter)
        return false;
    m_answering = false;
    return true;
}

} // namespace quorda::link
