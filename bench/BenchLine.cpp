/*
 * Replays a list of request frames over a serial port with plain system calls, and supplies the
 * arithmetic that sets the time against the line's own. runMinimal sends a frame, waits for as
 * many bytes as replySize predicts, then goes on to the next; its send moments go through
 * medianGapMs into the Timing it returns. better and printRow work on finished timings, and no
 * state is kept between calls.
 */
#include "BenchLine.h"

#include "link/Frame.h"
#include "link/ImageTransfer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace quorda::bench {
namespace {

// The 2000 ms limit restarts with each wait, so a reply that trickles in may take longer in total.
// Bytes are counted, not checked, and those beyond count in the last read are dropped.
bool readExactly(int fd, int count) {
    char buffer[256];
    int got = 0;
    while (got < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        got += int(n);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& frame) {
    const char* p = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

// Sends at 0, 4,000,000 and 10,000,000 ns give gaps of 4 and 6 ms; index 2 / 2 = 1 picks 6 ms, the
// upper middle. Fewer than two sends give 0.
double medianGapMs(QVector<qint64> sentAt) {
    QVector<qint64> gaps;
    for (int i = 1; i < sentAt.size(); ++i)
        gaps << sentAt[i] - sentAt[i - 1];
    if (gaps.isEmpty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2] / 1e6;
}

int replySize(const QByteArray& frame) {
    return std::uint8_t(frame[1]) == link::op::kReadBlock ? link::kBlockReplySize
                                                          : link::kShortFrameSize;
}

bool isByteWrite(const QByteArray& frame) {
    return frame.size() == link::kShortFrameSize && std::uint8_t(frame[1]) == link::op::kWriteByte;
}

// The time the frames and their replies take on the line alone.
double wireSeconds(const QVector<QByteArray>& frames) {
    qint64 bytes = 0;
    for (const QByteArray& frame : frames)
        bytes += frame.size() + replySize(frame);
    // Ten bit times per byte, for start bit, eight data bits and stop bit: 960 bytes at 9600 baud
    // take 1 s.
    return bytes * 10.0 / kBaud;
}

// The minimal client: open, then for each frame one write and reads until its reply is
// complete. Its time, like the tool's, includes opening the port.
Timing runMinimal(const QString& port, const QVector<QByteArray>& frames, int kind) {
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return timing;
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(fd, TCSANOW, &tio);
    // Found before the timed loop, because the tail starts when this frame is sent and that moment
    // has to be noted in passing.
    int lastByteWrite = -1;
    for (int i = 0; i < frames.size(); ++i)
        if (isByteWrite(frames[i]))
            lastByteWrite = i;
    qint64 tailFrom = -1;
    QVector<qint64> sentAt;
    bool ok = true;
    for (int i = 0; ok && i < frames.size(); ++i) {
        sentAt << timer.nsecsElapsed();
        if (i == lastByteWrite)
            tailFrom = sentAt.last();
        ok = writeAll(fd, frames[i]) && readExactly(fd, replySize(frames[i]));
    }
    const qint64 end = timer.nsecsElapsed();
    ::close(fd);
    // After a failed exchange seconds still holds the time up to it, so callers must look at done
    // first.
    timing.done = ok;
    timing.seconds = end / 1e9;
    timing.medianExchangeMs = medianGapMs(sentAt);
    if (kind == link::ImageTransfer::kExtendedKind && tailFrom >= 0)
        timing.tailSeconds = (end - tailFrom) / 1e9;
    return timing;
}

void printRow(const char* name, double tool, double minimal, double wire, int resends,
              const Timing* toolTiming, const Timing* minimalTiming) {
    std::printf("%-42s %9.3f %9.3f %7.4fx %9.3f %8.4fx %8.4fx %7d", name, tool, minimal,
                tool / minimal, wire, tool / wire, minimal / wire, resends);
    if (toolTiming && minimalTiming)
        std::printf("  %.3f/%.3f", toolTiming->medianExchangeMs, minimalTiming->medianExchangeMs);
    std::printf("\n");
}

// The first finished run replaces an unfinished best whatever its time; on a tie the earlier run
// stays.
bool better(const Timing& candidate, const Timing& best) {
    return candidate.done && (!best.done || candidate.seconds < best.seconds);
}

} // namespace quorda::bench
