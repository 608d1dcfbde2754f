/*
 * Simulates a serial line in microseconds of its own clock. write() feeds the device at once,
 * applies the fault chosen for the reply and books its chunks in m_queue under their arrival
 * times. Nothing is emitted until advanceTo() moves the clock past those times.
 */
#include "sim/TimedLine.h"

namespace quorda::sim {

// Ten bits to a byte (start, eight data, stop): 9600 baud gives 1041 microseconds. With a baud of
// zero or less, bytes take no time.
TimedLine::TimedLine(SimDevice& device, int baud, QObject* parent)
    : SerialLink(parent), m_device(device), m_byteMicros(baud > 0 ? 10'000'000LL / baud : 0) {}

bool TimedLine::open() {
    m_open = true;
    return true;
}

void TimedLine::queue(qint64 startMicros, const QByteArray& bytes) {
    // A serial port hands bytes over as they come, a few at a time (the UART's FIFO).
    constexpr qsizetype kFifo = 8;
    qint64 at = startMicros;
    for (qsizetype from = 0; from < bytes.size(); from += kFifo) {
        const QByteArray part = bytes.mid(from, kFifo);
        // A chunk arrives with its last byte: 20 bytes at 1041 microseconds come as 8, 8 and 4, at
        // 8328, 16656 and 20820 after the start. m_seq keeps chunks of equal time apart and in the
        // order they were queued.
        at += m_byteMicros * part.size();
        m_queue.emplace(std::make_pair(at, m_seq++), part);
    }
}

void TimedLine::write(const QByteArray& bytes) {
    written.append(bytes);
    if (!m_open)
        return;
    // The request itself takes its byte times before the device sees it.
    const qint64 heard = m_nowMicros + m_byteMicros * bytes.size();
    QByteArray reply = m_device.feed(bytes);
    if (reply.isEmpty())
        return;
    // Counted before the fault is applied, so a dropped reply uses up its number too.
    const int n = m_replies++;
    const ReplyFault fault = faultOf ? faultOf(n, reply) : ReplyFault{};
    if (fault.drop)
        return;
    if (fault.damage) {
        const qsizetype at = reply.size() / 2;
        reply[at] = static_cast<char>(reply.at(at) ^ 0x24);
    }
    const QByteArray sent = fault.noise + reply;
    const bool late = fault.delayMs > 0;
    qint64 at = qMax(heard, m_lineFreeMicros) + qint64(fault.delayMs) * 1000;
    const int pieces = qMax(1, fault.pieces);
    // Rounded up, so 10 bytes in 4 pieces leave as 3, 3, 3 and 1, while 5 bytes in 4 pieces make
    // only 2, 2 and 1.
    const qsizetype pieceSize = (sent.size() + pieces - 1) / pieces;
    qint64 end = at;
    for (qsizetype from = 0; from < sent.size(); from += pieceSize) {
        if (from > 0)
            end += qint64(fault.pieceGapMs) * 1000;
        const QByteArray piece = sent.mid(from, pieceSize);
        queue(end, piece);
        end += m_byteMicros * piece.size();
    }
    if (!late)
        m_lineFreeMicros = end;
    qint64 copyAt = end;
    for (int c = 0; c < fault.copies; ++c) {
        copyAt += qint64(fault.copyGapMs) * 1000;
        queue(copyAt, sent);
        copyAt += m_byteMicros * sent.size();
    }
}

void TimedLine::advanceTo(qint64 ms) {
    // The clock does not run backwards; an earlier time leaves it where it is.
    m_nowMicros = qMax(m_nowMicros, ms * 1000);
    while (!m_queue.empty() && m_queue.begin()->first.first <= m_nowMicros) {
        const QByteArray bytes = m_queue.begin()->second;
        // Removed before the signal, since a receiver may write() and queue more. A chunk that
        // falls due while the link is closed is dropped.
        m_queue.erase(m_queue.begin());
        if (m_open)
            emit bytesReceived(bytes);
    }
}

} // namespace quorda::sim
