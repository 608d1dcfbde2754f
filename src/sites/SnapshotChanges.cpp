/*
 * Compares two snapshots of one kind and returns the differences as lines grouped under headings.
 * Module content is copied into fixed-size images that the config library decodes and compares;
 * device content is parsed as JSON and compared field by field here. The two outcomes without
 * lines differ: an empty list means no difference was found, nullopt that no comparison was made.
 */
#include "sites/SnapshotChanges.h"

#include "app/DeviceKind.h"
#include "config/SettingsDiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace quorda::sites {
namespace {

// Content shorter than the image leaves the remaining bytes zero, and longer content is cut at
// kImageSize, so the copy never runs past either buffer.
link::ConfigImage imageOf(const QByteArray& content) {
    link::ConfigImage image{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(content.constData()),
                std::min<qsizetype>(content.size(), link::kImageSize), image.begin());
    return image;
}

QString quoted(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("\"\"");
    if (value.isString())
        return QStringLiteral("\"%1\"").arg(value.toString());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toVariant().toString();
}

std::optional<QJsonObject> profileOf(const QByteArray& content) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QStringList> deviceChangeLines(const QByteArray& older, const QByteArray& newer) {
    const std::optional<QJsonObject> a = profileOf(older);
    const std::optional<QJsonObject> b = profileOf(newer);
    if (!a || !b)
        return std::nullopt;
    const QJsonObject before = a->value(QStringLiteral("fields")).toObject();
    const QJsonObject after = b->value(QStringLiteral("fields")).toObject();
    // The keys of both sides are merged, so a field present on one side only is compared too: {a,
    // c} and {b, c} give a, b, c.
    QStringList keys = before.keys() + after.keys();
    keys.sort();
    keys.removeDuplicates();
    QStringList lines;
    auto add = [&lines](const QString& label, const QJsonValue& x, const QJsonValue& y) {
        // The three-argument arg() fills the places in one pass, so a "%1" inside a value is not
        // replaced in turn.
        lines.append(QStringLiteral("  %1: %2 -> %3").arg(label, quoted(x), quoted(y)));
    };
    for (const QString& key : std::as_const(keys)) {
        const QJsonValue x = before.value(key);
        const QJsonValue y = after.value(key);
        if (x == y)
            continue;
        // One array is enough to go row by row, because toArray() turns a missing value into an
        // empty array: nothing against ["a", "b"] gives rows 1 and 2, each with "" as its old
        // value.
        if (x.isArray() || y.isArray()) {
            const QJsonArray rowsX = x.toArray();
            const QJsonArray rowsY = y.toArray();
            for (qsizetype row = 0; row < std::max(rowsX.size(), rowsY.size()); ++row) {
                const QJsonValue cellX = row < rowsX.size() ? rowsX.at(row) : QJsonValue();
                const QJsonValue cellY = row < rowsY.size() ? rowsY.at(row) : QJsonValue();
                if (cellX != cellY)
                    add(QStringLiteral("%1 %2").arg(key).arg(row + 1), cellX, cellY);
            }
            continue;
        }
        add(key, x, y);
    }
    // The heading is added last and only above real differences, so that equal profiles still
    // return an empty list. It takes the newer profile's device name, or its kind number when the
    // name is empty.
    if (!lines.isEmpty()) {
        QString device = b->value(QStringLiteral("device")).toString();
        if (device.isEmpty())
            device = QString::number(b->value(QStringLiteral("kind")).toInt());
        lines.prepend(QStringLiteral("[%1]").arg(device));
    }
    return lines;
}

} // namespace

std::optional<QStringList> snapshotChangeLines(const SnapshotInfo& older, const SnapshotInfo& newer,
                                               const QString& company) {
    if (older.kind != newer.kind)
        return std::nullopt;
    if (!isModuleKind(older.kind))
        return deviceChangeLines(older.content, newer.content);
    // One context serves both images, so the older one is also decoded with the newer snapshot's
    // edition.
    const config::ImageContext context{newer.kind, company, newer.edition,
                                       config::GprsPresets::builtIn()};
    return config::groupedChangeLines(
        config::imageChanges(imageOf(older.content), imageOf(newer.content), context));
}

} // namespace quorda::sites
