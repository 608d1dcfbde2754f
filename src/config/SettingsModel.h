#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quorda::config {

// The settings pages of the module configurator, in tab order. Pages that a device kind
// does not show still hold their values; the image codec reads and writes them all.
enum class Page {
    Phones,        // "Telefonszámok"
    Input1,        // "Be1"
    Input2,        // "Be2"
    Input3,        // "Be3"
    Input4,        // "Be4"
    Output,        // "Kimenet"
    Tamper,        // "Tamper"
    SupplyMonitor, // "Tápmonitor"
    LifeSignal,    // "Életjel"
    Other,         // "Egyéb"
    Temperature,   // "Hőméséklet"
    Gps,           // "GPS"
    Speed,         // "Sebesség"
    Lift,          // "Emelés"
    Gprs,          // "GPRS"
    CidSms,        // "CID/SMS"
    ClientData,    // the client-data panel beside the pages
};

// How a value is held in the model (QVariant type in brackets).
enum class FieldKind {
    Text,      // [QString] line edit; maximum = most characters the control accepts
    Phone,     // [QString] phone field as typed, at most 16 characters; see phonePresent()
    Number,    // [int] spin edit, clamped to minimum..maximum
    Choice,    // [int] combo box / radio group index; -1 = no selection; maximum = last index
    Flag,      // [bool] check box
    PhoneMask, // [int] 8-item phone pick list as a bitmask: bit i = phone number i+1
    Grid,      // [QStringList] string grid cells row by row: code of row 1, name of row 1, ...
    MaskList,  // [QVariantList of int] one PhoneMask per grid row
};

// One row of the field table. Every value of the model has exactly one row; the codec, the
// readable dump, the JSON form and the diff all walk this table.
// What a value tells about the customer or the module, for the texts that leave the
// installer's hands (the diagnostics bundle, the installation report).
enum class Sensitivity {
    None,
    Secret, // identifies the customer or opens the module: masked in the bundle
    Code,   // the SMS security code: masked wherever it turns up, in the report too
    Client, // client data naming the customer: masked in the bundle unless asked for
};

struct FieldInfo {
    const char* name; // component name of the control (the window's objectName)
    FieldKind kind;
    Page page;
    int minimum;             // Number: lowest value; Choice: -1; others: 0
    int maximum;             // Number: highest; Choice: last index; Text/Phone: characters;
                             // Grid/MaskList: rows
    int defaultNumber;       // Number, Choice, PhoneMask; Flag: 0 or 1
    const char* defaultText; // Text and Phone (UTF-8); nullptr for the others
    const char* label;       // English name for people (the dump's, the diff's, the JSON
                             // form's), from the label table; settingLabel() gives the others
    const char* unit;        // unit shown after a Number ("s", "days", "km/h"); may be ""
    std::span<const char* const> items; // Choice: English item texts, index = value
    // Shown on a page but not stored by itself: the outputs' unit and spin (views of the held
    // time) and the GPRS mode (derived from APN and server). Dumps and diffs leave them out.
    bool view = false;
    Sensitivity sensitivity = Sensitivity::None;
};

// Keys that are not controls of their own (documented here because the window must know):
//   "KI1Held", "KI2Held"  output 1/2 time in seconds that the image stores (Number 1..65535,
//                         default 2). The spin fields "SpinKI1"/"SpinKI2" show it in the unit
//                         chosen by "KI1SECMIN"/"KI2SECMIN" (0 = Sec, 1 = Min). A time of 0
//                         read from a module is kept and shown as 0 until it is edited.
//   "StringGrid3Masks"    the SMS recipients of each code row (MaskList, 161 rows); the
//                         "CID/SMS" page shows the selected row's mask in "SMSst7".
//
// Grids: "StringGrid2" holds the 16 partition rows, "StringGrid3" the 161 code rows. Cells
// are stored as given; the cell edit rules (partitionCodeEdited, eventCodeEdited,
// gridNameEdited) cut codes to 5 / 4 characters and names to 26, and the encoder cuts again.
// Code rows 160 and 161 are never shown but are carried through decoding and encoding. Rows
// are numbered from 1 in the accessors below, as on the pages (row 0 of the widgets is the
// header).
struct GridRow {
    QString code;
    QString name;
    bool operator==(const GridRow&) const = default;
};

