#include "config/SettingsDiff.h"

#include "config/SettingLabels.h"

namespace quorda::config {

QList<SettingChange> imageChanges(const link::ConfigImage& before, const link::ConfigImage& after,
                                  const ImageContext& context, Language language) {
    // Fresh models on both sides: a decode that keeps a value of the previous model must not
    // make one side differ only by what it held earlier.
    SettingsModel old;
    SettingsModel next;
    DecodeImage(before, old, context);
    DecodeImage(after, next, context);
    return settingChanges(old, next, context.deviceKind, language);
}

QStringList groupedChangeLines(const QList<SettingChange>& changes, Language language) {
    QStringList lines;
    bool first = true;
    Page page = Page::Phones;
    for (const SettingChange& change : changes) {
        if (first || change.page != page) {
            lines.append(QStringLiteral("[%1]").arg(pageTitle(change.page, language)));
            page = change.page;
            first = false;
        }
        lines.append(QStringLiteral("  ") + formatChange(change));
    }
    return lines;
}

} // namespace quorda::config
