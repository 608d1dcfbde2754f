/*
 * Translates the user interface from one table that holds a text per language for each key.
 * applyCaptions writes the table into the widgets below a root by object name, then copies the
 * finished captions of the first page's controls to their counterparts on sister pages, and last
 * puts in the wording of particular editions. That order matters, because the copies are read back
 * from the widgets and the edition texts replace what the table has just written. caption,
 * captionKeys and captionCopies give out the same table and copy rules as plain data, without
 * touching a widget.
 */
#include "ui/common/CaptionTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <array>
#include <cstring>

namespace quorda::config::ui {
namespace {

// A key ending in this names the tool tip of the control before it.
constexpr const char* kToolTip = ":toolTip";

// One table row. The shape of the key decides where setKey puts the text: a plain object name sets
// the object's own text, "ComboBox1#3" sets item 3 of a combo box or column 3 of a grid header,
// and "Edit12:toolTip" sets a tool tip. A dotted key such as "MonitorWindow.Title" has no special
// handling; it is searched for as one whole object name, and caption() can fetch it by the same
// string.
struct CaptionRow {
    // Must be plain ASCII or Latin-1, as it is converted and compared as Latin-1. Keep keys
    // unique: with two rows of the same key, caption() would return the first one, while
    // applyCaptions would write both in turn and leave the last one on screen.
    const char* key;
    // UTF-8 text, indexed directly with the numeric value of Language, so the order of these
    // columns and the order of that enum have to change together. A fifth language needs a larger
    // array and a new entry in each row; an entry left out is value-initialised to nullptr and
    // counts as having no text.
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
    {"TabSheet1", {"Telefonszámok", "Phone numbers", "Rufnummern", "Telefonske številke"}},
    {"TabSheet2", {"Be1", "In1", "Eing. 1", "Vhod 1"}},
    {"TabSheet3", {"Be2", "In2", "Eing. 2", "Vhod 2"}},
    {"TabSheet4", {"Be3", "In3", "Eing. 3", "Vhod 3"}},
    {"TabSheet5", {"Be4", "In4", "Eing. 4", "Vhod 4"}},
    {"TabSheet6", {"Be5", "In5", "Eing. 5", "Vhod 5"}},
    {"TabSheet7", {"Be6", "In6", "Eing. 6", "Vhod 6"}},
    {"TabSheet8", {"Be7", "In7", "Eing. 7", "Vhod 7"}},
    {"TabSheet9", {"Be8", "In8", "Eing. 8", "Vhod 8"}},
    {"TabSheet10", {"Kimenet", "output", "Ausgang", "Izhod"}},
    {"TabSheet11", {"Tamper", "Tamper", "Sabotage", "Sabotaža"}},
    {"TabSheet12", {"Tápmonitor", "Ext.Power monitor", "Versorgung", "Napajanje"}},
    {"TabSheet13", {"Életjel", "Life signal", "Lebenszeichen", "Življenjski signal"}},
    {"TabSheet14", {"Egyéb", "Other", "Sonstiges", "Drugo"}},
    {"TabSheet15", {"Szám azonosítás", "Caller ID", "Anrufer-ID", "ID klicatelja"}},
    // The caller-ID grid's column headings.
    {"CallerIdColumns#0", {"SIM", "SIM", "SIM", "SIM"}},
    {"CallerIdColumns#1", {"Szám", "Number", "Nummer", "Številka"}},
    {"CallerIdColumns#2", {"Név", "Name", "Name", "Ime"}},
    {"TabSheet18", {"Sebesség", "Speed", "Tempo", "Hitrost"}},
    {"Label14", {"SMS szöveg:", "SMS text:", "SMS-Text:", "Besedilo SMS:"}},
    {"Label11", {"1-es Bemenet beállításai", "Settings of 1st input", "Einstellungen Eingang 1", "Nastavitve vhoda 1"}},
    {"Label31", {"2-es Bemenet beállításai", "Settings of 2nd input", "Einstellungen Eingang 2", "Nastavitve vhoda 2"}},
    {"Label32", {"3-es Bemenet beállításai", "Settings of 3rd input", "Einstellungen Eingang 3", "Nastavitve vhoda 3"}},
    {"Label33", {"4-es Bemenet beállításai", "Settings of 4th input", "Einstellungen Eingang 4", "Nastavitve vhoda 4"}},
    {"Label42", {"Tamper beállításai", "Settings of Tamper", "Einstellungen Sabotage", "Nastavitve sabotaže"}},
    {"Label47", {"Tápmonitor beállításai", "Settings of Power monitor", "Einstellungen Versorgungsüberwachung", "Nastavitve nadzora napajanja"}},
    {"Label1", {"Értesítendő telefonszámok beállítása:", "Phone numbers to call:", "Zu benachrichtigende Rufnummern:", "Telefonske številke za obveščanje:"}},
    {"Label2", {"Szám1:", "Number 1:", "Nummer 1:", "Številka 1:"}},
    {"Label3", {"Szám2:", "Number 2:", "Nummer 2:", "Številka 2:"}},
    {"Label4", {"Szám3:", "Number 3:", "Nummer 3:", "Številka 3:"}},
    {"Label5", {"Szám4:", "Number 4:", "Nummer 4:", "Številka 4:"}},
    {"Label6", {"Szám5:", "Number 5:", "Nummer 5:", "Številka 5:"}},
    {"Label7", {"Szám6:", "Number 6:", "Nummer 6:", "Številka 6:"}},
    {"Label8", {"Szám7:", "Number 7:", "Nummer 7:", "Številka 7:"}},
    {"Label9", {"Szám8:", "Number 8:", "Nummer 8:", "Številka 8:"}},
    {"Label10", {"Jelölje ki mely számokra kíván SMS-t küldeni", "Select the phone numbers to send SMS to", "Rufnummern für SMS auswählen", "Izberite številke za SMS"}},
    {"Label12", {"Jelölje ki mely számokra kíván hívást küldeni", "Select the phone numbers to call", "Rufnummern für Anrufe auswählen", "Izberite številke za klic"}},
    {"Label13", {"Bemenet Típusa:", "input type:", "Eingangstyp:", "Tip vhoda:"}},
    {"CheckBox1", {"Invertált működés", "Inverted operation", "Invertierte Funktion", "Obrnjeno delovanje"}},
    {"best11", {"Visszaállásról is SMS/hívás", "SMS/Calling for setback", "SMS/Anruf auch bei Rückstellung", "SMS/klic tudi ob povrnitvi"}},
    {"Label34", {"Kimenet1:", "output1:", "Ausgang 1:", "Izhod 1:"}},
    {"Label35", {"Kimenet2:", "output2:", "Ausgang 2:", "Izhod 2:"}},
    {"Label36", {"Idő:", "Time:", "Zeit:", "Čas:"}},
    {"Label37", {"Idő:", "Time:", "Zeit:", "Čas:"}},
    {"CheckBox1KI1", {"Hívószámazonosításkor vezérlés", "Control for Caller ID", "Steuerung bei Anruferkennung", "Krmiljenje ob prepoznavi klicatelja"}},
    {"CheckBox1KI2", {"Hívószámazonosításkor vezérlés", "Control for Caller ID", "Steuerung bei Anruferkennung", "Krmiljenje ob prepoznavi klicatelja"}},
    {"CheckBox2KI1", {"Riasztáskor vezérlés", "Control for alarm", "Steuerung bei Alarm", "Krmiljenje ob alarmu"}},
    {"CheckBox2KI2", {"Riasztáskor vezérlés", "Control for alarm", "Steuerung bei Alarm", "Krmiljenje ob alarmu"}},
    {"ComboKi1#0", {"Egyállapotú időzített (MONO)", "Monostable", "Monostabil (zeitgesteuert)", "Monostabilno (časovno)"}},
    {"ComboKi1#1", {"Kétállapotú (BI)", "Bistable", "Bistabil", "Bistabilno"}},
    {"ComboKi2#0", {"Egyállapotú időzített (MONO)", "Monostable", "Monostabil (zeitgesteuert)", "Monostabilno (časovno)"}},
    {"ComboKi2#1", {"Kétállapotú (BI)", "Bistable", "Bistabil", "Bistabilno"}},
    {"CheckBox11", {"Életjel küldés", "Life signal sending", "Lebenszeichen senden", "Pošiljanje življenjskega signala"}},
    {"Label52", {"Jelölje ki mely számokra kíván életjelet küldeni", "Select the phone numbers to send Life signal to", "Rufnummern für das Lebenszeichen auswählen", "Izberite številke za življenjski signal"}},
    {"Label49", {"naponként", "daily", "Tage (Intervall)", "dni (interval)"}},
    {"Label50", {"órakor küldés", "At ... o clock", "Uhr (Sendezeit)", "ura pošiljanja"}},
    {"Label51", {"nap múlva az első", "First, after ... days", "Tage bis zum ersten", "dni do prvega"}},
    {"CheckEgyeb1", {"Körhívás funció", "Circular calling", "Rundruf", "Krožno klicanje"}},
    {"Label54", {"Csöngetési idő [sec]:", "Ring Time [sec]", "Klingelzeit [sec]:", "Čas zvonjenja [sec]:"}},
    {"Label55", {"Max hivásismétlések száma", "Max number of redials", "Max. Anzahl Wahlwiederholungen", "Največ ponovnih klicev"}},
    {"CheckEgyeb2", {"SMS átírányítás", "SMS redirection", "SMS-Weiterleitung", "Preusmeritev SMS"}},
    {"Label56", {"SMS biztonsági kód:", "SMS security code:", "SMS-Sicherheitscode:", "Varnostna koda SMS:"}},
    {"Label57", {"Digitális bemenet szűrő/érzékenység", "Digital input filter/sensitivity", "Filter/Empfindlichkeit der Digitaleingänge", "Filter/občutljivost digitalnih vhodov"}},
    {"ComboBox12#0", {"Kikapcsolva", "Switched off", "Ausgeschaltet", "Izklopljeno"}},
    {"ComboBox12#1", {"Alacsony", "Low", "Niedrig", "Nizka"}},
    {"ComboBox12#2", {"Normál", "normal", "Normal", "Normalna"}},
    {"ComboBox12#3", {"Közepes", "Medium", "Mittel", "Srednja"}},
    {"ComboBox12#4", {"Erős", "Strong", "Stark", "Visoka"}},
    {"BitBtn5", {"Olvasás", "Read", "Lesen", "Preberi"}},
    {"BitBtn6", {"Elküldés", "Send", "Senden", "Pošlji"}},
    {"Button2", {"Új", "New", "Neu", "Nova"}},
    {"BitBtn1", {"Elküldés", "Send", "Senden", "Pošlji"}},
    {"BitBtn2", {"Olvasás", "Read", "Lesen", "Preberi"}},
    {"BitBtn3", {"Kilépés", "Quit", "Beenden", "Končaj"}},
    {"BitBtn4", {"újraindítás", "Restart", "Neustart", "Ponovni zagon"}},
    {"StopButton", {"Leállítás", "Stop", "Stopp", "Ustavi"}},
    {"Funcik1", {"Funciók", "Functions", "Funktionen", "Funkcije"}},
    {"GSMsoftververzi1", {"GSM szoftver verzió", "GSM software version", "GSM-Softwareversion", "Različica programa GSM"}},
    {"Modulllapotmegjelentse1", {"Modul állapot megjelenítése", "Modul status", "Modulstatus", "Stanje modula"}},
    {"GSMraszinkronozsa1", {"GSM óra szinkronozása", "GSM time sync", "GSM-Uhr synchronisieren", "Sinhronizacija ure GSM"}},
    {"SIMPINkdkikapcsolsa1", {"SIM PIN kód kikapcsolása", "SIM PIN switch off", "SIM-PIN deaktivieren", "Izklop PIN kode SIM"}},
    {"Kilps1", {"Kilépés", "Exit", "Beenden", "Končaj"}},
    {"Help1", {"Segítség", "Help", "Hilfe", "Pomoč"}},
    {"DiagnosticsBundle1", {"Diagnosztikai csomag mentése...", "Save diagnostics bundle...", "Diagnosepaket speichern...", "Shrani diagnostični paket..."}},
    {"InstallationReport1", {"Telepítési jegyzőkönyv (PDF)...", "Installation report (PDF)...", "Installationsprotokoll (PDF)...", "Poročilo o namestitvi (PDF)..."}},
    {"Verzi1", {"Verzió", "Version", "Version", "Različica"}},
    {"Label58", {"Ügyfél név:", "Client name:", "Kundenname:", "Ime stranke:"}},
    {"Label59", {"Telepítési cím:", "Installation address:", "Installationsadresse:", "Naslov namestitve:"}},
    {"Label60", {"GSM telefonszám:", "GSM phone number:", "GSM-Rufnummer:", "GSM telefonska številka:"}},
    {"Label61", {"Riasztóközpont típusa:", "Type of alarm center:", "Typ der Alarmzentrale:", "Tip alarmne centrale:"}},
    {"Label62", {"GSM átjelző típusa:", "Type of GSM module:", "Typ des GSM-Moduls:", "Tip GSM modula:"}},
    {"Label63", {"Telepítés dátuma:", "Date of installation:", "Installationsdatum:", "Datum namestitve:"}},
    {"BitBtn7", {"Mentés", "Save", "Speichern", "Shrani"}},
    {"BitBtn8", {"Megnyitás", "Open", "Öffnen", "Odpri"}},
    {"SajtProfil1", {"Saját Profil", "My profile", "Eigenes Profil", "Lasten profil"}},
    {"ilts1", {"Tiltás", "Deny profile", "Profil sperren", "Onemogoči profil"}},
    {"Ments1", {"Mentés", "Save", "Speichern", "Shrani"}},
    {"Label64", {"Bemenet visszaállás SMS szöveg:", "SMS Text for Input restore:", "SMS-Text bei Eingangsrückstellung:", "Besedilo SMS ob povrnitvi vhoda:"}},
    {"Voicehvstest1", {"Voice hívás test", "Voice calling test", "Sprachanruf-Test", "Test glasovnega klica"}},
    {"Adathvsellenrzs1", {"Adathívás test", "Data calling test", "Datenanruf-Test", "Test podatkovnega klica"}},
    {"SMStest1", {"SMS test", "SMS test", "SMS-Test", "Test SMS"}},
    {"Lersok1", {"Leírások", "Manuals", "Anleitungen", "Navodila"}},
    {"Bektsirajz1", {"Bekötési rajz", "Schematics", "Anschlussplan", "Vezalna shema"}},
    {"CheckEgyeb3", {"LED-ek kikapcsolása csukot fedőnél", "LED switch off when cover is on", "LEDs bei geschlossenem Deckel aus", "LED ugasnjene ob zaprtem pokrovu"}},
    {"CheckEgyeb4", {"Kimenet mentése memóriába", "save output to memory", "Ausgang im Speicher sichern", "Shrani izhod v pomnilnik"}},
    {"CheckEgyeb5", {"Hívószámazonosításkor élesít/hatástalanít", "caller ID arm/disarm", "Scharf/Unscharf per Anruferkennung", "Vklop/izklop varovanja s prepoznavo klicatelja"}},
    {"CheckEgyeb6", {"Mikrofon üzemmód bekapcsolva", "microphone mode on", "Mikrofonbetrieb ein", "Način mikrofona vklopljen"}},
    {"TabSheet16", {"Hőmérséklet", "Temperature", "Temperatur", "Temperatura"}},
    {"hkompmax", {"Max hőmérséklet", "Max temperature", "Max. Temperatur", "Najvišja temperatura"}},
    {"hkompmin", {"Min hőmérséklet", "Min temperature", "Min. Temperatur", "Najnižja temperatura"}},
    {"Label68", {"Temp beállításai", "Temp settings", "Temperatureinstellungen", "Nastavitve temperature"}},
    {"Label69", {"Max hőmérséklet szöveg", "Max temperature message:", "Text bei Max. Temperatur:", "Besedilo ob najvišji temperaturi:"}},
    {"Label70", {"Min hőmérséklet szöveg:", "Min temperature message:", "Text bei Min. Temperatur:", "Besedilo ob najnižji temperaturi:"}},
    {"Belltsok1", {"Beállítások", "Setting", "Einstellungen", "Nastavitve"}},
    {"Kpernyfelbontsbelltsa1", {"Képernyő felbontás beállítása", "Size screen", "Bildschirmgröße", "Velikost zaslona"}},
    {"best13", {"Szirénahang", "Siren", "Sirene", "Sirena"}},
    {"best14", {"Hangüzenet küldése", "Voice message", "Sprachnachricht senden", "Pošlji glasovno sporočilo"}},
    {"Label97", {"Hangfile formátuma: 8Khz, 8bit, mono, PCM", "Voice format: 8Khz, 8bit, mono, PCM", "Format der Sprachdatei: 8Khz, 8bit, mono, PCM", "Oblika zvočne datoteke: 8Khz, 8bit, mono, PCM"}},
    {"TabSheet22", {"Hangok", "Voice", "Ansagen", "Glasovna sporočila"}},
    {"Button8", {"Feltöltés", "Upload", "Hochladen", "Naloži"}},
    {"Contact1", {"Kontakt", "Contact", "Kontakt", nullptr}},
    // Pages whose captions were fixed in Hungarian: GPS, lift, GPRS, CID/SMS, the expansion
    // notes, the PSTN panel and the service buttons.
    {"TabSheet17", {"GPS", "GPS", "GPS", "GPS"}},
    {"GPSbit0", {"GPS vevő használata", "Use the GPS receiver", "GPS-Empfänger verwenden", "Uporabi sprejemnik GPS"}},
    {"GPSbit1", {"NMEA GPS kódok küldése", "Send NMEA GPS codes", "NMEA-GPS-Codes senden", "Pošiljaj kode NMEA GPS"}},
    {"TabSheet19", {"Emelés", "Lift", "Anheben", "Dvig"}},
    {"Label75", {"Bemenet Típusa:", "input type:", "Eingangstyp:", "Tip vhoda:"}},
    {"CheckBox6", {"Invertált működés", "Inverted operation", "Invertierte Funktion", "Obrnjeno delovanje"}},
    {"BEst61", {"Visszaállásról is SMS/hívás", "SMS/Calling for setback", "SMS/Anruf auch bei Rückstellung", "SMS/klic tudi ob povrnitvi"}},
    {"Label76", {"SMS szöveg:", "SMS text:", "SMS-Text:", "Besedilo SMS:"}},
    {"Label77", {"Jelölje ki mely számokra kíván SMS-t küldeni", "Select the phone numbers to send SMS to", "Rufnummern für SMS auswählen", "Izberite številke za SMS"}},
    {"Label78", {"Jelölje ki mely számokra kíván hívást küldeni", "Select the phone numbers to call", "Rufnummern für Anrufe auswählen", "Izberite številke za klic"}},
    {"ComboBox6#0", {"00/ Nem használt", "00/ Not used", "00/ deaktiviert", "00/ Ni v uporabi"}},
    {"ComboBox6#1", {"01/ 24h normál bemenet", "01/ 24h normal input", "01/ immer aktiv", "01/ 24h normalni vhod"}},
    {"ComboBox6#2", {"02/ Központi bemenet", "02/ Panel input", "02/ Zentraleneingang", "02/ Vhod centrale"}},
    {"ComboBox6#3", {"03/ Központi késl. bemenet", "03/ Panel input, delayed", "03/ Zentraleneingang verzögert", "03/ Vhod centrale, zakasnjen"}},
    {"ComboBox6#4", {"04/ Késleltetett bemenet", "04/ Delayed input", "04/ Verzögerter Eingang", "04/ Zakasnjen vhod"}},
    {"ComboBox6#5", {"05/ Ki/be kapcsolás", "05/ Switch On/Off", "05/ Modul ein/aus", "05/ Vklop / izklop"}},
    {"TabSheet20", {"GPRS", "GPRS", "GPRS", "GPRS"}},
    {"Label98", {"Test jelentés ideje [sec]", "Test report period [sec]", "Testmeldung alle [sec]", "Obdobje testnega poročila [sec]"}},
    {"Label99", {"GPRS", "GPRS", "GPRS", "GPRS"}},
    {"TabSheet21", {"CID/SMS", "CID/SMS", "CID/SMS", "CID/SMS"}},
    {"Label83", {"Hely megnevezése:", "Name of the site:", "Name des Objekts:", "Ime objekta:"}},
    {"Edit12:toolTip", {"Pl. az objektum neve; minden SMS ezzel kezdődik", "E.g. the name of the site; every SMS starts with it", "Z. B. der Name des Objekts; jede SMS beginnt damit", "Npr. ime objekta; z njim se začne vsak SMS"}},
    {"Label84", {"Partició elnevezések", "Partition names", "Bereichsnamen", "Imena particij"}},
    {"Label85", {"ContactID kódok elnevezései", "Names of the ContactID codes", "Namen der ContactID-Codes", "Imena kod ContactID"}},
    {"Label86", {"Jelölje ki mely számokra kíván SMS-t küldeni", "Select the phone numbers to send SMS to", "Rufnummern für SMS auswählen", "Izberite številke za SMS"}},
    {"SablonBetoltese", {"Sablon Betöltése", "Load template", "Vorlage laden", "Naloži predlogo"}},
    {"AlapContactIdKodok", {"Alap ContactID kódok betöltése", "Load the default ContactID codes", "Standard-ContactID-Codes laden", "Naloži privzete kode ContactID"}},
    {"OutputExpansionNote", {"Bővítőmodullal használható", "Usable with an expansion module", "Mit Erweiterungsmodul verwendbar", "Uporabno z razširitvenim modulom"}},
    {"TempExpansionNote", {"Bővítőmodullal használható!", "Usable with an expansion module!", "Mit Erweiterungsmodul verwendbar!", "Uporabno z razširitvenim modulom!"}},
    {"SpinEdit11Label", {"PSTN Rx Gain:", "PSTN Rx Gain:", "PSTN Rx-Verstärkung:", "Ojačanje PSTN Rx:"}},
    {"SpinEdit12Label", {"PSTN Tx Gain:", "PSTN Tx Gain:", "PSTN Tx-Verstärkung:", "Ojačanje PSTN Tx:"}},
    {"SpinEdit13Label", {"DTMF Rx Gain:", "DTMF Rx Gain:", "DTMF Rx-Verstärkung:", "Ojačanje DTMF Rx:"}},
    {"SpinEdit14Label", {"DTMF Tx Gain:", "DTMF Tx Gain:", "DTMF Tx-Verstärkung:", "Ojačanje DTMF Tx:"}},
    {"Button5", {"PSTN send", "PSTN send", "PSTN senden", "Pošlji PSTN"}},
    {"MemoryLoad", {"Memory load", "Memory load", "Speicher laden", "Naloži pomnilnik"}},
    {"SirenUpload", {"Sziréna Hangfile Beírása", "Write the siren sound file", "Sirenen-Tondatei schreiben", "Zapiši zvočno datoteko sirene"}},
    {"FastImageWrite", {"Adat feltöltés 256bytos", "Data upload in 256 bytes", "Daten-Upload in 256 Byte", "Nalaganje podatkov po 256 bajtov"}},
    {"IMEInumber1", {"IMEI number", "IMEI number", "IMEI-Nummer", "Številka IMEI"}},
    {"Monitor1", {"Monitor", "Monitor", "Überwachen", "Nadzor"}},
    {"ModuleStatusWindow.TestEnd", {"Tesztelés END", "Test END", "Test ENDE", "Konec testa"}},
    {"EventLogWindow.Source", {"JELZÉS", "EVENT", "EREIGNIS", "DOGODEK"}},
    {"EventLogWindow.Date", {"IDŐ", "TIME", "ZEIT", "ČAS"}},
    {"EventLogWindow.Signal", {"GSM térerő", "GSM signal", "GSM-Signal", "Signal GSM"}},
    {"EventLogWindow.Value", {"ÉRTÉK", "VALUE", "WERT", "VREDNOST"}},
    // "GPRS": the mode and the two fields "Egyéni APN" shows.
    {"ComboBox14#0", {"Kikapcsolva", "Switched off", "Ausgeschaltet", "Izklopljeno"}},
    {"ComboBox14#1", {"Datanet APN", "Datanet APN", "Datanet APN", "Datanet APN"}},
    {"ComboBox14#2", {"Egyéni APN", "Own APN", "Eigener APN", "Lastni APN"}},
    {"Label100", {"APN", "APN", "APN", "APN"}},
    {"Label101", {"Server IP", "Server IP", "Server-IP", "IP strežnika"}},
    // Diagnostics: menu items and the windows they open.
    {"Naplkiolvassa1", {"Napló kiolvasása", "Read event log", "Ereignisprotokoll auslesen", "Branje dnevnika dogodkov"}},
    {"Karbantarts1", {"Karbantartás", "Maintenance", "Wartung", "Vzdrževanje"}},
    {"Trer1", {"Térerő", "Signal strength", "Signalstärke", "Moč signala"}},
    {"ModuleStatusWindow.Title", {"Modul állapot", "Modul status", "Modul Status", "Status modula"}},
    {"ModuleStatusWindow.Label1", {"Bemenet1:", "In1:", "In1:", "In1:"}},
    {"ModuleStatusWindow.Label2", {"Bemenet2:", "In2:", "In2:", "In2:"}},
    {"ModuleStatusWindow.Label3", {"Bemenet3:", "In3:", "In3:", "In3:"}},
    {"ModuleStatusWindow.Label4", {"Bemenet4:", "In4:", "In4:", "In4:"}},
    {"ModuleStatusWindow.Label9", {"Tamper:", "Tamper:", "Gehäuseschalter:", "Tamper:"}},
    {"ModuleStatusWindow.Label10", {"Tápfesz:", "Power supply:", "Spannungsüberwachung:", "Napajanje:"}},
    {"ModuleStatusWindow.Label7", {"Hibakód:", "Error code:", "Fehlercode:", "Koda napake:"}},
    {"ModuleStatusWindow.Label8", {"GSM Státusz:", "GSM Status:", "GSM Status:", "GSM Status:"}},
    {"ModuleStatusWindow.Label6", {"Térerő", "Network power", "Empfangsstärke", "Moč omrežja"}},
    {"ModuleStatusWindow.BitBtn3", {"Kilépés", "Exit", "Beenden", "Zapri"}},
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
    {"EventLogWindow.QuitButton", {"Kilépés", "Exit", "Beenden", "Zapri"}},
    {"ChartWindow.SaveCsvButton", {"Mentés CSV-be", "Save as CSV", "Als CSV speichern", "Shrani kot CSV"}},
    {"ChartWindow.SavePngButton", {"Mentés PNG-be", "Save as PNG", "Als PNG speichern", "Shrani kot PNG"}},
    // Monitor window, wiring diagrams, screen size and contact windows.
    {"MonitorWindow.Title", {"Monitor", "Monitor", "Überwachen", "Nadzor"}},
    {"MonitorWindow.BitBtn1", {"Rendben", "OK", "OK", "OK"}},
    {"MonitorWindow.Button1", {"Mentés Fileba", "Save to file", "In Datei speichern", "Shrani v datoteko"}},
    {"MonitorWindow.Button2", {"Törlés", "Delete", "Löschen", "Izbriši"}},
    {"MonitorWindow.Button3", {"Elküld", "Send", "Senden", "Pošlji"}},
    {"WiringDiagramWindow.TabSheet1", {"Bekötési rajz Q1", "Wiring diagram Q1", "Anschlussplan Q1", "Shema vezave Q1"}},
    {"WiringDiagramWindow.TabSheet2", {"Bekötés riasztóba Q1", "Connecting to the alarm panel Q1", "Anschluss an die Alarmzentrale Q1", "Priključitev na alarmno centralo Q1"}},
    {"WiringDiagramWindow.TabSheet3", {"Bekötés dobozba Q1", "Wiring in the housing Q1", "Anschluss im Gehäuse Q1", "Priključitev v ohišju Q1"}},
    {"WiringDiagramWindow.TabSheet4", {"Bekötési rajz V-LNK", "Wiring diagram V-LNK", "Anschlussplan V-LNK", "Shema vezave V-LNK"}},
    {"WiringDiagramWindow.TabSheet5", {"Bekötés riasztóba Q4", "Connecting to the alarm panel Q4", "Anschluss an die Alarmzentrale Q4", "Priključitev na alarmno centralo Q4"}},
    {"WiringDiagramWindow.TabSheet6", {"Bekötés dobozba Q4", "Wiring in the housing Q4", "Anschluss im Gehäuse Q4", "Priključitev v ohišju Q4"}},
    {"WiringDiagramWindow.Label1", {"Rögzítő furat", "Mounting hole", "Befestigungsloch", "Pritrdilna luknja"}},
    {"WiringDiagramWindow.Label2", {"Tamper gomb", "Tamper button", "Sabotagetaster", "Sabotažna tipka"}},
    {"WiringDiagramWindow.Label3", {"Relé NC/NO jumper", "Relay NC/NO jumper", "Relais-NC/NO-Jumper", "Mostiček NC/NO releja"}},
    {"WiringDiagramWindow.Label4", {"Relé NC/NO jumper", "Relay NC/NO jumper", "Relais-NC/NO-Jumper", "Mostiček NC/NO releja"}},
    {"WiringDiagramWindow.Label5", {"Relékimenet", "Relay output", "Relaisausgang", "Relejski izhod"}},
    {"WiringDiagramWindow.Label6", {"GSM LEDek", "GSM LEDs", "GSM-LEDs", "LED-diode GSM"}},
    {"WiringDiagramWindow.Exit", {"Kilépés", "Exit", "Beenden", "Zapri"}},
    {"ScreenSizeWindow.Title", {"Képernyő", "Screen", "Bildschirm", "Zaslon"}},
    {"ScreenSizeWindow.RadioGroup1", {"Képernyőfelbontás", "Size screen", "Bildschirmauflösung", "Ločljivost zaslona"}},
    {"ScreenSizeWindow.Label1", {"a módosításokhoz újraindítás szükséges", "changes take effect after a restart", "Änderungen wirken nach einem Neustart", "spremembe začnejo veljati po ponovnem zagonu"}},
    {"ScreenSizeWindow.BitBtn1", {"Rendben", "OK", "OK", "V redu"}},
    {"ContactWindow.Exit", {"Kilépés", "Exit", "Beenden", "Zapri"}},
    {"MonitorWindow.SaveFilter", {"Szöveges File (*.TXT)", "Text file (*.TXT)", "Textdatei (*.TXT)", "Besedilna datoteka (*.TXT)"}},
};

// clang-format on

struct CopyRule {
    // Object name of the control to copy from. The text is taken from the live widget and not from
    // the table, so it is whatever the table pass in applyCaptions has left there.
    const char* source;
    // Object names that receive the source's text. They need no rows of their own in the table,
    // and a row for one of them would be overwritten by the copy. A name that is not found below
    // the root is skipped.
    std::vector<const char*> targets;
};

// The sister pages always show the first page's captions.
const std::vector<CopyRule>& copyRules() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. None of the targets listed here is also a source, which means the rules can run
    // in any order. A chain, where one rule's target feeds another rule, would make the order of
    // the entries matter.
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
    // Source and target need not be the same kind of object: textOf and setTextOf each look at the
    // type they are given, so the caption of a tab page can be copied to a label. Combo boxes are
    // the exception and are copied item by item to other combo boxes.
    return rules;
}

// Finds the tab widget that shows the given page and stores the page's position in index. A tab's
// caption belongs to the tab widget and not to the page, so both are needed to read or write it.
// The result is nullptr for a null page, for a widget outside any tab widget, and for one that
// merely sits somewhere inside a page. The index is meaningful only when the result is not null.
QTabWidget* tabsOf(QWidget* page, int* index) {
    // The search climbs through the ancestors because QTabWidget keeps its pages in an inner
    // stacked widget, so a page's direct parent is not the tab widget itself. It starts at the
    // parent, so that a tab widget used as a page of another one does not find itself.
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            *index = tabs->indexOf(page);
            // The nearest tab widget settles the matter. For a control lying on a page, indexOf
            // gives -1 and the answer is nullptr, so such a control can't rename the tab it is on.
            // The search does not go on to outer tab widgets.
            return *index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

// Reads the caption of an object whose class is not known beforehand, trying one type after
// another. The specific widget types must come before the plain QWidget test at the end: labels,
// buttons, menus and group boxes are widgets too, and would otherwise be taken for tab pages. A
// null object passes through all the casts and gives an empty string.
QString textOf(QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    // QAbstractButton covers push buttons, check boxes, radio buttons and tool buttons in a single
    // test.
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    // QAction is not a widget, which is why this function and its callers work with QObject and
    // not with QWidget.
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    // A menu is a widget whose caption is called its title. Without this test it would fall
    // through to the tab page case and yield nothing.
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    // Whatever widget is left is treated as a possible tab page, and its caption is the text on
    // its tab. A widget that is not a page of a tab widget falls through to the empty result.
    if (auto* page = qobject_cast<QWidget*>(object)) {
        int index = -1;
        if (QTabWidget* tabs = tabsOf(page, &index))
            return tabs->tabText(index);
    }
    // applyCaptions passes this empty string on to the targets like any other text, so the source
    // of a copy rule should be of one of the types handled above.
    return {};
}

// Counterpart of textOf, with the same types in the same order. Keep the two in step: a type known
// to only one of them could be read but not written, or the other way round. An object of another
// kind, and a widget that is not a tab page, is left unchanged without any message.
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
        int index = -1;
        // The page stays as it is and just the text on its tab changes, so the index has to be
        // looked up anew here; it depends on where the page currently stands among the tabs.
        if (QTabWidget* tabs = tabsOf(page, &index))
            tabs->setTabText(index, text);
    }
}

