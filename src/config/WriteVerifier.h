#pragma once

#include "config/SettingsDiff.h"

namespace quorda::config {

// The comparison after a send: what was sent against what the module gives back when the
// written range is read again. Only positions the send writes count (the protected positions
// are the module's own); a differing position is named by the settings it changes.
struct VerifyResult {
    QList<int> addresses;          // written positions that read back otherwise
    QList<SettingChange> settings; // sent value -> value read back
    bool verified() const { return addresses.isEmpty(); }
};

// The positions a send writes for the kind: the basic area without the protected positions,
// and for kind 100 the extended area as well.
QList<int> writtenPositions(int deviceKind, bool companyFlag);

// What the module holds after a send of `sent` over `module`: the written positions from the
// sent image, the protected ones as the module had them.
link::ConfigImage imageAfterSend(const link::ConfigImage& module, const link::ConfigImage& sent,
                                 int deviceKind, bool companyFlag);

// The differing settings are named in `language`.
VerifyResult verifyWrite(const link::ConfigImage& sent, const link::ConfigImage& readBack,
                         const ImageContext& context, bool companyFlag,
                         Language language = Language::English);

// "verified" or the mismatching settings and positions, one per line, in `language`.
QStringList verifyReport(const VerifyResult& result, Language language = Language::English);

} // namespace quorda::config
