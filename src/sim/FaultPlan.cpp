/*
 * Turns a whole reply into timed chunks for the line, or into nothing when the plan drops it. The
 * order is fixed: drop, damage, split and time, hold back, copy; so a copy repeats its original's
 * damage and delay. One generator, seeded by the plan, decides the random faults.
 */
#include "sim/FaultPlan.h"

namespace quorda::sim {

bool drawShare(std::mt19937& random, double share) {
    // A fault that is off draws no number, so it does not shift the random sequence of the others.
    if (share <= 0.0)
        return false;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(random) < share;
}

bool ReplyShaper::chance(double share) {
    return drawShare(m_random, share);
}

QVector<TimedChunk> ReplyShaper::shape(int requestBytes, QByteArray reply) {
    if (reply.isEmpty())
        return {};
    ++m_replies;
    // Counted before the drop below, so a lost reply also advances the n-th count.
    const bool counted = m_plan.duplicateSize <= 0 || reply.size() == m_plan.duplicateSize;
    const bool everyNth =
        counted && m_plan.duplicateEvery > 0 && ++m_counted % m_plan.duplicateEvery == 0;
    if (chance(m_plan.dropShare)) {
        ++m_dropped;
        return {};
    }
    if (chance(m_plan.corruptShare)) {
        std::uniform_int_distribution<int> pos(0, static_cast<int>(reply.size()) - 1);
        // From 1, as XOR with 0 would leave the byte unchanged.
        std::uniform_int_distribution<int> bits(1, 255);
        const int i = pos(m_random);
        reply[i] = static_cast<char>(static_cast<std::uint8_t>(reply[i]) ^ bits(m_random));
        ++m_corrupted;
    }
    // 10 bits a byte on the line: start, eight data bits, stop.
    const qint64 byteMicros = m_plan.baud > 0 ? 10'000'000LL / m_plan.baud : 0;
    // At 4800 baud a byte takes 2083 µs: a 6-byte request and an unsplit 6-byte reply give 12498 +
    // 12498 = 24996.
    qint64 at = qint64(m_plan.delayMs) * 1000 + byteMicros * requestBytes;
    const int piece = m_plan.chunkSize > 0 ? m_plan.chunkSize : static_cast<int>(reply.size());
    QVector<TimedChunk> chunks;
    for (int offset = 0; offset < reply.size(); offset += piece) {
        const QByteArray part = reply.mid(offset, piece);
        at += byteMicros * part.size();
        chunks.append({at, part});
    }
    if (chance(m_plan.lateShare)) {
        ++m_delayed;
        for (TimedChunk& chunk : chunks) {
            chunk.atMicros += qint64(m_plan.lateMs) * 1000;
            chunk.late = true;
        }
    }
    if (everyNth || chance(m_plan.duplicateShare)) {
        ++m_duplicated;
        const qint64 gap = qint64(m_plan.duplicateGapMs) * 1000;
        const QVector<TimedChunk> first = chunks;
        for (TimedChunk copy : first) {
            // Adding the original's span makes the copy's first chunk due one gap after the
            // original's last.
            copy.atMicros += gap + (first.last().atMicros - first.first().atMicros);
            copy.late = true;
            chunks.append(copy);
        }
    }
    return chunks;
}

} // namespace quorda::sim
