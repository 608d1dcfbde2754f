#pragma once

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <random>

namespace quorda::sim {

// Ways the virtual device misbehaves on purpose, so the tool's repeat logic is exercised.
struct FaultPlan {
    double dropShare = 0.0;    // share of replies never sent
    double corruptShare = 0.0; // share of replies with one byte damaged
    int chunkSize = 0;         // > 0: replies leave in pieces of this many bytes
    int delayMs = 0;           // fixed delay before each reply
    int baud = 0;              // > 0: one byte time per byte each way at this line speed
    std::uint32_t seed = 1;
    // >= 0: a write to this address is acknowledged as sent but stored with its lowest bit
    // flipped, as a failing memory cell would (the module's, not the line's fault).
    int corruptStoredAddress = -1;
    // Share of replies sent twice; the copy follows duplicateGapMs after the first.
    double duplicateShare = 0.0;
    int duplicateGapMs = 20;
    // > 0: every n-th reply of this many bytes (0: of any size) is sent twice as well.
    int duplicateEvery = 0;
    int duplicateSize = 0;
    // Share of replies held back lateMs (longer than the tool's repeat period): the tool
    // repeats its command meanwhile, and the held reply arrives while a later one is due.
    double lateShare = 0.0;
    int lateMs = 1000;
};

// Whether a fault with this share of the cases happens this time (never for a share of 0).
bool drawShare(std::mt19937& random, double share);

// One piece of a reply and when it may leave, in microseconds after the request arrived.
struct TimedChunk {
    qint64 atMicros = 0;
    QByteArray bytes;
    bool late = false; // a held-back reply or a copy: later replies may overtake it
};

// Turns each reply into the chunks the line delivers, applying the fault plan.
class ReplyShaper {
public:
    explicit ReplyShaper(FaultPlan plan) : m_plan(plan), m_random(plan.seed) {}

    QVector<TimedChunk> shape(int requestBytes, QByteArray reply);
    const FaultPlan& plan() const { return m_plan; }
    int dropped() const { return m_dropped; }
    int corrupted() const { return m_corrupted; }
    int duplicated() const { return m_duplicated; }
    int delayed() const { return m_delayed; }
    int replies() const { return m_replies; }

private:
    bool chance(double share);

    FaultPlan m_plan;
    std::mt19937 m_random;
    int m_dropped = 0;
    int m_corrupted = 0;
    int m_duplicated = 0;
    int m_delayed = 0;
    int m_replies = 0;
    int m_counted = 0; // replies of duplicateSize so far
};

} // namespace quorda::sim
