#include "config/ui/CaptionTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <array>

namespace quorda::config::ui {
namespace {

// One caption in all languages. A plain key is an object name, "name#n" is item n of a combo box
// or column n of a grid header, counted from 0, and a key with the tool tip suffix addresses a
// widget's tool tip. A dotted key such as MonitorWindow.Title gets no special treatment and is
// matched whole. The texts are picked by the numeric value of Language, so the enum and these
// columns must keep the same order; a new language needs a wider array and a text or nullptr in
// each row.
struct CaptionRow {
    const char* key;
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian; nullptr = none
};

// clang-format off
constexpr CaptionRow kCaptions[] = {
    {"ComboBox1#0", {"00/ Nem használt", "00/ Not used", "00/ deaktiviert", "00/ Ni v uporabi"}},
    {"ComboBox1#1", {"01/ 24h normál bemenet", "01/ 24h normal input", "01/ immer aktiv", "01/ 24h normalni vhod"}},
    {"ComboBox1#2", {"02/ tartalék", "02/ reserved", "02/ reserviert", "02/ Rezervirano"}},
    {"ComboBox1#3", {"03/ Központi bemenet", "03/ Autonomous mode input", "03/ Autonomer Eingang", "03/ Avtonomni način vnosa"}},
    {"ComboBox1#4", {"04/ tartalék", "04/ reserved", "04/ reserviert", "04/ Rezerviran vhod"}},
    {"ComboBox1#5", {"05/ Ki/be kapcsolás", "05/ Switch On/Off", "05/ Modul ein/aus", "05/ Vklop / izklop"}},
    {"TabSheet1", {"Telefonszámok", "Phone numbers", nullptr, nullptr}},
    {"TabSheet2", {"Be1", "In1", nullptr, nullptr}},
    {"TabSheet3", {"Be2", "In2", nullptr, nullptr}},
    {"TabSheet4", {"Be3", "In3", nullptr, nullptr}},
    {"TabSheet5", {"Be4", "In4", nullptr, nullptr}},
    {"TabSheet6", {"Be5", "In5", nullptr, nullptr}},
    {"TabSheet7", {"Be6", "In6", nullptr, nullptr}},
    {"TabSheet8", {"Be7", "In7", nullptr, nullptr}},
    {"TabSheet9", {"Be8", "In8", nullptr, nullptr}},
    {"TabSheet10", {"Kimenet", "output", nullptr, nullptr}},
    {"TabSheet11", {"Tamper", "Tamper", nullptr, nullptr}},
    {"TabSheet12", {"Tápmonitor", "Ext.Power monitor", nullptr, nullptr}},
    {"TabSheet13", {"Életjel", "Life signal", nullptr, nullptr}},
    {"TabSheet14", {"Egyéb", "Other", nullptr, nullptr}},
    {"TabSheet15", {"Szám azonosítás", "Caller ID", nullptr, nullptr}},
    {"TabSheet18", {"Sebesség", "Speed", nullptr, nullptr}},
    {"Label14", {"SMS szöveg:", "SMS text:", nullptr, nullptr}},
    {"Label11", {"1-es Bemenet beállításai", "Settings of 1st input", nullptr, nullptr}},
    {"Label31", {"2-es Bemenet beállításai", "Settings of 2nd input", nullptr, nullptr}},
    {"Label32", {"3-es Bemenet beállításai", "Settings of 3rd input", nullptr, nullptr}},
    {"Label33", {"4-es Bemenet beállításai", "Settings of 4th input", nullptr, nullptr}},
    {"Label42", {"Tamper beállításai", "Settings of Tamper", nullptr, nullptr}},
    {"Label47", {"Tápmonitor beállításai", "Settings of Power monitor", nullptr, nullptr}},
    {"Label1", {"Értesítendő telefonszámok beállítása:", "Phone numbers to call:", nullptr, nullptr}},
    {"Label2", {"Szám1:", "Number 1:", nullptr, nullptr}},
    {"Label3", {"Szám2:", "Number 2:", nullptr, nullptr}},
    {"Label4", {"Szám3:", "Number 3:", nullptr, nullptr}},
    {"Label5", {"Szám4:", "Number 4:", nullptr, nullptr}},
    {"Label6", {"Szám5:", "Number 5:", nullptr, nullptr}},
    {"Label7", {"Szám6:", "Number 6:", nullptr, nullptr}},
    {"Label8", {"Szám7:", "Number 7:", nullptr, nullptr}},
    {"Label9", {"Szám8:", "Number 8:", nullptr, nullptr}},
    {"Label10", {"Jelölje ki mely számokra kíván SMS-t küldeni", "Select the phone numbers to send SMS to", nullptr, nullptr}},
    {"Label12", {"Jelölje ki mely számokra kíván hívást küldeni", "Select the phone numbers to call", nullptr, nullptr}},
    {"Label13", {"Bemenet Típusa:", "input type:", nullptr, nullptr}},
    {"CheckBox1", {"Invertált működés", "Inverted operation", nullptr, nullptr}},
    {"best11", {"Visszaállásról is SMS/hívás", "SMS/Calling for setback", nullptr, nullptr}},
    {"Label34", {"Kimenet1:", "output1:", nullptr, nullptr}},
    {"Label35", {"Kimenet2:", "output2:", nullptr, nullptr}},
    {"Label36", {"Idő:", "Time:", nullptr, nullptr}},
    {"Label37", {"Idő:", "Time:", nullptr, nullptr}},
    {"CheckBox1KI1", {"Hivószámazonosításkor vezérlés", "Control for Caller ID", nullptr, nullptr}},
    {"CheckBox1KI2", {"Hivószámazonosításkor vezérlés", "Control for Caller ID", nullptr, nullptr}},
    {"CheckBox2KI1", {"Riasztáskor vezérlés", "Control for alarm", nullptr, nullptr}},
    {"CheckBox2KI2", {"Riasztáskor vezérlés", "Control for alarm", nullptr, nullptr}},
    {"ComboKi1#0", {"Egyállapotú időzített (MONO)", "Monostable", nullptr, nullptr}},
    {"ComboKi1#1", {"Kétállapotú (BI)", "Bistable", nullptr, nullptr}},
    {"ComboKi2#0", {"Egyállapotú időzített (MONO)", "Monostable", nullptr, nullptr}},
    {"ComboKi2#1", {"Kétállapotú (BI)", "Bistable", nullptr, nullptr}},
    {"CheckBox11", {"Életjel küldés", "Life signal sending", nullptr, nullptr}},
    {"Label52", {"Jelölje ki mely számokra kíván életjelet küldeni", "Select the phone numbers to send Life signal to", nullptr, nullptr}},
    {"Label49", {"naponként", "daily", nullptr, nullptr}},
    {"Label50", {"órakor küldés", "At ... o clock", nullptr, nullptr}},
    {"Label51", {"nap múlva az első", "First, after ... days", nullptr, nullptr}},
    {"CheckEgyeb1", {"Körhívás funció", "Circular calling", nullptr, nullptr}},
    {"Label54", {"Csöngetési idő [sec]:", "Ring Time [sec]", nullptr, nullptr}},
    {"Label55", {"Max hivásismétlések száma", "Max number of redials", nullptr, nullptr}},
    {"CheckEgyeb2", {"SMS átírányítás", "SMS redirection", nullptr, nullptr}},
    {"Label56", {"SMS biztonsági kód:", "SMS security code:", nullptr, nullptr}},
    {"Label57", {"Digitális bemenet szűrő/érzékenység", "Digital input filter/sensitivity", nullptr, nullptr}},
    {"ComboBox12#0", {"Kikapcsolva", "Switched off", nullptr, nullptr}},
    {"ComboBox12#1", {"Alacsony", "Low", nullptr, nullptr}},
    {"ComboBox12#2", {"Normál", "normal", nullptr, nullptr}},
    {"ComboBox12#3", {"Közepes", "Medium", nullptr, nullptr}},
    {"ComboBox12#4", {"Erős", "Strong", nullptr, nullptr}},
    {"BitBtn5", {"Olvasás", "Read", nullptr, nullptr}},
    {"BitBtn6", {"Elküldés", "Send", nullptr, nullptr}},
    {"Button2", {"Új", "New", nullptr, nullptr}},
    {"BitBtn1", {"Elküldés", "Send", nullptr, nullptr}},
    {"BitBtn2", {"Olvasás", "Read", nullptr, nullptr}},
    {"BitBtn3", {"Kilépés", "Quit", nullptr, nullptr}},
    {"BitBtn4", {"újrainditás", "Restart", nullptr, nullptr}},
    {"StopButton", {"Leállítás", "Stop", "Stopp", "Ustavi"}},
    {"Funcik1", {"Funciók", "Functions", nullptr, nullptr}},
    {"GSMsoftververzi1", {"GSM szoftver verzió", "GSM software version", nullptr, nullptr}},
    {"Modulllapotmegjelentse1", {"Modul állapot megjelenítése", "Modul status", nullptr, nullptr}},
    {"GSMraszinkronozsa1", {"GSM óra szinkronozása", "GSM time sync", nullptr, nullptr}},
    {"SIMPINkdkikapcsolsa1", {"SIM PIN kód kikapcsolása", "SIM PIN switch off", nullptr, nullptr}},
    {"Kilps1", {"Kilépés", "Exit", nullptr, nullptr}},
    {"Help1", {"Segítség", "Help", nullptr, nullptr}},
    {"HelpText1", {"Segítség", "Help", "Hilfe", "Pomoč"}},
    {"DiagnosticsBundle1", {"Diagnosztikai csomag mentése...", "Save diagnostics bundle...", "Diagnosepaket speichern...", "Shrani diagnostični paket..."}},
    {"InstallationReport1", {"Telepítési jegyzőkönyv (PDF)...", "Installation report (PDF)...", "Installationsprotokoll (PDF)...", "Poročilo o namestitvi (PDF)..."}},
    {"Verzi1", {"Verzió", "Version", nullptr, nullptr}},
    {"Label58", {"Ügyfél név:", "Client name:", nullptr, nullptr}},
    {"Label59", {"Telepítési cím:", "Installation address:", nullptr, nullptr}},
    {"Label60", {"GSM telefonszám:", "GSM phone number:", nullptr, nullptr}},
    {"Label61", {"Riasztóközpont típusa:", "Type of alarm center:", nullptr, nullptr}},
    {"Label62", {"GSM átjelző típusa:", "Type of GSM module:", nullptr, nullptr}},
    {"Label63", {"Telepítés dátuma:", "Date of installation:", nullptr, nullptr}},
    {"BitBtn7", {"Mentés", "Save", nullptr, nullptr}},
    {"BitBtn8", {"Megnyitás", "Open", nullptr, nullptr}},
    {"SajtProfil1", {"Saját Profil", "My profile", nullptr, nullptr}},
    {"ilts1", {"Tiltás", "Deny profile", nullptr, nullptr}},
    {"Ments1", {"Mentés", "Save", nullptr, nullptr}},
    {"Label64", {"Bemenet visszaállás SMS szöveg:", "SMS Text for Input restore:", nullptr, nullptr}},
    {"Voicehvstest1", {"Voice hívás test", "Voice calling test", nullptr, nullptr}},
    {"Adathvsellenrzs1", {"Adathívás test", "Data calling test", nullptr, nullptr}},
    {"SMStest1", {"SMS test", "SMS test", nullptr, nullptr}},
    {"Lersok1", {"Leírások", "Manuals", nullptr, nullptr}},
    {"Bektsirajz1", {"Bekötési rajz", "Schematics", nullptr, nullptr}},
    {"CheckEgyeb3", {"LED-ek kikapcsolása csukot fedőnél", "LED switch off when cover is on", nullptr, nullptr}},
    {"CheckEgyeb4", {"Kimenet mentése memóriába", "save output to memory", nullptr, nullptr}},
    {"CheckEgyeb5", {"Hívószámazonosításkor élesít/hatástalanít", "caller ID arm/disarm", nullptr, nullptr}},
    {"CheckEgyeb6", {"Mikrofon üzemmód bekapcsolva", "microphone mode on", nullptr, nullptr}},
    {"TabSheet16", {"Hőmérséklet", "Temperature", nullptr, nullptr}},
    {"hkompmax", {"Max hőmérséklet", "Max temperature", nullptr, nullptr}},
    {"hkompmin", {"Min hőmérséklet", "Min temperature", nullptr, nullptr}},
    {"Label68", {"Temp beállításai", "Temp settings", nullptr, nullptr}},
    {"Label69", {"Max hőmérséklet szöveg", "Max temperature message:", nullptr, nullptr}},
    {"Label70", {"Min hőmérséklet szöveg:", "Min temperature message:", nullptr, nullptr}},
    {"Belltsok1", {"Beállítások", "Setting", nullptr, nullptr}},
    {"Kpernyfelbontsbelltsa1", {"Képernyő felbontás beállítása", "Size screen", nullptr, nullptr}},
    {"best13", {"Szirénahang", "Siren", nullptr, nullptr}},
    {"best14", {"Hangüzenet küldése", "Voice message", nullptr, nullptr}},
    {"Label97", {"Hangfile formátuma: 8Khz, 8bit, mono, PCM", "Voice format: 8Khz, 8bit, mono, PCM", nullptr, nullptr}},
    {"TabSheet22", {"Hangok", "Voice", nullptr, nullptr}},
    {"Button8", {"Feltöltés", "Upload", nullptr, nullptr}},
    {"Contact1", {"Kontakt", "Contact", "Kontakt", nullptr}},
    // "GPRS": the mode and the two fields "Egyéni APN" shows.
    {"ComboBox14#0", {"Kikapcsolva", "Switched off", "Ausgeschaltet", "Izklopljeno"}},
    {"ComboBox14#1", {"Datanet APN", "Datanet APN", "Datanet APN", "Datanet APN"}},
    {"ComboBox14#2", {"Egyéni APN", "Own APN", "Eigener APN", "Lastni APN"}},
    {"Label100", {"APN", "APN", "APN", "APN"}},
    {"Label101", {"Server IP", "Server IP", "Server-IP", "IP strežnika"}},
    // Diagnostics: menu items and the windows they open.
    {"Naplkiolvassa1", {"Naplo kiolvasása", "Read event log", "Ereignisprotokoll auslesen", "Branje dnevnika dogodkov"}},
    {"Karbantarts1", {"Karbantartás", "Maintenance", "Wartung", "Vzdrževanje"}},
    {"Trer1", {"Térerő", "Signal strength", "Signalstärke", "Moč signala"}},
    {"ModuleStatusWindow.Title", {"Modul állapot", "Modul status", "Modul Status", "Status modula"}},
    {"ModuleStatusWindow.Label1", {"Bemenet1:", "In1:", "In1:", "In1:"}},
    {"ModuleStatusWindow.Label2", {"Bemenet2:", "In2:", "In2:", "In2:"}},
    {"ModuleStatusWindow.Label3", {"Bemenet3:", "In3:", "In3:", "In3:"}},
    {"ModuleStatusWindow.Label4", {"Bemenet4:", "In4:", "In4:", "In4:"}},
    {"ModuleStatusWindow.Label9", {"Tamper:", "Tamper:", "Gehäuseschalter:", "Tamper:"}},
    {"ModuleStatusWindow.Label10", {"Tápfesz:", "Power supply:", "Spannungsüberwachung:", "Napajanje:"}},
    {"ModuleStatusWindow.Label7", {"Hibakód:", "Error code:", "Fehlercode:", "Napačna koda:"}},
    {"ModuleStatusWindow.Label8", {"GSM Státusz:", "GSM Status:", "GSM Status:", "GSM Status:"}},
    {"ModuleStatusWindow.Label6", {"Térerő", "Network power", "Empfangsstärke", "Moč omrežja"}},
    {"ModuleStatusWindow.BitBtn3", {"Kilépés", "Exit", "Beenden", "Izhod"}},
    {"ModuleStatusWindow.Label12", {"Ki1:", "Output1:", "Ausgang1:", "Izhod1:"}},
    {"ModuleStatusWindow.Label13", {"Ki2:", "Output2:", "Ausgang2:", "Izhod2:"}},
    {"ModuleStatusWindow.Label11", {"Hőmérséklet:", "Temperature:", "Temperatur:", "Temperatura:"}},
    {"ModuleStatusWindow.LabelCid", {"Utolsó CID kód:", "Last CID code:", "Letzter CID-Code:", "Zadnja CID koda:"}},
    {"ModuleStatusWindow.LabelAccount", {"Ügyfélkód:", "Account:", "Kundennummer:", "Številka naročnika:"}},
    {"ModuleStatusWindow.LabelPartZone", {"Part+Zóna:", "Partition+Zone:", "Bereich+Zone:", "Particija+Cona:"}},
    {"ModuleStatusWindow.LabelEvent", {"Eseménykód:", "Event code:", "Ereigniscode:", "Koda dogodka:"}},
    {"EventLogWindow.ReadButton", {"Olvasás", "Read", "Lesen", "Preberi"}},
    {"EventLogWindow.CopyButton", {"Másolás", "Copy", "Kopieren", "Kopiraj"}},
    {"EventLogWindow.SaveCsvButton", {"Mentés CSV-be", "Save as CSV", "Als CSV speichern", "Shrani kot CSV"}},
    {"EventLogWindow.QuitButton", {"Kilépés", "Exit", "Beenden", "Izhod"}},
    {"ChartWindow.SaveCsvButton", {"Mentés CSV-be", "Save as CSV", "Als CSV speichern", "Shrani kot CSV"}},
    {"ChartWindow.SavePngButton", {"Mentés PNG-be", "Save as PNG", "Als PNG speichern", "Shrani kot PNG"}},
    // Monitor window, wiring diagrams, screen size and contact windows.
    {"MonitorWindow.Title", {"Monitor", "Monitor", "Überwachen", "Nadzor"}},
    {"MonitorWindow.BitBtn1", {"Rendben", "OK", "OK", "OK"}},
    {"MonitorWindow.Button1", {"Mentés Fileba", "Save to file", "In Datei speichern", "Shrani v datoteko"}},
    {"MonitorWindow.Button2", {"Törlés", "Delete", "Löschen", "Izbriši"}},
    {"MonitorWindow.Button3", {"Elküld", "Send", "Senden", "Pošlji"}},
    {"WiringDiagramWindow.TabSheet1", {"Bekötési rajz Q1", "Bekötési rajz Q1", "Bekötési rajz Q1", "Bekötési rajz Q1"}},
    {"WiringDiagramWindow.TabSheet2", {"Bekötés riasztóba Q1", "Bekötés riasztóba Q1", "Bekötés riasztóba Q1", "Bekötés riasztóba Q1"}},
    {"WiringDiagramWindow.TabSheet3", {"Bekötés dobozba Q1", "Bekötés dobozba Q1", "Bekötés dobozba Q1", "Bekötés dobozba Q1"}},
    {"WiringDiagramWindow.TabSheet4", {"Bekötési rajz V-LNK", "Bekötési rajz V-LNK", "Bekötési rajz V-LNK", "Bekötési rajz V-LNK"}},
    {"WiringDiagramWindow.TabSheet5", {"Bekötés riasztóba Q4", "Bekötés riasztóba Q4", "Bekötés riasztóba Q4", "Bekötés riasztóba Q4"}},
    {"WiringDiagramWindow.TabSheet6", {"Bekötés dobozba Q4", "Bekötés dobozba Q4", "Bekötés dobozba Q4", "Bekötés dobozba Q4"}},
    {"WiringDiagramWindow.Label1", {"Rögzítő furat", "Rögzítő furat", "Rögzítő furat", "Rögzítő furat"}},
    {"WiringDiagramWindow.Label2", {"Tamper gomb", "Tamper gomb", "Tamper gomb", "Tamper gomb"}},
    {"WiringDiagramWindow.Label3", {"Relé NC/NO jumper", "Relé NC/NO jumper", "Relé NC/NO jumper", "Relé NC/NO jumper"}},
    {"WiringDiagramWindow.Label4", {"Relé NC/NO jumper", "Relé NC/NO jumper", "Relé NC/NO jumper", "Relé NC/NO jumper"}},
    {"WiringDiagramWindow.Label5", {"Relékimenet", "Relékimenet", "Relékimenet", "Relékimenet"}},
    {"WiringDiagramWindow.Label6", {"GSM LEDek", "GSM LEDek", "GSM LEDek", "GSM LEDek"}},
    {"WiringDiagramWindow.Exit", {"Kilépés", "Exit", "Beenden", "Izhod"}},
    {"ScreenSizeWindow.Title", {"Képernyő", "Screen", "Bildschirm", "Zaslon"}},
    {"ScreenSizeWindow.RadioGroup1", {"Képernyőfelbontás", "Size screen", "Bildschirmauflösung", "Ločljivost zaslona"}},
    {"ScreenSizeWindow.Label1", {"a modósításokhoz újrainditás szükséges", "changes take effect after a restart", "Änderungen wirken nach einem Neustart", "spremembe začnejo veljati po ponovnem zagonu"}},
    {"ScreenSizeWindow.BitBtn1", {"Rendben", "OK", "OK", "V redu"}},
    {"ContactWindow.Exit", {"Kilépés", "Exit", "Beenden", "Izhod"}},
    {"MonitorWindow.SaveFilter", {"Szöveges File (*.TXT)", "Szöveges File (*.TXT)", "Szöveges File (*.TXT)", "Szöveges File (*.TXT)"}},
};

// clang-format on

struct CopyRule {
    // An object name without "#n", even for a combo box: the rule for ComboBox1 covers all of its
    // items. Its text must come from a row of kCaptions, since the copy takes what the source
    // shows after the table has been applied.
    const char* source;
    // Object names that receive the source's text. None of them has a row of its own in kCaptions,
    // so caption() returns an empty string for Label15, for example; its wording is found through
    // the source, Label14.
    std::vector<const char*> targets;
};

// The sister pages always show the first page's captions.
const std::vector<CopyRule>& copyRules() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<CopyRule> rules = {
        {"Label14", {"Label15", "Label16", "Label17", "Label53", "Label40", "Label48", "Label74"}},
        {"Label10", {"Label26", "Label19", "Label20", "Label38", "Label44", "Label65", "Label72"}},
        {"Label12", {"Label27", "Label21", "Label22", "Label43", "Label45", "Label66", "Label73"}},
        {"Label13", {"Label28", "Label29", "Label30", "Label41", "Label46", "Label67", "Label71"}},
        {"CheckBox1",
         {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox9", "CheckBox10",
          "CheckBox13"}},
        {"best11", {"best21", "best31", "best41", "BEst51", "best91", "best101", "best131"}},
        {"best13", {"best23", "best33", "best43"}},
        {"best14", {"best24", "best34", "best44"}},
        {"ComboBox1",
         {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox9", "ComboBox10",
          "ComboBox13"}},
        {"BitBtn7", {"Button3"}},
        {"BitBtn8", {"Button4"}},
        {"TabSheet2", {"Label92"}},
        {"TabSheet3", {"Label93"}},
        {"TabSheet4", {"Label94"}},
        {"TabSheet5", {"Label95"}},
        {"Button8", {"Button9", "Button10", "Button11"}},
    };
    return rules;
}

// Finds the tab widget that shows the page and stores the page's tab number in *index. Returns
// nullptr when there is no such tab, also for a null page. *index may then be -1 or unchanged, so
// callers may use it only with a non-null result.
QTabWidget* tabsOf(QWidget* page, int* index) {
    // The search climbs through all ancestors because QTabWidget keeps its pages inside an
    // internal stacked widget; the direct parent of a page is therefore not the tab widget itself.
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            *index = tabs->indexOf(page);
            // The nearest tab widget decides. A control that merely lies somewhere on a page has
            // that tab widget as an ancestor too, but indexOf() gives -1 for it, so it is not
            // mistaken for the page and the tab keeps its title.
            return *index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

// Reads the visible caption of an object, whatever its kind: label, button, action, menu, group
// box or tab page. For any other object the result is empty. Combo boxes have several texts and
// are handled separately in applyCaptions().
QString textOf(QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    // QAbstractButton covers push buttons, check boxes and radio buttons alike, so they need no
    // branches of their own.
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    // Must stay the last test: labels, buttons, menus and group boxes are QWidgets as well and
    // would be caught here before their own branch. What is left can have a caption only as a page
    // of a tab widget, where the title belongs to the tab and not to the page.
    if (auto* page = qobject_cast<QWidget*>(object)) {
        int index = -1;
        if (QTabWidget* tabs = tabsOf(page, &index))
            return tabs->tabText(index);
    }
    return {};
}

// The counterpart of textOf(), with the same kinds in the same order; a kind added to one belongs
// in the other too. Because each side looks at its own object, a text can move between different
// kinds: the tab title of TabSheet2 ends up as the text of Label92. An object of none of these
// kinds is left alone.
void setTextOf(QObject* object, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(text);
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(text);
    else if (auto* page = qobject_cast<QWidget*>(object)) {
        // The same lookup as in textOf(). A plain widget that is not a tab page changes nothing
        // here, so a key that happens to name a container or an edit field has no effect.
        int index = -1;
        if (QTabWidget* tabs = tabsOf(page, &index))
            tabs->setTabText(index, text);
    }
}

void setKey(QWidget* root, const QString& key, const QString& text) {
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash < 0) {
        if (QObject* object = root->findChild<QObject*>(key))
            setTextOf(object, text);
        return;
    }
    auto* combo = root->findChild<QComboBox*>(key.left(hash));
    const int item = key.mid(hash + 1).toInt();
    if (combo && item < combo->count())
        combo->setItemText(item, text);
}

} // namespace

