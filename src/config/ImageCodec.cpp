#include "config/ImageCodec.h"

#include "base/Cp1250.h"
#include "base/DeviceKind.h"
#include "config/CodeDigit.h"
#include "config/CompanySetting.h"
#include "config/ImageLayout.h"
#include "config/PageRules.h"

#include <algorithm>

namespace quorda::config {
namespace {

using link::ConfigImage;

constexpr std::uint8_t kEnd = 0xFF;
// A record has its code from byte 0, a zero in byte 5 and its name from byte 6; event code records
// also hold the recipient mask in byte 4.
constexpr int kRecordSize = 32;
constexpr int kRecordNameOffset = 6;
constexpr int kTypeBits = 0x7F;
constexpr std::uint8_t kInvertedBit = 0x80;

// Filter codes by selection index of ComboBox12, and what no selection writes.
constexpr int kFilterCodes[] = {0, 1, 3, 10, 60};
// Equals the code at index 2, so an image written with no selection decodes to selection 2.
constexpr int kFilterCodeUnselected = 3;

constexpr char kServerPrefix[] = "\"UDP\",\"";
constexpr char kServerSuffix[] = "\",\"53500\"";
// Length of kServerPrefix without its closing zero. Decoding skips this many characters, so the
// two must change together.
constexpr int kServerPrefixLength = 7;
// At one byte per character, 7 + 45 + 9 for the suffix makes 61 of the entry's 63 bytes, which
// leaves room for the port and the terminator.
constexpr int kServerTextLength = 45;
constexpr char kApnPrefix[] = "\"";
constexpr char kApnSuffix[] = "\",\"\",\"\"";
// 1 + 63 + 7 for the suffix makes 71 of the entry's 72 bytes, so the terminator still fits.
constexpr int kApnTextLength = 63;
constexpr int kBrandLength = 16;

QString name(const char* n) {
    return QLatin1String(n);
}

bool applies(const LayoutEntry& entry, const ImageContext& context, bool writing) {
    switch (entry.kinds) {
    case KindRule::All:
        return true;
    case KindRule::CidSmsOnly:
        return hasExtendedImage(context.deviceKind);
    case KindRule::WrittenForCidSms:
        return !writing || hasExtendedImage(context.deviceKind);
    }
    return false;
}

// ---- byte helpers -----------------------------------------------------------------------

std::uint8_t at(const ConfigImage& image, int offset) {
    return image[static_cast<std::size_t>(offset)];
}

// Keeps the low eight bits, which lets the 16-bit cases pass the whole number for the second byte.
// A value of -1 is stored as 0xFF.
void put(ConfigImage& image, int offset, int value) {
    image[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
}

// Characters at offset up to the first 0xFF, at most maxLength.
QString readTerminated(const ConfigImage& image, int offset, int maxLength) {
    QString text;
    for (int i = 0; i < maxLength; ++i) {
        const std::uint8_t byte = at(image, offset + i);
        // A text that fills its field has no terminator; the loop bound ends it instead.
        if (byte == kEnd)
            break;
        text.append(Cp1250::toUnicode(byte));
    }
    return text;
}

// The bytes, then one 0xFF unless they fill the field; bytes after the terminator stay.
void writeTerminated(ConfigImage& image, int offset, int fieldLength, const QByteArray& bytes) {
    // Bytes beyond the field are cut off, so a long text cannot run into the next entry.
    const int length = std::min<int>(static_cast<int>(bytes.size()), fieldLength);
    for (int i = 0; i < length; ++i)
        put(image, offset + i, static_cast<std::uint8_t>(bytes[i]));
    // A text of 5 bytes in a field of 16 changes 6 bytes and leaves 10 as they were; one of 16
    // bytes gets no terminator.
    if (length < fieldLength)
        put(image, offset + length, kEnd);
}

// Gives the model a single space where the image holds an empty text.
QString textOrSpace(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Phone number: digits and '+' from the first character; the first other one ends it.
QByteArray phoneBytes(const QString& number) {
    QByteArray bytes;
    for (const QChar c : number) {
        // isDigit() also accepts digits of other scripts, so the bound keeps only ASCII ones,
        // which fit the one-byte cast. "+36 30" yields "+36", because the space ends the number.
        if (!(c.isDigit() && c.unicode() < 0x80) && c != QLatin1Char('+'))
            break;
        bytes.append(static_cast<char>(c.unicode()));
    }
    return bytes;
}

// ---- extended records -------------------------------------------------------------------

int recordOffset(int record) {
    // Records are counted from the start of the image, not of their grid: record 32 lies at 1024
    // and record 48 at 1536.
    return record * kRecordSize;
}

QString readRecordName(const ConfigImage& image, int record) {
    QString text;
    const int offset = recordOffset(record) + kRecordNameOffset;
    for (int i = 0; i < SettingsModel::kNameLength; ++i) {
        const std::uint8_t byte = at(image, offset + i);
        // Unlike the other texts, a record name also ends at a zero byte.
        if (byte == kEnd || byte == 0x00)
            break;
        text.append(Cp1250::toUnicode(byte));
    }
    return text;
}

// Cuts the name by characters before encoding it; bytes after the terminator stay as they were.
void writeRecordName(ConfigImage& image, int record, const QString& name) {
    writeTerminated(image, recordOffset(record) + kRecordNameOffset, SettingsModel::kNameLength,
                    Cp1250::encode(name.left(SettingsModel::kNameLength)));
}

void writeCodeDigits(ConfigImage& image, int offset, const QString& code, int count,
                     bool codeRecord) {
    // Fills exactly count bytes: a short code is padded with kNone, and characters past count are
    // ignored.
    for (int i = 0; i < count; ++i) {
        const std::uint8_t digit =
            i < code.size() ? CodeDigit::encode(code.at(i), codeRecord) : CodeDigit::kNone;
        put(image, offset + i, digit);
    }
}

void encodePartitions(SettingsModel& model, ConfigImage& image, int firstRecord) {
    for (int row = 1; row <= SettingsModel::kPartitionRows; ++row) {
        // Grid rows count from 1, so row 1 belongs to firstRecord itself.
        const int record = firstRecord + row - 1;
        const GridRow cells = model.partitionRow(row);
        if (cells.code.isEmpty()) {
            // Only the first byte marks the row as empty; the other 31 bytes of the record keep
            // their contents.
            put(image, recordOffset(record), kEnd);
            continue;
        }
        writeCodeDigits(image, recordOffset(record), cells.code,
                        SettingsModel::kPartitionCodeLength, false);
        put(image, recordOffset(record) + 5, 0x00);
        // A row with a code but no name gets a name made from the code, so the image then differs
        // from what the grid shows.
        writeRecordName(image, record,
                        cells.name.isEmpty() ? QStringLiteral("Partition+zone: ") + cells.code
                                             : cells.name);
    }
}

void decodePartitions(const ConfigImage& image, SettingsModel& model, int firstRecord) {
    for (int row = 1; row <= SettingsModel::kPartitionRows; ++row) {
        const int record = firstRecord + row - 1;
        QString code;
        for (int i = 0; i < SettingsModel::kPartitionCodeLength; ++i)
            code.append(CodeDigit::decode(at(image, recordOffset(record) + i)));
        // The first digit alone decides whether the row has a code; later digits are not looked at
        // for this.
        if (code.front() == QChar(CodeDigit::kNoCode))
            code.clear();
        // The name is passed on even when the code was cleared, whereas decodeCodes() empties the
        // whole row.
        model.setPartitionRow(row, {code, readRecordName(image, record)});
    }
}

void encodeCodes(SettingsModel& model, ConfigImage& image, int firstRecord) {
    for (int row = 1; row <= SettingsModel::kCodeRows; ++row) {
        const int record = firstRecord + row - 1;
        const int offset = recordOffset(record);
        const GridRow cells = model.codeRow(row);
        if (cells.code.isEmpty()) {
            // Skips the rest of the record, the mask in byte 4 included, so that byte keeps its
            // old value.
            put(image, offset, kEnd);
            continue;
        }
        writeCodeDigits(image, offset, cells.code, SettingsModel::kEventCodeLength, true);
        // In front, E stands for a new event and is no code digit. This must follow
        // writeCodeDigits(), which has just filled the same byte.
        if (cells.code.front() == QLatin1Char('E'))
            put(image, offset, CodeDigit::kNewEvent);
        put(image, offset + 4, model.codeMask(row));
        put(image, offset + 5, 0x00);
        writeRecordName(image, record,
                        cells.name.isEmpty() ? QStringLiteral("Event code: ") + cells.code
                                             : cells.name);
    }
}

void decodeCodes(const ConfigImage& image, SettingsModel& model, int firstRecord) {
    for (int row = 1; row <= SettingsModel::kCodeRows; ++row) {
        const int record = firstRecord + row - 1;
        const int offset = recordOffset(record);
        // The first byte is a qualifier with letters of its own, so it is translated here and the
        // digit loop starts at 1.
        const std::uint8_t qualifier = at(image, offset);
        QString code;
        if (qualifier == CodeDigit::kNewEvent)
            code.append(QLatin1Char('E'));
        else if (qualifier == CodeDigit::kRestore)
            code.append(QLatin1Char('R'));
        else
            code.append(CodeDigit::decode(qualifier));
        for (int i = 1; i < SettingsModel::kEventCodeLength; ++i)
            code.append(CodeDigit::decode(at(image, offset + i)));
        const bool empty = code.front() == QChar(CodeDigit::kNoCode);
        model.setCodeRow(row, empty ? GridRow{} : GridRow{code, readRecordName(image, record)});
        // The mask is read even for a row without a code: a record of 0xFF bytes gives mask 255.
        model.setCodeMask(row, at(image, offset + 4));
    }
}

// ---- one entry, each direction ----------------------------------------------------------

void encodeEntry(const LayoutEntry& e, SettingsModel& model, ConfigImage& image,
                 const ImageContext& context) {
    // Both helpers look a setting up by its slot in the entry, so a case may use only the slots
    // that its layout rows fill.
    const auto number = [&](int i) { return model.number(name(e.names[i])); };
    const auto flag = [&](int i) { return model.flag(name(e.names[i])); };
    switch (e.encoding) {
    case Encoding::SecurityCode: {
        const QString code = model.text(name(e.names[0]));
        // With any other length the old code stays in the image, so an incomplete code cannot
        // overwrite part of it.
        if (code.size() == e.width) {
            const QByteArray bytes = Cp1250::encode(code);
            for (int i = 0; i < e.width; ++i)
                put(image, e.offset + i, static_cast<std::uint8_t>(bytes[i]));
        }
        break;
    }
    case Encoding::Zero:
        for (int i = 0; i < e.width; ++i)
            put(image, e.offset + i, 0x00);
        break;
    case Encoding::SourceType: {
        // No selection keeps the type bits "no valid type" instead of borrowing bit 7.
        const int type = number(0) < 0 ? kTypeBits : number(0);
        // The entry's invert bit flips the meaning of the flag. Type 5 with the flag set is stored
        // as 0x85, or as 0x05 where bit 7 is inverted.
        const bool inverted = flag(7) != ((e.invert & kInvertedBit) != 0);
        put(image, e.offset, (type & kTypeBits) | (inverted ? kInvertedBit : 0));
        break;
    }
    case Encoding::FlagByte: {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // Bits without a name are written as 0, whatever the image held there.
            if (!e.names[static_cast<std::size_t>(bit)])
                continue;
            // The field's kind decides how the bit is read from the model, so each named setting
            // must be known to SettingsModel.
            const FieldInfo* info = SettingsModel::field(name(e.names[bit]));
            // A choice counts as set at selection 1 only; no selection gives a clear bit.
            const bool set = info->kind == FieldKind::Choice ? number(bit) == 1 : flag(bit);
            if (set != (((e.invert >> bit) & 1) != 0))
                byte |= 1 << bit;
        }
        put(image, e.offset, byte);
        break;
    }
    case Encoding::PhoneMask:
    case Encoding::Number8:
        put(image, e.offset, number(0));
        break;
    case Encoding::Number16:
    case Encoding::OutputTime:
        // High byte first: 600 is written as 2 and 88, since 2 * 256 + 88 = 600. For an output
        // time this is the held time in seconds, whatever unit the page shows.
        put(image, e.offset, number(0) >> 8);
        put(image, e.offset + 1, number(0));
        break;
    case Encoding::SwitchedNumber:
        // Zero is the mark for switched off, so a checked setting with the number 0 reads back
        // unchecked.
        put(image, e.offset, flag(1) ? number(0) : 0);
        break;
    case Encoding::Hour:
        // Two digits with a leading zero: hour 7 becomes the characters 0 and 7.
        put(image, e.offset, '0' + number(0) / 10);
        put(image, e.offset + 1, '0' + number(0) % 10);
        break;
    case Encoding::PlusOne:
        put(image, e.offset, number(0) + 1);
        break;
    case Encoding::Redirect:
    case Encoding::TemperatureLimit:
        // Off is 0xFF here and not 0, because 0 is a valid choice or limit.
        put(image, e.offset, flag(1) ? number(0) : kEnd);
        break;
    case Encoding::FilterCode: {
        const int index = number(0);
        put(image, e.offset,
            index >= 0 && index < int(std::size(kFilterCodes)) ? kFilterCodes[index]
                                                               : kFilterCodeUnselected);
        break;
    }
    case Encoding::ImageText:
        writeTerminated(image, e.offset, e.width, Cp1250::encode(model.text(name(e.names[0]))));
        break;
    case Encoding::Phone:
        writeTerminated(image, e.offset, e.width, phoneBytes(model.text(name(e.names[0]))));
        break;
    // The label comes from the context and not from the model, so decoding has no setting to fill.
    case Encoding::BrandLabel:
        writeTerminated(image, e.offset, kBrandLength,
                        Cp1250::encode(brandLabelText(context.company, context.edition)));
        break;
    // The server a.b is stored as "UDP","a.b","53500". The quote after the server is what decoding
    // looks for.
    case Encoding::ServerString: {
        const QByteArray bytes =
            QByteArray(kServerPrefix) +
            Cp1250::encode(model.text(name(e.names[0])).left(kServerTextLength)) + kServerSuffix;
        writeTerminated(image, e.offset, e.width, bytes);
        break;
    }
    case Encoding::AccessPoint: {
        const QByteArray bytes = QByteArray(kApnPrefix) +
                                 Cp1250::encode(model.text(name(e.names[0])).left(kApnTextLength)) +
                                 kApnSuffix;
        writeTerminated(image, e.offset, e.width, bytes);
        break;
    }
    case Encoding::PartitionRecords:
        // The layout gives a byte offset and the grid code wants a record number: 1024 / 32 = 32.
        encodePartitions(model, image, e.offset / kRecordSize);
        break;
    case Encoding::CodeRecords:
        encodeCodes(model, image, e.offset / kRecordSize);
        break;
    case Encoding::GprsMode:
        break; // derived on decoding only
    }
}

void decodeEntry(const LayoutEntry& e, const ConfigImage& image, SettingsModel& model,
                 const ImageContext& context) {
    const auto set = [&](int i, const QVariant& v) { model.setValue(name(e.names[i]), v); };
    // Numbers are kept as read, even outside the range the page offers, so that a value
    // nobody edits is written back unchanged.
    const auto keep = [&](int i, int v) { model.setReadValue(name(e.names[i]), v); };
    // Read before the encoding is known, so even an entry without bytes needs an offset inside the
    // image; the GPRS mode entry has 0.
    const std::uint8_t byte = at(image, e.offset);
    switch (e.encoding) {
    case Encoding::SecurityCode: {
        QString code;
        for (int i = 0; i < e.width; ++i)
            code.append(Cp1250::toUnicode(at(image, e.offset + i)));
        set(0, code);
        break;
    }
    case Encoding::Zero:
    case Encoding::PlusOne:
    case Encoding::BrandLabel:
        break; // written only
    // Mirrors the encoding: 0x85 gives type 5 with the flag set, or clear where the entry inverts
    // bit 7.
    case Encoding::SourceType:
        set(7, ((byte & kInvertedBit) != 0) != ((e.invert & kInvertedBit) != 0));
        set(0, byte & kTypeBits);
        break;
    case Encoding::FlagByte:
        for (int bit = 0; bit < 8; ++bit) {
            if (!e.names[static_cast<std::size_t>(bit)])
                continue;
            // The bit is on when it differs from its invert bit. At offset 81, where bit 0 is
            // inverted, a byte of 0 sets GPSbit0 and clears GPSbit1.
            const bool on = ((byte >> bit) & 1) != ((e.invert >> bit) & 1);
            const FieldInfo* info = SettingsModel::field(name(e.names[bit]));
            set(bit, info->kind == FieldKind::Choice ? QVariant(on ? 1 : 0) : QVariant(on));
        }
        break;
    case Encoding::PhoneMask:
        set(0, byte);
        break;
    case Encoding::Number8:
        keep(0, byte);
        break;
    case Encoding::Number16:
        keep(0, byte * 256 + at(image, e.offset + 1));
        break;
    case Encoding::OutputTime:
        set(2, 0); // back to seconds before the time is shown
        keep(0, byte * 256 + at(image, e.offset + 1));
        break;
    case Encoding::SwitchedNumber:
        set(1, byte != 0);
        set(0, byte);
        break;
    case Encoding::Hour:
        set(0, (byte - '0') * 10 + (at(image, e.offset + 1) - '0'));
        break;
    case Encoding::Redirect:
        set(1, byte != kEnd);
        // 0xFF is no choice, so it must not reach the model as one.
        if (byte != kEnd)
            set(0, byte);
        break;
    case Encoding::TemperatureLimit:
        // Reads the temperature type from the model, which works because its row at offset 48
        // comes earlier in the table.
        if (model.number(name(e.names[2])) != 0) {
            set(1, byte != kEnd);
            // A limit that is off shows 0, not 255.
            keep(0, byte == kEnd ? 0 : byte);
        } else {
            set(0, 0); // check marks stay as they were
        }
        break;
    case Encoding::FilterCode: {
        if (byte == 2)
            break; // no threshold matches: the selection stays
        // The last code not above the byte wins, which needs kFilterCodes in ascending order: 12
        // gives index 3 (code 10), and 255 gives index 4.
        int index = 0;
        for (int i = 0; i < int(std::size(kFilterCodes)); ++i) {
            if (byte >= kFilterCodes[i])
                index = i;
        }
        set(0, index);
        break;
    }
    case Encoding::ImageText:
        set(0, textOrSpace(readTerminated(image, e.offset, e.width)));
        break;
    // The text is taken as stored; the filter for digits and '+' is applied on encoding only.
    case Encoding::Phone:
        set(0, readTerminated(image, e.offset, e.width));
        break;
    case Encoding::ServerString: {
        // The whole string area is searched, so a server of up to 45 characters reads back
        // whole.
        const QString all = textOrSpace(readTerminated(image, e.offset, e.width));
        // Searching from character 7 skips the quotes of the prefix. In "UDP","a.b","53500" the
        // quote is found at 10, so 3 characters are taken. An empty area leaves a single space,
        // which is shorter than the prefix and gives an empty server.
        const qsizetype quote = all.indexOf(QLatin1Char('"'), kServerPrefixLength);
        set(0, quote < 0 ? all.mid(kServerPrefixLength)
                         : all.mid(kServerPrefixLength, quote - kServerPrefixLength));
        break;
    }
    case Encoding::AccessPoint: {
        // Starts behind the opening quote. A name of 63 characters fills the range read, so no
        // quote is found and the text is taken whole.
        const QString all = textOrSpace(readTerminated(image, e.offset + 1, kApnTextLength));
        const qsizetype quote = all.indexOf(QLatin1Char('"'));
        set(0, quote < 0 ? all : all.left(quote));
        break;
    }
    case Encoding::PartitionRecords:
        decodePartitions(image, model, e.offset / kRecordSize);
        break;
    case Encoding::CodeRecords:
        decodeCodes(image, model, e.offset / kRecordSize);
        break;
    // Compares the access point and server now in the model with the presets, so both must be
    // decoded before this entry.
    case Encoding::GprsMode:
        set(2, gprsModeFor(model.text(name(e.names[0])), model.text(name(e.names[1])),
                           context.presets));
        break;
    }
}

} // namespace

void EncodeImage(SettingsModel& model, ConfigImage& image, const ImageContext& context) {
    // Must precede the loop, whose PhoneMask entries copy the pick lists from the model; later,
    // the image would still name absent numbers.
    uncheckAbsentPhones(model);
    for (const LayoutEntry& entry : imageLayout()) {
        if (applies(entry, context, true))
            encodeEntry(entry, model, image, context);
    }
}

// Entries that share bytes are each decoded from them: with kind 100 the text at 896 goes to both
// riasztas13 and Edit12.
void DecodeImage(const ConfigImage& image, SettingsModel& model, const ImageContext& context) {
    for (const LayoutEntry& entry : imageLayout()) {
        if (applies(entry, context, false))
            decodeEntry(entry, image, model, context);
    }
}

} // namespace quorda::config
