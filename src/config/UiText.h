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
    // Safe write: change list, backups, verify.
    ChangesTitle,
    ChangesIntro,
    NoChanges,
    SendButton,
    CancelButton,
    SendCancelled,
    ReadFirstQuestion,
    VerifyRunning,
    Verified,
    NotVerified,
    NotVerifiedStatus,
    VerifyMenu,
    RestoreBackupMenu,
    BackupsTitle,
    BackupColumns,
    OpenButton,
    NoBackups,
    BackupFailed,
    UnsentQuestion,
    SaveButton,
    DiscardButton,
    Count
};

QString uiText(TextId id, Language language);

} // namespace quorda
