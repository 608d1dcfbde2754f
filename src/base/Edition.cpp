/*
 * Turns an edition's numeric code into its fixed texts: settings key, default company, version
 * message, window title and brand label. The texts sit in one constant table, and the accessors
 * read it through rowOf(), which answers an unlisted code with the first row, so they need no
 * failure path. isValid() asks findRow() instead and so does tell a listed code from an unlisted
 * one. An Edition holds just the code, so copies are cheap and nothing has to be loaded before
 * use.
 */
#include "base/Edition.h"

#include "BuildConfig.h"

namespace quorda {

// The code comes from the build configuration and is not compared with the table here. A code
// without a row still gives a usable Edition that reads like the first row, while isValid()
// returns false for it.
Edition Edition::build() {
    return Edition{build::kEdition};
}

namespace {

// One row per edition. The brand label shows the company text unless a row names its own
// (an empty text hides it).
struct EditionRow {
    // The lookup key. It has to be unique, because findRow() stops at the first match and a second
    // row with the same code would never be reached.
    int code;
    // The doubled backslashes are C++ escapes for single ones. Editions 1, 10, 20 and 30 name the
    // same key, so on one machine they share their stored language, company and other values; 40
    // and 50 each have their own.
    const char* settingsKey;
    // Some defaults begin with "*". brandText() expects the company text with that mark already
    // removed, so the caller has to strip it first.
    const char* companyDefault;
    const char* versionMenuMessage;
    const char* title;
    // Null and empty mean different things here. Edition 40 has nullptr and shows the company
    // text, edition 20 has "" and shows an empty label, and edition 10 shows its own text whatever
    // the company is.
    const char* brandText; // nullptr: the company's
};

// clang-format off
constexpr EditionRow kEditions[] = {
    {1,  "\\software\\GSM\\VLNK",          "VLNK",         "MirtRead Program version 2.3",     "MirtRead programer_ V2.3", nullptr},
    {10, "\\software\\GSM\\VLNK",          "*KamBrix",     "Kambrix Programska različica 2.1", "Kambrix PRG",              "Kambrix"},
    {20, "\\software\\GSM\\VLNK",          "*Gravlyn GSM", "Program version 2.1",              "Gravlyn GSM",              ""},
    {30, "\\software\\GSM\\VLNK",          "*Brisk-haven", "Brisk-haven Program version 2.2",  "Dunix PRG",                "Brisk-Haven"},
    {40, "\\software\\GSM\\Quorda",        "Quorda",       "T-ORB Read program version 2.3",   "MirtRead programer_ V2.3", nullptr},
    {50, "\\software\\Sorvane\\Sorvane",   "Vek",          "Sorvane program version 2.3",      "Sorvane software",         nullptr},
};
// clang-format on

const EditionRow* findRow(int code) {
    // A plain scan is enough for a handful of rows and does not depend on their order.
    for (const EditionRow& row : kEditions) {
        if (row.code == code)
            return &row;
    }
    // Null is the one sign of an unlisted code: isValid() reports it as false and rowOf() replaces
    // it with the first row.
    return nullptr;
}

// A code no edition carries reads like the first edition.
const EditionRow& rowOf(int code) {
    // Code 99, for example, finds no row and gets kEditions[0], the row of edition 1. The fallback
    // goes by position, so a row inserted at the top would change what unlisted codes read.
    const EditionRow* row = findRow(code);
    return row != nullptr ? *row : kEditions[0];
}

} // namespace

bool Edition::isValid(int code) {
    return findRow(code) != nullptr;
}

// The list follows the order of the table. The rows must stay sorted by code to keep the ascending
// order the header promises.
QList<Edition> Edition::all() {
    QList<Edition> editions;
    for (const EditionRow& row : kEditions)
        editions.append(Edition{row.code});
    return editions;
}

QString Edition::settingsKey() const {
    return QString::fromUtf8(rowOf(code).settingsKey);
}

QString Edition::companyDefault() const {
    return QString::fromUtf8(rowOf(code).companyDefault);
}

QString Edition::versionMenuMessage() const {
    // The table is decoded as UTF-8 because some texts hold accented letters, such as the "č" in
    // the message of edition 10. The source file must therefore stay in UTF-8.
    return QString::fromUtf8(rowOf(code).versionMenuMessage);
}

QString Edition::title() const {
    return QString::fromUtf8(rowOf(code).title);
}

QString Edition::brandText(const QString& company) const {
    // The test is for null, not for emptiness, so that a row's empty text hides the label instead
    // of falling back to the company.
    const char* own = rowOf(code).brandText;
    return own != nullptr ? QString::fromUtf8(own) : company;
}

QString serviceAccessCode() {
    // Latin-1 maps each byte of the build constant to one character, so the result is as long as
    // the constant.
    return QString::fromLatin1(build::kServiceAccessCode);
}

} // namespace quorda