// Writes one text to the place its key describes. The tests run from the most specific key shape
// to the plainest: tool tip suffix first, then a key without '#', then an indexed one. findChild
// searches all descendants of root but not root itself, so root's own caption can't be set this
// way. A name that matches nothing is ignored, which lets a single table serve roots that hold
// different sets of controls. The root must not be null.
void setKey(QWidget* root, const QString& key, const QString& text) {
    if (key.endsWith(QLatin1String(kToolTip))) {
        // Cuts the suffix off to get the object name: "Edit12:toolTip" has 14 characters and the
        // suffix 8, which leaves "Edit12". The search asks for a QWidget because that is the class
        // that offers setToolTip here.
        if (auto* widget = root->findChild<QWidget*>(key.chopped(int(std::strlen(kToolTip)))))
            widget->setToolTip(text);
        // Returns even when no widget was found, so a tool tip key is not tried again as an
        // ordinary object name.
        return;
    }
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash < 0) {
        // Asks for QObject so that menu actions are found as well as widgets; setTextOf then works
        // out the actual type.
        if (QObject* object = root->findChild<QObject*>(key))
            setTextOf(object, text);
        return;
    }
    // Splits the key at the first '#'. For "ComboBox1#5" the hash is at position 9, so the name is
    // "ComboBox1" and the item is 5. Items count from zero, and toInt gives 0 for text that is not
    // a number, so a mistyped index would land on the first item.
    const int item = key.mid(hash + 1).toInt();
    if (auto* combo = root->findChild<QComboBox*>(key.left(hash))) {
        // Renames existing items and adds none, so the combo box has to be filled before the
        // captions are applied. With five items, the row for "#5" is skipped, as the valid indexes
        // are 0 to 4. Changing the text in place also keeps the current selection.
        if (item < combo->count())
            combo->setItemText(item, text);
        // A combo box of that name ends the search, even if the index was out of range. The header
        // lookup below is reached only when there is no such combo box.
        return;
    }
    // The column headings of a grid, by the name of its header.
    if (auto* header = root->findChild<QHeaderView*>(key.left(hash))) {
        // The headings are stored in the model behind the header, so a model must be set before
        // captions are applied; without one the row is skipped. The limit is the column count, so
        // "CallerIdColumns#2" needs a model with at least three columns. A model that does not
        // accept new header data returns false from setHeaderData, and that result is not looked
        // at.
        if (header->model() && item < header->model()->columnCount())
            header->model()->setHeaderData(item, header->orientation(), text);
    }
}

} // namespace

