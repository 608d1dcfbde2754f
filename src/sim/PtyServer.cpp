/*
 * Serves a simulated device on a pseudo-terminal from the Qt event loop. Bytes read go to the
 * device at once; its answer is shaped into timed chunks, which wait in one queue sorted by due
 * time until a single-shot timer has them written. Due times and m_lineFreeAt are microseconds on
 * m_clock, which start() restarts, so stop() resets both.
 */
#include "sim/PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace quorda::sim {

PtyServer::PtyServer(SimDevice& module, FaultPlan plan, QObject* parent)
    : QObject(parent), m_module(module), m_shaper(plan) {
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_sendTimer, &QTimer::timeout, this, &PtyServer::flushDue);
}

PtyServer::~PtyServer() {
    stop();
}

// Can run twice or before start(), because -1 marks a descriptor that is not open; start() and the
// destructor rely on this.
void PtyServer::stop() {
    // The notifier has to go before the descriptor it watches is closed.
    m_notifier.reset();
    m_sendTimer.stop();
    m_queue.clear();
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    if (m_master >= 0)
        ::close(m_master);
    m_slaveKeeper = -1;
    m_master = -1;
    m_lineFreeAt = 0;
}

bool PtyServer::start() {
    stop();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    // While nobody holds the slave side open, Linux fails reads on the master with EIO.
    m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slaveKeeper >= 0) {
        termios tio{};
        // Without raw mode the terminal would echo replies back to the simulator as input and
        // translate bytes such as CR.
        if (::tcgetattr(m_slaveKeeper, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_slaveKeeper, TCSANOW, &tio);
        }
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyServer::onReadable);
    m_clock.start();
    return true;
}

void PtyServer::onReadable() {
    char buffer[512];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n <= 0)
        return;
    const QByteArray bytes(buffer, static_cast<int>(n));
    emit received(bytes);
    const QByteArray answer = m_module.feed(bytes);
    if (answer.isEmpty())
        return;
    const qint64 now = m_clock.nsecsElapsed() / 1000;
    // Replies leave in order; the line carries one reply after the other.
    const qint64 start = std::max(now, m_lineFreeAt);
    const QVector<TimedChunk> chunks = m_shaper.shape(static_cast<int>(n), answer);
    emit answered(answer, chunks.isEmpty());
    for (TimedChunk chunk : chunks) {
        // Chunk times count from start: with now at 18000 and the line free at 20000, a chunk at
        // 5000 is due at 25000.
        chunk.atMicros += start;
        // A held-back reply or a copy does not keep the next replies off the line.
        if (!chunk.late)
            m_lineFreeAt = chunk.atMicros;
        // upper_bound places a chunk behind those due at the same microsecond, so ties keep their
        // order.
        auto at = std::upper_bound(
            m_queue.begin(), m_queue.end(), chunk.atMicros,
            [](qint64 micros, const TimedChunk& queued) { return micros < queued.atMicros; });
        m_queue.insert(at, chunk);
    }
    flushDue();
}

void PtyServer::flushDue() {
    const qint64 now = m_clock.nsecsElapsed() / 1000;
    while (!m_queue.empty() && m_queue.front().atMicros <= now) {
        writeAll(m_queue.front().bytes);
        m_queue.pop_front();
    }
    if (!m_queue.empty()) {
        const qint64 waitMicros = m_queue.front().atMicros - now;
        // Rounded up, so 1200 microseconds wait 2 ms; rounding down would wake before the chunk is
        // due.
        m_sendTimer.start(static_cast<int>((waitMicros + 999) / 1000));
    }
}

// Waits for a full terminal at most 1000 times per call, 100 microseconds or a little more each,
// then gives up on the rest, so a client that does not read cannot hold the event loop for good.
void PtyServer::writeAll(const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    int spins = 0;
    while (left > 0 && spins < 1000) {
        const ssize_t n = ::write(m_master, p, static_cast<size_t>(left));
        if (n > 0) {
            p += n;
            left -= n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            ++spins;
            ::usleep(100);
        }
    }
}

} // namespace quorda::sim
