/*
 * Converts a GPS tracker's settings to and from a JSON device profile and picks out the saved
 * memory bytes a send compares with. A profile carries both the readable settings and the raw
 * bytes they were read from, and its list of named items says which settings it speaks for.
 * Loading goes in a fixed order: the kind, the memory ranges, the values those bytes decode to,
 * then each field, tested against the decoded value and otherwise against the rules for that
 * field. Saving writes the named items the kind and variant allow, and all the memory ranges. The
 * caller's profile is assigned only after the last check, so a failed load leaves it as it was.
 */
#include "devices/TrackerProfileFile.h"

#include "base/AtomicFile.h"
#include "base/DeviceKind.h"
#include "devices/DeviceProfileFile.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorda::devices::TrackerProfileFile {
namespace {

using DeviceProfileFile::kFormat;

QString english(TextId id) {
    return uiText(id, Language::English);
}

// The one value that separates the two kinds here. Whatever differs from it takes the kind-60
// path, so the kind has to be checked with isTrackerKind() first.
constexpr int kAreaKind = kindCode(DeviceKind::AreaTracker);

QString deviceName(int kind) {
    return QString::fromLatin1(
        kindFacts(kind == kAreaKind ? DeviceKind::AreaTracker : DeviceKind::GprsTracker).name);
}

// Sets root only on success and error only on failure.
bool readObject(const QString& path, QJsonObject& root, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A parse error gives a null document, which is no object either, so this one test catches
    // broken JSON and valid JSON with, say, a list at the top. parseError tells the two apart for
    // the message.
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

// A single range must cover the whole request; neighbouring ranges are not joined, and the first
// one that fits wins. With 50 bytes saved at address 0, a request for 17 bytes at 30 ends at 47
// and is served, while 20 bytes at 40 would end at 60 and gives an empty array.
QByteArray savedBytes(const TrackerProfile& profile, int address, int length) {
    for (const auto& [first, bytes] : profile.memory) {
        if (first <= address && first + bytes.size() >= address + length)
            return bytes.mid(address - first, length);
    }
    return {};
}

// A new item has to be added here as well as in toJson() and load(), or a read will not name it
// and it will not be saved.
QList<TrackerItem> trackerItems(int kind, bool oldVariant) {
    if (kind == kAreaKind)
        return {TrackerItem::NotifyNumber, TrackerItem::Grid};
    if (oldVariant)
        return {TrackerItem::Ip};
    return {TrackerItem::Ip, TrackerItem::Port, TrackerItem::Apn, TrackerItem::GSensorOff};
}

// An item the profile does not name leaves its member of the edits at the default. The saved bytes
// are handed over whatever is named, and are empty when the memory does not cover them.
AreaEdits areaEdits(const TrackerProfile& profile) {
    AreaEdits edits;
    if (profile.named.contains(TrackerItem::NotifyNumber))
        edits.number = profile.settings.notifyNumber;
    if (profile.named.contains(TrackerItem::Grid))
        edits.grid = profile.settings.grid;
    edits.savedFirst = savedBytes(profile, 0, kAreaFirstReadLength);
    // The whole grid must lie in one saved range: 32 blocks of 64 bytes are 2048 bytes, pages 114
    // to 121.
    edits.savedGrid = savedBytes(profile, gridBlockAddress(0), kGridBlocks * kTrackerBlockSize);
    return edits;
}

// The result is indexed the way the variant's map expects: by address from 0 for the new link, by
// byte of the block for the old one, whose block starts at 98 * 256 = 25088.
QByteArray gprsSavedBytes(const TrackerProfile& profile) {
    return profile.oldVariant
               ? savedBytes(profile, kOldVariantPage * 256 + kOldVariantOffset, kTrackerBlockSize)
               : savedBytes(profile, 0, kGprsTrackerLength);
}

bool isTrackerKind(int kind) {
    // The qualification is needed: without it the name would find this very function and the call
    // would recurse without end.
    return quorda::isTrackerKind(kind);
}

// Leaves out the key of an item that is not named. load() turns a missing key back into an item
// not named, so the list of names survives a save and a load without being stored itself.
QJsonObject toJson(const TrackerProfile& p) {
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(kFormat);
    root[QStringLiteral("formatVersion")] = 1;
    root[QStringLiteral("kind")] = p.kind;
    root[QStringLiteral("device")] = deviceName(p.kind);
    // A negative version means none is known; the key is then absent, and -1 is not written.
    if (p.softwareVersion >= 0)
        root[QStringLiteral("softwareVersion")] = p.softwareVersion;
    QJsonObject fields;
    auto names = [&p](TrackerItem item) { return p.named.contains(item); };
    if (p.kind == kAreaKind) {
        if (names(TrackerItem::NotifyNumber))
            fields[QStringLiteral("notifyNumber")] = p.settings.notifyNumber;
        QJsonArray rows;
        for (const auto& row : p.settings.grid) {
            QStringList cells;
            for (std::int32_t v : row)
                cells << formatCoordinate(v);
            // load() splits the row at the same space, so a formatted coordinate must not contain
            // one.
            rows.append(cells.join(QLatin1Char(' ')));
        }
        if (names(TrackerItem::Grid))
            fields[QStringLiteral("grid")] = rows;
    } else {
        root[QStringLiteral("variant")] =
            p.oldVariant ? QStringLiteral("old") : QStringLiteral("new");
        if (names(TrackerItem::Ip))
            fields[QStringLiteral("ip")] = p.settings.ip;
        // An old-variant profile gets only the IP, even if other items are named.
        if (!p.oldVariant) {
            if (names(TrackerItem::Port))
                fields[QStringLiteral("port")] = p.settings.port;
            if (names(TrackerItem::Apn))
                fields[QStringLiteral("apn")] = p.settings.apn;
            if (names(TrackerItem::GSensorOff))
                fields[QStringLiteral("gSensorOff")] =
                    p.settings.gSensorOff ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    root[QStringLiteral("fields")] = fields;
    QJsonArray memory;
    // The ranges are written whatever is named, because load() needs them to recognise a value
    // that is the device's own. Each byte becomes two hex digits, so the 50 bytes of the first
    // area read give 100 characters.
    for (const auto& [address, bytes] : p.memory) {
        QJsonObject range;
        range[QStringLiteral("address")] = address;
        range[QStringLiteral("hex")] = QString::fromLatin1(bytes.toHex());
        memory.append(range);
    }
    root[QStringLiteral("memory")] = memory;
    return root;
}

quorda::FileResult save(const QString& path, const TrackerProfile& profile) {
    return quorda::writeFileReplacing(
        path, QJsonDocument(toJson(profile)).toJson(QJsonDocument::Indented));
}

// A file that cannot be read or parsed simply counts as no tracker profile; the error text is
// dropped. A kind that is missing or not a number becomes -1 and fails the last test.
bool isTrackerProfile(const QString& path) {
    QJsonObject root;
    QString error;
    return readObject(path, root, error) &&
           root.value(QStringLiteral("format")).toString() == QLatin1String(kFormat) &&
           isTrackerKind(root.value(QStringLiteral("kind")).toInt(-1));
}

quorda::FileResult load(const QString& path, TrackerProfile& profile) {
    using quorda::FileResult;
    QJsonObject root;
    QString error;
    if (!readObject(path, root, error))
        return FileResult::failure(error);
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return FileResult::failure(QStringLiteral("%1: not a device profile").arg(path));
    // Everything is collected here and not in the caller's profile, since a later field can still
    // fail after earlier ones were stored.
    TrackerProfile loaded;
    loaded.kind = root.value(QStringLiteral("kind")).toInt(-1);
    if (!isTrackerKind(loaded.kind))
        return FileResult::failure(QStringLiteral("%1: kind %2 is not a GPS tracker (60 or 61)")
                                       .arg(path)
                                       .arg(loaded.kind));
    // The saved bytes first: a value that is exactly what they decode to is the device's own
    // (an erased number, an out-of-range cell) and goes back as those bytes; any other value
    // must be one the field takes.
    QJsonArray memory;
    if (FileResult read =
            DeviceProfileFile::readVersionAndMemory(root, path, loaded.softwareVersion, memory);
        !read)
        return read;
    for (const QJsonValue& value : memory) {
        const QJsonObject range = value.toObject();
        const QJsonValue address = range.value(QStringLiteral("address"));
        const QJsonValue hex = range.value(QStringLiteral("hex"));
        // toInt(-1) also gives -1 for a number that is not whole, so an address of 12.5 is refused
        // along with negative ones.
        if (!address.isDouble() || !hex.isString() || address.toInt(-1) < 0)
            return FileResult::failure(QStringLiteral("%1: a \"memory\" entry needs an "
                                                      "\"address\" number and \"hex\" text")
                                           .arg(path));
        loaded.memory.append({address.toInt(), QByteArray::fromHex(hex.toString().toLatin1())});
    }
    const QJsonValue fieldsValue = root.value(QStringLiteral("fields"));
    // A missing "fields" is accepted: it becomes an empty object below, and the profile then names
    // no item.
    if (!fieldsValue.isUndefined() && !fieldsValue.isObject())
        return FileResult::failure(
            QStringLiteral("%1: \"fields\" must be an object of names and values").arg(path));
    const QJsonObject fields = fieldsValue.toObject();
    auto bad = [&](const char* name, const QString& why) {
        return FileResult::failure(
            QStringLiteral("%1: field \"%2\": %3").arg(path, QLatin1String(name), why));
    };
    // Present: must be a text; absent: the item is not named (the device keeps its bytes).
    QString typeError;
    // Returns false only for a value of the wrong type, and leaves its name in typeError for
    // notText(). An empty text counts as present, so the item is named and goes on to its check.
    auto text = [&](const char* name, TrackerItem item, QString& into) {
        const QJsonValue v = fields.value(QLatin1String(name));
        if (v.isUndefined())
            return true;
        if (!v.isString()) {
            typeError = QLatin1String(name);
            return false;
        }
        into = v.toString();
        loaded.named.append(item);
        return true;
    };
    // Valid only right after text() has returned false, as it reports the name left in typeError.
    // The temporary byte array lives until bad() has returned, and by then the name is part of the
    // message.
    auto notText = [&] {
        return bad(typeError.toLatin1().constData(), QStringLiteral("must be a text"));
    };
    if (loaded.kind == kAreaKind) {
        const QByteArray savedFirst = savedBytes(loaded, 0, kAreaFirstReadLength);
        const QByteArray savedGrid = savedBytes(loaded, gridBlockAddress(0), kGridBlocks * 64);
        // Stays at its defaults when the memory lacks a range, so each comparison with it must
        // first test that the range was there.
        TrackerSettings saved;
        if (!savedFirst.isEmpty())
            decodeTracker(areaTrackerMap(), savedFirst, saved);
        if (!savedGrid.isEmpty()) {
            // Block b starts at byte 64 * b of the saved grid: block 3 is bytes 192 to 255.
            for (int b = 0; b < kGridBlocks; ++b)
                decodeGridBlock(savedGrid.mid(64 * b, 64), b, saved.grid);
        }
        if (!text("notifyNumber", TrackerItem::NotifyNumber, loaded.settings.notifyNumber))
            return notText();
        // Without the test for saved bytes, an empty number in a profile with no memory would
        // equal the default in saved and skip its check.
        if (loaded.named.contains(TrackerItem::NotifyNumber) &&
            !(!savedFirst.isEmpty() && saved.notifyNumber == loaded.settings.notifyNumber)) {
            if (const auto e = checkNotifyNumber(loaded.settings.notifyNumber);
                e != TrackerFieldError::None)
                return bad("notifyNumber", english(trackerFieldText(e)));
        }
        const QJsonValue gridValue = fields.value(QStringLiteral("grid"));
        if (!gridValue.isUndefined()) {
            if (!gridValue.isArray())
                return bad("grid", QStringLiteral("must be a list of %1 texts").arg(kGridRows));
            const QJsonArray rows = gridValue.toArray();
            if (rows.size() != kGridRows)
                return bad("grid",
                           QStringLiteral("%1 rows instead of %2").arg(rows.size()).arg(kGridRows));
            for (int r = 0; r < kGridRows; ++r) {
                if (!rows.at(r).isString())
                    return bad("grid", QStringLiteral("row %1 must be a text").arg(r + 1));
                // Several spaces between two values count as one, so rows aligned by hand still
                // load.
                const QStringList parts =
                    rows.at(r).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (parts.size() != kGridColumns)
                    return bad("grid", QStringLiteral("row %1 does not hold %2 values")
                                           .arg(r + 1)
                                           .arg(kGridColumns));
                for (int c = 0; c < kGridColumns; ++c) {
                    auto& cell =
                        loaded.settings
                            .grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    const std::int32_t held =
                        saved.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    // A cell as saved is the device's own value, in range or not.
                    if (!savedGrid.isEmpty() && parts.at(c) == formatCoordinate(held)) {
                        cell = held;
                        continue;
                    }
                    // The column index is used directly as the GridColumn, so the order of that
                    // enum must match the order of the values in a row.
                    const CoordinateParse p =
                        parseCoordinate(parts.at(c), static_cast<GridColumn>(c));
                    // Rows and columns are counted from 1 in the message: r = 0 and c = 2 is
                    // reported as row 1, column 3.
                    if (!p.ok())
                        return bad("grid", QStringLiteral("row %1, column %2: %3")
                                               .arg(r + 1)
                                               .arg(c + 1)
                                               .arg(english(coordinateText(p.error))));
                    cell = p.value;
                }
            }
            // Named only once every row has passed, unlike the text items, which are named as soon
            // as their type is right.
            loaded.named.append(TrackerItem::Grid);
        }
    } else {
        const QJsonValue variant = root.value(QStringLiteral("variant"));
        if (!variant.isUndefined() && !variant.isString())
            return FileResult::failure(QStringLiteral("%1: \"variant\" is new or old").arg(path));
        // A missing variant is read as the new one.
        const QString v = variant.toString(QStringLiteral("new"));
        if (v != QLatin1String("new") && v != QLatin1String("old"))
            return FileResult::failure(QStringLiteral("%1: \"variant\" is new or old").arg(path));
        loaded.oldVariant = v == QLatin1String("old");
        // The map and the bytes must be chosen together: the block map counts from the start of
        // the block and the other from address 0, so mixing them would decode the wrong bytes.
        const auto map = loaded.oldVariant ? gprsTrackerBlockMap() : gprsTrackerMap();
        const QByteArray savedMemory = loaded.oldVariant
                                           ? savedBytes(loaded, kOldVariantPage * 256, 64)
                                           : savedBytes(loaded, 0, kGprsTrackerLength);
        TrackerSettings saved;
        if (!savedMemory.isEmpty())
            decodeTracker(map, savedMemory, saved);
        // Reads loaded.settings when called, so text() must have stored the item before. Without
        // saved memory it is false, and the value has to pass its check.
        auto asSaved = [&](TrackerItem item) {
            return !savedMemory.isEmpty() && sameItem(item, loaded.settings, saved);
        };
        if (!text("ip", TrackerItem::Ip, loaded.settings.ip))
            return notText();
        if (loaded.named.contains(TrackerItem::Ip) && !asSaved(TrackerItem::Ip)) {
            if (const auto e = checkTrackerIp(loaded.settings.ip); e != TrackerFieldError::None)
                return bad("ip", english(trackerFieldText(e)));
        }
        if (!loaded.oldVariant) {
            // Stops at the first value of the wrong type, so typeError still holds that name when
            // notText() builds the message.
            if (!text("port", TrackerItem::Port, loaded.settings.port) ||
                !text("apn", TrackerItem::Apn, loaded.settings.apn))
                return notText();
            if (loaded.named.contains(TrackerItem::Port) && !asSaved(TrackerItem::Port)) {
                if (const auto e = checkTrackerPort(loaded.settings.port);
                    e != TrackerFieldError::None)
                    return bad("port", english(trackerFieldText(e)));
            }
            if (loaded.named.contains(TrackerItem::Apn) && !asSaved(TrackerItem::Apn)) {
                if (const auto e = checkTrackerApn(loaded.settings.apn);
                    e != TrackerFieldError::None)
                    return bad("apn", english(trackerFieldText(e)));
            }
            // The file holds this switch as a text while the setting is a bool, so the text is
            // kept aside until it is known to be 0 or 1. It needs no comparison with the saved
            // memory, as the device can store both.
            QString g;
            if (!text("gSensorOff", TrackerItem::GSensorOff, g))
                return notText();
            if (loaded.named.contains(TrackerItem::GSensorOff)) {
                if (g != QLatin1String("0") && g != QLatin1String("1"))
                    return bad("gSensorOff", QStringLiteral("takes 1 or 0"));
                loaded.settings.gSensorOff = g == QLatin1String("1");
            }
        }
    }
    profile = loaded;
    return FileResult::success();
}

} // namespace quorda::devices::TrackerProfileFile
