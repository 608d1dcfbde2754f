#include "devices/DeviceLabels.h"

#include "base/DeviceKind.h"
#include "devices/MemoryMap.h"
#include "devices/TrackerMemoryMap.h"

#include <array>

namespace quorda::devices {
namespace {

// One name in four languages for a key of one kind. rowText indexes text by the number of the
// Language value, so the order of the array must stay that of the enumeration. The names are read
// as UTF-8, the keys as Latin-1.
struct LabelRow {
    int kind;
    const char* key;
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian
};

// A key with "%1" stands for the numbered fields "inputAlarm1" .. "inputAlarm8": the number
// takes the place of %1 in the names too.
constexpr int kNumberedInputs = 8;

// clang-format off
constexpr LabelRow kLabels[] = {
    // Kind 30, the GPRS ContactID communicator.
    {30, "lifeSignal", {"Életjel gyakorisága", "Life signal period", "Lebenszeichen – Intervall", "Signal prisotnosti – interval"}},
    {30, "lineSimulator", {"Vonalszimulátor", "Line simulator", "Leitungssimulator", "Simulator linije"}},
    {30, "accountAutomatic", {"Automatikus ügyfélkód", "Automatic account code", "Automatische Kundennummer", "Samodejna koda stranke"}},
    {30, "account", {"4 jegyű ügyfélkód", "4-digit account code", "4-stellige Kundennummer", "4-mestna koda stranke"}},
    {30, "inputAlarm%1", {"%1. bemenet riasztás", "Input %1 alarm", "Eingang %1 Alarm", "Vhod %1 alarm"}},
    {30, "inputRestore%1", {"%1. bemenet visszaállás", "Input %1 restore", "Eingang %1 Rückstellung", "Vhod %1 povrnitev"}},
    {30, "tamperAlarm", {"Tamper riasztás", "Tamper alarm", "Sabotage Alarm", "Sabotaža alarm"}},
    {30, "tamperRestore", {"Tamper visszaállás", "Tamper restore", "Sabotage Rückstellung", "Sabotaža povrnitev"}},
    {30, "lineAlarm", {"Telefonvonal riasztás", "Phone line alarm", "Telefonleitung Alarm", "Telefonska linija alarm"}},
    {30, "lineRestore", {"Telefonvonal visszaállás", "Phone line restore", "Telefonleitung Rückstellung", "Telefonska linija povrnitev"}},

    // Kind 50, the GPRS-to-ContactID converter.
    {50, "moduleLost", {"Modul leszakadás", "Module link lost", "Modulverbindung verloren", "Izguba povezave z modulom"}},
    {50, "serverLost", {"Szerver leszakadás", "Server link lost", "Serververbindung verloren", "Izguba povezave s strežnikom"}},
    {50, "serverRestored", {"Szerver visszaállás", "Server link restored", "Serververbindung wiederhergestellt", "Povezava s strežnikom obnovljena"}},
    {50, "account", {"Rendszerüzenetek ügyfélazonosító kódja", "Account code of the system messages", "Kundennummer der Systemmeldungen", "Koda stranke za sistemska sporočila"}},
    {50, "externalCommunication", {"Külső kommunikáció", "External communication", "Externe Kommunikation", "Zunanja komunikacija"}},
    {50, "backupPath", {"Tartalék ág", "Backup path", "Ersatzweg", "Rezervna pot"}},
    {50, "lineSimulator", {"Vonalszimulátor", "Line simulator", "Leitungssimulator", "Simulator linije"}},
    {50, "sensitivity", {"Handshake jelérzékenység", "Handshake signal sensitivity", "Handshake-Signalempfindlichkeit", "Občutljivost signala rokovanja"}},
    {50, "apn", {"GPRS APN kapcsolódási név", "GPRS APN name", "GPRS-APN-Name", "Ime GPRS APN"}},

    // Kind 60, the GPRS tracker (both link variants); kind 61, the area tracker. The English
    // names are the tracker fields' own.
    {60, "G-sensor off", {"G-szenzor tiltva", "G-sensor off", "G-Sensor gesperrt", "G-senzor onemogočen"}},
    {60, "APN", {"APN", "APN", "APN", "APN"}},
    {60, "server IP", {"Szerver IP címe", "server IP", "Server-IP", "IP strežnika"}},
    {60, "server port", {"Szerver port", "server port", "Server-Port", "Vrata strežnika"}},
    {61, "notify number", {"Értesítendő telefonszám", "notify number", "Zu benachrichtigende Rufnummer", "Telefonska številka za obveščanje"}},
    {61, "positions", {"Pozíciók", "positions", "Positionen", "Položaji"}},
};
// clang-format on

// The key of a numbered row ("inputAlarm%1") for a key ("inputAlarm3"): the number, or 0.
int numberOf(const char* pattern, const QString& key) {
    const QString text = QString::fromLatin1(pattern);
    // For the key "inputAlarm3", at is 10, the part before it matches and the rest, "3", is the
    // number. A pattern without %1 gives 0, so plain rows match only exactly.
    const qsizetype at = text.indexOf(QStringLiteral("%1"));
    if (at < 0 || !key.startsWith(text.left(at)))
        return 0;
    bool ok = false;
    const int number = key.mid(at).toInt(&ok);
    // The key is rebuilt from the number and compared, because toInt also accepts other spellings:
    // "inputAlarm03" parses as 3 but is not "inputAlarm3", so it gets 0.
    return ok && number >= 1 && number <= kNumberedInputs && key == text.arg(number) ? number : 0;
}

QString rowText(const LabelRow& row, const QString& key, Language language) {
    const QString text = QString::fromUtf8(row.text[static_cast<std::size_t>(language)]);
    if (key == QLatin1String(row.key))
        return text;
    const int number = numberOf(row.key, key);
    return number > 0 ? text.arg(number) : QString();
}

QString plainLabel(int kind, const QString& key, Language language) {
    for (const LabelRow& row : kLabels) {
        // The kind must match first because kinds share keys: "account" stands under both 30 and
        // 50 with different names.
        if (row.kind != kind)
            continue;
        if (const QString text = rowText(row, key, language); !text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

QString deviceFieldLabel(int kind, const QString& key, Language language) {
    if (const QString plain = plainLabel(kind, key, language); !plain.isEmpty())
        return plain;
    // The switch of a ContactID message: "<name>On".
    if (const MemoryMap* map = memoryMap(kind)) {
        const MemoryField* field = findField(*map, key);
        // The comparison with switchName makes sure that the key is the switch's and not the name
        // of a field that merely lacks a row. The switch text is then filled with the field's own
        // label in the same language.
        if (field && hasSwitch(*field) && key == switchName(*field))
            return uiText(TextId::DeviceFieldSwitch, language)
                .arg(plainLabel(kind, QString::fromLatin1(field->name), language));
    }
    return {};
}

QString trackerFieldLabel(const char* name, Language language) {
    const QString key = QString::fromLatin1(name);
    for (const DeviceKind tracker : {DeviceKind::GprsTracker, DeviceKind::AreaTracker}) {
        const int kind = kindCode(tracker);
        if (const QString label = plainLabel(kind, key, language); !label.isEmpty())
            return label;
    }
    return key;
}

QStringList deviceFieldKeys(int kind) {
    QStringList keys;
    if (const MemoryMap* map = memoryMap(kind)) {
        for (const MemoryField& field : map->fields) {
            keys.append(QString::fromLatin1(field.name));
            if (hasSwitch(field))
                keys.append(switchName(field));
        }
        return keys;
    }
    const auto add = [&keys](std::span<const TrackerField> fields) {
        for (const TrackerField& field : fields) {
            const QString name = QString::fromLatin1(field.name);
            if (field.item != TrackerItem::None && !keys.contains(name))
                keys.append(name);
        }
    };
    if (kind == kindCode(DeviceKind::GprsTracker)) {
        add(gprsTrackerMap());
        add(gprsTrackerBlockMap());
    } else if (kind == kindCode(DeviceKind::AreaTracker)) {
        add(areaTrackerMap());
    }
    return keys;
}

} // namespace quorda::devices
