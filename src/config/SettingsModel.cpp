/*
 * Holds the table that describes every setting and, in each model, the values that go with it.
 * buildTable() fills the table once; a row's index there is also the index of its value in
 * m_values, while the two grids and the code recipients live in arrays of their own. Values set by
 * name pass through store(), which converts and limits them and keeps an output's unit, shown time
 * and held time in step. value() gives any field back as a QVariant, and the typed getters and the
 * comparison of two models build on it.
 */
#include "config/SettingsModel.h"

#include "config/SettingLabels.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quorda::config {
namespace {

// The position of an item in these lists is the number the setting holds. Items may be reworded,
// but moving or removing one changes the meaning of the values after it.
constexpr const char* kTypeItems[] = {"00/ Not used", "01/ 24h normal input",
                                      "02/ reserved", "03/ Autonomous mode input",
                                      "04/ reserved", "05/ Switch On/Off"};
// The lift page keeps a list of its own (same indexes, other meanings).
constexpr const char* kLiftTypeItems[] = {"00/ Not used",      "01/ 24h normal input",
                                          "02/ Central input", "03/ Central delayed input",
                                          "04/ Delayed input", "05/ Switch On/Off"};
constexpr const char* kOutputTypeItems[] = {"Monostable", "Bistable"};
// Index 1, minutes, is tested as a plain number in editRange() and store(), so the order here is
// fixed.
constexpr const char* kUnitItems[] = {"Sec", "Min"};
constexpr const char* kFilterItems[] = {"Switched off", "Low", "Normal", "Medium", "Strong"};
constexpr const char* kPhoneItems[] = {"Phone1", "Phone2", "Phone3", "Phone4",
                                       "Phone5", "Phone6", "Phone7", "Phone8"};
constexpr const char* kGprsModeItems[] = {"Switched off", "Datanet APN", "Own APN"};

// Limits in characters; store() cuts longer texts to them.
constexpr int kTextLength = 32;
constexpr int kClientLength = 128;

// Builds the table once. Names are written out in full so that a search for a control name
// finds its row; the names for people come from the label table (SettingLabels.cpp).
class TableBuilder {
public:
    std::vector<FieldInfo> rows;

