#pragma once

#include "link/TransferRun.h"

#include <vector>

namespace quorda::link {

// The part of the ConfigImage a selective send touches: basic-area positions written byte by
// byte and, for kind 100, blocks of the block area written whole. Both ascending.
struct TransferPlan {
    std::vector<int> positions;
    std::vector<int> blocks;
    bool empty() const { return positions.empty() && blocks.empty(); }
    int steps() const { return int(positions.size() + blocks.size()); }
};

// Sends only the planned part of the image, after checking that the module still holds what
// the send starts from; and reads a planned part back for the verify.
//
//   sendChanges  110: byte read of each planned position ─ AB .. addr v ─► next
//                111: block read 00 40 b 00 of each planned block ─ 39 bytes ─► next
//                     ─► any byte ≠ starting image: state 0, Outcome::ModuleChanged, nothing
//                        written (changedPositions() names them)
//                112: byte write of each planned position ─ AB .. addr v ─► next
//                113: block write of each planned block ─ AB b b ─► next
//                     ─► 210 (clock step, "send done", Outcome::SendAll) as a full send ends
//   readPlanned  110/111 alone ─► state 0, Outcome::ReadSome (readBack() holds the bytes)
//
// The sequencer's image is what is sent; the reads go into a buffer of their own, so neither
// a refused nor a stopped send changes what the window holds. As with the full transfer, every
// accepted reply sends the next command at once.
class PlannedTransfer : public TransferRun {
    Q_OBJECT
public:
    PlannedTransfer(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                    QObject* parent = nullptr);

    // The checked send of the planned part of sequencer.image(); start is what the module is
    // expected to hold.
    void sendChanges(const TransferPlan& plan, const ConfigImage& start);
    // Reads the planned part into readBack().
    void readPlanned(const TransferPlan& plan);

    const ConfigImage& readBack() const { return m_readBack; }
    // After Outcome::ModuleChanged: the positions whose byte was not the starting one.
    const std::vector<int>& changedPositions() const { return m_changed; }

private:
    enum class Phase { Check, Verify, Write };
    void registerStates();
    void begin(Phase phase, int gaugeMaximum);
    void startReading();
    void afterReading();
    void startWriting();
    void startBlockWrites();
    void toClock();
    // An accepted step: the gauge moves on, and the next of the planned positions or blocks
    // goes into the cursor's field and out at once; false when the list is done.
    bool stepOn(const std::vector<int>& planned, int& cursorField);
    static bool isOwnState(int state);

    TransferPlan m_plan;
    ConfigImage m_start{};
    ConfigImage m_readBack{};
    std::vector<int> m_changed;
    Phase m_phase = Phase::Check;
    std::size_t m_step = 0;
    // The sequencer was running something when the operation was given: the first command
    // then goes out at once.
    bool m_busyAtStart = false;
};

} // namespace quorda::link