// Looks a text up by its full key, including any "#" or ":toolTip" part: "ComboBox1#5" in English
// gives "05/ Switch On/Off". The answer comes from the table alone, so it doesn't reflect the
// edition texts of applyCaptions; "TabSheet2" in English is "In1" here for any edition. The search
// goes through the rows one by one and stops at the first match.
QString caption(const QString& key, Language language) {
    for (const CaptionRow& row : kCaptions) {
        if (key == QLatin1String(row.key)) {
            // The value of language is used as an index without a range check, so it must be one
            // of the four columns, 0 to 3.
            const char* text = row.text[static_cast<std::size_t>(language)];
            // A row without a text in this language gives a null QString, the same as an unknown
            // key below. A caller that has to tell the two apart can check the key against
            // captionKeys().
            return text ? QString::fromUtf8(text) : QString();
        }
    }
    return {};
}

// Returns the keys in table order and exactly as written, suffixes included, so each can be passed
// straight to caption(). A key is listed even if some language has no text for it, as with
// "Contact1".
QStringList captionKeys() {
    QStringList keys;
    for (const CaptionRow& row : kCaptions)
        keys << QString::fromLatin1(row.key);
    return keys;
}

// Gives out the copy rules as Qt strings and lists, so callers don't depend on the private
// CopyRule type. The result is a fresh copy, and changing it has no effect on what applyCaptions
// does.
QList<CaptionCopy> captionCopies() {
    QList<CaptionCopy> copies;
    for (const CopyRule& rule : copyRules()) {
        // The initialiser follows the member order of CaptionCopy: the source name first, then a
        // target list that starts empty and is filled by the loop.
        CaptionCopy copy{QString::fromLatin1(rule.source), {}};
        for (const char* target : rule.targets)
            copy.targets << QString::fromLatin1(target);
        copies << copy;
    }
    return copies;
}

