/*
 * Converts operations and search term types to their words, reads operation words back, and tests
 * whether client data names a site.
 */
#include "sites/SiteTypes.h"

#include <array>

namespace quorda::sites {
namespace {

// Indexed by enum value, so the order must follow the enums: Operation::Import is 3 and gives
// "import".
constexpr std::array<const char*, 4> kOperationNames{"read", "send", "restore", "import"};
constexpr std::array<const char*, 4> kTermTypeNames{"phone", "account", "apn", "server"};

} // namespace

QString operationName(Operation operation) {
    return QString::fromLatin1(kOperationNames.at(static_cast<std::size_t>(operation)));
}

std::optional<Operation> operationFromName(const QString& name) {
    for (std::size_t i = 0; i < kOperationNames.size(); ++i) {
        // The match is exact, case included: "Read" gives std::nullopt.
        if (name == QLatin1String(kOperationNames.at(i)))
            return static_cast<Operation>(i);
    }
    return std::nullopt;
}

QString termTypeName(SearchTerm::Type type) {
    return QString::fromLatin1(kTermTypeNames.at(static_cast<std::size_t>(type)));
}

bool ClientData::namesNoSite() const {
    return clientName.trimmed().isEmpty() && address.trimmed().isEmpty() &&
           gsmNumber.trimmed().isEmpty();
}

} // namespace quorda::sites
