#pragma once

#include <QString>

namespace quorda {

// 0 Hungarian, 1 English, 2 German, 3 Slovenian. Anything else reads as Hungarian.
enum class Language : int { Hungarian = 0, English = 1, German = 2, Slovenian = 3 };
Language languageFromIndex(int index);
Language languageFromSetting(const QString& value);

// Texts of the module operations in the four languages. New texts are added as rows of the
// table in UiText.cpp; callers only name the id.
enum class TextId {
    ReadRunning,
    ReadDone,
    SendRunning,
    ClockStep,
    SendDone,
    SendAllContactId,
    RestartQuestion,
    QuitQuestion,
    ProgramStop,
    ModemMode,
    RouteCheck,
    ModemOk,
    VersionCheck,
    VersionPrefix,
    ClockInProgress,
    ClockSuccess,
    NoReply,
    PortUnavailable,
    OperationStopped,
    DoctorDeviceOk,
    DoctorMissing,
    DoctorNoPorts,
    DoctorPermission,
    DoctorRelogin,
    DoctorBusy,
    DoctorFree,
    DoctorOpenFailed,
    DoctorModemManager,
    DoctorBrltty,
    DoctorServiceAbsent,
    PortLost,
    ReportTitle,
    ReportClientSection,
    ReportClientName,
    ReportAddress,
    ReportGsmNumber,
    ReportPanelType,
    ReportModuleType,
    ReportInstallDate,
    ReportModuleSection,
    ReportKind,
    ReportSoftware,
    ReportDate,
    ReportUnknown,
    ReportPhones,
    ReportPhoneNumber,
    ReportInput,
    ReportOutputs,
    ReportTamper,
    ReportSupply,
    ReportLifeSignal,
    ReportOther,
    ReportTemperature,
    ReportGps,
    ReportSpeed,
    ReportLift,
    ReportGprs,
    ReportCidSms,
    ReportMasked,
    ReportInstallerSignature,
    ReportCustomerSignature,
    ReportPage,
    ReportSaved,
    BundleSaved,
    Count
};

QString uiText(TextId id, Language language);

} // namespace quorda
