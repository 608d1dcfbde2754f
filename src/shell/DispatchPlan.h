#pragma once

#include "base/DeviceKind.h"
#include "base/Edition.h"

#include <QString>

namespace quorda {

// What each DeviceKind does when the DispatchTimer fires, how the selection window greets
// a detected kind, and what a "Start DEMO" choice stands for. Tables, not code paths, so
// that one test can walk every kind.

struct DispatchRow {
    int kind = 0;
    DispatchTarget target = DispatchTarget::None; // the kind table's window
    // The main window's device label (and, for 50, the converter's label too).
    QString mainLabel;
    // Panel 1 of the configurator's status bar; only for the configurator kinds.
    QString configuratorPanel;
    // State handed to the opened device window (converter and area tracker start at 1).
    int targetState = 0;
    // Whether the main window stays visible (kind 30) or is hidden.
    bool showMainWindow = false;
};

DispatchRow dispatchRow(int kind, Edition edition);

// How the selection window reacts to a detection answer.
struct DetectionHighlight {
    bool dispatches = false; // starts the DispatchTimer
    int blinkPanel = 0;
    bool blinkRunning = false;
};

DetectionHighlight detectionHighlight(int kind);

// The version the configurator shows after a demo choice of panel 1 or 3 (5.0).
inline constexpr int DemoVersion = 50;

struct DemoChoice {
    int panel = 0;
    int kind = 0;
    bool setsDemoVersion = false;
};

// Panels 1, 3, 4, 5, 6 and 7 carry "Start DEMO"; any other panel gives kind 0.
DemoChoice demoChoice(int panel);
bool panelHasDemo(int panel);

// The selection window's picture that the configurator shows for a kind (empty: none).
int configuratorPicturePanel(int kind);

} // namespace quorda
