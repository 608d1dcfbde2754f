#pragma once

#include "sites/SiteTypes.h"

#include <QByteArray>
#include <QString>

namespace quorda::sites {

// A phone number as the register keeps and compares it: without spaces, dashes, slashes,
// dots and brackets ("+36 30/123-4567" -> "+36301234567").
QString normalizePhone(const QString& text);
// Whether a search text looks like (part of) a phone number: digits with the separators
// above and at most a leading "+".
bool looksLikePhone(const QString& text);
// The value a term is stored and searched by: phone numbers normalized, the rest trimmed
// and lower-cased (APN and server names are not case-sensitive; account codes are hex).
QString termKey(SearchTerm::Type type, const QString& value);
std::optional<SearchTerm::Type> termTypeFromName(const QString& name);

// Whether content is what the register keeps for the kind: an image of the kind's length
// for the modules, a device profile (JSON object) for the devices.
bool contentFitsKind(int kind, const QByteArray& content);

} // namespace quorda::sites