    // For texts and phone numbers `maximum` is the longest length allowed, not a value. The label
    // stays null in these builder methods until buildTable() sets it for all rows.
    void text(const char* name, Page page, int length, const char* def) {
        rows.push_back({name, FieldKind::Text, page, 0, length, 0, def, nullptr, "", {}});
    }
    void phone(const char* name) {
        rows.push_back({name,
                        FieldKind::Phone,
                        Page::Phones,
                        0,
                        SettingsModel::kPhoneLength,
                        0,
                        "",
                        nullptr,
                        "",
                        {},
                        false,
                        Sensitivity::Secret});
    }
    // The default text is null here, which is fine because defaultValue() reads it for texts and
    // phones only.
    void number(const char* name, Page page, int lo, int hi, int def, const char* unit = "") {
        rows.push_back({name, FieldKind::Number, page, lo, hi, def, nullptr, nullptr, unit, {}});
    }
    // The range runs from -1, nothing selected, to the last index: two items give -1 to 1. `items`
    // is only a view, so it has to point to lists that live as long as the table.
    void choice(const char* name, Page page, std::span<const char* const> items, int def) {
        rows.push_back({name, FieldKind::Choice, page, -1, static_cast<int>(items.size()) - 1, def,
                        nullptr, nullptr, "", items});
    }
    void flag(const char* name, Page page, bool def) {
        rows.push_back({name, FieldKind::Flag, page, 0, 1, def ? 1 : 0, nullptr, nullptr, "", {}});
    }
    // A recipient list in one byte, a bit for each of the eight phones.
    void mask(const char* name, Page page) {
        rows.push_back({name, FieldKind::PhoneMask, page, 0, 255, 0, nullptr, nullptr, "", {}});
    }
    // Marks the row just added.
    void sensitive(Sensitivity sensitivity) { rows.back().sensitivity = sensitivity; }
    // `maximum` carries the number of rows, from which defaultValue() sizes the empty grid and
    // unknownSettingNames() checks row numbers.
    void grid(const char* name, FieldKind kind, int rowCount) {
        rows.push_back({name, kind, Page::CidSms, 0, rowCount, 0, nullptr, nullptr, "", {}});
    }
};

// The field names of one alarm source, so that addSource() can add the same set of rows for each.
// A null `siren` also leaves `voice` unread.
struct SourceNames {
    Page page;
    const char* type;
    int typeDefault;
    const char* inverted;
    const char* restore;
    const char* siren; // nullptr: the source has no siren/voice options
    const char* voice;
    const char* smsText;
    const char* smsTextDefault;
    const char* smsList;
    const char* callList;
    std::span<const char* const> typeItems = kTypeItems;
};

// The order of the rows is the order in which fields() is walked, and so the order in which
// differences() names the fields.
std::vector<FieldInfo> buildTable() {
    TableBuilder t;

    t.phone("MaskEdit1");
    t.phone("MaskEdit2");
    t.phone("MaskEdit3");
    t.phone("MaskEdit4");
    t.phone("MaskEdit5");
    t.phone("MaskEdit6");
    t.phone("MaskEdit7");
    t.phone("MaskEdit8");

    // Inputs 1 and 2 start as "24h normal input", inputs 3 and 4 as "Not used".
    const SourceNames inputs[] = {
        {Page::Input1, "ComboBox1", 1, "CheckBox1", "best11", "best13", "best14", "riasztas",
         "1 bemenet riasztas", "SMSst1", "VOICEst1"},
        {Page::Input2, "ComboBox2", 1, "CheckBox2", "best21", "best23", "best24", "riasztas2",
         "2 bemenet riasztas", "SMSst2", "VOICEst2"},
        {Page::Input3, "ComboBox3", 0, "CheckBox3", "best31", "best33", "best34", "riasztas3",
         "3 bemenet riasztas", "SMSst3", "VOICEst3"},
        {Page::Input4, "ComboBox4", 0, "CheckBox4", "best41", "best43", "best44", "riasztas4",
         "4 bemenet riasztas", "SMSst4", "VOICEst4"},
    };
    auto addSource = [&](const SourceNames& s) {
        t.choice(s.type, s.page, s.typeItems, s.typeDefault);
        t.flag(s.inverted, s.page, false);
        t.flag(s.restore, s.page, false);
        // Tested for null because the sources without a siren pass no name, and a row without a
        // name would break the name lookup.
        if (s.siren) {
            t.flag(s.siren, s.page, true);
            t.flag(s.voice, s.page, false);
        }
        t.text(s.smsText, s.page, kTextLength, s.smsTextDefault);
        t.mask(s.smsList, s.page);
        t.mask(s.callList, s.page);
    };
    for (const SourceNames& s : inputs)
        addSource(s);

    t.choice("ComboKi1", Page::Output, kOutputTypeItems, 0);
    t.choice("KI1SECMIN", Page::Output, kUnitItems, 0);
    // The time as shown, in the unit chosen by KI1SECMIN, which is why it has no fixed unit. The
    // limits here are those for seconds; editRange() replaces them when the unit is minutes.
    t.number("SpinKI1", Page::Output, 1, SettingsModel::kMaxOutputSeconds, 2);
    // The same time, kept in seconds. Its default has to agree with SpinKI1 and the unit, since
    // resetToDefaults() fills the fields without linking them: 2 shown in seconds is 2 s held.
    t.number("KI1Held", Page::Output, 1, SettingsModel::kMaxOutputSeconds, 2, "s");
    t.flag("CheckBox1KI1", Page::Output, false);
    t.flag("CheckBox2KI1", Page::Output, false);
    t.choice("ComboKi2", Page::Output, kOutputTypeItems, 0);
    t.choice("KI2SECMIN", Page::Output, kUnitItems, 0);
    t.number("SpinKI2", Page::Output, 1, SettingsModel::kMaxOutputSeconds, 2);
    t.number("KI2Held", Page::Output, 1, SettingsModel::kMaxOutputSeconds, 2, "s");
    t.flag("CheckBox1KI2", Page::Output, false);
    t.flag("CheckBox2KI2", Page::Output, false);

    addSource({Page::Tamper, "ComboBox9", 1, "CheckBox9", "best91", nullptr, nullptr, "riasztas9",
               "Belso szabotazs riasztas", "SMSst9", "VOICEst9"});
    addSource({Page::SupplyMonitor, "ComboBox10", 1, "CheckBox10", "best101", nullptr, nullptr,
               "riasztas10", "Belso taphiba riasztas", "SMSst10", "VOICEst10"});

    t.flag("CheckBox11", Page::LifeSignal, false);
    t.number("SpinEdit1", Page::LifeSignal, 1, 255, 7, "days");
    t.number("SpinEdit2", Page::LifeSignal, 0, 23, 12, "h");
    // The image stores days + 1 in one byte, so 254 is the most it can carry.
    t.number("SpinEdit3", Page::LifeSignal, 0, 254, 0, "days");
    t.mask("SMSst11", Page::LifeSignal);
    t.text("riasztas11", Page::LifeSignal, kTextLength, "Eletjel kuldes, minden rendben..");

    t.flag("CheckEgyeb1", Page::Other, false);
    t.number("SpinEdit4", Page::Other, 3, 180, 30, "s");
    t.number("SpinEdit5", Page::Other, 1, 180, 50);
    t.flag("CheckEgyeb2", Page::Other, false);
    t.choice("ComboBox11", Page::Other, kPhoneItems, 0);
    t.text("Edit1", Page::Other, 4, "8147");
    // Applies to the row added last, so it has to stay directly behind its field; a row put
    // between them would take the mark instead.
    t.sensitive(Sensitivity::Code);
    t.choice("ComboBox12", Page::Other, kFilterItems, 2);
    t.text("Edit8", Page::Other, kTextLength, "Visszaallas:");
    t.flag("CheckEgyeb3", Page::Other, false);
    t.flag("CheckEgyeb4", Page::Other, false);
    t.flag("CheckEgyeb5", Page::Other, false);
    t.flag("CheckEgyeb6", Page::Other, false);
    t.number("SpinEdit11", Page::Other, 3, 80, 20);
    t.number("SpinEdit12", Page::Other, 1, 80, 5);
    t.number("SpinEdit13", Page::Other, 1, 80, 40);
    t.number("SpinEdit14", Page::Other, 1, 80, 40);

    // Written out and not added through addSource(), because this source has two texts, one for
    // the maximum and one for the minimum, and limits of its own.
    t.choice("ComboBox13", Page::Temperature, kTypeItems, 1);
    t.flag("CheckBox13", Page::Temperature, false);
    t.flag("best131", Page::Temperature, false);
    t.mask("SMSst13", Page::Temperature);
    t.mask("VOICEst13", Page::Temperature);
    t.flag("hkompmax", Page::Temperature, false);
    t.number("SpinEdit6", Page::Temperature, 0, 120, 0, "°C");
    t.flag("hkompmin", Page::Temperature, false);
    t.number("SpinEdit7", Page::Temperature, 0, 120, 0, "°C");
    t.text("riasztas13", Page::Temperature, kTextLength, "Homeseklet riasztas max");
    t.text("riasztas13b", Page::Temperature, kTextLength, "Homeseklet riasztas min");

    t.flag("GPSbit0", Page::Gps, true);
    t.flag("GPSbit1", Page::Gps, false);

    addSource({Page::Speed, "ComboBox5", 0, "CheckBox5", "BEst51", nullptr, nullptr, "riasztas5",
               "Sebesseg tullepes", "SMSst5", "VOICEst5"});
    t.number("SpinEdit8", Page::Speed, 10, 250, 120, "km/h");
    // The lift is the one source that passes its own item list; the others take the default
    // kTypeItems.
    addSource({Page::Lift, "ComboBox6", 0, "CheckBox6", "BEst61", nullptr, nullptr, "riasztas6",
               "Sebesseg tullepes", "SMSst6", "VOICEst6", kLiftTypeItems});
    t.number("SpinEdit9", Page::Lift, 1, 32, 6);

    t.number("SpinEdit10", Page::Gprs, 10, 65000, 10, "s");
    t.choice("ComboBox14", Page::Gprs, kGprsModeItems, 0);
    t.text("Edit10", Page::Gprs, 63, "");
    t.sensitive(Sensitivity::Secret); // the access point
    t.text("Edit11", Page::Gprs, 45, "");

    t.text("Edit12", Page::CidSms, kTextLength, "");
    t.grid("StringGrid2", FieldKind::Grid, SettingsModel::kPartitionRows);
    t.grid("StringGrid3", FieldKind::Grid, SettingsModel::kCodeRows);
    // Runs parallel to StringGrid3: mask n holds the recipients of code row n.
    t.grid("StringGrid3Masks", FieldKind::MaskList, SettingsModel::kCodeRows);

    // Edit2 to Edit7 are the keys ProfileFile::clientField() builds for the six records of a
    // profile, so renaming one here would cut it off from the file.
    t.text("Edit2", Page::ClientData, kClientLength, "");
    t.sensitive(Sensitivity::Client);
    t.text("Edit3", Page::ClientData, kClientLength, "");
    t.sensitive(Sensitivity::Client);
    t.text("Edit4", Page::ClientData, kClientLength, "");
    t.sensitive(Sensitivity::Secret);
    t.text("Edit5", Page::ClientData, kClientLength, "");
    t.sensitive(Sensitivity::Client);
    t.text("Edit6", Page::ClientData, kClientLength, "");
    t.text("Edit7", Page::ClientData, kClientLength, "");
    // Done after all rows exist, so none can miss its label. The rows marked as views show a value
    // that is stored elsewhere, and the dump leaves them out.
    for (FieldInfo& row : t.rows) {
        const QByteArray n(row.name);
        row.view = n == "KI1SECMIN" || n == "SpinKI1" || n == "KI2SECMIN" || n == "SpinKI2" ||
                   n == "ComboBox14";
        // The label is kept as a bare pointer, which works because the label table's strings have
        // static storage.
        row.label = englishSettingLabel(row.name);
    }
    return t.rows;
}

// Built on first use and never changed afterwards, so the pointers field() returns and the span
// from fields() stay valid.
const std::vector<FieldInfo>& table() {
    static const std::vector<FieldInfo> rows = buildTable();
    return rows;
}

// An exact, case-sensitive search from the top. The result also indexes m_values; -1 means there
// is no such field.
int indexOf(const QString& name) {
    const auto& rows = table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (name == QLatin1String(rows[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

// Fields of these kinds have a row in the table, but their slot in m_values stays unset, because
// the arrays hold their values.
bool isGridKind(FieldKind kind) {
    return kind == FieldKind::Grid || kind == FieldKind::MaskList;
}

// Output number (1 or 2) of an output field name, or 0.
int outputOf(const QString& name, const char* pattern) {
    // With the pattern "SpinKI%1" the name "SpinKI2" gives 2. The number then leads to the other
    // fields of the same output.
    for (int output = 1; output <= 2; ++output) {
        if (name == QString::fromLatin1(pattern).arg(output))
            return output;
    }
    return 0;
}

} // namespace

// The index counts from 0, the field names from 1: index 0 is MaskEdit1.
QString phoneFieldName(int index) {
    return QStringLiteral("MaskEdit%1").arg(index + 1);
}

// Gives m_values its size, which store() and value() rely on when they index it.
SettingsModel::SettingsModel() {
    resetToDefaults();
}

std::span<const FieldInfo> SettingsModel::fields() {
    return table();
}

// Null for an unknown name, so callers have to test the result.
const FieldInfo* SettingsModel::field(const QString& name) {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &table()[static_cast<std::size_t>(i)];
}

QVariant SettingsModel::defaultValue(const FieldInfo& info) {
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Phone:
        return QString::fromUtf8(info.defaultText);
    case FieldKind::Number:
    case FieldKind::Choice:
    case FieldKind::PhoneMask:
        return info.defaultNumber;
    case FieldKind::Flag:
        return info.defaultNumber != 0;
    case FieldKind::Grid: {
        // Two cells per row, code and then name, in one flat list: 3 rows make 6 cells. value()
        // and store() use the same layout.
        QStringList cells;
        for (int i = 0; i < 2 * info.maximum; ++i)
            cells.append(QString());
        return cells;
    }
    case FieldKind::MaskList: {
        QVariantList masks;
        for (int i = 0; i < info.maximum; ++i)
            masks.append(0);
        return masks;
    }
    }
    return {};
}

// Writes the slots directly and not through store(), so no field adjusts another while the model
// is only half filled.
void SettingsModel::resetToDefaults() {
    const auto& rows = table();
    m_values.assign(rows.size(), QVariant());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isGridKind(rows[i].kind))
            m_values[i] = defaultValue(rows[i]);
    }
    m_partitions.fill(GridRow{});
    m_codes.fill(GridRow{});
    m_codeMasks.fill(0);
}

// An unknown name gives an invalid QVariant, which number(), flag() and text() turn into 0, false
// and an empty string.
QVariant SettingsModel::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        return {};
    const FieldInfo& info = table()[static_cast<std::size_t>(i)];
    if (info.kind == FieldKind::Grid) {
        // Put together from the row array on each call, so the result is a copy; changing it does
        // not change the model.
        QStringList cells;
        const bool partitions = name == QLatin1String("StringGrid2");
        const int rows = partitions ? kPartitionRows : kCodeRows;
        for (int row = 1; row <= rows; ++row) {
            const GridRow r = partitions ? partitionRow(row) : codeRow(row);
            cells << r.code << r.name;
        }
        return cells;
    }
    if (info.kind == FieldKind::MaskList) {
        QVariantList masks;
        for (const std::uint8_t mask : m_codeMasks)
            masks.append(int(mask));
        return masks;
    }
    return m_values[static_cast<std::size_t>(i)];
}

