#pragma once

#include <QLatin1String>
#include <QString>

// Names of the configurator's controls that window code looks up or reads by name, besides the
// layout and caption tables. A name made in one place and used in another is spelt here once,
// so that a typo fails to compile instead of finding nothing. The names themselves are what
// users, profiles and tests know the controls by; they never change.
namespace quorda::config::ui::control {

// Fields read by the window itself.
inline constexpr QLatin1String kSecurityCode{"Edit1"};
// The client panel's six fields in its order: name, address, phone | panel type, module type,
// date. The first four name the site in the register.
inline QString clientField(int index) {
    return QStringLiteral("Edit%1").arg(2 + index);
}
inline constexpr int kSiteFieldCount = 4;
// Client fields 4 and 5, which the first activation fills when empty.
inline constexpr QLatin1String kModuleName{"Edit6"};
inline constexpr QLatin1String kInstallDate{"Edit7"};
// Input 4's SMS pick list (not offered on kind 80).
inline constexpr QLatin1String kInput4SmsList{"SMSst4"};
// "Egyéb": the redirection switch and the number it redirects to.
inline constexpr QLatin1String kRedirectSwitch{"CheckEgyeb2"};
inline constexpr QLatin1String kRedirectTarget{"ComboBox11"};
// "GPRS": the mode list.
inline constexpr QLatin1String kGprsMode{"ComboBox14"};
// "Életjel": the switch of the life signal.
inline constexpr QLatin1String kLifeSignalSwitch{"CheckBox11"};

// "Kimenetek": per output (1, 2) the type, the time and its unit.
inline QString outputType(int output) {
    return QStringLiteral("ComboKi%1").arg(output);
}
inline QString outputTime(int output) {
    return QStringLiteral("SpinKI%1").arg(output);
}
inline QString outputTimeUnit(int output) {
    return QStringLiteral("KI%1SECMIN").arg(output);
}

// The window's frame and its button row.
inline constexpr QLatin1String kBackground{"Background"};
inline constexpr QLatin1String kPages{"PageControl1"};
inline constexpr QLatin1String kGauge{"ProgressBar1"};
inline constexpr QLatin1String kSendButton{"BitBtn1"};
inline constexpr QLatin1String kReadButton{"BitBtn2"};
inline constexpr QLatin1String kQuitButton{"BitBtn3"};
inline constexpr QLatin1String kRestartButton{"BitBtn4"};
inline constexpr QLatin1String kStopButton{"StopButton"};
inline constexpr QLatin1String kStopShortcut{"StopShortcut"};
// Service buttons: the memory load, and the two uploads the upload functions enable.
inline constexpr QLatin1String kMemoryLoad{"MemoryLoad"};
inline constexpr QLatin1String kSirenUpload{"SirenUpload"};
inline constexpr QLatin1String kFastImageWrite{"FastImageWrite"};
inline constexpr QLatin1String kClockLabel{"ClockLabel"};
inline constexpr QLatin1String kBrandLabel{"BrandLabel"};

// The diagnostics: the maintenance submenu and its signal chart item.
inline constexpr QLatin1String kMaintenanceMenu{"KarbantartsMenu"};
inline constexpr QLatin1String kSignalChart{"Trer1"};

} // namespace quorda::config::ui::control
