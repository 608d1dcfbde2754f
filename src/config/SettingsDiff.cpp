#include "config/SettingsDiff.h"

namespace quorda::config {

QList<SettingChange> imageChanges(const link::ConfigImage& before, const link::ConfigImage& after,
                                  const ImageContext& context) {
    // Fresh models on both sides: a decode that keeps a value of the previous model must not
    // make one side differ only by what it held earlier.
    SettingsModel old;
    SettingsModel next;
    DecodeImage(before, old, context);
    DecodeImage(after, next, context);
    return settingChanges(old, next, context.deviceKind);
}

QStringList groupedChangeLines(const QList<SettingChange>& changes) {
    QStringList lines;
    bool first = true;
    Page page = Page::Phones;
    for (const SettingChange& change : changes) {
        if (first || change.page != page) {
            lines.append(QStringLiteral("[%1]").arg(pageTitle(change.page)));
            page = change.page;
            first = false;
        }
        lines.append(QStringLiteral("  ") + formatChange(change));
    }
    return lines;
}

} // namespace quorda::config