int SettingsModel::number(const QString& name) const {
    return value(name).toInt();
}
bool SettingsModel::flag(const QString& name) const {
    return value(name).toBool();
}
QString SettingsModel::text(const QString& name) const {
    return value(name).toString();
}

// What a user may enter. With the unit set to minutes the shown time of an output has its own
// limits; otherwise the table's apply. {0, 0} stands for an unknown name.
std::pair<int, int> SettingsModel::editRange(const QString& name) const {
    const FieldInfo* info = field(name);
    if (!info)
        return {0, 0};
    if (const int output = outputOf(name, "SpinKI%1")) {
        if (number(QStringLiteral("KI%1SECMIN").arg(output)) == 1)
            return {1, kMaxOutputMinutes};
    }
    return {info->minimum, info->maximum};
}

// The edit range widened by the value held now, so that an editor can show a number read from a
// module without altering it. SpinEdit4 allows 3 to 180; if it holds 200, the range is 3 to 200.
std::pair<int, int> SettingsModel::range(const QString& name) const {
    const auto [lo, hi] = editRange(name);
    const FieldInfo* info = field(name);
    if (!info || info->kind != FieldKind::Number)
        return {lo, hi};
    const int held = number(name);
    return {std::min(lo, held), std::max(hi, held)};
}

