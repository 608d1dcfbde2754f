#include "config/CompanySetting.h"

#include "base/SettingsStore.h"

namespace quorda::config {

bool isOwnCompany(const QString& company) {
    return company.startsWith(QLatin1Char('*'));
}

QString brandLabelText(const QString& company, int edition) {
    if (isOwnCompany(company))
        return company.mid(1);
    return edition == 50 ? QStringLiteral("Mavlet") : QStringLiteral("Quorda");
}

CompanySetting activateCompany(Edition edition, bool previousFlag) {
    const QString key = edition.settingsKey();
    CompanySetting result;
    result.flag = previousFlag;
    const QString company = SettingsStore::ReadSetting(key, setting::kCompany);
    // The flag is not recomputed after writing a default, even if that default begins with "*".
    if (company.isEmpty())
        SettingsStore::WriteSetting(key, setting::kCompany, edition.companyDefault());
    else
        result.flag = isOwnCompany(company);
    // Read again: a store that cannot be written leaves the value empty.
    result.stored = SettingsStore::ReadSetting(key, setting::kCompany);
    // "*North" gives the brand "North"; text without the mark is used whole.
    result.brand = isOwnCompany(result.stored) ? result.stored.mid(1) : result.stored;
    return result;
}

} // namespace quorda::config
