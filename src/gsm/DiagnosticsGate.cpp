#include "gsm/DiagnosticsGate.h"

#include "base/DeviceKind.h"
#include "gsm/ModuleCommands.h"

namespace quorda::gsm {
namespace {

constexpr int kKindContactId = kindCode(DeviceKind::CidSms);

} // namespace

bool diagnosticOffered(Diagnostic what, int kind, int version) {
    if (what == Diagnostic::Status)
        return true;
    // Kind 100 has neither menu; the rest from version 3.0.
    return kind != kKindContactId && version >= kLogAndChartVersion;
}

QString diagnosticRefusal(Diagnostic what, int kind, int version, Language language) {
    if (diagnosticOffered(what, kind, version))
        return {};
    // The kind is tested before the version: for kind 100 no version would help, so version 20 is
    // also answered with the kind.
    if (kind == kKindContactId)
        return uiText(TextId::DiagnosticsNotForKind, language).arg(kind);
    return uiText(TextId::DiagnosticsNeedsVersion, language)
        .arg(ModuleCommands::formatVersion(kLogAndChartVersion),
             ModuleCommands::formatVersion(version));
}

} // namespace quorda::gsm