// Puts all captions below root into one language. It can be called again at any time to switch
// language or edition, since the table pass first restores the standard texts that an earlier
// edition override replaced. The controls, combo box items and grid models must already exist,
// because names that aren't found are skipped and not remembered for later.
void applyCaptions(QWidget* root, Language language, int edition) {
    const auto column = static_cast<std::size_t>(language);
    for (const CaptionRow& row : kCaptions) {
        // Where the table has no text for the language, the object keeps what it was showing.
        // "Contact1" has none in the fourth column, so after a switch from another language it
        // still reads as it did in that one.
        if (const char* text = row.text[column])
            setKey(root, QString::fromLatin1(row.key), QString::fromUtf8(text));
    }

    // Has to follow the table pass, because it reads the source widgets and not the table. Run
    // earlier, it would spread the texts of the previous language. In English, "Label10" has by
    // now become "Select the phone numbers to send SMS to", and "Label26" and the other targets of
    // its rule receive the same words.
    for (const CopyRule& rule : copyRules()) {
        const QString source = QString::fromLatin1(rule.source);
        // Combo boxes are handled apart because their captions are a list of items, and neither
        // textOf nor setTextOf deals with those. For a source of any other type this lookup gives
        // nullptr and the rule goes on to the single text case.
        if (auto* combo = root->findChild<QComboBox*>(source)) {
            for (const char* target : rule.targets) {
                auto* copy = root->findChild<QComboBox*>(QString::fromLatin1(target));
                // Copies as many items as both boxes have: from six items to a box with four,
                // items 0 to 3 are renamed and nothing is added. The test of copy comes first in
                // the condition, so a missing target ends the loop before its count is asked for.
                for (int i = 0; copy && i < combo->count() && i < copy->count(); ++i)
                    copy->setItemText(i, combo->itemText(i));
            }
            // The rule is finished here. Going on would treat the combo box as a possible tab page
            // and write the resulting text over the targets.
            continue;
        }
        QObject* from = root->findChild<QObject*>(source);
        // Without a source the targets keep their present texts; they are not cleared. This
        // happens when root holds just some of the named controls.
        if (!from)
            continue;
        const QString text = textOf(from);
        for (const char* target : rule.targets) {
            // Each target is looked up on its own, so one that is missing does not stop the rest
            // of the rule.
            if (QObject* to = root->findChild<QObject*>(QString::fromLatin1(target)))
                setTextOf(to, text);
        }
    }

    // Replaces three tab captions for this edition, in English alone; in the other languages the
    // table's texts stay. It must come after the table pass, which has just set "TabSheet2" to
    // "In1". It also comes after the copying, so "Label92" and "Label93", which take their text
    // from "TabSheet2" and "TabSheet3", keep "In1" and "In2" while the tabs read "Area 1" and
    // "Area 2".
    if (edition == 20 && language == Language::English) {
        setKey(root, QStringLiteral("TabSheet2"), QStringLiteral("Area 1"));
        setKey(root, QStringLiteral("TabSheet3"), QStringLiteral("Area 2"));
        setKey(root, QStringLiteral("TabSheet11"), QStringLiteral("Area 3"));
    }
    // Unlike the block above, this one applies in all languages. Hungarian has its own wording,
    // and the other three share the English "Window size", so a German screen of this edition
    // shows that in place of the table's "Bildschirmgröße". A new language would get the English
    // text too unless it is given a case here.
    if (edition == 50) {
        setKey(root, QStringLiteral("Kpernyfelbontsbelltsa1"),
               language == Language::Hungarian ? QStringLiteral("Ablak méret változtatás")
                                               : QStringLiteral("Window size"));
    }
}

} // namespace quorda::config::ui
