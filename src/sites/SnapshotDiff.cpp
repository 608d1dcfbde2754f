#include "sites/SnapshotDiff.h"

#include "base/DeviceKind.h"
#include "config/ImageCodec.h"
#include "sites/SnapshotRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace quorda::sites {
namespace {

// Strings are quoted so that an empty string, shown as "", can be told from a missing or null
// value, shown as (none).
QString jsonText(const QJsonValue& value) {
    if (value.isString())
        return QStringLiteral("\"%1\"").arg(value.toString());
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("(none)");
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
}

// Content that does not parse, or has no "fields" object, counts as having no fields: each field
// of the other side is then listed against (none).
QStringList deviceDiffLines(const QByteArray& a, const QByteArray& b) {
    const QJsonObject fieldsA =
        QJsonDocument::fromJson(a).object().value(QStringLiteral("fields")).toObject();
    const QJsonObject fieldsB =
        QJsonDocument::fromJson(b).object().value(QStringLiteral("fields")).toObject();
    QStringList names = fieldsA.keys() + fieldsB.keys();
    names.sort();
    names.removeDuplicates();
    QStringList lines;
    for (const QString& name : names) {
        const QJsonValue va = fieldsA.value(name);
        const QJsonValue vb = fieldsB.value(name);
        if (va == vb)
            continue;
        // Rows are compared only when both sides are arrays. A field that is an array on one side
        // only is printed whole, for example grid: (none) -> ["x"].
        if (va.isArray() && vb.isArray()) {
            const QJsonArray ra = va.toArray();
            const QJsonArray rb = vb.toArray();
            // The loop runs to the longer array and relies on QJsonArray::at() giving an undefined
            // value past the end: ["a"] against ["a","b"] prints row 2 as (none) -> "b". Rows are
            // numbered from 1.
            for (qsizetype row = 0; row < std::max(ra.size(), rb.size()); ++row) {
                if (ra.at(row) != rb.at(row))
                    lines.append(QStringLiteral("%1 row %2: %3 -> %4")
                                     .arg(name)
                                     .arg(row + 1)
                                     .arg(jsonText(ra.at(row)), jsonText(rb.at(row))));
            }
            continue;
        }
        lines.append(QStringLiteral("%1: %2 -> %3").arg(name, jsonText(va), jsonText(vb)));
    }
    return lines;
}

} // namespace

bool decodeModuleSnapshot(const SnapshotInfo& snapshot, const std::optional<SiteData>& site,
                          link::ConfigImage& image, config::SettingsModel& model) {
    if (!isModuleKind(snapshot.kind) || snapshot.content.isEmpty())
        return false;
    image = SnapshotRecorder::image(snapshot);
    config::ImageContext context;
    context.deviceKind = snapshot.kind;
    context.edition = snapshot.edition;
    config::DecodeImage(image, model, context);
    SnapshotRecorder::applyClientData(SnapshotRecorder::clientData(snapshot, site), model);
    return true;
}

QList<config::SettingChange>
snapshotChanges(const SnapshotInfo& a, const std::optional<SiteData>& siteA, const SnapshotInfo& b,
                const std::optional<SiteData>& siteB, Language language) {
    link::ConfigImage imageA{};
    link::ConfigImage imageB{};
    config::SettingsModel modelA;
    config::SettingsModel modelB;
    if (a.kind != b.kind || !decodeModuleSnapshot(a, siteA, imageA, modelA) ||
        !decodeModuleSnapshot(b, siteB, imageB, modelB))
        return {};
    return config::settingChanges(modelA, modelB, a.kind, language);
}

QStringList snapshotDiffLines(const SnapshotInfo& a, const std::optional<SiteData>& siteA,
                              const SnapshotInfo& b, const std::optional<SiteData>& siteB,
                              Language language) {
    if (a.kind != b.kind)
        return {};
    // Device kinds must branch off before the decoding below, which would refuse them and give an
    // empty list.
    if (!isModuleKind(a.kind))
        return deviceDiffLines(a.content, b.content);
    link::ConfigImage imageA{};
    link::ConfigImage imageB{};
    config::SettingsModel modelA;
    config::SettingsModel modelB;
    if (!decodeModuleSnapshot(a, siteA, imageA, modelA) ||
        !decodeModuleSnapshot(b, siteB, imageB, modelB))
        return {};
    return config::diffLines(modelA, modelB, a.kind, language);
}

} // namespace quorda::sites