// For values entered by a user: a number outside the edit range is clamped.
bool SettingsModel::setValue(const QString& name, const QVariant& value) {
    return store(name, value, false);
}

// For values taken as they stand, as copySettings() does. Only numbers are treated differently
// from setValue(); texts are still cut and masks still limited to a byte.
bool SettingsModel::setReadValue(const QString& name, const QVariant& value) {
    return store(name, value, true);
}

// False means that the name is unknown or the value cannot be converted, and the model is then
// unchanged. True does not promise that the value was stored as given, since it may have been cut
// or clamped.
bool SettingsModel::store(const QString& name, const QVariant& value, bool asRead) {
    const int i = indexOf(name);
    if (i < 0 || !value.isValid())
        return false;
    const FieldInfo& info = table()[static_cast<std::size_t>(i)];
    // The reference stays good through the nested calls and partner writes below, because nothing
    // there resizes m_values.
    QVariant& slot = m_values[static_cast<std::size_t>(i)];
    bool ok = true;
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Phone:
        if (!value.canConvert<QString>())
            return false;
        slot = value.toString().left(info.maximum);
        return true;
    case FieldKind::Flag:
        if (!value.canConvert<bool>())
            return false;
        slot = value.toBool();
        return true;
    case FieldKind::PhoneMask: {
        const int mask = value.toInt(&ok);
        if (!ok)
            return false;
        // Keeps the eight phone bits: 0x1FF is stored as 0xFF.
        slot = mask & 0xFF;
        return true;
    }
    case FieldKind::Choice: {
        int index = value.toInt(&ok);
        if (!ok)
            return false;
        // An index outside the list is stored as -1, nothing selected, and still counts as
        // success.
        if (index < 0 || index > info.maximum)
            index = -1;
        // Has to be stored before the shown time is set below, since that step reads the unit back
        // to find its limits and its factor.
        slot = index;
        if (const int output = outputOf(name, "KI%1SECMIN")) {
            // Re-show the held time in the new unit; the spin change then stores it back.
            const int held = number(QStringLiteral("KI%1Held").arg(output));
            // Whole minutes only: 150 s held becomes 2 shown, and storing that sets the held time
            // to 120 s; 30 s becomes 1 and then 60 s. Selecting minutes therefore rounds, so a
            // held time that must stay exact has to be set after the unit.
            const int shown =
                index == 1 ? std::clamp(held / kSecondsPerMinute, 1, kMaxOutputMinutes) : held;
            setValue(QStringLiteral("SpinKI%1").arg(output), shown);
        }
        return true;
    }
    case FieldKind::Number: {
        const int number = value.toInt(&ok);
        if (!ok)
            return false;
        const auto [lo, hi] = editRange(name);
        // A value read from a module is taken as it is, and so is the number already held, so
        // confirming a field does not change it. If SpinEdit4 holds 200 with limits 3 to 180,
        // entering 200 keeps 200 but entering 201 gives 180.
        slot = asRead || number == slot.toInt() ? number : std::clamp(number, lo, hi);
        if (const int output = outputOf(name, "SpinKI%1")) {
            // `this->` is needed because the local `number` hides the method.
            const bool minutes = this->number(QStringLiteral("KI%1SECMIN").arg(output)) == 1;
            const int shown = slot.toInt();
            // 3 shown in minutes is held as 180 s. The slot is written directly, because store()
            // would take the held time's branch and set the shown time once more.
            m_values[static_cast<std::size_t>(indexOf(QStringLiteral("KI%1Held").arg(output)))] =
                minutes ? shown * kSecondsPerMinute : shown;
        } else if (const int output = outputOf(name, "KI%1Held")) {
            // A held time set directly (decoding, loading) is shown in the current unit
            // without being rounded.
            const bool minutes = this->number(QStringLiteral("KI%1SECMIN").arg(output)) == 1;
            // With minutes as the unit, 150 s held shows as 2 while the held 150 stays.
            const int held = slot.toInt();
            const int shown =
                minutes ? std::clamp(held / kSecondsPerMinute, 1, kMaxOutputMinutes) : held;
            // Also written directly: through store() the shown 2 would be turned back into 120 s
            // and overwrite the held 150.
            m_values[static_cast<std::size_t>(indexOf(QStringLiteral("SpinKI%1").arg(output)))] =
                shown;
        }
        return true;
    }
    case FieldKind::Grid: {
        if (!value.canConvert<QStringList>())
            return false;
        // Cells past the end of the list read as empty, so a short list clears the remaining rows,
        // and cells beyond the last row are ignored. Row 2 takes the cells 2 and 3.
        const QStringList cells = value.toStringList();
        const bool partitions = name == QLatin1String("StringGrid2");
        const int rows = partitions ? kPartitionRows : kCodeRows;
        for (int row = 1; row <= rows; ++row) {
            const int at = 2 * (row - 1);
            const GridRow r{cells.value(at), cells.value(at + 1)};
            partitions ? setPartitionRow(row, r) : setCodeRow(row, r);
        }
        return true;
    }
    case FieldKind::MaskList: {
        if (!value.canConvert<QVariantList>())
            return false;
        // Entries that are absent or not numbers become 0, so a short list leaves the later rows
        // without recipients.
        const QVariantList masks = value.toList();
        for (int row = 1; row <= kCodeRows; ++row)
            setCodeMask(row, static_cast<std::uint8_t>(masks.value(row - 1).toInt() & 0xFF));
        return true;
    }
    }
    return false;
}

