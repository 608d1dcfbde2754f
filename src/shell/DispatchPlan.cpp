#include "shell/DispatchPlan.h"

namespace quorda {
namespace {

struct LabelOverride {
    int edition;
    const char* text;
};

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
    switch (kind) {
    case 30: {
        const LabelOverride label[] = {{10, "Kambrix GPRS-CID found"}};
        row.target = DispatchTarget::MainWindow;
        row.mainLabel = withOverride("Quorda-GPRS-CID found", label, edition);
        row.showMainWindow = true;
        break;
    }
    case 50:
        row.target = DispatchTarget::ConverterWindow;
        row.mainLabel = noOverride("GPRS to ContactID konverter");
        row.targetState = 1;
        break;
    case 61:
        row.target = DispatchTarget::AreaTrackerWindow;
        row.mainLabel = noOverride("Quorda_GPS_MARLEO");
        row.targetState = 1;
        break;
    case 60:
        row.target = DispatchTarget::GprsTrackerWindow;
        row.mainLabel = noOverride("Quorda_GPS_TALVO");
        row.targetState = 0;
        break;
    case 70: {
        const LabelOverride both[] = {{10, "Kambrix GSM4"}, {20, "Gravlyn GSM"}};
        row.target = DispatchTarget::ModuleConfigurator;
        row.mainLabel = withOverride("Quorda4", both, edition);
        row.configuratorPanel = withOverride("Quorda-4", both, edition);
        break;
    }
    case 71: {
        const LabelOverride both[] = {
            {10, "Kambrix GSM4"}, {20, "Gravlyn GSM"}, {40, "Quorda T-ORB"}, {50, "Mavlet"}};
        row.target = DispatchTarget::ModuleConfigurator;
        row.mainLabel = withOverride("V-LNK", both, edition);
        row.configuratorPanel = withOverride("V-LNK", both, edition);
        break;
    }
    case 80: {
        const LabelOverride both[] = {{10, "Kambrix GSM1"}, {20, "Gravlyn GSM"}, {30, "Dunix"}};
        row.target = DispatchTarget::ModuleConfigurator;
        row.mainLabel = withOverride("Quorda1", both, edition);
        row.configuratorPanel = withOverride("Quorda-1_PC", both, edition);
        break;
    }
    case 90: {
        const LabelOverride panel[] = {{10, "Kambrix GPS"}, {30, "Dunix"}};
        row.target = DispatchTarget::ModuleConfigurator;
        row.mainLabel = noOverride("Quorda-GPS");
        row.configuratorPanel = withOverride("Quorda-GPS", panel, edition);
        break;
    }
    case 100: {
        const LabelOverride both[] = {{10, "Kambrix CID"}, {30, "Dunixa-CID"}};
        row.target = DispatchTarget::ModuleConfigurator;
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
    switch (kind) {
    case 30:
        // Panel 2 has no blink colour of its own, so a GPRS communicator blinks nothing.
        return {true, 2, true};
    case 50:
        return {true, 5, true};
    case 60:
    case 61:
        // The area tracker has no panel of its own; it is dispatched like the other tracker.
        return {true, 0, false};
    case 70:
    case 71:
        return {true, 3, true};
    case 80:
        return {true, 1, true};
    case 90:
        return {true, 6, true};
    case 100:
        return {true, 7, true};
    default:
        return {};
    }
}

DemoChoice demoChoice(int panel) {
    switch (panel) {
    case 1:
        return {1, 80, true};
    case 3:
        return {3, 71, true};
    case 4:
        return {4, 30, false};
    case 5:
        return {5, 50, false};
    case 6:
        return {6, 90, false};
    case 7:
        return {7, 100, false};
    default:
        return {panel, 0, false};
    }
}

bool panelHasDemo(int panel) {
    return demoChoice(panel).kind != 0;
}

int configuratorPicturePanel(int kind) {
    switch (kind) {
    case 100:
        return 7;
    case 90:
        return 6;
    case 80:
        return 1;
    case 70:
    case 71:
        return 3;
    default:
        return 0;
    }
}

} // namespace quorda
