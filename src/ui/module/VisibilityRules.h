#pragma once

class QTabWidget;
class QWidget;

namespace quorda::config::ui {

// Everything that decides which pages, controls and menu items the configurator shows.
struct VisibilityState {
    int kind = 0;
    int edition = 1;
    bool versionKnown = false; // a version reply has been accepted since the window opened
    int version = 0;
    bool serviceMode = false;
};

// Shows, hides, enables and disables by the kind's page set, the edition's branding and the
// module software version. Computed from the whole state each time, so the order in which
// the kind, the edition and the version become known does not matter; where rules meet, the
// version gates and then the edition win.
void applyVisibility(QWidget* root, QTabWidget* pages, const VisibilityState& state);

} // namespace quorda::config::ui
