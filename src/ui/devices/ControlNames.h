#pragma once

#include <QString>

// The object names of the device windows' controls, which the tests, the screen pictures
// and the site register find them by; and the memory map fields the windows name
// themselves. A control of a memory map field that has no name here carries its field's
// name (MemoryMapForm).
namespace quorda::devices::ui::control {

// The windows.
inline constexpr QLatin1String kGprsCommunicatorWindow{"GprsCommunicatorWindow"};
inline constexpr QLatin1String kConverterWindow{"ConverterWindow"};
inline constexpr QLatin1String kAreaTrackerWindow{"AreaTrackerWindow"};
inline constexpr QLatin1String kGprsTrackerWindow{"GprsTrackerWindow"};

// Every device window.
inline constexpr QLatin1String kSendButton{"sendButton"};
inline constexpr QLatin1String kReadButton{"readButton"};
inline constexpr QLatin1String kStopButton{"stopButton"};
inline constexpr QLatin1String kQuitButton{"quitButton"};
inline constexpr QLatin1String kProgress{"progress"};

// The memory map windows (kinds 30 and 50).
inline constexpr QLatin1String kDeviceLabel{"deviceLabel"};
inline constexpr QLatin1String kVersionLabel{"versionLabel"};
inline constexpr QLatin1String kStatusMessage{"statusMessage"};
inline constexpr QLatin1String kClientCode{"clientCode"};
inline constexpr QLatin1String kAccountGroup{"accountGroup"};
inline constexpr QLatin1String kAccountManual{"accountManual"};
inline constexpr QLatin1String kResetButton{"resetButton"};
inline constexpr QLatin1String kRestartButton{"restartButton"};
inline constexpr QLatin1String kDescriptionAction{"descriptionAction"};
inline constexpr QLatin1String kTelnetAction{"telnetAction"};
inline constexpr QLatin1String kRouteAction{"routeAction"};
inline constexpr QLatin1String kVersionAction{"versionAction"};

// The tracker windows (kinds 60 and 61).
inline constexpr QLatin1String kStatusBar{"statusBar"};
inline constexpr QLatin1String kNumberEdit{"numberEdit"};
inline constexpr QLatin1String kGrid{"grid"};
inline constexpr QLatin1String kWiringButton{"wiringButton"};
inline constexpr QLatin1String kIpEdit{"ipEdit"};
inline constexpr QLatin1String kPortEdit{"portEdit"};
inline constexpr QLatin1String kApnEdit{"apnEdit"};
inline constexpr QLatin1String kGSensorBox{"gSensorBox"};
inline constexpr QLatin1String kWavecomAction{"wavecomAction"};
// The status bar panels of the kind-60 window: this and the panel's number.
inline constexpr QLatin1String kPanelPrefix{"panel"};

} // namespace quorda::devices::ui::control

// The memory map fields the windows handle by name.
namespace quorda::devices::ui::field {

inline constexpr QLatin1String kLifeSignal{"lifeSignal"};
inline constexpr QLatin1String kLineSimulator{"lineSimulator"};
inline constexpr QLatin1String kAccountAutomatic{"accountAutomatic"};
inline constexpr QLatin1String kAccount{"account"};
inline constexpr QLatin1String kBackupPath{"backupPath"};
inline constexpr QLatin1String kExternalCommunication{"externalCommunication"};
inline constexpr QLatin1String kApn{"apn"};
inline constexpr QLatin1String kSensitivity{"sensitivity"};

} // namespace quorda::devices::ui::field
