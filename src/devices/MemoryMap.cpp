/*
 * Turns device memory into named text values and back, driven by the field tables of the per-kind
 * maps. decodeMemory() reads the fields out, checkValue() and checkSwitch() judge text before it
 * is stored, and applyValues() puts edited values into a memory image, preferring bytes that
 * already say the same over a fresh encoding. The checks are not called from the encoding path, so
 * callers run them first.
 */
#include "devices/MemoryMap.h"

#include "devices/CidDigitCodec.h"
#include "devices/ConverterMemory.h"
#include "devices/GprsCidMemory.h"

#include <algorithm>

namespace quorda::devices {
namespace {

using E = FieldEncoding;

// Device kinds with a memory of their own, ascending.
const MemoryMap* const kMaps[] = {
    &gprsCidMap(),
    &converterMap(),
};

// An address outside the memory reads as 0, so a short image decodes as if filled up with zeros.
std::uint8_t byteAt(const QByteArray& memory, int address) {
    return address >= 0 && address < memory.size() ? static_cast<std::uint8_t>(memory[address]) : 0;
}

// Writes outside the memory are dropped and never enlarge it. Only the low eight bits are kept, so
// callers can pass a whole number for its low byte.
void setByte(QByteArray& memory, int address, int value) {
    if (address >= 0 && address < memory.size())
        memory[address] = static_cast<char>(value & 0xFF);
}

QByteArray bytesAt(const QByteArray& memory, int address, int width) {
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<char>(byteAt(memory, address + i));
    return bytes;
}

// The device may hold any period, so it is sorted into three bands: up to 180 s is 0, 181 to 3000
// s is 1, anything longer is 2.
int lifeSignalIndex(int seconds) {
    if (seconds > 3000)
        return 2;
    if (seconds > 180)
        return 1;
    return 0;
}

// Indexed by the choice. Each period must fall in its own band of lifeSignalIndex(), or a stored
// choice would read back as another.
constexpr int kLifeSignalSeconds[] = {60, 600, 3600};

// The two encodings differ at exactly 0x7F: off for CidMessageOff7F, on for CidMessageBit7.
bool messageOn(const MemoryField& field, std::uint8_t first) {
    return field.encoding == E::CidMessageOff7F ? first < 0x7F : (first & 0x80) == 0;
}

// The field's value(s) as its bytes decode: value, and the switch for messages.
void decodeField(const MemoryField& field, const QByteArray& memory, DeviceValues& values) {
    const QString name = QString::fromLatin1(field.name);
    const int a = field.address;
    switch (field.encoding) {
    case E::Choice8:
        values[name] = QString::number(byteAt(memory, a));
        break;
    case E::AutoFlag:
        values[name] = byteAt(memory, a) == 1 ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case E::LifeSignal16:
        // High byte first: 0x02 0x58 is 600 seconds, which gives choice 1.
        values[name] =
            QString::number(lifeSignalIndex(byteAt(memory, a) * 256 + byteAt(memory, a + 1)));
        break;
    case E::Number16LE:
        // Low byte first: 0x2C 0x01 is 44 + 256 = 300.
        values[name] = QString::number(byteAt(memory, a) + 256 * byteAt(memory, a + 1));
        break;
    case E::CidDigits:
        values[name] = CidDigitCodec::decode(bytesAt(memory, a, field.width));
        break;
    case E::CidMessageOff7F:
    case E::CidMessageBit7:
        values[name] = CidDigitCodec::decode(bytesAt(memory, a, field.width));
        // The first byte carries the switch as well as a digit, so one message yields two entries.
        values[switchName(field)] =
            messageOn(field, byteAt(memory, a)) ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case E::TextCr: {
        QString text;
        // Without a carriage return the text takes the whole width; bytes after one are ignored.
        for (int i = 0; i < field.width; ++i) {
            const std::uint8_t b = byteAt(memory, a + i);
            if (b == 13)
                break;
            text.append(QChar(b));
        }
        values[name] = text;
        break;
    }
    }
}

// Takes values as already checked: text that is no number becomes 0, and a message without a
// switch entry is stored as switched off.
void encodeField(const MemoryField& field, const DeviceValues& values, QByteArray& memory) {
    const QString name = QString::fromLatin1(field.name);
    const QString value = values.value(name);
    const int a = field.address;
    switch (field.encoding) {
    case E::Choice8:
        setByte(memory, a, value.toInt());
        break;
    case E::AutoFlag:
        setByte(memory, a, value == QLatin1String("1") ? 1 : 0);
        break;
    case E::LifeSignal16: {
        const int index = std::clamp(value.toInt(), 0, 2);
        // 3600 is 0x0E10, stored as 0x0E and then 0x10; setByte() masks off the high part.
        setByte(memory, a, kLifeSignalSeconds[index] >> 8);
        setByte(memory, a + 1, kLifeSignalSeconds[index]);
        break;
    }
    case E::Number16LE:
        setByte(memory, a, value.toInt());
        setByte(memory, a + 1, value.toInt() >> 8);
        break;
    case E::CidDigits: {
        const QByteArray bytes = CidDigitCodec::encode(value, field.width);
        for (int i = 0; i < field.width; ++i)
            setByte(memory, a + i, static_cast<std::uint8_t>(bytes[i]));
        break;
    }
    case E::CidMessageOff7F:
    case E::CidMessageBit7: {
        QByteArray bytes = CidDigitCodec::encode(value, field.width);
        // A first byte of 0x05 becomes 0x85, which both message encodings read as off.
        if (values.value(switchName(field)) != QLatin1String("1"))
            bytes[0] = static_cast<char>(static_cast<std::uint8_t>(bytes[0]) + 0x80);
        for (int i = 0; i < field.width; ++i)
            setByte(memory, a + i, static_cast<std::uint8_t>(bytes[i]));
        break;
    }
    case E::TextCr: {
        const QByteArray text = value.left(field.limit).toLatin1();
        for (int i = 0; i < text.size(); ++i)
            setByte(memory, a + i, static_cast<std::uint8_t>(text[i]));
        // The field needs room for limit characters plus this end mark, since setByte() guards
        // only the end of the memory, not the next field. Bytes behind the mark keep their old
        // content.
        setByte(memory, a + static_cast<int>(text.size()), 13);
        break;
    }
    }
}

} // namespace

// Null for a kind without a map, so callers must test the result.
const MemoryMap* memoryMap(int kind) {
    for (const MemoryMap* map : kMaps) {
        if (map->kind == kind)
            return map;
    }
    return nullptr;
}

QList<int> deviceKinds() {
    QList<int> kinds;
    for (const MemoryMap* map : kMaps)
        kinds.append(map->kind);
    return kinds;
}

// Overlapping ranges count twice, which fits the session: it makes one exchange for each address
// of each range.
int rangeBytes(std::span<const AddressRange> ranges) {
    int bytes = 0;
    for (const AddressRange& r : ranges)
        bytes += r.count;
    return bytes;
}

QString switchName(const MemoryField& field) {
    return QString::fromLatin1(field.name) + QStringLiteral("On");
}

bool hasSwitch(const MemoryField& field) {
    return field.encoding == E::CidMessageOff7F || field.encoding == E::CidMessageBit7;
}

// A switch name finds its message's field: "inputAlarm1On" and "inputAlarm1" give the same
// pointer, so the caller has to tell from the name which one was meant.
const MemoryField* findField(const MemoryMap& map, const QString& name) {
    for (const MemoryField& field : map.fields) {
        if (name == QLatin1String(field.name) || (hasSwitch(field) && name == switchName(field)))
            return &field;
    }
    return nullptr;
}

DeviceValues decodeMemory(const MemoryMap& map, const QByteArray& memory) {
    DeviceValues values;
    for (const MemoryField& field : map.fields)
        decodeField(field, memory, values);
    return values;
}

namespace {

// Whether the values a field's bytes decode to say what `asked` says (digits compared as
// stored: upper case).
bool says(const MemoryField& field, const QByteArray& bytesOf, const DeviceValues& asked) {
    DeviceValues held;
    decodeField(field, bytesOf, held);
    // Only the asked entries are compared, so a request for the digits alone matches whatever the
    // switch says.
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const bool digits = field.encoding == E::CidDigits ||
                            (hasSwitch(field) && it.key() == QLatin1String(field.name));
        if (held.value(it.key()) != (digits ? it.value().toUpper() : it.value()))
            return false;
    }
    return true;
}

// Touches this field's bytes only; the rest of a saved image never reaches the target this way.
void copyField(const MemoryField& field, const QByteArray& from, QByteArray& to) {
    for (int i = 0; i < field.width; ++i)
        setByte(to, field.address + i, byteAt(from, field.address + i));
}

// A message's bytes with only its switch set as asked: the digits stay byte for byte.
QByteArray withSwitch(const MemoryField& field, const QByteArray& from, bool on) {
    QByteArray bytes = from;
    std::uint8_t first = byteAt(bytes, field.address);
    // 0x85 becomes 0x05 for on. A first byte of 0x7F or 0xFF gives 0x7F, which CidMessageOff7F
    // still reads as off; says() then rejects the try and the field is encoded anew.
    first = on ? (first & 0x7F) : (first | 0x80);
    setByte(bytes, field.address, first);
    return bytes;
}

} // namespace