// Names the differing fields in table order. A grid is compared as a whole and named once however
// many rows differ; the row by row comparison is settingChanges().
QStringList SettingsModel::differences(const SettingsModel& other) const {
    QStringList names;
    for (const FieldInfo& info : fields()) {
        const QString name = QLatin1String(info.name);
        if (value(name) != other.value(name))
            names.append(name);
    }
    return names;
}

// Views count as well, so two models with the same held time but different units are not equal.
bool SettingsModel::operator==(const SettingsModel& other) const {
    return differences(other).isEmpty();
}

// Rows count from 1, as in "StringGrid2/1"; the array counts from 0. A row outside the grid reads
// as empty.
GridRow SettingsModel::partitionRow(int row) const {
    if (row < 1 || row > kPartitionRows)
        return {};
    return m_partitions[static_cast<std::size_t>(row - 1)];
}

// A row outside the grid is ignored without a sign to the caller.
void SettingsModel::setPartitionRow(int row, const GridRow& value) {
    if (row >= 1 && row <= kPartitionRows)
        m_partitions[static_cast<std::size_t>(row - 1)] = value;
}

// Gives code and name only; the recipients of the same row come from codeMask().
GridRow SettingsModel::codeRow(int row) const {
    if (row < 1 || row > kCodeRows)
        return {};
    return m_codes[static_cast<std::size_t>(row - 1)];
}

// Leaves the row's recipients as they were, so replacing a whole entry also takes setCodeMask().
void SettingsModel::setCodeRow(int row, const GridRow& value) {
    if (row >= 1 && row <= kCodeRows)
        m_codes[static_cast<std::size_t>(row - 1)] = value;
}

// 0 means no recipients, and is also the answer for a row outside the grid.
std::uint8_t SettingsModel::codeMask(int row) const {
    if (row < 1 || row > kCodeRows)
        return 0;
    return m_codeMasks[static_cast<std::size_t>(row - 1)];
}

// Takes the mask even when the row has no code; the dump marks such a row with `noCode`.
void SettingsModel::setCodeMask(int row, std::uint8_t mask) {
    if (row >= 1 && row <= kCodeRows)
        m_codeMasks[static_cast<std::size_t>(row - 1)] = mask;
}

} // namespace quorda::config