// Looks a text up by its exact key, with "#n" or the tool tip suffix included, by scanning the
// table from the top. The result is empty both for an unknown key and for a row without a text in
// this language: "Contact1" gives "Contact" in English but an empty string in Slovenian. The names
// that get their text through a copy rule count as unknown here.
QString caption(const QString& key, Language language) {
    for (const CaptionRow& row : kCaptions) {
        if (key == QLatin1String(row.key)) {
            // The index is not checked, so language must be one of the four values that have a
            // column.
            const char* text = row.text[static_cast<std::size_t>(language)];
            // The null test comes first because a missing text is a null pointer, not an empty
            // string. The texts hold letters such as "ő" and "č", which Latin-1 does not have, so
            // they must be decoded as UTF-8; the keys are plain ASCII, for which Latin-1 is
            // enough.
            return text ? QString::fromUtf8(text) : QString();
        }
    }
    return {};
}

// Can be called again on the same root for another language: the first step rewrites the table's
// controls, which also removes an edition's special wording from an earlier call. Going from
// English to German in edition 20, "Area 1" turns into "Eing. 1". The controls must exist and
// carry their object names before the call, since those created later are not reached.
void applyCaptions(QWidget* root, Language language, int edition) {
    const auto column = static_cast<std::size_t>(language);
    for (const CaptionRow& row : kCaptions) {
        // A missing text skips the row and leaves the control as it is, instead of blanking it.
        // Switching from German to Slovenian therefore keeps "Kontakt" on Contact1.
        if (const char* text = row.text[column])
            setKey(root, QString::fromLatin1(row.key), QString::fromUtf8(text));
    }

    // Runs after the table step because it reads the texts from the controls and not from the
    // table; run earlier, it would hand the previous language on to the sister controls.
    for (const CopyRule& rule : copyRules()) {
        const QString source = QString::fromLatin1(rule.source);
        // A combo box has to be caught here, since textOf() knows no text for it. Asking for the
        // type also tells the rules apart: for "Label14" no combo box is found and the single-text
        // copy below takes over.
        if (auto* combo = root->findChild<QComboBox*>(source)) {
            for (const char* target : rule.targets) {
                auto* copy = root->findChild<QComboBox*>(QString::fromLatin1(target));
                // The test of copy is part of the loop condition, so a missing target just means
                // no rounds. The shorter list sets the end: with six items in the source and four
                // in the target, items 0 to 3 are copied and no item is added.
                for (int i = 0; copy && i < combo->count() && i < copy->count(); ++i)
                    copy->setItemText(i, combo->itemText(i));
            }
            continue;
        }
        QObject* from = root->findChild<QObject*>(source);
        // Without the source there is nothing to read, so the targets keep their texts instead of
        // being emptied.
        if (!from)
            continue;
        // Read once for all targets. If the table had no text for the source in this language,
        // this is the text it still shows, so source and targets stay alike even then.
        const QString text = textOf(from);
        for (const char* target : rule.targets) {
            if (QObject* to = root->findChild<QObject*>(QString::fromLatin1(target)))
                setTextOf(to, text);
        }
    }

    // Edition 20 renames three tabs, in English only; the other languages keep the table's
    // wording. Since this comes after the copies, Label92 and Label93 have already taken "In1" and
    // "In2" from TabSheet2 and TabSheet3 and do not change to "Area 1" and "Area 2". Moving the
    // block above the copy loop would alter those labels.
    if (edition == 20 && language == Language::English) {
        setKey(root, QStringLiteral("TabSheet2"), QStringLiteral("Area 1"));
        setKey(root, QStringLiteral("TabSheet3"), QStringLiteral("Area 2"));
        setKey(root, QStringLiteral("TabSheet11"), QStringLiteral("Area 3"));
    }
    // Edition 50 replaces the table's caption for this menu entry in every language. Only
    // Hungarian has its own wording; English, German and Slovenian all show "Window size". It has
    // to follow the table step, which would otherwise put the general text back.
    if (edition == 50) {
        setKey(root, QStringLiteral("Kpernyfelbontsbelltsa1"),
               language == Language::Hungarian ? QStringLiteral("Ablak méret változtatás")
                                               : QStringLiteral("Window size"));
    }
}

} // namespace quorda::config::ui
