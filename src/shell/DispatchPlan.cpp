/*
 * Decides from a device kind and edition what the shell shows: labels, target window, the panel to
 * highlight, the kind a demo opens and the panel whose picture the configurator uses. The
 * functions keep no state of their own, so they can be called in any order. Kinds come in as plain
 * integers and are cast to DeviceKind for the switches. A kind without a case ends in the default
 * branch with an empty or zero answer, not an error.
 */
#include "shell/DispatchPlan.h"

namespace quorda {
namespace {

// One edition's replacement for a standard label; edition is compared with Edition::code.
struct LabelOverride {
    int edition;
    const char* text;
};

// N is taken from the array, so tables of different lengths need no end marker. The first matching
// entry wins, and an edition without an entry gets the fallback: for Gsm4, edition 20 reads
// "Gravlyn GSM" and edition 30 "Quorda4".
template <std::size_t N>
QString withOverride(const char* fallback, const LabelOverride (&overrides)[N], Edition edition) {
    for (const auto& entry : overrides) {
        if (entry.edition == edition.code)
            return QString::fromUtf8(entry.text);
    }
    return QString::fromUtf8(fallback);
}

QString noOverride(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

DispatchRow dispatchRow(int kind, Edition edition) {
    DispatchRow row;
    row.kind = kind;
    // The pointer is null for a kind without facts; the row then keeps its default target.
    if (const KindFacts* facts = kindFacts(kind))
        row.target = facts->window;
    switch (static_cast<DeviceKind>(kind)) {
    case DeviceKind::GprsCid: {
        const LabelOverride label[] = {{10, "Kambrix GPRS-CID found"}};
        row.mainLabel = withOverride("Quorda-GPRS-CID found", label, edition);
        row.showMainWindow = true;
        break;
    }
    case DeviceKind::Converter:
        row.mainLabel = noOverride("GPRS to ContactID konverter");
        row.targetState = 1;
        break;
    case DeviceKind::AreaTracker:
        row.mainLabel = noOverride("Quorda_GPS_MARLEO");
        row.targetState = 1;
        break;
    case DeviceKind::GprsTracker:
        row.mainLabel = noOverride("Quorda_GPS_TALVO");
        row.targetState = 0;
        break;
    case DeviceKind::Gsm4: {
        // One table serves both labels, though their fallbacks differ: "Quorda4" for the main
        // label, "Quorda-4" for the panel.
        const LabelOverride both[] = {{10, "Kambrix GSM4"}, {20, "Gravlyn GSM"}};
        row.mainLabel = withOverride("Quorda4", both, edition);
        row.configuratorPanel = withOverride("Quorda-4", both, edition);
        break;
    }
    case DeviceKind::Gsm4Voice: {
        const LabelOverride both[] = {
            {10, "Kambrix GSM4"}, {20, "Gravlyn GSM"}, {40, "Quorda T-ORB"}, {50, "Mavlet"}};
        row.mainLabel = withOverride("V-LNK", both, edition);
        row.configuratorPanel = withOverride("V-LNK", both, edition);
        break;
    }
    case DeviceKind::Gsm1: {
        const LabelOverride both[] = {{10, "Kambrix GSM1"}, {20, "Gravlyn GSM"}, {30, "Dunix"}};
        row.mainLabel = withOverride("Quorda1", both, edition);
        row.configuratorPanel = withOverride("Quorda-1_PC", both, edition);
        break;
    }
    case DeviceKind::GsmGps: {
        // Only the configurator panel varies by edition here; the main label is the same in all of
        // them.
        const LabelOverride panel[] = {{10, "Kambrix GPS"}, {30, "Dunix"}};
        row.mainLabel = noOverride("Quorda-GPS");
        row.configuratorPanel = withOverride("Quorda-GPS", panel, edition);
        break;
    }
    case DeviceKind::CidSms: {
        const LabelOverride both[] = {{10, "Kambrix CID"}, {30, "Dunixa-CID"}};
        row.mainLabel = withOverride("Quorda_CID", both, edition);
        row.configuratorPanel = withOverride("Quorda-CID", both, edition);
        break;
    }
    default:
        break;
    }
    return row;
}

DetectionHighlight detectionHighlight(int kind) {
    switch (static_cast<DeviceKind>(kind)) {
    case DeviceKind::GprsCid:
        // Panel 2 has no blink colour of its own, so a GPRS communicator blinks nothing.
        return {true, 2, true};
    case DeviceKind::Converter:
        return {true, 5, true};
    case DeviceKind::GprsTracker:
    case DeviceKind::AreaTracker:
        // The area tracker has no panel of its own; it is dispatched like the other tracker.
        return {true, 0, false};
    case DeviceKind::Gsm4:
    case DeviceKind::Gsm4Voice:
        // Both GSM4 kinds share panel 3, since panel 2 lies under it and has no case in blinkTick.
        return {true, 3, true};
    case DeviceKind::Gsm1:
        return {true, 1, true};
    case DeviceKind::GsmGps:
        return {true, 6, true};
    case DeviceKind::CidSms:
        return {true, 7, true};
    default:
        return {};
    }
}

// Kind 0 means that the panel has no demo, as for panel 2, and panelHasDemo relies on this. Panel
// 3 stands for two kinds in detection, but its demo is the Gsm4Voice one.
DemoChoice demoChoice(int panel) {
    switch (panel) {
    case 1:
        return {1, kindCode(DeviceKind::Gsm1), true};
    case 3:
        return {3, kindCode(DeviceKind::Gsm4Voice), true};
    case 4:
        return {4, kindCode(DeviceKind::GprsCid), false};
    case 5:
        return {5, kindCode(DeviceKind::Converter), false};
    case 6:
        return {6, kindCode(DeviceKind::GsmGps), false};
    case 7:
        return {7, kindCode(DeviceKind::CidSms), false};
    default:
        return {panel, 0, false};
    }
}

bool panelHasDemo(int panel) {
    return demoChoice(panel).kind != 0;
}

// The result suits DeviceSelectionModel::devicePicture. The 0 for the remaining kinds gives a null
// picture name there.
int configuratorPicturePanel(int kind) {
    switch (static_cast<DeviceKind>(kind)) {
    case DeviceKind::CidSms:
        return 7;
    case DeviceKind::GsmGps:
        return 6;
    case DeviceKind::Gsm1:
        return 1;
    case DeviceKind::Gsm4:
    case DeviceKind::Gsm4Voice:
        return 3;
    default:
        return 0;
    }
}

} // namespace quorda
