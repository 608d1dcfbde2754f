#include "link/FrameTrace.h"

#include "link/Frame.h"

#include <QTime>

Q_LOGGING_CATEGORY(lcFrameTrace, "quorda.link.trace", QtWarningMsg)

namespace quorda::link {

QString formatTraceLine(TraceDirection direction, const QByteArray& bytes, bool resend) {
    QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    line += direction == TraceDirection::Out ? QStringLiteral(" > ") : QStringLiteral(" < ");
    line += toHex(bytes);
    if (resend)
        line += QStringLiteral("  (resend)");
    return line;
}

} // namespace quorda::link
