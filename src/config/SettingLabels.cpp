/*
 * Gives the settings their names in four languages and finds them by field key. One constant table
 * names settings one by one, the other joins the title of a source with a pattern for each of its
 * parts; both are merged on first use into a single static table that is not changed afterwards.
 * Lookups by key go through namesOf, and the labels of grid rows and changes build on
 * settingLabel. A language is cast straight to a column number, so the values of Language and the
 * columns of the tables must keep the same order.
 */
#include "config/SettingLabels.h"

#include "config/InstallationReport.h"
#include "config/SettingsDump.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace quorda::config {
namespace {

using Texts = std::array<const char*, 4>; // Hungarian, English, German, Slovenian

struct LabelRow {
    // The field's name in the field table, compared exactly, upper and lower case included.
    const char* key;
    // All four columns must be filled: a missing one would be a null pointer, and table() makes a
    // std::string from each.
    Texts text;
};

// The settings that are named one by one.
// clang-format off
constexpr LabelRow kLabels[] = {
    {"MaskEdit1", {"1. telefonszám", "Phone number 1", "Rufnummer 1", "Telefonska številka 1"}},
    {"MaskEdit2", {"2. telefonszám", "Phone number 2", "Rufnummer 2", "Telefonska številka 2"}},
    {"MaskEdit3", {"3. telefonszám", "Phone number 3", "Rufnummer 3", "Telefonska številka 3"}},
    {"MaskEdit4", {"4. telefonszám", "Phone number 4", "Rufnummer 4", "Telefonska številka 4"}},
    {"MaskEdit5", {"5. telefonszám", "Phone number 5", "Rufnummer 5", "Telefonska številka 5"}},
    {"MaskEdit6", {"6. telefonszám", "Phone number 6", "Rufnummer 6", "Telefonska številka 6"}},
    {"MaskEdit7", {"7. telefonszám", "Phone number 7", "Rufnummer 7", "Telefonska številka 7"}},
    {"MaskEdit8", {"8. telefonszám", "Phone number 8", "Rufnummer 8", "Telefonska številka 8"}},

    {"CheckBox11", {"Életjel küldés", "Life signal on", "Lebenszeichen senden", "Pošiljanje življenjskega signala"}},
    {"SpinEdit1", {"Életjel gyakorisága", "Life signal period", "Lebenszeichen – Intervall", "Življenjski signal – interval"}},
    {"SpinEdit2", {"Életjel küldésének órája", "Life signal hour", "Lebenszeichen – Uhrzeit", "Življenjski signal – ura pošiljanja"}},
    {"SpinEdit3", {"Napok az első életjelig", "Days until the first life signal", "Tage bis zum ersten Lebenszeichen", "Dni do prvega življenjskega signala"}},
    {"SMSst11", {"Életjel – SMS címzettek", "Life signal SMS recipients", "Lebenszeichen – Rufnummern für SMS", "Življenjski signal – številke za SMS"}},
    {"riasztas11", {"Életjel – SMS szöveg", "Life signal SMS text", "Lebenszeichen – SMS-Text", "Življenjski signal – besedilo SMS"}},

    {"CheckEgyeb1", {"Körhívás funkció", "Circular calling", "Rundruf", "Krožno klicanje"}},
    {"SpinEdit4", {"Csöngetési idő", "Ring time", "Klingelzeit", "Čas zvonjenja"}},
    {"SpinEdit5", {"Max. hívásismétlések száma", "Maximum call repetitions", "Max. Anzahl Wahlwiederholungen", "Največ ponovnih klicev"}},
    {"CheckEgyeb2", {"SMS átirányítás", "SMS redirection", "SMS-Weiterleitung", "Preusmeritev SMS"}},
    {"ComboBox11", {"SMS átirányítás célja", "SMS redirection target", "SMS-Weiterleitung – Ziel", "Preusmeritev SMS – cilj"}},
    {"Edit1", {"SMS biztonsági kód", "SMS security code", "SMS-Sicherheitscode", "Varnostna koda SMS"}},
    {"ComboBox12", {"Digitális bemenet szűrő/érzékenység", "Digital input filter", "Filter der Digitaleingänge", "Filter digitalnih vhodov"}},
    {"Edit8", {"Bemenet visszaállás SMS szöveg", "Restore SMS text prefix", "SMS-Text bei Eingangsrückstellung", "Besedilo SMS ob povrnitvi vhoda"}},
    {"CheckEgyeb3", {"LED-ek kikapcsolása csukott fedőnél", "LEDs off with closed lid", "LEDs bei geschlossenem Deckel aus", "LED ugasnjene ob zaprtem pokrovu"}},
    {"CheckEgyeb4", {"Kimenet mentése memóriába", "Keep output state in memory", "Ausgang im Speicher sichern", "Shrani izhod v pomnilnik"}},
    {"CheckEgyeb5", {"Hívószámazonosításkor élesít/hatástalanít", "Arm/disarm on caller identification", "Scharf/Unscharf per Anruferkennung", "Vklop/izklop varovanja s prepoznavo klicatelja"}},
    {"CheckEgyeb6", {"Mikrofon üzemmód bekapcsolva", "Microphone mode on", "Mikrofonbetrieb ein", "Način mikrofona vklopljen"}},
    {"SpinEdit11", {"PSTN vételi erősítés", "PSTN receive gain", "PSTN-Empfangsverstärkung", "Ojačanje sprejema PSTN"}},
    {"SpinEdit12", {"PSTN adási erősítés", "PSTN transmit gain", "PSTN-Sendeverstärkung", "Ojačanje oddaje PSTN"}},
    {"SpinEdit13", {"DTMF vételi erősítés", "DTMF receive gain", "DTMF-Empfangsverstärkung", "Ojačanje sprejema DTMF"}},
    {"SpinEdit14", {"DTMF adási erősítés", "DTMF transmit gain", "DTMF-Sendeverstärkung", "Ojačanje oddaje DTMF"}},

    {"hkompmax", {"Max. hőmérséklet bekapcsolva", "Upper temperature limit on", "Max. Temperatur ein", "Najvišja temperatura vklopljena"}},
    {"SpinEdit6", {"Max. hőmérséklet határ", "Upper temperature limit", "Obere Temperaturgrenze", "Zgornja meja temperature"}},
    {"hkompmin", {"Min. hőmérséklet bekapcsolva", "Lower temperature limit on", "Min. Temperatur ein", "Najnižja temperatura vklopljena"}},
    {"SpinEdit7", {"Min. hőmérséklet határ", "Lower temperature limit", "Untere Temperaturgrenze", "Spodnja meja temperature"}},
    {"riasztas13", {"Max. hőmérséklet SMS szöveg", "Upper temperature limit SMS text", "SMS-Text bei Max. Temperatur", "Besedilo SMS ob najvišji temperaturi"}},
    {"riasztas13b", {"Min. hőmérséklet SMS szöveg", "Lower temperature limit SMS text", "SMS-Text bei Min. Temperatur", "Besedilo SMS ob najnižji temperaturi"}},

    {"GPSbit0", {"GPS vevő használata", "Use the GPS receiver", "GPS-Empfänger verwenden", "Uporabi sprejemnik GPS"}},
    {"GPSbit1", {"NMEA GPS kódok küldése", "Send NMEA GPS codes", "NMEA-GPS-Codes senden", "Pošiljaj kode NMEA GPS"}},
    {"SpinEdit8", {"Sebességhatár", "Speed limit", "Geschwindigkeitsgrenze", "Omejitev hitrosti"}},
    {"SpinEdit9", {"Emelésriasztás küszöbe", "Lift alarm threshold", "Anhebealarm – Schwelle", "Alarm dviga – prag"}},

    {"SpinEdit10", {"GPRS tesztjelentés ideje", "GPRS test report period", "GPRS-Testmeldung – Intervall", "Obdobje testnega poročila GPRS"}},
    {"ComboBox14", {"GPRS üzemmód", "GPRS mode", "GPRS-Modus", "Način GPRS"}},
    {"Edit10", {"GPRS hozzáférési pont (APN)", "GPRS access point", "GPRS-Zugangspunkt (APN)", "Dostopna točka GPRS (APN)"}},
    {"Edit11", {"GPRS szerver", "GPRS server", "GPRS-Server", "Strežnik GPRS"}},

    {"Edit12", {"Hely megnevezése", "Location name", "Name des Objekts", "Ime objekta"}},
    {"StringGrid2", {"Partíció", "Partition", "Bereich", "Particija"}},
    {"StringGrid3", {"Eseménykód", "Event code", "Ereigniscode", "Koda dogodka"}},
    {"StringGrid3Masks", {"Eseménykód – SMS címzettek", "Event code SMS recipients", "Ereigniscode – Rufnummern für SMS", "Koda dogodka – številke za SMS"}},

    {"Edit2", {"Ügyfél név", "Client name", "Kundenname", "Ime stranke"}},
    {"Edit3", {"Telepítési cím", "Installation address", "Installationsadresse", "Naslov namestitve"}},
    {"Edit4", {"GSM telefonszám", "GSM phone number", "GSM-Rufnummer", "GSM telefonska številka"}},
    {"Edit5", {"Riasztóközpont típusa", "Alarm panel type", "Typ der Alarmzentrale", "Tip alarmne centrale"}},
    {"Edit6", {"GSM kommunikátor típusa", "GSM communicator type", "Typ des GSM-Kommunikators", "Tip komunikatorja GSM"}},
    {"Edit7", {"Telepítés dátuma", "Installation date", "Installationsdatum", "Datum namestitve"}},
};

// The settings every alarm source (and each output) has, named after their source: %1 is
// the source's name.
enum Part { Type, Inverted, Restore, Siren, Voice, SmsText, SmsList, CallList,
            TimeUnit, TimeShown, Time, OnCallerId, OnAlarm, kPartCount };

// Indexed by Part, so the rows must stand in the order of the enum, and a new part needs its row
// at the same place. The array's size comes from kPartCount: a row too many does not compile, but
// a missing one does and leaves the names of the last part empty. Each pattern needs its %1, for
// without it settings of different sources would share one name.
constexpr Texts kParts[kPartCount] = {
    {"%1 típusa", "%1 type", "%1 – Typ", "%1 – tip"},
    {"%1 – invertált működés", "%1 inverted operation", "%1 – invertierte Funktion", "%1 – obrnjeno delovanje"},
    {"%1 – visszaállásról is SMS/hívás", "%1 SMS/call on restore too", "%1 – SMS/Anruf auch bei Rückstellung", "%1 – SMS/klic tudi ob povrnitvi"},
    {"%1 – szirénahang", "%1 siren sound", "%1 – Sirene", "%1 – sirena"},
    {"%1 – hangüzenet küldése", "%1 send voice message", "%1 – Sprachnachricht senden", "%1 – pošlji glasovno sporočilo"},
    {"%1 – SMS szöveg", "%1 SMS text", "%1 – SMS-Text", "%1 – besedilo SMS"},
    {"%1 – SMS címzettek", "%1 SMS recipients", "%1 – Rufnummern für SMS", "%1 – številke za SMS"},
    {"%1 – hívott számok", "%1 call recipients", "%1 – Rufnummern für Anrufe", "%1 – številke za klic"},
    {"%1 – kijelzett időegység", "%1 time unit shown", "%1 – angezeigte Zeiteinheit", "%1 – prikazana časovna enota"},
    {"%1 – idő a kijelzett egységben", "%1 time as shown", "%1 – Zeit in der angezeigten Einheit", "%1 – čas v prikazani enoti"},
    {"%1 ideje", "%1 time", "%1 – Zeit", "%1 – čas"},
    {"%1 – hívószámazonosításkor vezérlés", "%1 switches on caller identification", "%1 – Steuerung bei Anruferkennung", "%1 – krmiljenje ob prepoznavi klicatelja"},
    {"%1 – riasztáskor vezérlés", "%1 switches on alarm", "%1 – Steuerung bei Alarm", "%1 – krmiljenje ob alarmu"},
};

// Ties a field key to the part of its source that it sets; the part picks the pattern the name is
// made from.
struct GroupKey {
    const char* key;
    // In unused places this is zero and so reads as Type; it is the key that tells whether a place
    // is used.
    Part part;
};

struct Group {
    // The source's name, put in place of %1 in the same language's pattern.
    Texts title;
    // The four inputs fill all eight places, so a ninth part for them needs a larger array.
    std::array<GroupKey, 8> keys; // unused places have key nullptr
};

// A group lists just the parts its source has: the outputs have times and switching conditions but
// no texts or recipients. The temperature group has no SmsText, because its two texts, riasztas13
// and riasztas13b, are named in kLabels. Keys must be spelled as in the field table, including odd
// ones such as "BEst51" beside "best11", since the lookup is case-sensitive.
constexpr Group kGroups[] = {
    {{"1. bemenet", "Input 1", "Eingang 1", "Vhod 1"},
     {{{"ComboBox1", Type}, {"CheckBox1", Inverted}, {"best11", Restore}, {"best13", Siren}, {"best14", Voice}, {"riasztas", SmsText}, {"SMSst1", SmsList}, {"VOICEst1", CallList}}}},
    {{"2. bemenet", "Input 2", "Eingang 2", "Vhod 2"},
     {{{"ComboBox2", Type}, {"CheckBox2", Inverted}, {"best21", Restore}, {"best23", Siren}, {"best24", Voice}, {"riasztas2", SmsText}, {"SMSst2", SmsList}, {"VOICEst2", CallList}}}},
    {{"3. bemenet", "Input 3", "Eingang 3", "Vhod 3"},
     {{{"ComboBox3", Type}, {"CheckBox3", Inverted}, {"best31", Restore}, {"best33", Siren}, {"best34", Voice}, {"riasztas3", SmsText}, {"SMSst3", SmsList}, {"VOICEst3", CallList}}}},
    {{"4. bemenet", "Input 4", "Eingang 4", "Vhod 4"},
     {{{"ComboBox4", Type}, {"CheckBox4", Inverted}, {"best41", Restore}, {"best43", Siren}, {"best44", Voice}, {"riasztas4", SmsText}, {"SMSst4", SmsList}, {"VOICEst4", CallList}}}},
    {{"1. kimenet", "Output 1", "Ausgang 1", "Izhod 1"},
     {{{"ComboKi1", Type}, {"KI1SECMIN", TimeUnit}, {"SpinKI1", TimeShown}, {"KI1Held", Time}, {"CheckBox1KI1", OnCallerId}, {"CheckBox2KI1", OnAlarm}}}},
    {{"2. kimenet", "Output 2", "Ausgang 2", "Izhod 2"},
     {{{"ComboKi2", Type}, {"KI2SECMIN", TimeUnit}, {"SpinKI2", TimeShown}, {"KI2Held", Time}, {"CheckBox1KI2", OnCallerId}, {"CheckBox2KI2", OnAlarm}}}},
    {{"Tamper", "Tamper", "Sabotage", "Sabotaža"},
     {{{"ComboBox9", Type}, {"CheckBox9", Inverted}, {"best91", Restore}, {"riasztas9", SmsText}, {"SMSst9", SmsList}, {"VOICEst9", CallList}}}},
    {{"Tápmonitor", "Supply monitor", "Versorgungsüberwachung", "Nadzor napajanja"},
     {{{"ComboBox10", Type}, {"CheckBox10", Inverted}, {"best101", Restore}, {"riasztas10", SmsText}, {"SMSst10", SmsList}, {"VOICEst10", CallList}}}},
    {{"Hőmérséklet", "Temperature", "Temperatur", "Temperatura"},
     {{{"ComboBox13", Type}, {"CheckBox13", Inverted}, {"best131", Restore}, {"SMSst13", SmsList}, {"VOICEst13", CallList}}}},
    {{"Sebességriasztás", "Speed alarm", "Geschwindigkeitsalarm", "Alarm hitrosti"},
     {{{"ComboBox5", Type}, {"CheckBox5", Inverted}, {"BEst51", Restore}, {"riasztas5", SmsText}, {"SMSst5", SmsList}, {"VOICEst5", CallList}}}},
    {{"Emelésriasztás", "Lift alarm", "Anhebealarm", "Alarm dviga"},
     {{{"ComboBox6", Type}, {"CheckBox6", Inverted}, {"BEst61", Restore}, {"riasztas6", SmsText}, {"SMSst6", SmsList}, {"VOICEst6", CallList}}}},
};
// clang-format on

using Names = std::array<std::string, 4>;

// Every key with its four names, composed once. The map's nodes never move, so the English
// names can serve as the field table's `const char*` labels.
struct Table {
    std::map<std::string, Names> names;
    // The map sorts its keys, so the order in which they were added is kept here for
    // labelledSettings().
    std::vector<std::string> order;

