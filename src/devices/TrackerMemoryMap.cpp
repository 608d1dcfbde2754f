/*
 * Turns tracker memory into settings and back by walking tables of fields, where an entry's
 * encoding picks how its bytes are read or written. decodeTracker and encodeTracker run the same
 * maps in opposite directions. applyTracker joins the two: it decodes a saved image, compares the
 * named items with the wanted ones, and either copies the saved bytes or encodes that one field.
 * Bytes are reached through byteAt and put, which check the address, so a caller has to size the
 * memory first; nothing here makes it longer.
 */
#include "devices/TrackerMemoryMap.h"

#include "devices/DeviceLabels.h"

#include <QStringList>

namespace quorda::devices {
namespace {

// clang-format off
constexpr TrackerField kAreaTracker[] = {
    {0,                      30,                      TrackerEncoding::Unused,     TrackerItem::None,         "reserved_0"},
    {kAreaNumberAddress,     kAreaNumberLength + 1,   TrackerEncoding::StarText,   TrackerItem::NotifyNumber, "notify number"},
    {47,                     3,                       TrackerEncoding::Unused,     TrackerItem::None,         "reserved_47"},
    {kTrackerVersionAddress, 1,                       TrackerEncoding::Unused,     TrackerItem::None,         "software version"},
    {114 * 256,              8 * 256,                 TrackerEncoding::GridBlocks, TrackerItem::Grid,         "positions"},
};

// The widths tile bytes 0..254 without a gap: 128 + 32 = 160 for the IP, 160 + 15 = 175 for the
// separator, 176 + 5 = 181 for the rest, and 181 + 74 = 255, which is kGprsTrackerLength. A
// changed width has to be balanced in the next entry.
constexpr TrackerField kGprsTracker[] = {
    {0,               15,                  TrackerEncoding::Unused,    TrackerItem::None,       "reserved_0"},
    {kGSensorAddress, 1,                   TrackerEncoding::Switch,    TrackerItem::GSensorOff, "G-sensor off"},
    {16,              112,                 TrackerEncoding::Unused,    TrackerItem::None,       "reserved_16"},
    {kApnAddress,     kApnMaxLength + 1,   TrackerEncoding::FfText,    TrackerItem::Apn,        "APN"},
    {kIpAddress,      kIpLength,           TrackerEncoding::FixedText, TrackerItem::Ip,         "server IP"},
    {175,             1,                   TrackerEncoding::Constant,  TrackerItem::None,       "separator", '/'},
    {kPortAddress,    kPortLength,         TrackerEncoding::FixedText, TrackerItem::Port,       "server port"},
    {181,             74,                  TrackerEncoding::Unused,    TrackerItem::None,       "reserved_181"},
};

// Width counts characters, not bytes, for EvenBytes: 15 characters take every second byte from 18
// to 46, so the next field starts at 18 + 30 = 48.
constexpr TrackerField kGprsTrackerBlock[] = {
    {0,  18,        TrackerEncoding::Unused,    TrackerItem::None, "reserved_0"},
    {18, kIpLength, TrackerEncoding::EvenBytes, TrackerItem::Ip,   "server IP"},
    {48, 16,        TrackerEncoding::Unused,    TrackerItem::None, "reserved_48"},
};
// clang-format on

QString* textOf(TrackerItem item, TrackerSettings& s) {
    switch (item) {
    case TrackerItem::NotifyNumber:
        return &s.notifyNumber;
    case TrackerItem::Apn:
        return &s.apn;
    case TrackerItem::Ip:
        return &s.ip;
    case TrackerItem::Port:
        return &s.port;
    default:
        return nullptr;
    }
}

const QString* textOf(TrackerItem item, const TrackerSettings& s) {
    return textOf(item, const_cast<TrackerSettings&>(s));
}

// Past the end, memory reads as 0xFF, the value that ends FfText and FixedText, so a short image
// ends those texts instead of being read out of bounds.
std::uint8_t byteAt(const QByteArray& memory, int address) {
    return address >= 0 && address < memory.size() ? static_cast<std::uint8_t>(memory.at(address))
                                                   : 0xFF;
}

void put(QByteArray& memory, int address, std::uint8_t value) {
    if (address >= 0 && address < memory.size())
        memory[address] = static_cast<char>(value);
}

} // namespace

std::span<const TrackerField> areaTrackerMap() {
    return kAreaTracker;
}
std::span<const TrackerField> gprsTrackerMap() {
    return kGprsTracker;
}
std::span<const TrackerField> gprsTrackerBlockMap() {
    return kGprsTrackerBlock;
}

void decodeTracker(std::span<const TrackerField> map, const QByteArray& memory,
                   TrackerSettings& settings) {
    for (const TrackerField& f : map) {
        QString* text = textOf(f.item, settings);
        switch (f.encoding) {
        case TrackerEncoding::StarText:
        case TrackerEncoding::FfText:
        case TrackerEncoding::FixedText: {
            // StarText stops only at its star: bytes of 0xFF in it are taken as characters, up to
            // 17 for the notify number when no star is found.
            const std::uint8_t end = f.encoding == TrackerEncoding::StarText ? '*' : 0xFF;
            QString value;
            for (int i = 0; i < f.width; ++i) {
                const std::uint8_t b = byteAt(memory, f.address + i);
                if (b == end || (f.encoding == TrackerEncoding::FixedText && b == 0xFF))
                    break;
                value += QChar(b);
            }
            if (text)
                *text = value;
            break;
        }
        case TrackerEncoding::EvenBytes: {
            QString value;
            // No end mark is looked for, so the value has width characters whatever the padding
            // holds; the last of the IP (i = 14) comes from 18 + 28 = 46.
            for (int i = 0; i < f.width; ++i)
                value += QChar(byteAt(memory, f.address + 2 * i));
            if (text)
                *text = value;
            break;
        }
        case TrackerEncoding::Switch:
            if (f.item == TrackerItem::GSensorOff)
                settings.gSensorOff = byteAt(memory, f.address) != 0;
            break;
        case TrackerEncoding::GridBlocks: // read block by block by the session
        case TrackerEncoding::Constant:
        case TrackerEncoding::Unused:
            break;
        }
    }
}

void encodeTracker(std::span<const TrackerField> map, const TrackerSettings& settings,
                   QByteArray& memory) {
    for (const TrackerField& f : map) {
        const QString* text = textOf(f.item, settings);
        switch (f.encoding) {
        case TrackerEncoding::StarText:
        case TrackerEncoding::FfText: {
            // One byte of the width is kept for the end mark: a notify number is cut at 16
            // characters, which puts its star at 30 + 16 = 46 at the latest.
            const QByteArray chars = text ? text->toLatin1().left(f.width - 1) : QByteArray();
            for (int i = 0; i < chars.size(); ++i)
                put(memory, f.address + i, static_cast<std::uint8_t>(chars.at(i)));
            // The mark follows the last character directly, and the bytes after it keep their old
            // content: "123" fills 30..32, the star goes to 33, and 34..46 stay.
            put(memory, f.address + static_cast<int>(chars.size()),
                f.encoding == TrackerEncoding::StarText ? '*' : 0xFF);
            break;
        }
        case TrackerEncoding::FixedText: {
            // No end mark is written here, so the text has to fill the width: "12" over "08080"
            // would read back as "12080".
            const QByteArray chars = text ? text->toLatin1().left(f.width) : QByteArray();
            for (int i = 0; i < chars.size(); ++i)
                put(memory, f.address + i, static_cast<std::uint8_t>(chars.at(i)));
            break;
        }
        case TrackerEncoding::EvenBytes: {
            const QByteArray chars = text ? text->toLatin1().left(f.width) : QByteArray();
            for (int i = 0; i < chars.size(); ++i)
                put(memory, f.address + 2 * i, static_cast<std::uint8_t>(chars.at(i)));
            break;
        }
        case TrackerEncoding::Switch:
            if (f.item == TrackerItem::GSensorOff)
                put(memory, f.address, settings.gSensorOff ? 1 : 0);
            break;
        case TrackerEncoding::Constant:
            put(memory, f.address, static_cast<std::uint8_t>(f.constant));
            break;
        case TrackerEncoding::GridBlocks:
        case TrackerEncoding::Unused:
            break;
        }
    }
}

bool sameItem(TrackerItem item, const TrackerSettings& a, const TrackerSettings& b) {
    switch (item) {
    case TrackerItem::GSensorOff:
        return a.gSensorOff == b.gSensorOff;
    case TrackerItem::Grid:
        return a.grid == b.grid;
    case TrackerItem::None:
        return true;
    // Whatever gets here must have a string in textOf, as the pointers are not tested; a new item
    // needs a case there or above.
    default:
        return *textOf(item, a) == *textOf(item, b);
    }
}

void applyTracker(std::span<const TrackerField> map, const TrackerSettings& wanted,
                  const QList<TrackerItem>& named, const QByteArray& saved, QByteArray& memory) {
    TrackerSettings fromSaved;
    // Without saved bytes fromSaved holds only defaults, so the comparison below also asks whether
    // there were any.
    if (!saved.isEmpty())
        decodeTracker(map, saved, fromSaved);
    bool encoded = false;
    for (const TrackerField& f : map) {
        if (f.item == TrackerItem::None || f.item == TrackerItem::Grid || !named.contains(f.item))
            continue;
        // Compares what the bytes say, not the bytes: a saved switch byte of 5 reads as set and
        // goes back as 5, where encoding would write 1.
        if (!saved.isEmpty() && sameItem(f.item, wanted, fromSaved)) {
            const int step = f.encoding == TrackerEncoding::EvenBytes ? 2 : 1;
            for (int i = 0; i < f.width; ++i)
                put(memory, f.address + step * i, byteAt(saved, f.address + step * i));
            continue;
        }
        // A map of one field keeps encodeTracker away from the items that were not named.
        const TrackerField one[] = {f};
        encodeTracker(one, wanted, memory);
        encoded = true;
    }
    // Copied bytes alone leave the constants as memory has them.
    if (!encoded)
        return;
    for (const TrackerField& f : map) {
        if (f.encoding == TrackerEncoding::Constant)
            put(memory, f.address, static_cast<std::uint8_t>(f.constant));
    }
}

QStringList dumpTracker(std::span<const TrackerField> map, const TrackerSettings& settings,
                        Language language) {
    QStringList lines;
    for (const TrackerField& f : map) {
        if (f.item == TrackerItem::None)
            continue;
        const QString name = trackerFieldLabel(f.name, language);
        if (f.item == TrackerItem::Grid) {
            for (int r = 0; r < kGridRows; ++r) {
                QStringList cells;
                for (int c = 0; c < kGridColumns; ++c)
                    cells << formatCoordinate(
                        settings.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                lines << QStringLiteral("%1 %2: %3").arg(name).arg(r + 1).arg(cells.join(' '));
            }
        } else if (f.item == TrackerItem::GSensorOff) {
            lines << QStringLiteral("%1: %2").arg(
                name, uiText(settings.gSensorOff ? TextId::ValueYes : TextId::ValueNo, language));
        } else if (const QString* text = textOf(f.item, settings)) {
            // Both texts go in with one arg call, so a "%2" inside the device's text is not taken
            // for a placeholder.
            lines << QStringLiteral("%1: %2").arg(name, *text);
        }
    }
    return lines;
}

} // namespace quorda::devices
