#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcFrameTrace)

namespace quorda::link {

enum class TraceDirection { Out, In };

// One line per frame: wall-clock time, direction, hex, and a mark on resends.
// "12:03:44.120 > 00 00 FE 00 02 FD  (resend)"
QString formatTraceLine(TraceDirection direction, const QByteArray& bytes, bool resend);

} // namespace quorda::link
