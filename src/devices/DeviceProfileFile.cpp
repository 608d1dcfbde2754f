#include "devices/DeviceProfileFile.h"

#include "base/AtomicFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorda::devices::DeviceProfileFile {

using quorda::FileResult;

namespace {

constexpr int kFormatVersion = 1;
// This is 1,048,576 bytes. load compares the size before it reads the content, and a file of
// exactly this size still passes.
constexpr qint64 kMaxFileSize = 1 << 20;

} // namespace

QJsonObject toJson(const DeviceProfile& profile) {
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(kFormat);
    root[QStringLiteral("formatVersion")] = kFormatVersion;
    root[QStringLiteral("kind")] = profile.kind;
    const MemoryMap* map = memoryMap(profile.kind);
    // Without a map for the kind, the device name and the memory blocks are left out, but the
    // kind, the version and the fields are still written.
    if (map)
        root[QStringLiteral("device")] = QString::fromLatin1(map->name);
    // A negative version is not written; load gives -1 for the absent entry, so the unknown state
    // survives a round trip.
    if (profile.softwareVersion >= 0)
        root[QStringLiteral("softwareVersion")] = profile.softwareVersion;
    QJsonObject fields;
    for (auto it = profile.fields.cbegin(); it != profile.fields.cend(); ++it)
        fields[it.key()] = it.value();
    root[QStringLiteral("fields")] = fields;
    if (map && !profile.memory.isEmpty()) {
        QJsonArray memory;
        // Each range the device is read in becomes one block, so addresses outside them are not
        // saved. The converter's single range gives one block at address 0 with 253 bytes, or 506
        // hex characters.
        for (const AddressRange& range : map->readRanges) {
            QJsonObject block;
            block[QStringLiteral("address")] = range.first;
            block[QStringLiteral("hex")] =
                QString::fromLatin1(profile.memory.mid(range.first, range.count).toHex());
            memory.append(block);
        }
        root[QStringLiteral("memory")] = memory;
    }
    return root;
}

FileResult save(const QString& path, const DeviceProfile& profile) {
    return quorda::writeFileReplacing(
        path, QJsonDocument(toJson(profile)).toJson(QJsonDocument::Indented));
}

QString describeProblem(ValueProblem problem, const MemoryField& field) {
    switch (problem) {
    case ValueProblem::None:
        return {};
    case ValueProblem::NotDigits:
        return QStringLiteral("takes only the digits 1-9 and A-F");
    case ValueProblem::TooLong:
        // A TextCr field is wider than its longest text because of the end byte: the converter's
        // APN takes 33 bytes, but its limit is 32 characters.
        return QStringLiteral("holds at most %1 characters")
            .arg(field.encoding == FieldEncoding::TextCr ? field.limit : field.width);
    case ValueProblem::TooShort:
        return QStringLiteral("needs exactly %1 digits").arg(field.least);
    case ValueProblem::NotPrintable:
        return QStringLiteral("takes only printable ASCII characters");
    // The number of choices less one is the highest index: a limit of 3, as for backupPath, gives
    // 0 to 2. LifeSignal16 counts as 3 choices whatever its limit says.
    case ValueProblem::NotChoice:
        return QStringLiteral("takes a list index from 0 to %1")
            .arg((field.encoding == FieldEncoding::LifeSignal16 ? 3 : field.limit) - 1);
    case ValueProblem::OutOfRange:
        return QStringLiteral("takes a number from 1 to %1").arg(field.limit);
    case ValueProblem::NotSwitch:
        return QStringLiteral("takes 1 (on) or 0 (off)");
    }
    return {};
}

bool looksLikeDeviceProfile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // This looks only at the first character after white space, within the first 64 bytes. An
    // opening brace does not yet make the file a profile; load decides that by "format".
    const QByteArray start = file.read(64).trimmed();
    return start.startsWith('{');
}

