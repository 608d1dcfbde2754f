/*
 * Keeps recent link traffic in a process-wide ring behind a mutex and also offers each frame to
 * the debug log. Writers append at the back and drop the oldest record when the ring is full;
 * readers get a copy, so they hold no lock while using it.
 */
#include "link/FrameTrace.h"

#include "link/Frame.h"

#include <QMutex>
#include <QTime>
#include <deque>

Q_LOGGING_CATEGORY(lcFrameTrace, "quorda.link.trace", QtWarningMsg)

namespace quorda::link {
namespace {

struct Ring {
    QMutex mutex;
    std::deque<TraceRecord> records;
};

// The function-local static is built on first use, so tracing does not depend on static
// initialisation order.
Ring& ring() {
    static Ring instance;
    return instance;
}

} // namespace

QString formatTraceLine(TraceDirection direction, const QByteArray& bytes, bool resend) {
    QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    line += direction == TraceDirection::Out ? QStringLiteral(" > ") : QStringLiteral(" < ");
    line += toHex(bytes);
    if (resend)
        line += QStringLiteral("  (resend)");
    return line;
}

void traceFrame(TraceDirection direction, const QByteArray& bytes, bool resend) {
    {
        Ring& r = ring();
        QMutexLocker lock(&r.mutex);
        if (r.records.size() >= static_cast<std::size_t>(kTraceRingSize))
            r.records.pop_front();
        // UTC: no time zone work on every frame; the bundle shows local time.
        r.records.push_back({QDateTime::currentDateTimeUtc(), direction, bytes, resend});
    }
    // The lock is released before logging, so a slow or re-entrant message handler cannot block
    // the ring. With debug output off, as by default, the line is not even formatted.
    qCDebug(lcFrameTrace).noquote() << formatTraceLine(direction, bytes, resend);
}

QList<TraceRecord> recentFrames() {
    Ring& r = ring();
    QMutexLocker lock(&r.mutex);
    return QList<TraceRecord>(r.records.begin(), r.records.end());
}

void clearRecentFrames() {
    Ring& r = ring();
    QMutexLocker lock(&r.mutex);
    r.records.clear();
}

} // namespace quorda::link
