#include "devices/TrackerProfileFile.h"

#include "config/ProfileFile.h"
#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorda::devices::TrackerProfileFile {
namespace {

constexpr char kFormat[] = "quorda-device-profile";

QString english(TextId id) {
    return uiText(id, Language::English);
}

QString deviceName(int kind) {
    return kind == 61 ? QStringLiteral("GPS tracker (area grid)")
                      : QStringLiteral("GPS tracker (GPRS server)");
}

bool readObject(const QString& path, QJsonObject& root, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        error = QStringLiteral("%1: not a device profile (%2)")
                    .arg(path, parseError.error == QJsonParseError::NoError
                                   ? QStringLiteral("not a JSON object")
                                   : parseError.errorString());
        return false;
    }
    root = doc.object();
    return true;
}

} // namespace

bool isTrackerKind(int kind) {
    return kind == 60 || kind == 61;
}

QJsonObject toJson(const TrackerProfile& p) {
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(kFormat);
    root[QStringLiteral("formatVersion")] = 1;
    root[QStringLiteral("kind")] = p.kind;
    root[QStringLiteral("device")] = deviceName(p.kind);
    if (p.softwareVersion >= 0)
        root[QStringLiteral("softwareVersion")] = p.softwareVersion;
    QJsonObject fields;
    if (p.kind == 61) {
        fields[QStringLiteral("notifyNumber")] = p.settings.notifyNumber;
        QJsonArray rows;
        for (const auto& row : p.settings.grid) {
            QStringList cells;
            for (std::int32_t v : row)
                cells << formatCoordinate(v);
            rows.append(cells.join(QLatin1Char(' ')));
        }
        fields[QStringLiteral("grid")] = rows;
    } else {
        root[QStringLiteral("variant")] =
            p.oldVariant ? QStringLiteral("old") : QStringLiteral("new");
        fields[QStringLiteral("ip")] = p.settings.ip;
        if (!p.oldVariant) {
            fields[QStringLiteral("port")] = p.settings.port;
            fields[QStringLiteral("apn")] = p.settings.apn;
            fields[QStringLiteral("gSensorOff")] =
                p.settings.gSensorOff ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    root[QStringLiteral("fields")] = fields;
    QJsonArray memory;
    for (const auto& [address, bytes] : p.memory) {
        QJsonObject range;
        range[QStringLiteral("address")] = address;
        range[QStringLiteral("hex")] = QString::fromLatin1(bytes.toHex());
        memory.append(range);
    }
    root[QStringLiteral("memory")] = memory;
    return root;
}

config::FileResult save(const QString& path, const TrackerProfile& profile) {
    return config::writeFileReplacing(
        path, QJsonDocument(toJson(profile)).toJson(QJsonDocument::Indented));
}

bool isTrackerProfile(const QString& path) {
    QJsonObject root;
    QString error;
    return readObject(path, root, error) &&
           root.value(QStringLiteral("format")).toString() == QLatin1String(kFormat) &&
           isTrackerKind(root.value(QStringLiteral("kind")).toInt(-1));
}

config::FileResult load(const QString& path, TrackerProfile& profile) {
    using config::FileResult;
    QJsonObject root;
    QString error;
    if (!readObject(path, root, error))
        return FileResult::failure(error);
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return FileResult::failure(QStringLiteral("%1: not a device profile").arg(path));
    TrackerProfile loaded;
    loaded.kind = root.value(QStringLiteral("kind")).toInt(-1);
    if (!isTrackerKind(loaded.kind))
        return FileResult::failure(QStringLiteral("%1: kind %2 is not a GPS tracker (60 or 61)")
                                       .arg(path)
                                       .arg(loaded.kind));
    loaded.softwareVersion = root.value(QStringLiteral("softwareVersion")).toInt(-1);
    const QJsonObject fields = root.value(QStringLiteral("fields")).toObject();
    auto text = [&](const char* name) { return fields.value(QLatin1String(name)).toString(); };
    auto bad = [&](const char* name, const QString& why) {
        return FileResult::failure(
            QStringLiteral("%1: field \"%2\": %3").arg(path, QLatin1String(name), why));
    };
    if (loaded.kind == 61) {
        loaded.settings.notifyNumber = text("notifyNumber");
        if (const auto e = checkNotifyNumber(loaded.settings.notifyNumber);
            e != TrackerFieldError::None)
            return bad("notifyNumber", english(trackerFieldText(e)));
        const QJsonArray rows = fields.value(QStringLiteral("grid")).toArray();
        if (rows.size() != kGridRows)
            return bad("grid",
                       QStringLiteral("%1 rows instead of %2").arg(rows.size()).arg(kGridRows));
        QList<QStringList> cells;
        for (const QJsonValue& row : rows) {
            const QStringList parts = row.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != kGridColumns)
                return bad("grid", QStringLiteral("row %1 does not hold %2 values")
                                       .arg(cells.size() + 1)
                                       .arg(kGridColumns));
            cells.append(parts);
        }
        const GridCell cell =
            parseGrid([&](int r, int c) { return cells[r][c]; }, loaded.settings.grid);
        if (!cell.ok())
            return bad("grid", QStringLiteral("row %1, column %2: %3")
                                   .arg(cell.row + 1)
                                   .arg(cell.column + 1)
                                   .arg(english(coordinateText(cell.error))));
    } else {
        const QString variant =
            root.value(QStringLiteral("variant")).toString(QStringLiteral("new"));
        if (variant != QLatin1String("new") && variant != QLatin1String("old"))
            return FileResult::failure(QStringLiteral("%1: \"variant\" is new or old").arg(path));
        loaded.oldVariant = variant == QLatin1String("old");
        loaded.settings.ip = text("ip");
        if (const auto e = checkTrackerIp(loaded.settings.ip); e != TrackerFieldError::None)
            return bad("ip", english(trackerFieldText(e)));
        if (!loaded.oldVariant) {
            loaded.settings.port = text("port");
            loaded.settings.apn = text("apn");
            if (const auto e = checkTrackerPort(loaded.settings.port); e != TrackerFieldError::None)
                return bad("port", english(trackerFieldText(e)));
            if (const auto e = checkTrackerApn(loaded.settings.apn); e != TrackerFieldError::None)
                return bad("apn", english(trackerFieldText(e)));
            const QString g = text("gSensorOff");
            if (g != QLatin1String("0") && g != QLatin1String("1"))
                return bad("gSensorOff", QStringLiteral("takes 1 or 0"));
            loaded.settings.gSensorOff = g == QLatin1String("1");
        }
    }
    for (const QJsonValue& value : root.value(QStringLiteral("memory")).toArray()) {
        const QJsonObject range = value.toObject();
        const QByteArray hex = range.value(QStringLiteral("hex")).toString().toLatin1();
        loaded.memory.append(
            {range.value(QStringLiteral("address")).toInt(), QByteArray::fromHex(hex)});
    }
    profile = loaded;
    return FileResult::success();
}

} // namespace quorda::devices::TrackerProfileFile
