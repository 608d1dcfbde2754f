/*
 * Supplies the values a new configuration starts with. dataDefaults picks one language's column
 * from a constant table and returns name/text pairs, and applyEditionPresets writes a fixed set of
 * values for edition 20. applyStartingValues runs the two against the same model, texts first. The
 * order matters because both write "riasztas" to "riasztas4" and "riasztas9", and the later write
 * has to win. The functions keep no state of their own, so running them again writes the same
 * values over whatever the model holds by then.
 */
#include "config/StartingValues.h"

#include <array>

namespace quorda::config {
namespace {

// One setting and its text per language. The pointers refer to string literals, so nothing here is
// owned or freed.
struct TextRow {
    // Key handed to SettingsModel::setValue as it stands; a changed spelling would address another
    // setting.
    const char* name;
    // The column is the numeric value of Language, so this order and the enumerators must agree. A
    // row that lists fewer than four texts gets nullptr in the remaining columns.
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian; nullptr = none
};

// clang-format off
constexpr TextRow kDataDefaults[] = {
    {"riasztas", {"1 bemenet riasztas", "1st input alarm", "Eingang 1 Alarm", "Alarm vhoda 1"}},
    {"riasztas2", {"2 bemenet riasztas", "2nd input alarm", "Eingang 2 Alarm", "Alarm vhoda 2"}},
    {"riasztas3", {"3 bemenet riasztas", "3rd input alarm", "Eingang 3 Alarm", "Alarm vhoda 3"}},
    {"riasztas4", {"4 bemenet riasztas", "4th input alarm", "Eingang 4 Alarm", "Alarm vhoda 4"}},
    {"riasztas5", {"Sebesseg tullepes", "speed alarm", "Geschwindigkeitsalarm", "Prekoracitev hitrosti"}},
    {"riasztas9", {"Belso szabotazs riasztas", "Tamper alarm", "Sabotagealarm", "Alarm sabotaze"}},
    {"riasztas10", {"Belso taphiba riasztas", "Internal power alarm", "Alarm interne Versorgung", "Alarm notranjega napajanja"}},
    {"riasztas11", {"Eletjel kuldes, minden rendben..", "Life signal, system OK...", "Lebenszeichen, System OK...", "Zivljenjski signal, sistem OK"}},
    {"riasztas13", {"Homerseklet riasztas max", "Max temperature alarm", "Temperaturalarm max", "Alarm temperature max"}},
    {"riasztas13b", {"Homerseklet riasztas min", "Min temperature alarm", "Temperaturalarm min", "Alarm temperature min"}},
    {"Edit8", {"Visszaallas:", "Restore:", "Wiederhergestellt:", "Povrnitev:"}},
};
// clang-format on

} // namespace

// Returns the pairs in table order. The language must be one of the four known values, because the
// column index is not checked here.
std::vector<DataDefault> dataDefaults(Language language) {
    std::vector<DataDefault> result;
    for (const TextRow& row : kDataDefaults) {
        // A nullptr column yields no entry at all rather than an empty text, so the caller never
        // overwrites that setting.
        if (const char* text = row.text[static_cast<std::size_t>(language)])
            result.push_back({QString::fromLatin1(row.name), QString::fromUtf8(text)});
    }
    return result;
}

// Does nothing unless the edition is 20. For 20 it makes 17 writes: three for each of the five
// areas, then two single numbers. The area names are the same in all languages.
void applyEditionPresets(SettingsModel& model, int edition) {
    if (edition != 20)
        return;
    // The fourth type ("03/ …") and inverted operation for the four inputs and the tamper.
    constexpr int kAreaType = 3;
    // Each row ties together the three settings of one input, so a wrong key in a row would give
    // one input's type or inversion to another.
    const struct {
        const char* text;
        const char* type;
        const char* inverted;
        // Replaces the language text stored under the same key.
        const char* value;
    } areas[] = {
        {"riasztas", "ComboBox1", "CheckBox1", "Area #1"},
        {"riasztas2", "ComboBox2", "CheckBox2", "Area #2"},
        {"riasztas3", "ComboBox3", "CheckBox3", "Area #3"},
        {"riasztas4", "ComboBox4", "CheckBox4", "Area #4"},
        {"riasztas9", "ComboBox9", "CheckBox9", "Area #3 or Tamper"},
    };
    for (const auto& area : areas) {
        model.setValue(QString::fromLatin1(area.text), QString::fromLatin1(area.value));
        // The type is stored as the number 3, counted from zero, which is why it selects the
        // fourth entry.
        model.setValue(QString::fromLatin1(area.type), kAreaType);
        model.setValue(QString::fromLatin1(area.inverted), true);
    }
    // These two belong to no area row, so they are written once after the loop.
    model.setValue(QStringLiteral("SpinKI1"), 1);
    model.setValue(QStringLiteral("SpinEdit5"), 2);
}

// For edition 20 in English, "riasztas" first becomes "1st input alarm" and then "Area #1", while
// "riasztas5" keeps "speed alarm" because no preset touches it. For other editions the language
// texts stay as written.
void applyStartingValues(SettingsModel& model, int edition, Language language) {
    // The returned vector lives until the loop ends, so the reference to its elements stays valid
    // throughout.
    for (const DataDefault& text : dataDefaults(language))
        model.setValue(text.name, text.text);
    // Has to follow the loop; run earlier, its area names would be replaced by the language texts.
    applyEditionPresets(model, edition);
}

} // namespace quorda::config
