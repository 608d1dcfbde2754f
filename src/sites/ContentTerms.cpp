#include "sites/ContentTerms.h"

#include "base/DeviceKind.h"
#include "config/CodeDigit.h"
#include "config/ImageCodec.h"
#include "config/PageRules.h"
#include "config/ProfileFile.h"
#include "sites/SiteRegister.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <array>

namespace quorda::sites {
namespace {

// Other characters, a tab inside the text or a letter for instance, are kept by normalizePhone(),
// which makes looksLikePhone() turn the text down.
bool isSeparator(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
           c == QLatin1Char('.') || c == QLatin1Char('(') || c == QLatin1Char(')');
}

// The device profile fields that hold search terms, whatever the kind.
struct ProfileTermField {
    // The key inside the profile's "fields" object, not at its top level.
    const char* name;
    SearchTerm::Type type;
};
constexpr std::array<ProfileTermField, 4> kProfileTermFields{{
    {"account", SearchTerm::Type::Account},
    {"apn", SearchTerm::Type::Apn},
    {"ip", SearchTerm::Type::Server},
    {"notifyNumber", SearchTerm::Type::Phone},
}};

// The key is compared, not the raw value: "Net.hu " and "net.hu" under one type give a single
// term. The same value under two types stays as two terms.
void add(QList<SearchTerm>& terms, SearchTerm::Type type, const QString& value) {
    const QString key = termKey(type, value);
    if (key.isEmpty())
        return;
    const bool known = std::any_of(terms.begin(), terms.end(), [&](const SearchTerm& t) {
        return t.type == type && t.value == key;
    });
    if (!known)
        terms.append({type, key});
}

QList<SearchTerm> moduleTerms(int kind, const QByteArray& content, int edition) {
    link::ConfigImage image{};
    // contentTerms() has already checked the length for the kind. The smaller of the two sizes
    // keeps the copy inside the image, and bytes the content does not reach stay zero.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(content.constData()),
                std::min<qsizetype>(content.size(), link::kImageSize), image.begin());
    config::ImageContext context;
    context.deviceKind = kind;
    context.edition = edition;
    config::SettingsModel model;
    config::DecodeImage(image, model, context);
    // Only what the kind's pages show: the bytes of a page a kind does not have mean
    // something else there (or nothing).
    QList<SearchTerm> terms;
    // Numbers are asked for by index from 0, so the upper four are 4 to 7.
    const int phones = config::hasUpperPhoneNumbers(kind) ? 8 : 4;
    for (int i = 0; i < phones; ++i)
        add(terms, SearchTerm::Type::Phone, model.text(config::phoneFieldName(i)));
    if (config::pageShown(config::Page::CidSms, kind)) {
        // Partition rows count from 1, hence the inclusive upper end.
        for (int row = 1; row <= config::SettingsModel::kPartitionRows; ++row) {
            // Positions after the code read as "x".
            QString code = model.partitionRow(row).code;
            // Only the tail is cut, so such a position between two digits stays in the code. A row
            // with nothing else in it ends up empty, and add() drops it.
            while (code.endsWith(QChar(config::CodeDigit::kNoCode)))
                code.chop(1);
            add(terms, SearchTerm::Type::Account, code);
        }
    }
    if (config::pageShown(config::Page::Gprs, kind)) {
        add(terms, SearchTerm::Type::Apn, model.text(QStringLiteral("Edit10")));
        add(terms, SearchTerm::Type::Server, model.text(QStringLiteral("Edit11")));
    }
    return terms;
}

QList<SearchTerm> profileTerms(const QByteArray& content) {
    // Broken JSON, a missing "fields" or a value that is not a string reads as empty here, so it
    // yields no term instead of an error.
    const QJsonObject fields =
        QJsonDocument::fromJson(content).object().value(QStringLiteral("fields")).toObject();
    QList<SearchTerm> terms;
    for (const ProfileTermField& field : kProfileTermFields)
        add(terms, field.type, fields.value(QLatin1String(field.name)).toString());
    return terms;
}

} // namespace

QString normalizePhone(const QString& text) {
    QString result;
    for (const QChar c : text.trimmed()) {
        if (!isSeparator(c))
            result.append(c);
    }
    return result;
}

bool looksLikePhone(const QString& text) {
    const QString phone = normalizePhone(text);
    if (phone.isEmpty())
        return false;
    // The sign is checked after the separators are gone, so "(+36) 30" is read as "+3630" and
    // passes, while "36+30" does not.
    for (qsizetype i = 0; i < phone.size(); ++i) {
        const QChar c = phone.at(i);
        if (!(c.isDigit() || (i == 0 && c == QLatin1Char('+'))))
            return false;
    }
    return phone != QLatin1String("+");
}

QString termKey(SearchTerm::Type type, const QString& value) {
    if (type == SearchTerm::Type::Phone)
        return normalizePhone(value);
    return value.trimmed().toLower();
}

std::optional<SearchTerm::Type> termTypeFromName(const QString& name) {
    // Goes through termTypeName() so that the names are kept in one place. A new type has to be
    // added to this list, or its stored terms are not read back.
    for (const auto type : {SearchTerm::Type::Phone, SearchTerm::Type::Account,
                            SearchTerm::Type::Apn, SearchTerm::Type::Server}) {
        if (termTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

bool contentFitsKind(int kind, const QByteArray& content) {
    if (isModuleKind(kind))
        return content.size() == config::ProfileFile::imageLength(kind);
    if (!isKnownKind(kind))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(content);
    // A missing or non-numeric "kind" reads as -1, so a profile has to state its kind to fit.
    return document.isObject() && document.object().value(QStringLiteral("kind")).toInt(-1) == kind;
}

QList<SearchTerm> contentTerms(int kind, const QByteArray& content, int edition) {
    if (!contentFitsKind(kind, content))
        return {};
    return isModuleKind(kind) ? moduleTerms(kind, content, edition) : profileTerms(content);
}

} // namespace quorda::sites
