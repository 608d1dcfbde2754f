#include "config/WriteVerifier.h"

#include "base/DeviceKind.h"
#include "link/ImageTransfer.h"

namespace quorda::config {

QList<int> writtenPositions(int deviceKind, bool companyFlag) {
    QList<int> positions;
    for (int p = 0; p < link::kBasicAreaSize; ++p) {
        if (!link::ImageTransfer::isProtected(p, companyFlag))
            positions.append(p);
    }
    if (hasExtendedImage(deviceKind)) {
        for (int p = link::kBasicAreaSize; p < link::kImageSize; ++p)
            positions.append(p);
    }
    return positions;
}

// Starts from the module's bytes and overlays the written ones: with module 5 and sent 9, a
// written position becomes 9, a protected one stays 5.
link::ConfigImage imageAfterSend(const link::ConfigImage& module, const link::ConfigImage& sent,
                                 int deviceKind, bool companyFlag) {
    link::ConfigImage after = module;
    for (const int p : writtenPositions(deviceKind, companyFlag))
        after[std::size_t(p)] = sent[std::size_t(p)];
    return after;
}

VerifyResult verifyWrite(const link::ConfigImage& sent, const link::ConfigImage& readBack,
                         const ImageContext& context, bool companyFlag, Language language) {
    VerifyResult result;
    for (const int p : writtenPositions(context.deviceKind, companyFlag)) {
        if (sent[std::size_t(p)] != readBack[std::size_t(p)])
            result.addresses.append(p);
    }
    // The protected positions are taken from the module on both sides, so only written
    // bytes can make a setting differ.
    if (!result.addresses.isEmpty())
        result.settings =
            imageChanges(imageAfterSend(readBack, sent, context.deviceKind, companyFlag), readBack,
                         context, language);
    return result;
}

// Raw addresses are listed even when no setting accounts for a differing byte, so a mismatch is
// still traceable.
QStringList verifyReport(const VerifyResult& result, Language language) {
    if (result.verified())
        return {uiText(TextId::VerifyOk, language)};
    QStringList lines;
    lines.append(uiText(TextId::VerifyFailed, language).arg(result.addresses.size()));
    for (const SettingChange& change : result.settings)
        lines.append(
            QStringLiteral("  ") +
            uiText(TextId::VerifySetting, language).arg(change.label, change.before, change.after));
    QStringList addresses;
    for (const int a : result.addresses)
        addresses.append(QString::number(a));
    lines.append(
        QStringLiteral("  ") +
        uiText(TextId::VerifyAddresses, language).arg(addresses.join(QStringLiteral(", "))));
    return lines;
}

} // namespace quorda::config
