#pragma once

#include "base/Edition.h"

#include <QString>

namespace quorda::config {

// What the "company" setting decides when a configurator is activated: by the window on each
// activation, by quorda-cli before each transfer. Both take it from here, so a module gets
// the same BrandLabel bytes whichever of them sends.
struct CompanySetting {
    // The setting as stored once the activation is over; EncodeImage takes it as
    // ImageContext::company.
    QString stored;
    // CompanyFlag: the transfer may write the BrandLabel (384-399).
    bool flag = false;
    // The stored text without its leading "*", for the window's brand label.
    QString brand;
};

// Reads "company" under the edition's key. An empty value gets the edition's default written
// back and leaves the flag as it was (false at start): the activation that stores a default
// never sends it. Any other value sets the flag when it begins with "*".
CompanySetting activateCompany(Edition edition, bool previousFlag = false);

// A leading "*" marks the company text as the user's own.
bool isOwnCompany(const QString& company);
// The text EncodeImage stores as BrandLabel: the own company text without its "*", else the
// edition's product word.
QString brandLabelText(const QString& company, int edition);

} // namespace quorda::config
