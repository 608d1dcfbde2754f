#pragma once

#include "link/CommandSequencer.h"

#include <QObject>
#include <functional>

namespace quorda::link {

// The clock frame on the configurator's sequencer. The clock menu item sets the module's clock
// with it, and every configuration send ends with it; whoever starts it hears of its
// acknowledgement and reports its own end.
//
//   210 clock frame (18 bytes, repeated after 20 ticks) ─ AB AA 00 00 ─► 0, then done()
//
// A later start takes the step over: the earlier starter is not called, and sees the step end
// as any command that replaced it. A stop (abort), or any other command that leaves state 210,
// forgets the starter.
class ClockStep : public QObject {
public:
    static constexpr int kResendTicks = 20;

    explicit ClockStep(CommandSequencer& sequencer, QObject* parent = nullptr);

    // Enters state 210 for owner; done runs once the acknowledgement has set the state to 0.
    // The frame goes out with the next send step.
    void start(const void* owner, std::function<void()> done);
    // The running clock step is owner's, up to and including the state change its
    // acknowledgement makes.
    bool heldBy(const void* owner) const { return m_owner != nullptr && m_owner == owner; }
    // A starter still waits for an acknowledgement.
    bool pending() const { return m_owner != nullptr; }

private:
    void forget();

    CommandSequencer& m_seq;
    // The acknowledgement is setting the state to 0: the starter is still the owner then.
    bool m_acknowledging = false;
    const void* m_owner = nullptr;
    std::function<void()> m_done;
};

} // namespace quorda::link
