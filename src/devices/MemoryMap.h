#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <span>

namespace quorda::devices {

// Decoded settings of a device memory by field name. Every value is text: a list index, a
// number, "1"/"0" for a switch, or the field's characters. The same names are the keys of the
// device profile file and of `quorda-cli dump`.
using DeviceValues = QMap<QString, QString>;

// How one stretch of a device memory relates to a field (or a field pair).
enum class FieldEncoding {
    Choice8,         // one byte: list index 0 .. limit-1
    AutoFlag,        // one byte: 1 = automatic ("1"), anything else manual ("0"); written 1 / 0
    LifeSignal16,    // 16-bit big-endian seconds; list index 0 (60 s) if <= 180, 1 (600 s) if
                     // <= 3000, else 2 (3600 s)
    Number16LE,      // 16-bit little-endian number 1 .. limit
    CidDigits,       // `width` digit bytes (CidDigitCodec)
    CidMessageOff7F, // digits, and the switch "<name>On": on while byte 0 < 0x7F (kind 30)
    CidMessageBit7,  // digits, and the switch "<name>On": on while bit 7 of byte 0 is clear
    TextCr,          // printable ASCII up to `limit` characters, then byte 13; reads up to
                     // `width` characters
};

struct MemoryField {
    const char* name;
    int address; // device address of the first byte
    int width;
    FieldEncoding encoding;
    int limit = 0;         // list length, largest number, or most characters written
    bool readOnly = false; // shown, never changed by a send
    int least = 0;         // fewest digits a digit field takes (the converter's account: 4)
};

struct AddressRange {
    int first;
    int count;
};

// A device memory as a table. Bytes no field names are carried through as read.
struct MemoryMap {
    int kind = 0;
    const char* name = "";
    int size = 0; // TransferBuffer bytes, indexed by device address
    std::span<const MemoryField> fields;
    std::span<const AddressRange> readRanges;  // what a read run reads, in order
    std::span<const AddressRange> writeRanges; // what a send run writes, in order
    int tickMs = 350;                          // the window's link period
    bool versionQuery = false;                 // the window starts by reading address 254
};

// The map of a device kind; nullptr for kinds without one (the modules have their image).
const MemoryMap* memoryMap(int kind);
// Kinds that have a memory map, ascending.
QList<int> deviceKinds();

int rangeBytes(std::span<const AddressRange> ranges);

// What the memory's bytes mean, field by field.
DeviceValues decodeMemory(const MemoryMap& map, const QByteArray& memory);
// Stores the values of `edited` over memory, field by field; a field `edited` does not name
// keeps memory's bytes. For a named field, bytes that already say what is asked are kept
// as they are: source's (the memory a profile was saved with) first, then memory's own, also
// with only a message's on/off bit changed. Only a field that says something new is
// encoded from its text. So a field nobody changed reaches the device as its own bytes
// (odd periods, filler digits in the middle of a message, flags). Read-only fields and
// names not in the map are left alone.
void applyValues(const MemoryMap& map, const DeviceValues& edited, const QByteArray& source,
                 QByteArray& memory);
// applyValues without a source.
void encodeMemory(const MemoryMap& map, const DeviceValues& edited, QByteArray& memory);

// Why a value cannot be stored in a field.
enum class ValueProblem {
    None,
    NotDigits,    // not a CidDigitCodec text ("1"-"9", "A"-"F")
    TooLong,      // more characters than the field holds
    TooShort,     // fewer digits than the field needs
    NotPrintable, // outside printable ASCII
    NotChoice,    // not a list index of the field
    OutOfRange,   // number outside 1 .. limit
    NotSwitch,    // a switch takes "1" or "0"
};
ValueProblem checkValue(const MemoryField& field, const QString& value);
ValueProblem checkSwitch(const QString& value);
// The switch value name of a message field ("<name>On").
QString switchName(const MemoryField& field);
bool hasSwitch(const MemoryField& field);
const MemoryField* findField(const MemoryMap& map, const QString& name);

// Every byte a printable ASCII character (0x20 .. 0x7E).
bool isPrintableAscii(const QString& text);

} // namespace quorda::devices
