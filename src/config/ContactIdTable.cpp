/*
 * Holds two constant tables, event names and partition rows, and copies them into a SettingsModel.
 * Both loaders work alike: they walk their table in order, turn each entry into a GridRow through
 * toRow and write it to the next row, counting from 1. A table's order is therefore the row order
 * in the grid, and inserting an entry shifts all rows after it. memoryLoad combines both loaders
 * with a GPRS preset.
 */
#include "config/ContactIdTable.h"

#include "config/PageRules.h"

namespace quorda::config {
namespace {

// clang-format off
constexpr CodeTableRow kDefaultCodes[] = {
    {"E130", "Betores"},
    {"R130", "Betores visszaallas"},
    {"E140", "Riasztas"},
    {"R140", "Riasztas visszaallas"},
    {"E401", "Nyitas"},
    {"R401", "Zaras"},
    {"E300", "Altalanos hiba"},
    {"R300", "Altalanos hiba vissza"},
    {"E301", "AC hiba"},
    {"R301", "AC rendben"},
    {"E302", "Akkumulator hiba"},
    {"R302", "Akkumulator rendben"},
    {"E120", "Panik riasztas"},
    {"R120", "Panik riasztas vége"},
    {"E101", "Kezi jelzesado"},
    {"E110", "Tuz riasztas"},
    {"E118", "Majdnem riasztas"},
    {"E136", "Kulteri riasztas"},
    {"E137", "Szabotazs"},
    {"R137", "Szabotazs visszaallas"},
    {"E146", "Betores csendes"},
    {"E150", "24h nem betores"},
    {"E302", "Lemerult akkumulator"},
    {"E303", "RAM hiba"},
    {"E304", "ROM hiba"},
    {"E305", "Rendszer torles (RESET)"},
    {"E307", "Onellenorzesi hiba"},
    {"E308", "Rendszer leallt"},
    {"E309", "Akkumulator teszt hiba"},
    {"E310", "Földhiba"},
    {"E320", "Hangjelzo hiba"},
    {"E321", "1. Hangjelzo hiba"},
    {"E322", "2. Hangjelzo hiba"},
    {"E323", "Riasztasi rele hiba"},
    {"E324", "Hiba rele"},
    {"E350", "Kommunikacios hiba"},
    {"E354", "Kommunikacios hiba"},
    {"E370", "Vedelmi hurok"},
    {"E371", "Vedelmi hurok szakadt"},
    {"E372", "Vedelmi hurok zarlat"},
    {"E373", "Tuz hiba"},
    {"E374", "Kilepesi hiba (zona)"},
    {"E380", "Erzekelo hiba"},
    {"E383", "Erzekelo szabotazs"},
    {"E384", "RF ado elem kimerult"},
    {"E384", "RF ado elem kimerult"},
    {"E400", "Nyitas"},
    {"R400", "Zaras"},
    {"E402", "Csoport Nyitas"},
    {"R402", "Csoport Zaras"},
    {"E403", "Automatikus Nyitas"},
    {"R403", "Automatikus Zaras"},
    {"E404", "kesoi Nyitas"},
    {"R404", "kesoi Zaras"},
    {"E405", "Kesleltetet Nyitas"},
    {"R405", "Kesleltetet Zaras"},
    {"E407", "Tavelesites"},
    {"R407", "Hatastalanitas (tavoli)"},
    {"E408", "Gyors elesites"},
    {"E409", "Kulcsos kapcsolo nyitas"},
    {"R409", "Kulcsos kapcsolo zaras"},
    {"E411", "Visszahivas kerese"},
    {"E412", "Sikeres letoltes"},
    {"E413", "Sikertelen taveleres"},
    {"E414", "Leallas (taveleres)"},
    {"E415", "Tavhivo leallas"},
    {"E421", "Belepes megtagadva"},
    {"E422", "Felhasznalo belephet"},
    {"E441", "Otthonleti elesites"},
    {"E450", "Kiveteles nyitas"},
    {"R450", "Kiveteles zaras"},
    {"E451", "Korai nyitas"},
    {"R451", "Korai zaras"},
    {"E452", "Kesoi nyitas"},
    {"R452", "Kesoi zaras"},
    {"E453", "Nyitas elmaradt"},
    {"E454", "Zaras elmaradt"},
    {"E455", "Auto elesites sikertelen"},
    {"E456", "Reszleges elesites"},
    {"E457", "Kilepesi hiba"},
    {"E458", "Felhasznalo a helyisegben"},
    {"E520", "hangjelző letiltva"},
    {"E521", "1. hangjelző letiltva"},
    {"E522", "2. hangjelző letiltva"},
    {"E523", "Riasztasi rele letiltva"},
    {"E524", "Hiba rele letiltva"},
    {"E551", "Tavhivo letiltva"},
    {"E570", "Zona athidalva"},
    {"E571", "Tuz athidalva"},
    {"E572", "24h zona athidalva"},
    {"E573", "Betores athidalva"},
    {"E574", "Csoport athidalva"},
    {"E602", "Teszt jelentes"},
    {"E608", "Teszt jelentes: HIBA"},
    {"E621", "Esemeny naplo torlese"},
    {"E624", "Esemeny naplo tulsok"},
    {"E625", "Ido beallitasa"},
    {"E626", "Ido pontatlan"},
    {"E627", "Belep PRG modba"},
    {"E628", "Kilep PRG modbol"},
};

// Each code is two partition digits and three zone digits, so "01007" is partition 01, zone 007.
// The last row has "?" in all five places, the character CodeDigit stores as its any-digit value.
// The assertion below ties the length to the model's row count, so loading the template fills
// every partition row and never runs past the last.
constexpr CodeTableRow kPartitionTemplate[] = {
    {"01001", "Zona 1"},  {"01002", "Zona 2"},  {"01003", "Zona 3"},  {"01004", "Zona 4"},
    {"01005", "Zona 5"},  {"01006", "Zona 6"},  {"01007", "Zona 7"},  {"01008", "Zona 8"},
    {"01009", "Zona 9"},  {"01010", "Zona 10"}, {"01011", "Zona 11"}, {"01012", "Zona 12"},
    {"01013", "Zona 13"}, {"01014", "Zona 14"}, {"01015", "Zona 15"}, {"?????", "Egyeb Zóna"},
};
// clang-format on

static_assert(std::size(kPartitionTemplate) == SettingsModel::kPartitionRows);

// The literals hold accented letters, so they are decoded explicitly as UTF-8; reading them as
// Latin-1 would garble names such as "Földhiba".
GridRow toRow(const CodeTableRow& row) {
    return {QString::fromUtf8(row.code), QString::fromUtf8(row.name)};
}

} // namespace

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const CodeTableRow> defaultContactIdCodes() {
    return kDefaultCodes;
}

// Rows are assigned by position, not looked up by code. A repeated code therefore takes a row of
// its own: "E302" lands in rows 11 and 23, each with a different name.
void loadDefaultCodeTable(SettingsModel& model) {
    int row = 1;
    for (const CodeTableRow& entry : kDefaultCodes)
        model.setCodeRow(row++, toRow(entry));
}

std::span<const CodeTableRow> partitionTemplate() {
    return kPartitionTemplate;
}

// Replaces the code and name of all the partition rows, including any the user has edited.
void loadPartitionTemplate(SettingsModel& model) {
    int row = 1;
    for (const CodeTableRow& entry : kPartitionTemplate)
        model.setPartitionRow(row++, toRow(entry));
}

// Overwrites without asking and reports nothing back. The presets are used only by the first step;
// the other two write the fixed tables above.
void memoryLoad(SettingsModel& model, const GprsPresets& presets) {
    selectGprsMode(model, 1, presets);
    loadPartitionTemplate(model);
    loadDefaultCodeTable(model);
}

} // namespace quorda::config
