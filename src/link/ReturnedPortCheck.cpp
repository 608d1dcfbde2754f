/*
 * Looks through whatever a reopened port delivers for the first valid short frame that names a
 * device kind, and compares that kind with the expected one. Bytes collect over successive take()
 * calls until an answer is found or begin() clears them.
 */
#include "link/ReturnedPortCheck.h"

#include "link/Frame.h"

#include <QFileInfo>

namespace quorda::link {

QByteArray ReturnedPortCheck::question() {
    return makeReadFrame(kKindAddressForProbe);
}

ReturnedPortCheck::Verdict ReturnedPortCheck::take(const QByteArray& bytes) {
    m_pending += bytes;
    // Slide over the bytes: an answer may follow noise or the tail of an old reply.
    while (m_pending.size() >= kShortFrameSize) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(m_pending.constData());
        if (const int kind = isValidShortFrame(b) ? probeAnswerKind(b) : -1; kind >= 0) {
            m_found = kind;
            m_pending.remove(0, kShortFrameSize);
            return m_found == m_expected ? Verdict::Same : Verdict::Other;
        }
        m_pending.remove(0, 1);
    }
    // Fewer than kShortFrameSize bytes are left here and stay pending, so an answer split over two
    // reads is completed by the next call.
    return Verdict::Pending;
}

bool ReturnedPortCheck::nameMayComeBack(const QString& systemPath) {
    const QFileInfo info(systemPath);
    if (info.isSymLink())
        return true;
    return !systemPath.startsWith(QStringLiteral("/dev/pts/"));
}

} // namespace quorda::link
