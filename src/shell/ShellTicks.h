#pragma once

#include "link/TickSource.h"

#include <functional>
#include <memory>

namespace quorda {

// The timers of the main window's logic and of the selection window's, each made by whoever
// made them: a test hands in sources it ticks itself; the program gives none and gets timers.
enum class ShellTick {
    Startup,  // ShellController: the StartupTimer
    Probe,    // ShellController: the detection probe's steps
    Dispatch, // ShellController: the DispatchTimer
    Blink,    // DeviceSelectionModel: the detected panel's blinking
    Flag,     // DeviceSelectionModel: the clicked flag's blinking
    Gauge,    // DeviceSelectionModel: the search gauge
};

// May give none for a use: that use gets a timer.
using ShellTicks = std::function<std::unique_ptr<link::TickSource>(ShellTick)>;

// The source for use, from now on owned by parent: ticks' own, else a timer.
inline link::TickSource* adoptShellTick(const ShellTicks& ticks, ShellTick use, QObject* parent) {
    return link::adoptTickSource(ticks ? ticks(use) : nullptr, parent);
}

} // namespace quorda
