#include "ui/module/EditionBranding.h"

#include "base/Edition.h"

namespace quorda::config::ui {

QString editionTitle(int edition) {
    return Edition{edition}.title();
}

QString editionBrandText(int edition, const QString& company) {
    return Edition{edition}.brandText(company);
}

} // namespace quorda::config::ui