// Handles each field by itself in three stages: find which of its entries were edited, look for
// existing bytes that already say so, and encode only if none do. Fields not named in edited keep
// their bytes, and names the map does not know are ignored.
void applyValues(const MemoryMap& map, const DeviceValues& edited, const QByteArray& source,
                 QByteArray& memory) {
    for (const MemoryField& field : map.fields) {
        if (field.readOnly)
            continue;
        DeviceValues current;
        // Decoding gives the names that belong to this field and, for a message, the half that was
        // not edited.
        decodeField(field, memory, current);
        DeviceValues asked;
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (edited.contains(it.key()))
                asked[it.key()] = edited.value(it.key());
        }
        if (asked.isEmpty())
            continue;
        // Bytes that already say what is asked go as they are, the saved ones first: a field
        // nobody changed reaches the device as its own bytes (filler digits in the middle of
        // a message, odd periods), never decoded to text and encoded again.
        QList<QByteArray> candidates;
        // A saved image too short for the field is left out, since its lacking bytes would read as
        // zeros and could pass for real content.
        if (source.size() >= field.address + field.width)
            candidates.append(source);
        candidates.append(memory);
        bool done = false;
        for (const QByteArray& candidate : candidates) {
            // First the bytes as they are, then with only the switch changed: turning a message on
            // or off with the same digits leaves its other bytes alone.
            QList<QByteArray> tries{candidate};
            const QString switchKey = hasSwitch(field) ? switchName(field) : QString();
            if (asked.contains(switchKey))
                tries.append(withSwitch(field, candidate, asked.value(switchKey) == "1"));
            for (const QByteArray& bytes : tries) {
                if (says(field, bytes, asked)) {
                    copyField(field, bytes, memory);
                    done = true;
                    break;
                }
            }
            if (done)
                break;
        }
        if (done)
            continue;
        // Starting from the current values keeps a message's switch when only its digits were
        // edited; encodeField() would take a lacking entry as off.
        DeviceValues wanted = current;
        for (auto it = asked.cbegin(); it != asked.cend(); ++it)
            wanted[it.key()] = it.value();
        // The same upper-casing as in says(), so "b" and "B" count as one digit on both paths.
        if (field.encoding == E::CidDigits || hasSwitch(field))
            wanted[QString::fromLatin1(field.name)] =
                wanted[QString::fromLatin1(field.name)].toUpper();
        encodeField(field, wanted, memory);
    }
}