    // Keys must be unique over both tables: for a repeated key the map keeps the first names,
    // while `order` would list the key twice.
    void add(const char* key, const Names& texts) {
        names.emplace(key, texts);
        order.emplace_back(key);
    }
};

const Table& table() {
    // A local static is built at the first call, and the language guarantees that this happens
    // once even when threads race for it. Pointers are handed out only after that, so they stay
    // valid until the program ends.
    static const Table built = [] {
        Table t;
        // The settings named one by one come first and the groups after them, which is the order
        // labelledSettings() returns.
        for (const LabelRow& row : kLabels)
            t.add(row.key, {row.text[0], row.text[1], row.text[2], row.text[3]});
        for (const Group& group : kGroups) {
            for (const GroupKey& entry : group.keys) {
                // A group with fewer than eight parts ends in empty places; they must not reach
                // the table, where a key is made from the pointer.
                if (!entry.key)
                    continue;
                Names composed;
                // Title and pattern are taken from the same column. For SpinKI1 the part is
                // TimeShown, so in English "%1 time as shown" and "Output 1" give "Output 1 time
                // as shown", and in German "Ausgang 1 – Zeit in der angezeigten Einheit".
                for (std::size_t l = 0; l < composed.size(); ++l)
                    composed[l] = QString::fromUtf8(kParts[entry.part][l])
                                      .arg(QString::fromUtf8(group.title[l]))
                                      .toStdString();
                t.add(entry.key, composed);
            }
        }
        return t;
    }();
    return built;
}

// Null for an unknown key, which each caller has to check. A found pointer leads into the static
// table and need not be copied to outlive the call.
const Names* namesOf(const QString& key) {
    const auto& names = table().names;
    const auto it = names.find(key.toStdString());
    return it == names.end() ? nullptr : &it->second;
}

} // namespace

