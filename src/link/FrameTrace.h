#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcFrameTrace)

namespace quorda::link {

enum class TraceDirection { Out, In };

// One line per frame: wall-clock time, direction, hex, and a mark on resends.
// "12:03:44.120 > 00 00 FE 00 02 FD  (resend)"
QString formatTraceLine(TraceDirection direction, const QByteArray& bytes, bool resend);

struct TraceRecord {
    QDateTime time;
    TraceDirection direction = TraceDirection::Out;
    QByteArray bytes;
    bool resend = false;
};

// Every frame out and every chunk in, from the sequencer and the detection probe: written to
// the logging category quorda.link.trace and kept in a ring of the last kTraceRingSize, which
// the diagnostics bundle hands to support.
void traceFrame(TraceDirection direction, const QByteArray& bytes, bool resend);
inline constexpr int kTraceRingSize = 4000;
// Oldest first.
QList<TraceRecord> recentFrames();
void clearRecentFrames();

} // namespace quorda::link
