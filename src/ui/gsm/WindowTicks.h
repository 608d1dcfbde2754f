#pragma once

#include "link/TickSource.h"

#include <functional>
#include <memory>

namespace quorda::config::ui {

// The timers of the configurator and of the windows it opens, each made by whoever made the
// configurator: a test hands in sources it ticks itself; the program gives none and gets timers.
enum class WindowTick {
    Sequencer,    // the configurator's command sequencer
    StatusSecond, // "Modul állapot": the one-second link check
    MonitorStamp, // "Monitor": the trace's time stamps
    WiringChoice, // "Bekötési rajz": the choice of picture after showing
};

// May give none for a use: that use gets a timer.
using WindowTicks = std::function<std::unique_ptr<link::TickSource>(WindowTick)>;

// The source ticks makes for use; none (a timer, the taker's default) when ticks is empty.
inline std::unique_ptr<link::TickSource> makeTicks(const WindowTicks& ticks, WindowTick use) {
    return ticks ? ticks(use) : nullptr;
}

} // namespace quorda::config::ui