QString settingLabel(const QString& key, Language language) {
    const Names* names = namesOf(key);
    // An unknown key gives an empty string rather than the key itself, so a caller can tell that
    // there is no name.
    return names ? QString::fromStdString((*names)[static_cast<std::size_t>(language)]) : QString();
}

QString settingLabel(const FieldInfo& info, Language language) {
    // Goes by the field's key and does not read info.label, which holds the English name alone.
    return settingLabel(QLatin1String(info.name), language);
}

// The returned text belongs to the static table, or is a literal, so the caller must not free it
// and may keep it. Building the table needs nothing but the constants above; the field table can
// therefore ask for its labels while it is being set up itself.
const char* englishSettingLabel(const char* key) {
    const Names* names = namesOf(QLatin1String(key));
    return names ? (*names)[static_cast<std::size_t>(Language::English)].c_str() : "";
}

QStringList labelledSettings() {
    QStringList keys;
    for (const std::string& key : table().order)
        keys.append(QString::fromStdString(key));
    return keys;
}

QString gridRowLabel(const FieldInfo& info, int row, Language language) {
    // The first arg() fills in the grid's name and the second the row, so the text in each
    // language must number its places in that order. For StringGrid3 and row 12 the English result
    // is "Event code row 12". The row is not checked against the grid's size.
    return uiText(TextId::GridRowLabel, language).arg(settingLabel(info, language)).arg(row);
}

QString changeLabel(const QString& name, Language language) {
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    // Without a slash the name is a plain field key, and an unknown one comes back empty from
    // settingLabel().
    if (slash < 0)
        return settingLabel(name, language);
    // The part before the slash must be a field's key, not its label: "StringGrid3/12" is
    // understood, "Event code/12" is not.
    const FieldInfo* grid = SettingsModel::field(name.left(slash));
    bool ok = false;
    const int row = name.mid(slash + 1).toInt(&ok);
    // Both the grid and a readable number are needed, so "StringGrid3/x" gives an empty string.
    return grid && ok ? gridRowLabel(*grid, row, language) : QString();
}

QString pageTitle(Page page, Language language) {
    // English goes to the overload with one parameter, which holds the dump's headings, so this is
    // no call to itself.
    return language == Language::English ? pageTitle(page) : reportPageTitle(page, language);
}

} // namespace quorda::config