class SettingsModel {
public:
    static constexpr int kPhoneCount = 8;
    static constexpr int kPhoneLength = 16;
    static constexpr int kPartitionRows = 16;
    static constexpr int kCodeRows = 161;
    static constexpr int kShownCodeRows = 159;
    static constexpr int kNameLength = 26;
    static constexpr int kPartitionCodeLength = 5;
    static constexpr int kEventCodeLength = 4;
    static constexpr int kSecondsPerMinute = 60;
    static constexpr int kMaxOutputSeconds = 65535;
    static constexpr int kMaxOutputMinutes = 1092;

    // Every value at its default (what the pages show before anything is read or loaded).
    SettingsModel();

    // The field table, in page order.
    static std::span<const FieldInfo> fields();
    // nullptr for an unknown name.
    static const FieldInfo* field(const QString& name);

    // Invalid QVariant for an unknown name.
    QVariant value(const QString& name) const;
    // Stores a value converted to the field's type: a new number is clamped to the range
    // the page lets the user type (the number the field already holds stays as it is),
    // choices outside the list become -1, texts are cut to the field's length, grids are
    // padded/cut to their rows. Returns false (and changes nothing) for an unknown name or a
    // value that does not convert.
    //
    // The outputs keep their held time consistent the way the page does: setting
    // "SpinKI1" stores the held time (value, or value × 60 in minutes); setting "KI1SECMIN"
    // re-shows the held time in the new unit (minutes: held/60, at least 1) and stores that
    // back, which rounds the held time to whole minutes. Likewise for output 2.
    bool setValue(const QString& name, const QVariant& value);
    // Stores a value as a module holds it: like setValue, except that a number is kept even
    // outside the range the page lets the user type, so that a value nobody edits goes back
    // to the module as it came (an output time of 0, a ring time of 255).
    bool setReadValue(const QString& name, const QVariant& value);

    // Typed shortcuts; they assert nothing and return 0/false/empty for unknown names.
    int number(const QString& name) const;
    bool flag(const QString& name) const;
    QString text(const QString& name) const;

    // The field's range as it applies now (SpinKI1/SpinKI2 depend on their unit), widened
    // to take in a number read from a module outside it, so that a control can show it.
    std::pair<int, int> range(const QString& name) const;
    // The range the page lets the user type, which new numbers are clamped to.
    std::pair<int, int> editRange(const QString& name) const;

    void resetToDefaults();
    static QVariant defaultValue(const FieldInfo& info);

    // Names of the fields whose values differ, in table order.
    QStringList differences(const SettingsModel& other) const;
    bool operator==(const SettingsModel& other) const;

    // Grid rows, 1-based. Out-of-range rows read as empty and are ignored when written.
    GridRow partitionRow(int row) const;
    void setPartitionRow(int row, const GridRow& value);
    GridRow codeRow(int row) const;
    void setCodeRow(int row, const GridRow& value);
    std::uint8_t codeMask(int row) const;
    void setCodeMask(int row, std::uint8_t mask);

private:
    bool store(const QString& name, const QVariant& value, bool asRead);

    std::vector<QVariant> m_values; // parallel to fields()
    std::array<GridRow, kPartitionRows> m_partitions;
    std::array<GridRow, kCodeRows> m_codes;
    std::array<std::uint8_t, kCodeRows> m_codeMasks{};
};

// Names of the phone fields, "MaskEdit1" … "MaskEdit8", by index 0..7.
QString phoneFieldName(int index);

} // namespace quorda::config