// With no saved image, the memory's own bytes are the only ones that can be kept.
void encodeMemory(const MemoryMap& map, const DeviceValues& edited, QByteArray& memory) {
    applyValues(map, edited, {}, memory);
}

// Keeps out the carriage return, which would end a TextCr value early when read back. Empty text
// passes.
bool isPrintableAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// Exactly "1" or "0": "01" and "true" are refused.
ValueProblem checkSwitch(const QString& value) {
    return value == QLatin1String("1") || value == QLatin1String("0") ? ValueProblem::None
                                                                      : ValueProblem::NotSwitch;
}

// Judges the value under the field's own name; a message's switch entry goes through
// checkSwitch().
ValueProblem checkValue(const MemoryField& field, const QString& value) {
    bool ok = false;
    switch (field.encoding) {
    case E::Choice8:
    case E::LifeSignal16: {
        const int index = value.toInt(&ok);
        // LifeSignal16 has the three entries of kLifeSignalSeconds, whatever its limit says. For
        // Choice8 a limit of 4 accepts 0 to 3. Empty text fails in toInt() and is refused.
        const int count = field.encoding == E::LifeSignal16 ? 3 : field.limit;
        return ok && index >= 0 && index < count ? ValueProblem::None : ValueProblem::NotChoice;
    }
    case E::AutoFlag:
        return checkSwitch(value);
    case E::Number16LE: {
        const int number = value.toInt(&ok);
        // Zero is refused. The limit must stay within 65535, as only two bytes are stored.
        return ok && number >= 1 && number <= field.limit ? ValueProblem::None
                                                          : ValueProblem::OutOfRange;
    }
    case E::CidDigits:
    case E::CidMessageOff7F:
    case E::CidMessageBit7:
        // Content is judged before length, so text that is both wrong and too long is reported as
        // NotDigits.
        if (!CidDigitCodec::isDigitText(value))
            return ValueProblem::NotDigits;
        if (value.size() > field.width)
            return ValueProblem::TooLong;
        // A least of 0 sets no minimum.
        return value.size() < field.least ? ValueProblem::TooShort : ValueProblem::None;
    case E::TextCr:
        if (!isPrintableAscii(value))
            return ValueProblem::NotPrintable;
        // Measured against limit rather than width, because the end mark needs a byte too.
        return value.size() > field.limit ? ValueProblem::TooLong : ValueProblem::None;
    }
    return ValueProblem::None;
}

} // namespace quorda::devices