FileResult readVersionAndMemory(const QJsonObject& root, const QString& path, int& softwareVersion,
                                QJsonArray& memory) {
    const QJsonValue version = root.value(QStringLiteral("softwareVersion"));
    if (!version.isUndefined() && !version.isDouble())
        return FileResult::failure(
            QStringLiteral("%1: \"softwareVersion\" must be a number").arg(path));
    softwareVersion = version.toInt(-1);
    const QJsonValue list = root.value(QStringLiteral("memory"));
    if (!list.isUndefined() && !list.isArray())
        return FileResult::failure(QStringLiteral("%1: \"memory\" must be a list").arg(path));
    memory = list.toArray();
    return FileResult::success();
}

FileResult load(const QString& path, DeviceProfile& profile) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxFileSize)
        return FileResult::failure(QStringLiteral("%1: too large for a device profile").arg(path));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return FileResult::failure(
            QStringLiteral("%1: not a device profile (JSON: %2)").arg(path, error.errorString()));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return FileResult::failure(
            QStringLiteral("%1: not a device profile (\"format\" is not \"%2\")")
                .arg(path, QLatin1String(kFormat)));
    DeviceProfile loaded;
    const QJsonValue kind = root.value(QStringLiteral("kind"));
    if (!kind.isDouble())
        return FileResult::failure(
            QStringLiteral("%1: \"kind\" must be a device kind number").arg(path));
    loaded.kind = kind.toInt(-1);
    const MemoryMap* map = memoryMap(loaded.kind);
    if (!map)
        return FileResult::failure(
            QStringLiteral("%1: device kind %2 has no memory map").arg(path).arg(loaded.kind));
    // The saved bytes first: a value that is exactly what they decode to is the device's own
    // (an erased APN, a sensitivity of 65535) and goes back as those bytes; any other value
    // must be one the field takes.
    QJsonArray memory;
    if (FileResult read = readVersionAndMemory(root, path, loaded.softwareVersion, memory); !read)
        return read;
    if (!memory.isEmpty()) {
        loaded.memory = QByteArray(map->size, '\0');
        for (const QJsonValue& value : memory) {
            const QJsonObject block = value.toObject();
            const QJsonValue address = block.value(QStringLiteral("address"));
            const QJsonValue hex = block.value(QStringLiteral("hex"));
            if (!address.isDouble() || !hex.isString())
                return FileResult::failure(
                    QStringLiteral("%1: a \"memory\" entry needs an \"address\" number and "
                                   "\"hex\" text")
                        .arg(path));
            const QByteArray bytes = QByteArray::fromHex(hex.toString().toLatin1());
            if (address.toInt(-1) < 0 || address.toInt(-1) + bytes.size() > map->size)
                return FileResult::failure(
                    QStringLiteral("%1: a memory block lies outside the device memory").arg(path));
            loaded.memory.replace(address.toInt(), bytes.size(), bytes);
        }
    }
    const DeviceValues saved =
        loaded.memory.isEmpty() ? DeviceValues() : decodeMemory(*map, loaded.memory);
    const QJsonValue fieldsValue = root.value(QStringLiteral("fields"));
    if (!fieldsValue.isUndefined() && !fieldsValue.isObject())
        return FileResult::failure(
            QStringLiteral("%1: \"fields\" must be an object of names and texts").arg(path));
    const QJsonObject fields = fieldsValue.toObject();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const MemoryField* field = findField(*map, it.key());
        if (!field)
            return FileResult::failure(QStringLiteral("%1: kind %2 has no field \"%3\"")
                                           .arg(path)
                                           .arg(map->kind)
                                           .arg(it.key()));
        if (!it.value().isString())
            return FileResult::failure(
                QStringLiteral("%1: field \"%2\" must be a text").arg(path, it.key()));
        const QString value = it.value().toString();
        const bool isSwitch = hasSwitch(*field) && it.key() == switchName(*field);
        const bool asSaved = saved.contains(it.key()) && saved.value(it.key()) == value;
        const ValueProblem problem = asSaved    ? ValueProblem::None
                                     : isSwitch ? checkSwitch(value)
                                                : checkValue(*field, value);
        if (problem != ValueProblem::None)
            return FileResult::failure(
                QStringLiteral("%1: field \"%2\" = \"%3\" %4")
                    .arg(path, it.key(), value, describeProblem(problem, *field)));
        loaded.fields[it.key()] = value;
    }
    profile = loaded;
    return FileResult::success();
}

} // namespace quorda::devices::DeviceProfileFile
