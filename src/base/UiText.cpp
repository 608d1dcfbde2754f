/*
 * Supplies the user-interface texts in four languages from one constant table, with one row per
 * text id and one column per language. languageFromSetting() and languageFromIndex() turn a stored
 * setting or a number into a Language, with Hungarian for anything unusable, and uiText() uses
 * that Language as the column number. Texts are returned as they stand, so placeholders such as %1
 * and lists joined by "|" are left for the caller to handle. uiLocale() gives the matching locale
 * for dates and numbers. The table is constant, so there is no setup and no order of calls to
 * keep.
 */
#include "base/UiText.h"

#include <array>

namespace quorda {
namespace {

// One row of the table. It holds pointers to string literals, so the whole table is a compile-time
// constant and a QString is made only when uiText() is asked for a text. To add a text, add its id
// to TextId and one row here; the assertion after the table stops the build when the two counts
// differ.
struct TextRow {
    // The search key. Rows are found by id and not by position, so they can be grouped by subject
    // in any order. Each id must have exactly one row: uiText() returns the first match, and the
    // assertion compares only totals, so one id entered twice and another left out would still add
    // up.
    TextId id;
    // The order of the columns is part of the lookup, because uiText() indexes this array with the
    // Language value. All four entries must be given: a shorter list still compiles, leaves null
    // pointers at the end and shows as empty text in those languages. Translations of one row must
    // use the same placeholder numbers but may place them freely, as the phone number row does
    // with %1 first in Hungarian and last in English. Lists joined by "|" need the same number of
    // items in the same order, and a trailing space in a prefix text separates it from the value
    // that follows.
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian (UTF-8)
};

// clang-format off
constexpr TextRow kTexts[] = {
    {TextId::ReadRunning, {"Összes adat kiolvasása folyamatban...", "Readout in progress...", "Daten werden ausgelesen...", "Odčitavanje v teku ..."}},
    {TextId::ReadDone, {"Összes adat kiolvasása sikeres!", "Successful readout!", "Auslesen erfolgreich!", "Odčitavanje uspešno!"}},
    {TextId::SendRunning, {"Összes adat elküldése folyamatban...", "Data sending in progress...", "Daten werden gesendet...", "Pošiljanje podatkov v teku ..."}},
    {TextId::ClockStep, {"Óra szinkronozása a PC órájával folyamatban...", "GSM time sync in progress...", "GSM Zeit wird synchronisiert...", "GSM sinhronizacija časa v teku..."}},
    {TextId::SendDone, {"Adatküldés sikeres!", "Data send successful!", "Daten erfolgreich gesendet!", "Podatki uspešno poslani!"}},
    {TextId::SendAllContactId, {"Összes ContactID kód küldése", "Send all ContactID code", "Alle ContactID-Codes senden", "Pošlji vse kode ContactID"}},
    {TextId::RestartQuestion, {"Biztosan újra akarja indítani az eszközt?", "Are you sure you want to restart the module?", "Wollen Sie das Modul wirklich neu starten?", "Ali res želite ponovno zagnati modul?"}},
    {TextId::QuitQuestion, {"Művelet van folyamatban, biztosan ki akar lépni???", "Operation in progress, are you sure to quit???", "Vorgang läuft, wirklich beenden???", "Operacija je v teku, ste prepričani da želite končati???"}},
    {TextId::ProgramStop, {"GSM program leállítása...!", "GSM program shutdown...!", "GSM Programm wird heruntergefahren...!", "GSM izklop programa...!"}},
    {TextId::ModemMode, {"GSM modem mode!", "GSM modem mode!", "GSM Modem Modus!", "GSM modemski način!"}},
    {TextId::RouteCheck, {"GSM Route check...", "GSM Route check...", "GSM Route wird überprüft...", "Preverjanje poti GSM..."}},
    {TextId::ModemOk, {"GSM modem mode OK!", "GSM modem mode OK!", "GSM Modem Modus OK!", "GSM modemski način OK!"}},
    {TextId::VersionCheck, {"GSM ellenőrzése", "GSM check", "GSM-Prüfung", "GSM preverba"}},
    {TextId::VersionPrefix, {"Modul szoftver verzió: ", "Software version of the module: ", "Software Version des Moduls: ", "Programska različica modula: "}},
    {TextId::ClockInProgress, {"Óra szinkronozása a PC órájával folyamatban...", "GSM time sync in progress...", "GSM Zeit wird synchronisiert...", "GSM sinhronizacija časa v teku..."}},
    {TextId::ClockSuccess, {"Óra szinkronozása a PC órájával sikeres", "GSM time sync successful", "GSM Zeit Synchronisation OK", "GSM sinhronizacija časa uspešna"}},
    // %1 is the port name.
    {TextId::NoReply, {"%1: a modul nem válaszol, ismétlés... Ellenőrizze a kábelt és a tápellátást, vagy állítsa le a műveletet.", "%1: the module does not answer, retrying... Check the cable and the power supply, or stop the operation.", "%1: das Modul antwortet nicht, Wiederholung... Prüfen Sie Kabel und Stromversorgung oder brechen Sie den Vorgang ab.", "%1: modul se ne odziva, ponavljam ... Preverite kabel in napajanje ali ustavite operacijo."}},
    {TextId::PortUnavailable, {"%1 nem nyitható meg: %2", "%1 cannot be opened: %2", "%1 kann nicht geöffnet werden: %2", "%1 ni mogoče odpreti: %2"}},
    // Port doctor. %1 is the device path throughout.
    // %2 lists the ports that are present.
    {TextId::DoctorDeviceOk, {"%1 megnyitható.", "%1 can be opened.", "%1 lässt sich öffnen.", "%1 je mogoče odpreti."}},
    {TextId::DoctorMissing, {"%1 nem létezik: csatlakoztatva van az átalakító? Meglévő portok: %2", "%1 does not exist: is the adapter plugged in? Ports present: %2", "%1 existiert nicht: ist der Adapter angesteckt? Vorhandene Ports: %2", "%1 ne obstaja: je adapter priključen? Prisotna vrata: %2"}},
    {TextId::DoctorNoPorts, {"nincs soros port", "no serial port", "kein serieller Port", "ni serijskih vrat"}},
    // %2 is the group of the device, %3 the user.
    {TextId::DoctorPermission, {"%1: hozzáférés megtagadva. Lépjen be a(z) \"%2\" csoportba: sudo usermod -aG %2 %3 — majd jelentkezzen ki és be újra.", "%1: permission denied. Join the group \"%2\": sudo usermod -aG %2 %3 — then log out and in again.", "%1: Zugriff verweigert. Treten Sie der Gruppe \"%2\" bei: sudo usermod -aG %2 %3 — dann ab- und wieder anmelden.", "%1: dostop zavrnjen. Pridružite se skupini \"%2\": sudo usermod -aG %2 %3 — nato se odjavite in znova prijavite."}},
    {TextId::DoctorRelogin, {"%1: hozzáférés megtagadva. %3 már tagja a(z) \"%2\" csoportnak, de ez a munkamenet korábban indult: jelentkezzen ki és be újra.", "%1: permission denied. %3 is in the group \"%2\", but this session started before that: log out and in again.", "%1: Zugriff verweigert. %3 ist in der Gruppe \"%2\", aber diese Sitzung begann davor: ab- und wieder anmelden.", "%1: dostop zavrnjen. %3 je v skupini \"%2\", vendar se je ta seja začela prej: odjavite se in znova prijavite."}},
    // %2 names the processes, e.g. "minicom (PID 4711)".
    {TextId::DoctorBusy, {"%1 foglalt, egy másik program használja: %2. Zárja be, majd próbálja újra.", "%1 is busy, another program holds it: %2. Close it, then try again.", "%1 ist belegt, ein anderes Programm hält ihn: %2. Schließen Sie es und versuchen Sie es erneut.", "%1 je zaseden, uporablja ga drug program: %2. Zaprite ga in poskusite znova."}},
    {TextId::DoctorFree, {"%1: más program nem használja.", "%1: no other program holds it.", "%1: kein anderes Programm hält ihn.", "%1: noben drug program ga ne uporablja."}},
    {TextId::DoctorOpenFailed, {"%1 nem nyitható meg: %2", "%1 cannot be opened: %2", "%1 kann nicht geöffnet werden: %2", "%1 ni mogoče odpreti: %2"}},
    {TextId::DoctorModemManager, {"A ModemManager fut: az újonnan csatlakoztatott soros átalakítókba AT parancsokat küld, és lefoglalhatja őket. Telepítse a 60-quorda.rules udev szabályt az /etc/udev/rules.d/ mappába (utána: sudo udevadm control --reload), vagy: sudo systemctl stop ModemManager", "ModemManager is running: it sends AT commands into newly plugged serial adapters and may hold them. Install the udev rule 60-quorda.rules into /etc/udev/rules.d/ (then: sudo udevadm control --reload), or: sudo systemctl stop ModemManager", "ModemManager läuft: er sendet AT-Befehle an neu angesteckte serielle Adapter und kann sie belegen. Installieren Sie die udev-Regel 60-quorda.rules nach /etc/udev/rules.d/ (dann: sudo udevadm control --reload) oder: sudo systemctl stop ModemManager", "ModemManager teče: v na novo priključene serijske adapterje pošilja ukaze AT in jih lahko zasede. Namestite pravilo udev 60-quorda.rules v /etc/udev/rules.d/ (nato: sudo udevadm control --reload) ali: sudo systemctl stop ModemManager"}},
    {TextId::DoctorBrltty, {"A brltty fut: a CH340 és CP210x USB átalakítókat Braille-kijelzőnek nézi és lefoglalja, a port eltűnik. Távolítsa el (sudo apt remove brltty), vagy tiltsa le az udev szabályát: sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules", "brltty is running: it claims CH340 and CP210x USB adapters as braille displays and the port disappears. Remove it (sudo apt remove brltty) or mask its udev rule: sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules", "brltty läuft: es belegt CH340- und CP210x-USB-Adapter als Braillezeilen, und der Port verschwindet. Entfernen Sie es (sudo apt remove brltty) oder deaktivieren Sie seine udev-Regel: sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules", "brltty teče: adapterje USB CH340 in CP210x zasede kot brajeve vrstice in vrata izginejo. Odstranite ga (sudo apt remove brltty) ali onemogočite njegovo pravilo udev: sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules"}},
    // %1 is the program name.
    {TextId::DoctorServiceAbsent, {"%1 nem fut.", "%1 is not running.", "%1 läuft nicht.", "%1 ne teče."}},
    // %1 is the port, %2 the system's reason (SystemReason), last so that what to do is read first.
    {TextId::PortLost, {"%1 elveszett (kihúzták az átalakítót?). Csatlakoztassa újra, és a művelet folytatódik, vagy állítsa le. %2", "%1 was lost (adapter unplugged?). Plug it back in and the operation goes on, or stop it. %2", "%1 ging verloren (Adapter abgezogen?). Stecken Sie ihn wieder an, dann geht der Vorgang weiter, oder brechen Sie ihn ab. %2", "%1 je izgubljen (adapter izklopljen?). Znova ga priključite in operacija se nadaljuje, ali pa jo ustavite. %2"}},
    {TextId::PortOtherDevice, {"%1 visszatért, de most egy %2 típusú eszköz válaszol rajta a várt %3 helyett. A művelet leállt, semmi nem ment ki rá. Csatlakoztassa a megfelelő eszközt, és indítsa újra a műveletet.", "%1 came back, but a device of kind %2 answers there now instead of kind %3. The operation stopped and nothing was sent to it. Connect the right device and start the operation again.", "%1 ist wieder da, aber dort antwortet jetzt ein Gerät vom Typ %2 statt vom Typ %3. Der Vorgang wurde abgebrochen, an das Gerät wurde nichts gesendet. Schließen Sie das richtige Gerät an und starten Sie den Vorgang erneut.", "%1 je spet na voljo, vendar se na njem zdaj oglaša naprava vrste %2 namesto vrste %3. Operacija je ustavljena in napravi ni bilo nič poslano. Priključite pravo napravo in znova zaženite operacijo."}},
    // Every window says what happens and what to do: the port window, detection, silence.
    {TextId::PortWindowTitle, {"Soros port választása", "Choose the serial port", "Seriellen Port wählen", "Izbira serijskih vrat"}},
    {TextId::PortWindowOk, {"Rendben", "OK", "OK", "V redu"}},
    {TextId::PortSearchButton, {"Eszköz keresése a portokon", "Search the ports for the device", "Ports nach dem Gerät durchsuchen", "Poišči napravo na vratih"}},
    {TextId::PortSearchStop, {"Keresés leállítása", "Stop the search", "Suche abbrechen", "Ustavi iskanje"}},
    // %1 is the port being tried.
    {TextId::PortSearching, {"Keresés: %1 ...", "Searching %1 ...", "Suche an %1 ...", "Iskanje na %1 ..."}},
    {TextId::PortSearchNothing, {"Egyik porton sem válaszolt eszköz. Ellenőrizze a kábelt és az eszköz tápellátását, majd keressen újra.", "No device answered on any port. Check the cable and the device's power supply, then search again.", "An keinem Port hat ein Gerät geantwortet. Prüfen Sie das Kabel und die Stromversorgung des Geräts und suchen Sie erneut.", "Na nobenih vratih se ni odzvala nobena naprava. Preverite kabel in napajanje naprave ter poiščite znova."}},
    // %1 is the port where a device answered.
    {TextId::PortSearchFound, {"Eszköz található: %1. A „Rendben” gombbal ezen a porton folytatódik a felismerés.", "Device found at %1. \"OK\" goes on with the detection on this port.", "Gerät gefunden an %1. Mit „OK“ geht die Erkennung an diesem Port weiter.", "Naprava najdena na %1. Z »V redu« se prepoznavanje nadaljuje na teh vratih."}},
    {TextId::DetectionPortHint, {"Válasszon portot a „COM port” gombbal.", "Choose the port with the \"COM port\" button.", "Wählen Sie den Port mit der Schaltfläche „COM port“.", "Vrata izberite z gumbom »COM port«."}},
    // %1 is the port.
    {TextId::DetectionNoAnswer, {"%1: nem válaszol eszköz. Ellenőrizze a kábelt és az eszköz tápellátását, vagy válasszon portot a „COM port” gombbal.", "%1: no device answers. Check the cable and the device's power supply, or choose the port with the \"COM port\" button.", "%1: kein Gerät antwortet. Prüfen Sie das Kabel und die Stromversorgung des Geräts, oder wählen Sie den Port mit der Schaltfläche „COM port“.", "%1: nobena naprava se ne odziva. Preverite kabel in napajanje naprave ali izberite vrata z gumbom »COM port«."}},
    // %1 is the port.
    {TextId::DeviceNotAnswering, {"%1: az eszköz nem válaszol, ismétlés... Ellenőrizze a kábelt és a tápellátást, vagy állítsa le a műveletet.", "%1: the device does not answer, retrying... Check the cable and the power supply, or stop the operation.", "%1: das Gerät antwortet nicht, Wiederholung... Prüfen Sie Kabel und Stromversorgung oder brechen Sie den Vorgang ab.", "%1: naprava se ne odziva, ponavljam ... Preverite kabel in napajanje ali ustavite operacijo."}},
    // What the operating system said, always at the end of a message. %1 is its text.
    {TextId::SystemReason, {"(A rendszer üzenete: %1)", "(The system says: %1)", "(Meldung des Systems: %1)", "(Sporočilo sistema: %1)"}},
    {TextId::LanguageMenuItems, {"Magyar|English|Deutsch|Slovenščina", "Magyar|English|Deutsch|Slovenščina", "Magyar|English|Deutsch|Slovenščina", "Magyar|English|Deutsch|Slovenščina"}},
    {TextId::SimNamesFilter, {"SIM nevek (*.sim)", "SIM names (*.sim)", "SIM-Namen (*.sim)", "Imena SIM (*.sim)"}},
    {TextId::VoiceFilesFilter, {"Hangfájlok (*.wav);;Minden fájl (*.*)", "Voice files (*.wav);;All files (*.*)", "Sprachdateien (*.wav);;Alle Dateien (*.*)", "Glasovne datoteke (*.wav);;Vse datoteke (*.*)"}},
    {TextId::ChartTitle, {"GSM térerő", "GSM signal strength", "GSM-Signalstärke", "Moč signala GSM"}},
    {TextId::ChartReadButton, {"Olvasás", "Read", "Lesen", "Preberi"}},
    {TextId::ChartZoomButton, {"Nagyítás", "Zoom", "Zoom", "Povečava"}},
    {TextId::ChartClearButton, {"Törlés", "Clear", "Löschen", "Počisti"}},
    {TextId::ChartSignalAxis, {"Térerő (0–31)", "Signal (0–31)", "Signal (0–31)", "Signal (0–31)"}},
    {TextId::ChartSampleAxis, {"Minták", "Samples", "Messwerte", "Vzorci"}},
    {TextId::ConverterApnHint, {"pl. internet", "e.g. internet", "z. B. internet", "npr. internet"}},
    {TextId::ConverterDeviceName, {"GPRS–ContactID konverter", "GPRS to Contact ID converter", "GPRS-Contact-ID-Umsetzer", "Pretvornik GPRS v Contact ID"}},
    {TextId::PinErrorHint, {"Lehet, hogy a SIM kártyán a PIN kód kérése már ki van kapcsolva.", "The SIM card's PIN lock may already be off.", "Die PIN-Abfrage der SIM-Karte ist vielleicht schon ausgeschaltet.", "Zaklepanje s kodo PIN je na kartici SIM morda že izklopljeno."}},
    // %1 is the cell's column heading, %2 its row (1..), %3 the value typed.
    {TextId::AreaCellError, {"Hibás GPS érték a(z) „%1” oszlop %2. sorában: „%3”. Fokban adja meg, tizedesponttal, pl. 47.4979 (szélesség -90 és 90, hosszúság -180 és 180 között).", "Wrong GPS value in column \"%1\", row %2: \"%3\". Give degrees with a decimal point, e.g. 47.4979 (latitude between -90 and 90, longitude between -180 and 180).", "Falscher GPS-Wert in Spalte „%1“, Zeile %2: „%3“. Geben Sie Grad mit Dezimalpunkt an, z. B. 47.4979 (Breite zwischen -90 und 90, Länge zwischen -180 und 180).", "Napačna vrednost GPS v stolpcu »%1«, vrstica %2: »%3«. Vnesite stopinje z decimalno piko, npr. 47.4979 (širina med -90 in 90, dolžina med -180 in 180)."}},
    // Installation report.
    {TextId::ReportTitle, {"Telepítési jegyzőkönyv", "Installation report", "Installationsprotokoll", "Poročilo o namestitvi"}},
    {TextId::ReportClientSection, {"Ügyfél adatai", "Client data", "Kundendaten", "Podatki o stranki"}},
    {TextId::ReportModuleSection, {"Modul", "Module", "Modul", "Modul"}},
    {TextId::ReportKind, {"Modul típus", "Module kind", "Modultyp", "Vrsta modula"}},
    {TextId::ReportSoftware, {"Szoftver verzió", "Software version", "Softwareversion", "Različica programske opreme"}},
    {TextId::ReportDate, {"Jegyzőkönyv dátuma", "Date of the report", "Datum des Protokolls", "Datum poročila"}},
    {TextId::ReportUnknown, {"nem ismert", "unknown", "unbekannt", "ni znano"}},
    {TextId::ReportPhones, {"Telefonszámok", "Phone numbers", "Rufnummern", "Telefonske številke"}},
    // %1 is the position of the phone number (1..8).
    {TextId::ReportPhoneNumber, {"%1. telefonszám", "Phone number %1", "Rufnummer %1", "Telefonska številka %1"}},
    // %1 is the number of the input.
    {TextId::ReportInput, {"%1. bemenet", "Input %1", "Eingang %1", "Vhod %1"}},
    {TextId::ReportOutputs, {"Kimenetek", "Outputs", "Ausgänge", "Izhodi"}},
    {TextId::ReportTamper, {"Tamper", "Tamper", "Sabotage", "Sabotaža"}},
    {TextId::ReportSupply, {"Tápmonitor", "Supply monitor", "Versorgungsüberwachung", "Nadzor napajanja"}},
    {TextId::ReportLifeSignal, {"Életjel", "Life signal", "Lebenszeichen", "Življenjski signal"}},
    {TextId::ReportOther, {"Egyéb beállítások", "Other settings", "Weitere Einstellungen", "Druge nastavitve"}},
    {TextId::ReportTemperature, {"Hőmérséklet", "Temperature", "Temperatur", "Temperatura"}},
    {TextId::ReportGps, {"GPS", "GPS", "GPS", "GPS"}},
    {TextId::ReportSpeed, {"Sebesség", "Speed", "Geschwindigkeit", "Hitrost"}},
    {TextId::ReportLift, {"Emelés", "Lift", "Anheben", "Dvig"}},
    {TextId::ReportGprs, {"GPRS", "GPRS", "GPRS", "GPRS"}},
    {TextId::ReportCidSms, {"CID/SMS", "CID/SMS", "CID/SMS", "CID/SMS"}},
    {TextId::ReportMasked, {"(rejtve)", "(hidden)", "(verborgen)", "(skrito)"}},
    {TextId::ReportInstallerSignature, {"Telepítő aláírása", "Installer's signature", "Unterschrift des Installateurs", "Podpis inštalaterja"}},
    {TextId::ReportCustomerSignature, {"Ügyfél aláírása", "Customer's signature", "Unterschrift des Kunden", "Podpis stranke"}},
    // %1 is the page number, %2 the number of pages.
    {TextId::ReportPage, {"%1 / %2. oldal", "Page %1 of %2", "Seite %1 von %2", "Stran %1 od %2"}},
    // %1 is the file.
    {TextId::ReportSaved, {"A jegyzőkönyv elmentve: %1", "The report was saved: %1", "Das Protokoll wurde gespeichert: %1", "Poročilo je shranjeno: %1"}},
    // Values as the settings lists show them. %1 is the list of phone numbers ("1, 3").
    {TextId::ValueYes, {"igen", "yes", "ja", "da"}},
    {TextId::ValueNo, {"nem", "no", "nein", "ne"}},
    {TextId::ValueNoPhones, {"nincs", "none", "keine", "nobena"}},
    {TextId::ValuePhones, {"telefonszámok %1", "phones %1", "Rufnummern %1", "telefonske številke %1"}},
    {TextId::ValueNoChoice, {"(nincs)", "(none)", "(keine)", "(brez)"}},
    {TextId::ValueNoCode, {"(nincs kód)", "(no code)", "(kein Code)", "(brez kode)"}},
    // %1 is ValuePhones or ValueNoPhones.
    {TextId::ValueSmsTo, {", SMS: %1", ", SMS to %1", ", SMS an %1", ", SMS na %1"}},
    {TextId::ValueRows, {"%1 sor", "%1 rows", "%1 Zeilen", "%1 vrstic"}},
    {TextId::ValueDays, {"nap", "days", "Tage", "dni"}},
    // %1 is the grid's name, %2 the row.
    {TextId::GridRowLabel, {"%1, %2. sor", "%1 row %2", "%1 Zeile %2", "%1, vrstica %2"}},
    {TextId::DumpDeviceKind, {"Eszköz típusa: %1", "Device kind: %1", "Gerätetyp: %1", "Vrsta naprave: %1"}},
    // %1 is the name of a ContactID message; its switch says whether it is sent.
    {TextId::DeviceFieldSwitch, {"%1 bekapcsolva", "%1 on", "%1 ein", "%1 vklopljeno"}},
    {TextId::VerifyOk, {"ellenőrizve", "verified", "geprüft", "preverjeno"}},
    // %1 is the number of bytes.
    {TextId::VerifyFailed, {"NINCS ellenőrizve: %1 bájt másként olvasható vissza", "NOT verified: %1 byte(s) read back otherwise", "NICHT geprüft: %1 Byte(s) werden anders zurückgelesen", "NI preverjeno: %1 bajtov se prebere drugače"}},
    // %1 is the setting, %2 the value sent, %3 the value read back.
    {TextId::VerifySetting, {"%1: küldve %2, a modulban %3", "%1: sent %2, module has %3", "%1: gesendet %2, im Modul %3", "%1: poslano %2, modul ima %3"}},
    // %1 lists the addresses.
    {TextId::VerifyAddresses, {"cím(ek): %1", "address(es) %1", "Adresse(n) %1", "naslov(i) %1"}},
    {TextId::BundleSaved, {"A diagnosztikai csomag elmentve: %1. Küldje el a támogatásnak; telefonszámok, kódok, PIN és APN rejtve.", "The diagnostics bundle was saved: %1. Send it to support; phone numbers, codes, the PIN and the APN are hidden in it.", "Das Diagnosepaket wurde gespeichert: %1. Senden Sie es an den Support; Rufnummern, Codes, PIN und APN sind darin verborgen.", "Diagnostični paket je shranjen: %1. Pošljite ga podpori; telefonske številke, kode, PIN in APN so v njem skriti."}},
    {TextId::OperationStopped, {"Művelet leállítva.", "Operation stopped.", "Vorgang gestoppt.", "Operacija ustavljena."}},
    {TextId::PinCaption, {"PIN kód kikapcsolás", "PIN code switching off", "PIN-Abfrage wird deaktiviert", "Izklop PIN KODE"}},
    {TextId::PinPrompt, {"Kérjük adja meg a SIM kártya PIN kódját", "Please enter PIN for SIM card", "Bitte PIN-Code eingeben", "Prosimo, vnesite PIN za SIM kartico"}},
    {TextId::BadPin, {"Bad PIN", "Bad PIN", "Falscher PIN", "Napačen PIN"}},
    {TextId::PinWaiting, {"SIM PIN CODE OFF, Waiting...", "SIM PIN CODE OFF, Waiting...", "SIM PIN CODE AUS, Bitte Warten...", "IZKLOP SIM PIN KODE, Čakam..."}},
    {TextId::PinError, {"SIM PIN CODE OFF, ERROR", "SIM PIN CODE OFF, ERROR", "SIM PIN CODE AUS, Fehler", "IZKLOP SIM PIN KODE, Napaka"}},
    {TextId::PinTimeout, {"PIN kód hiba", "PIN CODE ERROR", "PIN-Code-Fehler", "NAPAKA KODE PIN"}},
    {TextId::PinOk, {"PIN CODE OK", "PIN CODE OK", "PIN CODE OK", "PIN KODA OK"}},
    {TextId::PinOff, {"PIN CODE OFF", "PIN CODE OFF", "PIN CODE AUS", "PIN KODA IZKLOP"}},
    {TextId::DataCallCaption, {"adathívás", "Data call", "Datenanruf", "Podatkovni klic"}},
    {TextId::VoiceCallCaption, {"VOICE hívás", "VOICE call", "Sprachanruf", "Glasovni klic"}},
    {TextId::CallPrompt, {"Kérjük adja meg a telefonszámot, amit felhívjunk", "Phone number", "Rufnummer", "Telefonska številka"}},
    {TextId::SmsPrompt, {"Kérjük adja meg a telefonszámot, amire SMS-t küldjünk", "Phone number", "Rufnummer", "Telefonska številka"}},
    {TextId::SmsTestCaption, {"SMS test", "SMS test", "SMS-Test", "Test SMS"}},
    {TextId::SmsText, {"Teszt SMS", "Test SMS", "Testen SMS", "Testiram SMS"}},
    {TextId::SmsSending, {"Teszt SMS küldése", "Test SMS send", "Test-SMS wird gesendet", "Pošiljanje testnega SMS"}},
    {TextId::TestSend, {"Test send...", "Test send...", "Testsendung...", "Testno pošiljanje..."}},
    {TextId::ImeiPrefix, {"IMEI number: ", "IMEI number: ", "IMEI-Nummer: ", "Številka IMEI: "}},
    {TextId::PhonebookRead, {"GSM phonebook read...", "GSM phonebook read...", "GSM Telefonbuch wird gelesen...", "Berem GSM imenik..."}},
    {TextId::PhonebookReadReady, {"GSM telefonkönyv beolvasva", "GSM phonebook read, ready", "GSM-Telefonbuch fertig gelesen", "Imenik GSM prebran, pripravljen"}},
    {TextId::PhonebookWrite, {"GSM phonebook write...", "GSM phonebook write...", "schreibe GSM Telefonbuch...", "GSM imenik vpis..."}},
    {TextId::PhonebookWriteOk, {"Phonebook write OK", "Phonebook write OK", "Telefonbuch schreiben OK", "Vpis imenika OK"}},
    // %1 is the refused value.
    {TextId::BadNumber, {"Hibás telefonszám: „%1” (csak számjegy, kezdő +, * és # lehet benne, legfeljebb 20 karakter)", "Bad phone number: \"%1\" (digits, a leading +, * and # only, at most 20 characters)", "Ungültige Rufnummer: „%1“ (nur Ziffern, ein führendes +, * und #, höchstens 20 Zeichen)", "Napačna telefonska številka: »%1« (samo števke, začetni +, * in #, največ 20 znakov)"}},
    {TextId::BadName, {"Hibás név: „%1” (idézőjel és vezérlőkarakter nem lehet benne, legfeljebb 33 karakter)", "Bad name: \"%1\" (no quotes or control characters, at most 33 characters)", "Ungültiger Name: „%1“ (keine Anführungszeichen oder Steuerzeichen, höchstens 33 Zeichen)", "Napačno ime: »%1« (brez narekovajev in kontrolnih znakov, največ 33 znakov)"}},
    {TextId::BadSmsText, {"Hibás SMS szöveg: „%1”", "Bad SMS text: \"%1\"", "Ungültiger SMS-Text: „%1“", "Napačno besedilo SMS: »%1«"}},
    {TextId::BadLocation, {"Hibás SIM hely: %1 (1 és 99 között)", "Bad SIM location: %1 (1 to 99)", "Ungültiger SIM-Speicherplatz: %1 (1 bis 99)", "Napačno mesto na SIM: %1 (od 1 do 99)"}},
    // %1 is the grid row, %2 the reason.
    {TextId::PhonebookRowInvalid, {"A telefonkönyv %1. sora nem küldhető el: %2. Semmi sem lett elküldve.", "Phonebook row %1 cannot be sent: %2. Nothing was sent.", "Telefonbuchzeile %1 kann nicht gesendet werden: %2. Es wurde nichts gesendet.", "Vrstice imenika %1 ni mogoče poslati: %2. Nič ni bilo poslano."}},
    {TextId::PhonebookRowRefused, {"A SIM nem fogadta el a telefonkönyv %1. sorát (%2); az írás leállt.", "The SIM refused phonebook row %1 (%2); writing stopped.", "Die SIM hat Telefonbuchzeile %1 abgelehnt (%2); Schreiben abgebrochen.", "SIM je zavrnila vrstico imenika %1 (%2); vpis ustavljen."}},
    // %1 is the modem's answer.
    {TextId::SmsSent, {"Teszt SMS elküldve (%1)", "Test SMS sent (%1)", "Test-SMS gesendet (%1)", "Testni SMS poslan (%1)"}},
    {TextId::SmsFailed, {"A teszt SMS nem ment el: %1", "Test SMS not sent: %1", "Test-SMS nicht gesendet: %1", "Testni SMS ni bil poslan: %1"}},
    {TextId::SmsUnconfirmed, {"A modem nem igazolta vissza a teszt SMS elküldését: lehet, hogy elment, lehet, hogy nem. Újraküldés előtt nézze meg a címzett telefonján.", "The modem did not confirm the test SMS: it may or may not have been sent. Check the receiving phone before sending it again.", "Das Modem hat die Test-SMS nicht bestätigt: Sie wurde vielleicht gesendet, vielleicht auch nicht. Prüfen Sie vor einem erneuten Senden das Empfängertelefon.", "Modem ni potrdil testnega SMS-a: morda je bil poslan, morda tudi ne. Pred ponovnim pošiljanjem preverite telefon prejemnika."}},
    {TextId::ModemNoAnswer, {"nincs válasz a modemtől", "no answer from the modem", "keine Antwort vom Modem", "ni odgovora modema"}},
    {TextId::ImeiFailed, {"Az IMEI nem olvasható: %1", "The IMEI cannot be read: %1", "IMEI kann nicht gelesen werden: %1", "IMEI ni mogoče prebrati: %1"}},
    {TextId::ModemModeNotice, {"Modem módban, amíg újra nem indítja", "In modem mode until restarted", "Im Modem-Modus bis zum Neustart", "V modemskem načinu do ponovnega zagona"}},
    // %1 is the modem's answer.
    {TextId::PhonebookReadRefused, {"A SIM egyetlen telefonkönyv-helyet sem adott ki (%1); kell még a PIN kód?", "The SIM refused every phonebook location (%1); does it still need its PIN?", "Die SIM hat jeden Telefonbuchplatz verweigert (%1); braucht sie noch ihre PIN?", "SIM je zavrnila vsa mesta imenika (%1); ali še potrebuje PIN?"}},
    // A PIN line whose answer was lost is never sent again: three wrong PINs lock the SIM.
    {TextId::PinUnknown, {"Nem jött válasz a PIN sorra: nem tudni, elfogadta-e a SIM. Újabb próba előtt ellenőrizze a SIM kártyát (például egy telefonban); három hibás PIN lezárja.", "No answer to the PIN line: whether the SIM took it is unknown. Check the SIM (in a phone, say) before trying again; three wrong PINs lock it.", "Keine Antwort auf die PIN-Zeile: Ob die SIM sie angenommen hat, ist unbekannt. Prüfen Sie die SIM (etwa in einem Telefon), bevor Sie es erneut versuchen; drei falsche PINs sperren sie.", "Ni odgovora na vrstico PIN: ni znano, ali jo je SIM sprejela. Pred ponovnim poskusom preverite SIM (na primer v telefonu); trije napačni PIN-i jo zaklenejo."}},
    // %1 the refused locations, %2 the modem's last refusal.
    {TextId::PhonebookReadPartial, {"Telefonkönyv beolvasva, de a SIM ezeket a helyeket nem adta ki: %1 (%2)", "Phonebook read, but the SIM refused these locations: %1 (%2)", "Telefonbuch gelesen, aber die SIM hat diese Plätze verweigert: %1 (%2)", "Imenik prebran, vendar je SIM zavrnila ta mesta: %1 (%2)"}},
    // %1 is the modem's answer as it came.
    {TextId::ImeiMalformed, {"A modem IMEI válasza hibás formájú: %1", "The modem's IMEI answer is malformed: %1", "Die IMEI-Antwort des Modems ist fehlerhaft: %1", "Odgovor modema z IMEI je napačne oblike: %1"}},
    // %1 the file, %2 the most bytes such a file may have: nothing of it is used.
    {TextId::FileTooLarge, {"%1: a fájl nagyobb %2 bájtnál, ekkora nem lehet; semmi sem lett belőle betöltve.", "%1: the file is larger than %2 bytes, more than such a file can be; nothing of it was used.", "%1: Die Datei ist größer als %2 Bytes, mehr als eine solche Datei haben kann; nichts davon wurde verwendet.", "%1: datoteka je večja od %2 bajtov, več kot ima lahko taka datoteka; nič od nje ni bilo uporabljeno."}},
    // %1 is the system's reason.
    {TextId::UploadReset, {"a szerver megszakította a kapcsolatot, mielőtt mindent átvett volna (%1)", "the server broke the connection off before taking everything (%1)", "der Server hat die Verbindung abgebrochen, bevor er alles übernommen hat (%1)", "strežnik je prekinil povezavo, preden je sprejel vse (%1)"}},
    // Module status window: error field (byte 2), registration field (byte 1), link panel.
    {TextId::StatusNoError, {"Nincs hiba", "No error", "Kein Fehler", "Ni napake"}},
    {TextId::StatusModemConfiguring, {"Modem konfigurálás", "Configuring modem", "Konfiguriere Modem", "Konfiguriranje modema"}},
    {TextId::StatusModuleNotSeen, {"GSM modul nem látható", "GSM module not found", "GSM Modul nicht gefunden", "GSM modula ni bilo mogoče najti"}},
    {TextId::StatusNoSim, {"SIM kártya nincs behelyezve", "SIM Card not inserted", "Keine SIM-Karte eingelegt", "SIM kartica ni vstavljena"}},
    {TextId::StatusSimLocked, {"SIM kártya PIN kóddal zárolva", "SIM card locked with PIN Code", "SIM-Karte durch PIN gesperrt", "SIM kartica zaklenjena s PIN kodo"}},
    {TextId::StatusModemMode, {"GSM Modem módban van", "GSM is in Modem mode", "GSM ist im Modem-Modus", "GSM je v Modemskem načinu "}},
    {TextId::StatusMonitorMode, {"GSM monitor mode", "GSM monitor mode", "GSM-Monitormodus", "GSM nadzorni način"}},
    // Followed by the decimal code.
    {TextId::StatusUnknownError, {"Ismeretlen hiba: ", "Unknown error: ", "Unbekannter Fehler: ", "Neznana napaka: "}},
    {TextId::StatusMemoryFault, {"MEMORY FAULT", "MEMORY FAULT", "SPEICHERFEHLER", "NAPAKA POMNILNIKA"}},
    {TextId::RegistrationNone, {"Hálózatra nincs feljelentkezve", "Not registered on network", "nicht im GSM-Netz eingebucht", "Ni registriran v omrežju"}},
    {TextId::RegistrationHome, {"Saját hálózatra feljelentkezve", "Registered on home network", "im Heim-Netz eingebucht", "Registriran na domačem omrežju"}},
    {TextId::RegistrationNoneAfterRoaming, {"Hálózatra nincs feljelentkezve, előző roaming volt", "Not registered on network, previously was roaming", "nach vorherigem Roaming-Netz bisher nicht eingebucht", "Ni registriran v omrežje, prej je bilo gostovanje"}},
    {TextId::RegistrationRoaming, {"Roaming hálózatra feljelentkezve", "Registered on roaming network", "im Roaming Netz eingebucht", "Registriran v gostojočem omrežju"}},
    // Followed by the decimal code.
    {TextId::RegistrationUnknown, {"Ismeretlen állapot: ", "Unknown state: ", "Unbekannter Zustand: ", "Neznano stanje: "}},
    {TextId::GsmTimePrefix, {"GSM Time: ", "GSM Time: ", "GSM Zeit: ", "GSM Čas: "}},
    {TextId::RegisterOk, {"REG ok", "REG ok", "REG OK", "REG ok"}},
    {TextId::LinkOk, {"COM OK", "COM OK", "COM OK", "COM OK"}},
    {TextId::LinkError, {"COM ERROR", "COM ERROR", "COM FEHLER", "COM NAPAKA"}},
    {TextId::ContactIdNone, {"Not", "Not", "Keiner", "Ni"}},
    {TextId::EventSourceInput1, {"1 Bemenet", "Input 1", "Eingang 1", "Vhod 1"}},
    {TextId::EventSourceInput2, {"2 Bemenet", "Input 2", "Eingang 2", "Vhod 2"}},
    {TextId::EventSourceInput3, {"3 Bemenet", "Input 3", "Eingang 3", "Vhod 3"}},
    {TextId::EventSourceInput4, {"4 Bemenet", "Input 4", "Eingang 4", "Vhod 4"}},
    {TextId::EventSourceTamper, {"Tamper", "Tamper", "Sabotage", "Sabotaža"}},
    {TextId::EventSourceSupply, {"Tápfeszültség", "Supply voltage", "Versorgungsspannung", "Napajalna napetost"}},
    {TextId::EventSourceTemperatureMax, {"Hőmérséklet max", "Temperature max", "Temperatur max", "Temperatura max"}},
    {TextId::EventSourceTemperatureMin, {"Hőmérséklet min", "Temperature min", "Temperatur min", "Temperatura min"}},
    {TextId::EventSourceUnknown, {"Ismeretlen", "Unknown", "Unbekannt", "Neznano"}},
    {TextId::RingNoData, {"Nincs rögzített térerő adat.", "No recorded data.", "Keine aufgezeichneten Daten.", "Ni zabeleženih podatkov."}},
    // %1 and %2 are the two pointer bytes as read.
    {TextId::RingPointerInvalid, {"Nincs rögzített térerő adat (a mutató érvénytelen: %1/%2).", "No recorded data (the ring pointer %1/%2 is not valid).", "Keine aufgezeichneten Daten (der Ringzeiger %1/%2 ist ungültig).", "Ni zabeleženih podatkov (kazalec %1/%2 ni veljaven)."}},
    // %1 is the needed version (e.g. 3.0), %2 the module's.
    {TextId::DiagnosticsNeedsVersion, {"Ehhez %1 vagy újabb modul szoftver verzió kell (a modulé %2).", "This needs module software version %1 or later (the module has %2).", "Dafür ist die Modul-Softwareversion %1 oder neuer nötig (das Modul hat %2).", "Za to je potrebna programska različica modula %1 ali novejša (modul ima %2)."}},
    // %1 is the device kind.
    {TextId::DiagnosticsNotForKind, {"A(z) %1 típusú modul ezt nem kínálja.", "Modules of kind %1 do not offer this.", "Module der Art %1 bieten das nicht an.", "Moduli vrste %1 tega ne ponujajo."}},
    {TextId::ChangesTitle, {"Változások küldés előtt", "Changes before sending", "Änderungen vor dem Senden", "Spremembe pred pošiljanjem"}},
    {TextId::ChangesIntro, {"A modulban ezek a beállítások változnak:", "These settings will change in the module:", "Diese Einstellungen werden im Modul geändert:", "V modulu se bodo spremenile te nastavitve:"}},
    {TextId::NoChanges, {"Egy beállítás sem változik.", "No setting changes.", "Keine Einstellung ändert sich.", "Nobena nastavitev se ne spremeni."}},
    {TextId::SendButton, {"Elküldés", "Send", "Senden", "Pošlji"}},
    {TextId::CancelButton, {"Mégse", "Cancel", "Abbrechen", "Prekliči"}},
    {TextId::SendCancelled, {"Küldés megszakítva, semmi sem ment el.", "Send cancelled, nothing was sent.", "Senden abgebrochen, nichts wurde gesendet.", "Pošiljanje preklicano, nič ni bilo poslano."}},
    {TextId::ReadFirstQuestion, {"A modul még nem volt kiolvasva. Kiolvassa és elmenti előbb a modul beállításait?", "The module has not been read yet. Read it and keep a backup first?", "Das Modul wurde noch nicht ausgelesen. Zuerst auslesen und eine Sicherung anlegen?", "Modul še ni bil prebran. Ga najprej preberem in shranim varnostno kopijo?"}},
    {TextId::VerifyRunning, {"Elküldött adatok ellenőrzése folyamatban...", "Verifying the sent data...", "Gesendete Daten werden geprüft...", "Preverjanje poslanih podatkov v teku..."}},
    {TextId::Verified, {"Adatküldés sikeres, ellenőrizve!", "Data send successful, verified!", "Daten erfolgreich gesendet, geprüft!", "Podatki uspešno poslani, preverjeno!"}},
    // %1: the settings and addresses that read back otherwise, one per line.
    {TextId::NotVerified, {"Az ellenőrzés hibát talált: a modul nem azt tárolta, amit küldött.\n%1", "Verify failed: the module did not store what was sent.\n%1", "Prüfung fehlgeschlagen: das Modul hat nicht gespeichert, was gesendet wurde.\n%1", "Preverjanje ni uspelo: modul ni shranil tega, kar je bilo poslano.\n%1"}},
    {TextId::NotVerifiedStatus, {"Ellenőrzés sikertelen!", "NOT verified!", "Prüfung fehlgeschlagen!", "Preverjanje ni uspelo!"}},
    {TextId::VerifyMenu, {"Ellenőrzés küldés után", "Verify after sending", "Nach dem Senden prüfen", "Preveri po pošiljanju"}},
    {TextId::RestoreBackupMenu, {"Mentés visszaállítása…", "Restore backup…", "Sicherung wiederherstellen…", "Obnovi varnostno kopijo…"}},
    {TextId::BackupsTitle, {"Mentések", "Backups", "Sicherungen", "Varnostne kopije"}},
    {TextId::BackupColumns, {"Idő|Típus|Ügyfél|Művelet", "Time|Kind|Client|Operation", "Zeit|Typ|Kunde|Vorgang", "Čas|Tip|Stranka|Operacija"}},
    {TextId::OpenButton, {"Megnyitás", "Open", "Öffnen", "Odpri"}},
    // %1 is the site register's file.
    {TextId::NoBackups, {"Nincs mentés ehhez a típushoz a nyilvántartásban: %1", "No snapshots of this kind in the register %1", "Keine Sicherungen dieses Typs im Verzeichnis %1", "V registru %1 ni varnostnih kopij te vrste"}},
    {TextId::SiteRegisterTitle, {"Ügyfélnyilvántartás", "Site register", "Kundenverzeichnis", "Register strank"}},
    {TextId::SiteRegisterMenu, {"Ügyfélnyilvántartás…", "Site register…", "Kundenverzeichnis…", "Register strank…"}},
    {TextId::SiteSearchHint, {"Keresés: ügyfélnév, cím, GSM szám, bármely telefonszám vagy APN", "Search: client name, address, GSM number, any phone number or APN", "Suche: Kundenname, Adresse, GSM-Nummer, jede Rufnummer oder APN", "Iskanje: ime stranke, naslov, številka GSM, katera koli telefonska številka ali APN"}},
    {TextId::SiteColumns, {"Ügyfél|Telepítési cím|GSM telefonszám|Riasztóközpont|Utolsó látogatás|Találat", "Client|Address|GSM number|Alarm panel|Last visit|Found by", "Kunde|Adresse|GSM-Nummer|Alarmzentrale|Letzter Besuch|Gefunden über", "Stranka|Naslov|Številka GSM|Alarmna centrala|Zadnji obisk|Najdeno po"}},
    // What a search found a site by, in the order: client name, address, GSM number, phone
    // number, account code, APN, server.
    {TextId::SiteMatchKinds, {"ügyfélnév|cím|GSM szám|telefonszám|ügyfélkód|APN|szerver", "client name|address|GSM number|phone number|account code|APN|server", "Kundenname|Adresse|GSM-Nummer|Rufnummer|Kundennummer|APN|Server", "ime stranke|naslov|številka GSM|telefonska številka|identifikacija|APN|strežnik"}},
    {TextId::SnapshotColumns, {"Idő|Művelet|Típus|Szoftver|Felhasználó", "Time|Operation|Kind|Software|User", "Zeit|Vorgang|Typ|Software|Benutzer", "Čas|Operacija|Tip|Programska oprema|Uporabnik"}},
    // Read, send, restore, import.
    {TextId::SnapshotOperations, {"Kiolvasás|Küldés|Visszaállítás|Importálás", "Read|Send|Restore|Import", "Auslesen|Senden|Wiederherstellen|Import", "Branje|Pošiljanje|Obnovitev|Uvoz"}},
    {TextId::UnassignedSnapshots, {"(ügyfélhez nem rendelt mentések)", "(unassigned snapshots)", "(nicht zugeordnete Sicherungen)", "(nedodeljene varnostne kopije)"}},
    {TextId::HistoryHeading, {"Előzmények (legújabb elöl)", "History (newest first)", "Verlauf (neueste zuerst)", "Zgodovina (najnovejše najprej)"}},
    // %1 and %2 are the times of the older and the newer snapshot.
    {TextId::DiffHeading, {"Különbségek: %1 → %2", "Differences: %1 → %2", "Unterschiede: %1 → %2", "Razlike: %1 → %2"}},
    {TextId::DiffPickTwo, {"Jelöljön ki két mentést az előzmények között, és itt látja, mi változott köztük.", "Select two snapshots in the history to see what changed between them.", "Wählen Sie im Verlauf zwei Sicherungen, um zu sehen, was sich dazwischen geändert hat.", "V zgodovini izberite dve varnostni kopiji, da vidite, kaj se je med njima spremenilo."}},
    {TextId::DiffOtherKinds, {"A két mentés különböző típusú eszközé, nem hasonlíthatók össze.", "The two snapshots are of different device kinds and cannot be compared.", "Die beiden Sicherungen gehören zu verschiedenen Gerätetypen und lassen sich nicht vergleichen.", "Varnostni kopiji sta različnih vrst naprav in ju ni mogoče primerjati."}},
    {TextId::OpenInConfigurator, {"Megnyitás a konfigurátorban", "Open in configurator", "Im Konfigurator öffnen", "Odpri v konfiguratorju"}},
    {TextId::ExportProfileButton, {"Exportálás profilfájlba…", "Export as profile…", "Als Profil exportieren…", "Izvozi kot profil…"}},
    // %1 is the file written.
    {TextId::ExportDone, {"Exportálva: %1", "Exported: %1", "Exportiert: %1", "Izvoženo: %1"}},
    {TextId::CloseButton, {"Bezárás", "Close", "Schließen", "Zapri"}},
    // %1 is the snapshot's time, %2 its client (or the unassigned text).
    {TextId::SnapshotOpened, {"Mentés megnyitva: %1, %2", "Snapshot opened: %1, %2", "Sicherung geöffnet: %1, %2", "Odprta varnostna kopija: %1, %2"}},
    {TextId::SiteProposal, {"A kiolvasott eszköz ehhez az ügyfélhez illik leginkább:", "The device read matches this site best:", "Das ausgelesene Gerät passt am besten zu diesem Kunden:", "Prebrana naprava se najbolje ujema s to stranko:"}},
    {TextId::AssignButton, {"Hozzárendelés", "Assign", "Zuordnen", "Dodeli"}},
    {TextId::LeaveUnassignedButton, {"Hozzárendelés nélkül", "Leave unassigned", "Nicht zuordnen", "Pusti nedodeljeno"}},
    // %1 is the client name.
    {TextId::SnapshotAssigned, {"A mentés ügyfele: %1", "Snapshot filed under: %1", "Sicherung zugeordnet: %1", "Varnostna kopija dodeljena: %1"}},
    {TextId::SnapshotUnassigned, {"A mentés ügyfél nélkül került a nyilvántartásba.", "The snapshot was filed unassigned.", "Die Sicherung wurde ohne Kunden abgelegt.", "Varnostna kopija je shranjena brez stranke."}},
    // %1 says why.
    {TextId::RegisterUnavailable, {"Az ügyfélnyilvántartás nem érhető el: %1", "The site register is not available: %1", "Das Kundenverzeichnis ist nicht verfügbar: %1", "Register strank ni na voljo: %1"}},
    {TextId::UnsentQuestion, {"A lapokon elküldetlen és mentetlen módosítások vannak. Mi legyen velük?", "The pages hold edits that were neither sent nor saved. What should happen to them?", "Die Seiten enthalten Änderungen, die weder gesendet noch gespeichert wurden. Was soll damit geschehen?", "Strani vsebujejo spremembe, ki niso bile ne poslane ne shranjene. Kaj naj se zgodi z njimi?"}},
    {TextId::SaveButton, {"Mentés", "Save", "Speichern", "Shrani"}},
    {TextId::DiscardButton, {"Elvetés", "Discard", "Verwerfen", "Zavrzi"}},
    // The GPRS communicator (kind 30), the converter (kind 50) and its help window.
    {TextId::DeviceNotFound, {"Quorda nem található", "Quorda not found", "Quorda nicht gefunden", "Quorda ni najden"}},
    {TextId::DeviceSendButton, {"Elküldés", "Send", "Senden", "Pošlji"}},
    {TextId::DeviceReadButton, {"Olvasás", "Read", "Lesen", "Preberi"}},
    {TextId::DeviceQuitButton, {"Kilépés", "Exit", "Beenden", "Končaj"}},
    {TextId::GprsTitle, {"Quorda_GPRS konfigurátor", "Quorda_GPRS configurator", "Quorda_GPRS Konfigurator", "Quorda_GPRS konfigurator"}},
    {TextId::GprsLifeSignal, {"Életjel:", "Life signal:", "Lebenszeichen:", "Signal prisotnosti:"}},
    {TextId::GprsLifeSignalItems, {"1 perces|10 perces|1 órás", "1 minute|10 minutes|1 hour", "1 Minute|10 Minuten|1 Stunde", "1 minuta|10 minut|1 ura"}},
    {TextId::GprsLineSimulator, {"Vonalszimulátor:", "Line simulator:", "Leitungssimulator:", "Simulator linije:"}},
    {TextId::GprsLineSimulatorItems, {"Kikapcsolva|DTMF Contact ID|4/2 pulse 1400Hz|4/2 pulse 2300Hz", "Off|DTMF Contact ID|4/2 pulse 1400Hz|4/2 pulse 2300Hz", "Aus|DTMF Contact ID|4/2 pulse 1400Hz|4/2 pulse 2300Hz", "Izklopljen|DTMF Contact ID|4/2 pulse 1400Hz|4/2 pulse 2300Hz"}},
    {TextId::GprsAccountGroup, {"4 jegyű Ügyfélkód:", "4-digit account code:", "4-stellige Kundennummer:", "4-mestna koda stranke:"}},
    {TextId::GprsAccountAutomatic, {"Automatikus", "Automatic", "Automatisch", "Samodejno"}},
    {TextId::GprsAccountManual, {"Kézi", "Manual", "Manuell", "Ročno"}},
    {TextId::GprsAccountHint, {"Ha automatikus, akkor az atvitt kód lesz", "When automatic, the transmitted code is used", "Bei automatisch wird der übertragene Code verwendet", "Pri samodejnem se uporabi prenesena koda"}},
    {TextId::GprsInputAlarm, {"Bemenet%1 riasztás", "Input%1 alarm", "Eingang%1 Alarm", "Vhod%1 alarm"}},
    {TextId::GprsInputRestore, {"Bemenet%1 visszaállás", "Input%1 restore", "Eingang%1 Rückstellung", "Vhod%1 povrnitev"}},
    {TextId::GprsTamperAlarm, {"Tamper riasztás", "Tamper alarm", "Sabotage Alarm", "Sabotaža alarm"}},
    {TextId::GprsTamperRestore, {"Tamper visszaállás", "Tamper restore", "Sabotage Rückstellung", "Sabotaža povrnitev"}},
    {TextId::GprsLineAlarm, {"Telefon v. riasztás", "Phone line alarm", "Telefonleitung Alarm", "Telefonska linija alarm"}},
    {TextId::GprsLineRestore, {"Telefon v. visszaállás", "Phone line restore", "Telefonleitung Rückstellung", "Telefonska linija povrnitev"}},
    {TextId::ConverterTitle, {"Konverter", "Converter", "Umsetzer", "Pretvornik"}},
    {TextId::ConverterVersionPrefix, {"szoftver verzió> 1.", "software version> 1.", "Softwareversion> 1.", "različica programa> 1."}},
    {TextId::ConverterBackupPath, {"Tartalék ág", "Backup path", "Ersatzweg", "Rezervna pot"}},
    {TextId::ConverterBackupPathItems, {"Nem használt|GPRS külső porton|GPRS külső porton, LAN tiltva", "Not used|GPRS on the external port|GPRS on the external port, LAN disabled", "Nicht verwendet|GPRS am externen Port|GPRS am externen Port, LAN gesperrt", "Ni v uporabi|GPRS na zunanjih vratih|GPRS na zunanjih vratih, LAN onemogočen"}},
    {TextId::ConverterExternal, {"Külső kommunikáció", "External communication", "Externe Kommunikation", "Zunanja komunikacija"}},
    {TextId::ConverterExternalItems, {"Nincs használva|ContactID konvertálatlan|ContactID_Enigma", "Not used|ContactID unconverted|ContactID_Enigma", "Nicht verwendet|ContactID unkonvertiert|ContactID_Enigma", "Ni v uporabi|ContactID nepretvorjen|ContactID_Enigma"}},
    {TextId::ConverterLineSimulator, {"Vonalszimulátor", "Line simulator", "Leitungssimulator", "Simulator linije"}},
    {TextId::ConverterLineSimulatorItems, {"Nem használva|Bekapcsolva", "Not used|On", "Nicht verwendet|Ein", "Ni v uporabi|Vklopljen"}},
    {TextId::ConverterAccount, {"Rendszerüzenetek ügyfélazonosító kódja:", "Account code of the system messages:", "Kundennummer der Systemmeldungen:", "Koda stranke za sistemska sporočila:"}},
    {TextId::ConverterApn, {"GPRS APN kapcsolodási név", "GPRS APN name", "GPRS-APN-Name", "Ime GPRS APN"}},
    {TextId::ConverterSensitivity, {"Handshake jelérzékenység", "Handshake signal sensitivity", "Handshake-Signalempfindlichkeit", "Občutljivost signala rokovanja"}},
    {TextId::ConverterReset, {"Reset", "Reset", "Reset", "Ponastavi"}},
    {TextId::ConverterModuleLost, {"Modul leszakadás", "Module link lost", "Modulverbindung verloren", "Izguba povezave z modulom"}},
    {TextId::ConverterServerLost, {"szerver leszakadás", "server link lost", "Serververbindung verloren", "izguba povezave s strežnikom"}},
    {TextId::ConverterServerRestored, {"szerver visszaállás", "server link restored", "Serververbindung wiederhergestellt", "povezava s strežnikom obnovljena"}},
    {TextId::ConverterRestartButton, {"újraindítás", "restart", "Neustart", "ponovni zagon"}},
    {TextId::ConverterHelpMenu, {"Help", "Help", "Hilfe", "Pomoč"}},
    {TextId::ConverterDescriptionItem, {"Leirás", "Description", "Beschreibung", "Opis"}},
    {TextId::ConverterExtraMenu, {"Extra", "Extra", "Extra", "Dodatno"}},
    {TextId::ConverterTelnetItem, {"Telnet mode", "Telnet mode", "Telnet-Modus", "Način Telnet"}},
    {TextId::ConverterRouteItem, {"GSM Route", "GSM Route", "GSM Route", "GSM Route"}},
    {TextId::ConverterVersionItem, {"Verzió", "Version", "Version", "Različica"}},
    {TextId::ConverterAbout, {"Verzió: 1.0", "Version: 1.0", "Version: 1.0", "Različica: 1.0"}},
    {TextId::ConverterRestartQuestion, {"Biztosan újra akarja indítani az átalakítót?", "Are you sure you want to restart the converter?", "Wollen Sie den Konverter wirklich neu starten?", "Ali res želite ponovno zagnati pretvornik?"}},
    {TextId::ConverterTelnetQuestion, {"Biztosan leállítja az átalakítót és belép TELNET módba?", "Stop the converter and enter TELNET mode?", "Den Konverter anhalten und in den TELNET-Modus wechseln?", "Ustavim pretvornik in vstopim v način TELNET?"}},
    {TextId::ConverterRouteQuestion, {"Biztosan leállítja az átalakítót és belép GSM ROUTE módba?", "Stop the converter and enter GSM ROUTE mode?", "Den Konverter anhalten und in den GSM-ROUTE-Modus wechseln?", "Ustavim pretvornik in vstopim v način GSM ROUTE?"}},
    {TextId::ConverterAccountRequired, {"Rendszerüzenetek ügyfélazonosító kitöltése kötelező", "The account code of the system messages must be filled in (4 digits)", "Die Kundennummer der Systemmeldungen muss ausgefüllt werden (4 Stellen)", "Koda stranke sistemskih sporočil mora biti izpolnjena (4 mesta)"}},
    // %1 is the kind the device named, %2 the window's kind.
    {TextId::DeviceKindRefused, {"A csatlakoztatott eszköz %1 típusú, nem %2: semmi sem lett elküldve", "The device attached is kind %1, not kind %2: nothing was sent", "Das angeschlossene Gerät ist vom Typ %1, nicht vom Typ %2: es wurde nichts gesendet", "Priključena naprava je vrste %1, ne vrste %2: nič ni bilo poslano"}},
    {TextId::ConverterHelpTitle, {"Leírás", "Description", "Beschreibung", "Opis"}},
    {TextId::ConverterHelpGuide, {"GPRS konverter felhasználói leírása:\n\nTartalék ág: ha a konverter elveszti a LAN kapcsolatát, a GPRS hálózaton próbálkozik. Ehhez a konverter soros portjára wavecom típusú GPRS modem szükséges.\n\nGPRS APN: a mezőbe a SIM kártya APN nevét kell írni, például internet.telekom (Telekom) vagy internet.vodafone.net (Vodafone).\n\nKülső kommunikáció: az adatok a vonalszimulátor helyett soros kábelen közvetlenül a felügyeleti számítógépre is továbbíthatók.\n\nContactID konvertálatlan módban az adat formája:\nügyfélazonosító [4byte] + MT [2byte] + QXZY [4byte] + GG[2byte] + CC[2byte] + S[1byte]\n\nMT  = message type: 18 or 98\nQ   = event qualifier: 1 = new event or opening, 3 = new restore or closing,\n      6 = previously reported condition still present\nXYZ = event code\nGG  = group or partition number\nCCC = zone or user number\nS   = checksum: the sum of all message digits plus S is a multiple of 15", "GPRS converter user guide:\n\nBackup path: when the converter loses its LAN connection it tries the GPRS network. This needs a GPRS modem of the wavecom type on the converter's serial port.\n\nGPRS APN: enter the APN name of the SIM card, for example internet.telekom (Telekom) or internet.vodafone.net (Vodafone).\n\nExternal communication: instead of going through the line simulator, the data can go straight to the monitoring computer over a serial cable.\n\nIn the unconverted ContactID mode the data has the form:\naccount [4byte] + MT [2byte] + QXZY [4byte] + GG[2byte] + CC[2byte] + S[1byte]\n\nMT  = message type: 18 or 98\nQ   = event qualifier: 1 = new event or opening, 3 = new restore or closing,\n      6 = previously reported condition still present\nXYZ = event code\nGG  = group or partition number\nCCC = zone or user number\nS   = checksum: the sum of all message digits plus S is a multiple of 15", "GPRS-Konverter Benutzeranleitung:\n\nErsatzweg: Verliert der Konverter seine LAN-Verbindung, versucht er es über das GPRS-Netz. Dazu wird am seriellen Port des Konverters ein GPRS-Modem vom Typ wavecom benötigt.\n\nGPRS APN: Tragen Sie den APN-Namen der SIM-Karte ein, zum Beispiel internet.telekom (Telekom) oder internet.vodafone.net (Vodafone).\n\nExterne Kommunikation: Statt über den Leitungssimulator können die Daten über ein serielles Kabel direkt an den Überwachungsrechner gehen.\n\nIm unkonvertierten ContactID-Modus haben die Daten die Form:\nKundennummer [4byte] + MT [2byte] + QXZY [4byte] + GG[2byte] + CC[2byte] + S[1byte]\n\nMT  = message type: 18 or 98\nQ   = event qualifier: 1 = new event or opening, 3 = new restore or closing,\n      6 = previously reported condition still present\nXYZ = event code\nGG  = group or partition number\nCCC = zone or user number\nS   = checksum: the sum of all message digits plus S is a multiple of 15", "Navodila za uporabo pretvornika GPRS:\n\nRezervna pot: ko pretvornik izgubi povezavo LAN, poskusi prek omrežja GPRS. Za to je na serijskih vratih pretvornika potreben modem GPRS tipa wavecom.\n\nGPRS APN: vpišite ime APN kartice SIM, na primer internet.telekom (Telekom) ali internet.vodafone.net (Vodafone).\n\nZunanja komunikacija: namesto prek simulatorja linije lahko podatki po serijskem kablu gredo neposredno na nadzorni računalnik.\n\nV nepretvorjenem načinu ContactID imajo podatki obliko:\nidentifikacija [4byte] + MT [2byte] + QXZY [4byte] + GG[2byte] + CC[2byte] + S[1byte]\n\nMT  = message type: 18 or 98\nQ   = event qualifier: 1 = new event or opening, 3 = new restore or closing,\n      6 = previously reported condition still present\nXYZ = event code\nGG  = group or partition number\nCCC = zone or user number\nS   = checksum: the sum of all message digits plus S is a multiple of 15"}},
    {TextId::ConverterHelpTelnet, {"TELNET mód használata:\n\n1. Válassza a Telnet mode parancsot. A konverter kijelzőjén a LAN TELNET MODE felirat jelenik meg.\n2. Zárja be a QuordaRead programot, és nyisson soros terminált \"9600,N,1,none\" beállítással. Az \"AT\" parancsra \"OK\" a válasz.\n3. Tartsa nyomva a vonalszimulátor melletti gombot és az x billentyűt (caps lock kikapcsolva), majd engedje el a gombot. Megjelenik az üdvözlő szöveg; az ENTER megnyitja a menüt.\n4. Beállítások: az 1-es menüben Conectmode = D6. Az 1-es menü teljes beállítása:\n  Baudrate                     9600\n  I/F Mode                     4C\n  Flow                         00\n  Port No                      10001\n  ConnectMode                  D6\n  Send '+++' in Modem Mode     Y\n  Auto increment source port   N\n  Remote IP Address            000.000.000.000\n  Remote Port                  0\n  DisConnMode                  00\n  FlushMode                    00\n  DisConnTime                  00:00\n  SendChar 1                   00\n  SendChar 2                   00\n5. A TELNET módból a vonalszimulátortól távolabbi gombbal lehet kilépni. A rendszer teljes alaphelyzetbe állással újraindul.", "Using the TELNET mode:\n\n1. Choose the Telnet mode command. The converter's display shows LAN TELNET MODE.\n2. Close the QuordaRead program and open a serial terminal with \"9600,N,1,none\". \"AT\" must be answered with \"OK\".\n3. Hold the button next to the line simulator and the x key (caps lock off), then release the button. A welcome text is shown; ENTER opens the menu.\n4. Settings: in menu 1, Conectmode = D6. The full setting of menu 1:\n  Baudrate                     9600\n  I/F Mode                     4C\n  Flow                         00\n  Port No                      10001\n  ConnectMode                  D6\n  Send '+++' in Modem Mode     Y\n  Auto increment source port   N\n  Remote IP Address            000.000.000.000\n  Remote Port                  0\n  DisConnMode                  00\n  FlushMode                    00\n  DisConnTime                  00:00\n  SendChar 1                   00\n  SendChar 2                   00\n5. To leave the TELNET mode, press the button farther from the line simulator. The system restarts with a full reset.", "Verwendung des TELNET-Modus:\n\n1. Wählen Sie den Befehl Telnet mode. Die Anzeige des Konverters zeigt LAN TELNET MODE.\n2. Schließen Sie das Programm QuordaRead und öffnen Sie ein serielles Terminal mit \"9600,N,1,none\". Auf \"AT\" muss \"OK\" folgen.\n3. Halten Sie die Taste neben dem Leitungssimulator und die Taste x (Feststelltaste aus) gedrückt und lassen Sie dann die Taste los. Ein Begrüßungstext erscheint; ENTER öffnet das Menü.\n4. Einstellungen: im Menü 1 Conectmode = D6. Die vollständige Einstellung von Menü 1:\n  Baudrate                     9600\n  I/F Mode                     4C\n  Flow                         00\n  Port No                      10001\n  ConnectMode                  D6\n  Send '+++' in Modem Mode     Y\n  Auto increment source port   N\n  Remote IP Address            000.000.000.000\n  Remote Port                  0\n  DisConnMode                  00\n  FlushMode                    00\n  DisConnTime                  00:00\n  SendChar 1                   00\n  SendChar 2                   00\n5. Zum Verlassen des TELNET-Modus drücken Sie die vom Leitungssimulator weiter entfernte Taste. Das System startet mit einem vollständigen Reset neu.", "Uporaba načina TELNET:\n\n1. Izberite ukaz Telnet mode. Na zaslonu pretvornika se prikaže LAN TELNET MODE.\n2. Zaprite program QuordaRead in odprite serijski terminal z nastavitvijo \"9600,N,1,none\". Na \"AT\" mora biti odgovor \"OK\".\n3. Držite tipko ob simulatorju linije in tipko x (caps lock izklopljen), nato spustite tipko. Prikaže se pozdravno besedilo; ENTER odpre meni.\n4. Nastavitve: v meniju 1 Conectmode = D6. Celotna nastavitev menija 1:\n  Baudrate                     9600\n  I/F Mode                     4C\n  Flow                         00\n  Port No                      10001\n  ConnectMode                  D6\n  Send '+++' in Modem Mode     Y\n  Auto increment source port   N\n  Remote IP Address            000.000.000.000\n  Remote Port                  0\n  DisConnMode                  00\n  FlushMode                    00\n  DisConnTime                  00:00\n  SendChar 1                   00\n  SendChar 2                   00\n5. Za izhod iz načina TELNET pritisnite tipko, ki je dlje od simulatorja linije. Sistem se znova zažene s popolno ponastavitvijo."}},
    {TextId::ConverterHelpTelnetButton, {"TELNET mode", "TELNET mode", "TELNET-Modus", "Način TELNET"}},
    {TextId::ConverterHelpOk, {"Rendben", "OK", "OK", "V redu"}},
    {TextId::BackupFailed, {"A mentés nem készült el: %1", "Backup not kept: %1", "Sicherung nicht angelegt: %1", "Varnostna kopija ni shranjena: %1"}},
    // Monitor trace and its upload for support.
    {TextId::MonitorWarning, {"Monitorozás után kérem, indítsa újra a GSM modult!", "After monitoring, please restart the GSM module!", "Nach der Überwachung bitte das GSM-Modul neu starten!", "Po nadzoru znova zaženite modul GSM!"}},
    {TextId::ImeiCaption, {"Filenév", "File name", "Dateiname", "Ime datoteke"}},
    {TextId::ImeiPrompt, {"Kérem adja meg az IMEI számát az eszköznek", "Please enter IMEI number of the device", "Bitte geben Sie die IMEI-Nummer des Geräts ein", "Prosimo, vnesite IMEI številko naprave"}},
    {TextId::BadImei, {"Nem megfelelő IMEI szám!", "Not valid IMEI number!", "keine gültige IMEI Nummer!", "IMEI številka ni veljavna!"}},
    {TextId::UploadFailed, {"Sikertelen küldés", "Unsuccessful sending", "Fehler beim Senden", "Pošiljanje ni uspelo"}},
    {TextId::UploadOk, {"OK", "OK", "OK", "OK"}},
    {TextId::DescriptionCaption, {"Hiba leírása", "Description of error", "Fehlerbeschreibung", "Opis napake"}},
    {TextId::DescriptionPrompt, {"Kérem írja le a hibajelenséget", "Please, describe the error", "Bitte Fehler beschreiben", "Prosim, opišite napako"}},
    {TextId::NoSupportServer, {"Nincs megadva a support szerver címe (beállítás: supportserver, host[:port]).", "No support server is set (setting supportserver, host[:port]).", "Kein Support-Server eingestellt (Einstellung supportserver, host[:port]).", "Strežnik za podporo ni nastavljen (nastavitev supportserver, host[:port])."}},
    // %1 is host:port.
    {TextId::UploadRefused, {"%1 visszautasította a kapcsolatot", "%1 refused the connection", "%1 hat die Verbindung abgelehnt", "%1 je zavrnil povezavo"}},
    // %1 is the host name.
    {TextId::UploadHostNotFound, {"%1 nem található", "%1 not found", "%1 nicht gefunden", "%1 ni bilo mogoče najti"}},
    // %1 bytes of %2 had been written.
    {TextId::UploadClosedEarly, {"a szerver bontotta a kapcsolatot (%1 / %2 bájt elküldve)", "the server closed the connection (%1 of %2 bytes sent)", "der Server hat die Verbindung getrennt (%1 von %2 Bytes gesendet)", "strežnik je prekinil povezavo (poslanih %1 od %2 bajtov)"}},
    // %1 is host:port, %2 the seconds.
    {TextId::UploadConnectTimeout, {"%1 nem válaszolt %2 s alatt", "%1 did not answer within %2 s", "%1 hat nicht innerhalb von %2 s geantwortet", "%1 se ni odzval v %2 s"}},
    // %1 of %2 bytes; %3 the seconds.
    {TextId::UploadNotTaken, {"a szerver %3 s alatt nem vette át és nem zárta le az adatot (%1 / %2 bájt elküldve)", "the server did not take the data and close within %3 s (%1 of %2 bytes sent)", "der Server hat die Daten nicht innerhalb von %3 s angenommen und geschlossen (%1 von %2 Bytes gesendet)", "strežnik v %3 s ni prevzel podatkov in zaprl povezave (poslanih %1 od %2 bajtov)"}},
    // Voice upload ("Hangok") and the fast image write: the three fixed texts are the same in every language.
    {TextId::NoFile, {"Nincs fájl", "No file", "Keine Datei", "Ni datoteke"}},
    {TextId::BadFormat, {"Rossz formátum", "Wrong format", "Falsches Format", "Napačna oblika"}},
    {TextId::FaultyTransfer, {"Hibás átvitel", "Faulty transfer", "Fehlerhafte Übertragung", "Napaka pri prenosu"}},
    {TextId::WavNotRiff, {"nem RIFF/WAVE file", "not a RIFF/WAVE file", "keine RIFF/WAVE-Datei", "ni datoteka RIFF/WAVE"}},
    {TextId::WavHeaderCut, {"a file fejléce csonka", "the file's header is cut short", "der Dateikopf ist abgeschnitten", "glava datoteke je okrnjena"}},
    {TextId::WavNoFormat, {"nincs formátum (fmt) blokk a hangadatok előtt", "no format (fmt) chunk before the sound data", "kein Format-Block (fmt) vor den Tondaten", "pred zvočnimi podatki ni bloka formata (fmt)"}},
    {TextId::WavNoData, {"nincs hangadat (data) blokk", "no sound data (data) chunk", "kein Tondaten-Block (data)", "ni bloka zvočnih podatkov (data)"}},
    // %1 format, %2 channels, %3 rate, %4 bits.
    {TextId::WavFoundFormat, {"%1, %2 csatorna, %3 Hz, %4 bit; 8000 Hz, 8 bit, mono PCM kell", "%1, %2 channels, %3 Hz, %4 bit; 8000 Hz, 8 bit, mono PCM is needed", "%1, %2 Kanäle, %3 Hz, %4 Bit; nötig sind 8000 Hz, 8 Bit, Mono, PCM", "%1, %2 kanalov, %3 Hz, %4 bit; potrebno je 8000 Hz, 8 bit, mono PCM"}},
    // %1 bytes of sound, at most %2 (%3 seconds).
    {TextId::VoiceTooLong, {"A hangfile túl hosszú: %1 bájt hangadat, legfeljebb %2 bájt (%3 s) fér el. Semmi sem lett elküldve.", "The voice file is too long: %1 bytes of sound, at most %2 bytes (%3 s) fit. Nothing was sent.", "Die Tondatei ist zu lang: %1 Bytes Ton, höchstens %2 Bytes (%3 s) passen. Nichts wurde gesendet.", "Zvočna datoteka je predolga: %1 bajtov zvoka, prostora je za največ %2 bajtov (%3 s). Nič ni bilo poslano."}},
    {TextId::VoiceUploadDone, {"Hangfile feltöltése sikeres!", "Voice upload successful!", "Tondatei erfolgreich hochgeladen!", "Nalaganje zvočne datoteke uspešno!"}},
    {TextId::VoiceUploadStopped, {"A feltöltés leállítva, nem teljes.", "Upload stopped, it is incomplete.", "Hochladen abgebrochen, unvollständig.", "Nalaganje ustavljeno, ni popolno."}},
    {TextId::VoiceUploadLeft, {"A \"Hangok\" lap elhagyásával a hangfile feltöltése megszakadt; a file bezárva, a modulban a hang nem teljes.", "Leaving the \"Voice\" page stopped the voice upload; the file is closed, the module's message is incomplete.", "Durch Verlassen der Seite \"Ansagen\" wurde das Hochladen abgebrochen; die Datei ist geschlossen, die Ansage im Modul ist unvollständig.", "Z zapustitvijo strani \"Glasovna sporočila\" se je nalaganje prekinilo; datoteka je zaprta, sporočilo v modulu ni popolno."}},
    // %1 is the module's kind.
    {TextId::FastWriteKindOnly, {"A gyors adatfeltöltés csak 71-es típusú modulhoz való (ez: %1).", "The fast write is for kind-71 modules only (this is %1).", "Das schnelle Schreiben gilt nur für Module der Art 71 (dieses: %1).", "Hitro pisanje je samo za module vrste 71 (ta je %1)."}},
    {TextId::FastWriteDone, {"Adat feltöltés sikeres!", "Fast write successful!", "Schnelles Schreiben erfolgreich!", "Hitro pisanje uspešno!"}},
    {TextId::NoGprsDefaults, {"Nincs beállítva alapértelmezett GPRS szerver (beállítások: gprsapn, gprsserver); a mezők változatlanok.", "No default GPRS server is set (settings gprsapn, gprsserver); the fields stay as they were.", "Kein Standard-GPRS-Server eingestellt (Einstellungen gprsapn, gprsserver); die Felder bleiben unverändert.", "Privzeti strežnik GPRS ni nastavljen (nastavitvi gprsapn, gprsserver); polja ostanejo nespremenjena."}},
    {TextId::RestartProgram, {"Restart program...", "Restart program...", "Restart program...", "Restart program..."}},
    // Sending only the changed settings, checked against the module first.
    {TextId::SendChangesCheck, {"A modul ellenőrzése küldés előtt...", "Checking the module before sending...", "Modul wird vor dem Senden geprüft...", "Preverjanje modula pred pošiljanjem..."}},
    {TextId::ModuleChangedSince, {"A modul megváltozott a kiolvasás óta; semmi sem lett elküldve.", "The module has changed since it was read; nothing was sent.", "Das Modul hat sich seit dem Auslesen geändert; nichts wurde gesendet.", "Modul se je od branja spremenil; nič ni bilo poslano."}},
    // %1 lists the settings as the module holds them now.
    {TextId::ModuleChangedSettings, {"A modul megváltozott a kiolvasás óta, semmi sem lett elküldve. Eltérő beállítások: %1. Olvassa ki újra a modult.", "The module has changed since it was read, nothing was sent. Settings that differ: %1. Read the module again.", "Das Modul hat sich seit dem Auslesen geändert, nichts wurde gesendet. Abweichende Einstellungen: %1. Lesen Sie das Modul erneut aus.", "Modul se je od branja spremenil, nič ni bilo poslano. Nastavitve, ki se razlikujejo: %1. Ponovno preberite modul."}},
    // %1 lists memory addresses that belong to no setting.
    {TextId::ModuleChangedAddresses, {"címek %1", "addresses %1", "Adressen %1", "naslovi %1"}},
    {TextId::FullSendItem, {"Teljes küldés", "Full send", "Vollständig senden", "Celotno pošiljanje"}},
    {TextId::SendChangesTitle, {"Küldendő változások", "Changes to send", "Zu sendende Änderungen", "Spremembe za pošiljanje"}},
    {TextId::SendChangesPrompt, {"Csak a bejelölt beállítások kerülnek elküldésre; a többi szerkesztés marad.", "Only the ticked settings are sent; the others stay as edits.", "Nur die angehakten Einstellungen werden gesendet; die anderen bleiben als Änderungen.", "Poslane bodo samo označene nastavitve; ostale ostanejo kot spremembe."}},
    {TextId::NothingTicked, {"Nincs bejelölt beállítás: semmi sem lett elküldve.", "No setting ticked: nothing was sent.", "Keine Einstellung angehakt: nichts wurde gesendet.", "Nobena nastavitev ni označena: nič ni bilo poslano."}},
    // GPS trackers (kinds 60 and 61) and their wiring window.
    {TextId::TrackerSendButton, {"Elküldés", "Send", "Senden", "Pošlji"}},
    {TextId::TrackerReadButton, {"Olvasás", "Read", "Lesen", "Preberi"}},
    {TextId::TrackerQuitButton, {"Kilépés", "Exit", "Beenden", "Končaj"}},
    {TextId::TrackerStopButton, {"Leállítás", "Stop", "Stopp", "Ustavi"}},
    // %1 is the port.
    {TextId::TrackerNotAnswering, {"%1: a készülék nem válaszol, ismétlés...", "%1: the device does not answer, retrying...", "%1: das Gerät antwortet nicht, Wiederholung...", "%1: naprava se ne odziva, ponavljam..."}},
    {TextId::AreaTrackerTitle, {"Quorda_MARLEO", "Quorda_MARLEO", "Quorda_MARLEO", "Quorda_MARLEO"}},
    {TextId::AreaNotifyNumber, {"Értesitendő telefonszám:", "Phone number to notify:", "Zu benachrichtigende Rufnummer:", "Telefonska številka za obveščanje:"}},
    {TextId::AreaVersionPrefix, {"szoftver verzió> 1.", "software version> 1.", "Softwareversion> 1.", "različica programa> 1."}},
    {TextId::AreaMinimumCaption, {"Pozíció minimum érték", "Position minimum", "Position Minimum", "Najmanjša vrednost položaja"}},
    {TextId::AreaMaximumCaption, {"Pozíció maximum érték", "Position maximum", "Position Maximum", "Največja vrednost položaja"}},
    {TextId::AreaColumns, {"Szélesség min|Hosszúság min|Szélesség max|Hosszúság max", "Latitude min|Longitude min|Latitude max|Longitude max", "Breite min|Länge min|Breite max|Länge max", "Širina min|Dolžina min|Širina max|Dolžina max"}},
    {TextId::AreaWiringButton, {"Bekötési rajz", "Wiring diagram", "Anschlussplan", "Shema vezave"}},
    {TextId::AreaBadCoordinate, {"Hibás GPS érték", "GPS value error", "Fehlerhafter GPS-Wert", "Napačna vrednost GPS"}},
    {TextId::AreaCoordinateRange, {"Hibás GPS érték: a szélesség -90 és 90, a hosszúság -180 és 180 fok között lehet", "GPS value error: latitude must lie between -90 and 90, longitude between -180 and 180 degrees", "Fehlerhafter GPS-Wert: die Breite liegt zwischen -90 und 90, die Länge zwischen -180 und 180 Grad", "Napačna vrednost GPS: širina mora biti med -90 in 90, dolžina med -180 in 180 stopinj"}},
    {TextId::AreaNumberTooLong, {"Az értesítendő telefonszám legfeljebb 16 karakter lehet", "The phone number to notify may have at most 16 characters", "Die Rufnummer darf höchstens 16 Zeichen haben", "Telefonska številka ima lahko največ 16 znakov"}},
    {TextId::AreaNumberCharacters, {"Az értesítendő telefonszámban nem lehet \"*\" és ékezetes vagy különleges karakter", "The phone number to notify may not hold \"*\" or accented or special characters", "Die Rufnummer darf kein \"*\" und keine Umlaute oder Sonderzeichen enthalten", "Telefonska številka ne sme vsebovati \"*\" ali posebnih znakov"}},
    {TextId::AreaReadDone, {"Kiolvasás kész", "Read finished", "Lesen beendet", "Branje končano"}},
    {TextId::AreaSendDone, {"Küldés kész", "Send finished", "Senden beendet", "Pošiljanje končano"}},
    {TextId::WiringTitle, {"Bekötési rajz", "Wiring diagram", "Anschlussplan", "Shema vezave"}},
    {TextId::WiringSupply, {"Tápfeszültség 12-24 V", "Supply 12-24 V", "Versorgung 12-24 V", "Napajanje 12-24 V"}},
    {TextId::WiringGround, {"Test (GND)", "Ground (GND)", "Masse (GND)", "Masa (GND)"}},
    {TextId::WiringIgnition, {"Gyújtás", "Ignition", "Zündung", "Vžig"}},
    {TextId::WiringPanic, {"Pánik gomb", "Panic button", "Paniktaste", "Gumb za paniko"}},
    {TextId::WiringLed, {"Állapot LED", "Status LED", "Status-LED", "Statusna LED"}},
    {TextId::WiringGpsAntenna, {"GPS antenna", "GPS antenna", "GPS-Antenne", "GPS antena"}},
    {TextId::WiringGsmAntenna, {"GSM antenna", "GSM antenna", "GSM-Antenne", "GSM antena"}},
    {TextId::WiringFuse, {"Biztosíték 2 A", "Fuse 2 A", "Sicherung 2 A", "Varovalka 2 A"}},
    {TextId::GprsTrackerTitle, {"TALVO konfigurációs lap", "TALVO configuration", "TALVO Konfiguration", "TALVO nastavitve"}},
    {TextId::GprsTrackerIp, {"IP>", "IP>", "IP>", "IP>"}},
    {TextId::GprsTrackerPort, {"PORT>", "PORT>", "PORT>", "PORT>"}},
    {TextId::GprsTrackerApn, {"APN Név>", "APN name>", "APN-Name>", "Ime APN>"}},
    {TextId::GprsTrackerGSensor, {"G sensor tiltása", "Disable G-sensor", "G-Sensor sperren", "Onemogoči G-senzor"}},
    {TextId::GprsTrackerTx, {"TX>", "TX>", "TX>", "TX>"}},
    {TextId::GprsTrackerErrors, {"Error>", "Error>", "Fehler>", "Napake>"}},
    {TextId::GprsTrackerPresetsMenu, {"IP cimek", "IP addresses", "IP-Adressen", "IP naslovi"}},
    {TextId::GprsTrackerCommandsMenu, {"Parancsok", "Commands", "Befehle", "Ukazi"}},
    {TextId::GprsTrackerReadItem, {"Olvasás", "Read", "Lesen", "Preberi"}},
    {TextId::GprsTrackerWriteItem, {"Irás", "Write", "Schreiben", "Zapiši"}},
    {TextId::GprsTrackerOtherMenu, {"Egyéb", "Other", "Sonstiges", "Drugo"}},
    {TextId::GprsTrackerVersionItem, {"Verzió", "Version", "Version", "Različica"}},
    {TextId::GprsTrackerWavecom, {"wavecom", "wavecom", "wavecom", "wavecom"}},
    {TextId::GprsTrackerExitItem, {"Kilépés", "Exit", "Beenden", "Končaj"}},
    {TextId::GprsTrackerVersionText, {"PC szoftver verzió: 1.0", "PC software version: 1.0", "PC-Softwareversion: 1.0", "Različica programa PC: 1.0"}},
    {TextId::GprsTrackerReadOld, {"Olvasás /régi/", "Read /old/", "Lesen /alt/", "Branje /staro/"}},
    {TextId::GprsTrackerReadNew, {"Olvasás /új/", "Read /new/", "Lesen /neu/", "Branje /novo/"}},
    {TextId::GprsTrackerWriteOld, {"írás /régi/", "Write /old/", "Schreiben /alt/", "Pisanje /staro/"}},
    {TextId::GprsTrackerWriteNew, {"Irás /új/", "Write /new/", "Schreiben /neu/", "Pisanje /novo/"}},
    {TextId::GprsTrackerWriteOk, {"Irás OK.", "Write OK.", "Schreiben OK.", "Pisanje OK."}},
    {TextId::GprsTrackerBadCharacter, {"Nem megfelelo karakter", "Invalid character", "Ungültiges Zeichen", "Neveljaven znak"}},
    {TextId::GprsTrackerIpLength, {"Nem megfelelő hosszúságú a megadott IP cim", "The IP address has the wrong length", "Die IP-Adresse hat nicht die richtige Länge", "IP naslov ni prave dolžine"}},
    {TextId::GprsTrackerIpPoints, {"Tizedespont nem megfelelő helyen...", "Decimal point in the wrong place...", "Dezimalpunkt an falscher Stelle...", "Decimalna pika na napačnem mestu..."}},
    {TextId::GprsTrackerIpGroups, {"Az IP cim csoportjai 000 és 255 közötti számok", "Each group of the IP address is a number from 000 to 255", "Jede Gruppe der IP-Adresse ist eine Zahl von 000 bis 255", "Vsaka skupina IP naslova je število od 000 do 255"}},
    {TextId::GprsTrackerPortLength, {"Nem megfelelő hosszúságú a megadott PORT cim", "The PORT has the wrong length", "Der PORT hat nicht die richtige Länge", "PORT ni prave dolžine"}},
    {TextId::GprsTrackerPortDigits, {"A PORT 00000 és 65535 közötti szám", "The PORT is a number from 00000 to 65535", "Der PORT ist eine Zahl von 00000 bis 65535", "PORT je število od 00000 do 65535"}},
    {TextId::GprsTrackerApnTooLong, {"Túl hosszú APN név (legfeljebb 31 karakter)", "APN name too long (at most 31 characters)", "APN-Name zu lang (höchstens 31 Zeichen)", "Ime APN je predolgo (največ 31 znakov)"}},
    {TextId::GprsTrackerApnCharacters, {"Az APN névben csak ékezet nélküli betű, szám és írásjel lehet", "The APN name may hold only plain letters, digits and punctuation", "Der APN-Name darf nur einfache Buchstaben, Ziffern und Satzzeichen enthalten", "Ime APN sme vsebovati le črke brez strešic, številke in ločila"}},
    {TextId::GprsTrackerNotRead, {"Előbb olvassa ki az eszközt: csak egy teljes olvasás után küldhető", "Read the device first: a send needs a complete read", "Bitte zuerst das Gerät auslesen: Senden erst nach vollständigem Lesen", "Najprej preberite napravo: pošiljanje je mogoče šele po popolnem branju"}},
    // %1 is the file, %2 why it is not a profile.
    {TextId::ProfileNotProfile, {"%1 nem modul profil: %2", "%1 is not a module profile: %2", "%1 ist kein Modulprofil: %2", "%1 ni profil modula: %2"}},
    // %1 is the file's size in bytes.
    {TextId::ProfileWrongSize, {"%1 bájtos, egy profil 1792 (70, 71, 80, 90 típus) vagy 8960 (100-as típus) bájtos", "it has %1 bytes, a profile has 1792 (kinds 70, 71, 80, 90) or 8960 (kind 100)", "die Datei hat %1 Bytes, ein Profil hat 1792 (Typen 70, 71, 80, 90) oder 8960 (Typ 100)", "datoteka ima %1 bajtov, profil ima 1792 (vrste 70, 71, 80, 90) ali 8960 (vrsta 100)"}},
    {TextId::ProfileNotText, {"az ügyféladatok helyén nem szöveg áll", "where its client data belongs there is no text", "wo die Kundendaten stehen, steht kein Text", "kjer so podatki o stranki, ni besedila"}},
    // %1 is the file, %2 the kind it holds, %3 the kind it was to be used for.
    {TextId::ProfileOtherKind, {"%1 egy %2 típusú modul profilja, nem %3 típusúé", "%1 is the profile of a kind %2 module, not of kind %3", "%1 ist das Profil eines Moduls vom Typ %2, nicht vom Typ %3", "%1 je profil modula vrste %2, ne vrste %3"}},
    {TextId::ProfileFourInputKinds, {"70, 71, 80 vagy 90", "70, 71, 80 or 90", "70, 71, 80 oder 90", "70, 71, 80 ali 90"}},
    // %1 is the number of lines found.
    {TextId::SimFileLineCount, {"%1 sort tartalmaz, egy SIM névfájl 501 sorból áll (csonka a fájl?)", "it has %1 lines, a SIM names file has 501 (cut short?)", "die Datei hat %1 Zeilen, eine SIM-Namensdatei hat 501 (abgeschnitten?)", "datoteka ima %1 vrstic, datoteka imen SIM jih ima 501 (okrnjena?)"}},
    // %1 is the line number.
    {TextId::SimFileNotText, {"a(z) %1. sor nem szöveg", "line %1 is not text", "Zeile %1 ist kein Text", "vrstica %1 ni besedilo"}},
    // %1 is the file.
    {TextId::SimFileConverted, {"%1 UTF-8 kódolású; a neveket közép-európai kódlapra alakítottuk", "%1 is in UTF-8; its names were converted to the Central European code page", "%1 ist in UTF-8; die Namen wurden in die mitteleuropäische Codepage umgewandelt", "%1 je v UTF-8; imena so bila pretvorjena v srednjeevropsko kodno stran"}},
    // %1 is the line number, %2 the characters.
    {TextId::SimFileNotEncodable, {"a(z) %1. sor UTF-8 karakterei (%2) nem írhatók a SIM-re", "line %1 holds UTF-8 characters (%2) the SIM cannot take", "Zeile %1 enthält UTF-8-Zeichen (%2), die die SIM nicht aufnehmen kann", "vrstica %1 vsebuje znake UTF-8 (%2), ki jih kartica SIM ne sprejme"}},
    {TextId::WavNoSound, {"a hangadat üres", "the sound data is empty", "die Tondaten sind leer", "zvočni podatki so prazni"}},
    // %1 bytes are there of the %2 the file announces.
    {TextId::WavSoundCut, {"a hangadat csonka: %1 bájt van meg a jelzett %2 bájtból", "the sound is cut short: %1 of the %2 bytes announced are there", "der Ton ist abgeschnitten: %1 der angekündigten %2 Bytes sind da", "zvok je okrnjen: na voljo je %1 od napovedanih %2 bajtov"}},
    // %1 is the port.
    {TextId::PortBack, {"%1 újra elérhető, a művelet folytatódik.", "%1 is back, the operation goes on.", "%1 ist wieder da, der Vorgang geht weiter.", "%1 je spet na voljo, operacija se nadaljuje."}},
    // Port doctor. %1 is the path, %2 what it is instead (the four texts below).
    {TextId::DoctorNotSerial, {"%1 nem soros port, hanem %2: rossz a port neve?", "%1 is not a serial port but %2: is the port name wrong?", "%1 ist kein serieller Port, sondern %2: ist der Portname falsch?", "%1 niso serijska vrata, temveč %2: je ime vrat napačno?"}},
    {TextId::DoctorRegularFile, {"egy közönséges fájl", "an ordinary file", "eine gewöhnliche Datei", "navadna datoteka"}},
    {TextId::DoctorDirectory, {"egy mappa", "a folder", "ein Ordner", "mapa"}},
    {TextId::DoctorOtherFile, {"egy különleges fájl", "a special file", "eine Spezialdatei", "posebna datoteka"}},
    {TextId::DoctorOtherDevice, {"egy másfajta eszköz", "a device of another kind", "ein Gerät anderer Art", "naprava druge vrste"}},
    // %2 is owner:group, %3 the mode in octal.
    {TextId::DoctorNoGroupAccess, {"%1: hozzáférés megtagadva. Tulajdonosa %2, jogai %3: egyetlen csoport sem nyithatja meg, így csoportba belépni nem segít. A 60-quorda.rules udev szabály a dialout csoportnak adja a soros átalakítókat; addig is: sudo chgrp dialout %1 && sudo chmod 660 %1", "%1: permission denied. It belongs to %2 with mode %3: no group may open it, so joining a group does not help. The udev rule 60-quorda.rules gives serial adapters to the dialout group; until then: sudo chgrp dialout %1 && sudo chmod 660 %1", "%1: Zugriff verweigert. Er gehört %2 mit den Rechten %3: keine Gruppe darf ihn öffnen, ein Gruppenbeitritt hilft also nicht. Die udev-Regel 60-quorda.rules gibt serielle Adapter der Gruppe dialout; bis dahin: sudo chgrp dialout %1 && sudo chmod 660 %1", "%1: dostop zavrnjen. Lastnik je %2, pravice %3: nobena skupina ga ne sme odpreti, zato pridružitev skupini ne pomaga. Pravilo udev 60-quorda.rules serijske adapterje dodeli skupini dialout; do tedaj: sudo chgrp dialout %1 && sudo chmod 660 %1"}},
    // %2 is the group, %3 the mode in octal.
    {TextId::DoctorDeniedInGroup, {"%1: hozzáférés megtagadva, pedig ez a munkamenet már tagja a(z) \"%2\" csoportnak, amely megnyithatná (jogok: %3). Újra bejelentkezni nem segít: valami más tiltja (AppArmor, SELinux, konténer vagy snap/Flatpak homokozó).", "%1: permission denied, although this session is in the group \"%2\" that may open it (mode %3). Logging in again does not help: something else refuses it (AppArmor, SELinux, a container or a snap/Flatpak sandbox).", "%1: Zugriff verweigert, obwohl diese Sitzung schon in der Gruppe \"%2\" ist, die ihn öffnen darf (Rechte %3). Neu anmelden hilft nicht: etwas anderes verweigert ihn (AppArmor, SELinux, ein Container oder eine Snap/Flatpak-Sandbox).", "%1: dostop zavrnjen, čeprav je ta seja že v skupini \"%2\", ki ga sme odpreti (pravice %3). Ponovna prijava ne pomaga: zavrača ga nekaj drugega (AppArmor, SELinux, vsebnik ali peskovnik snap/Flatpak)."}},
    // %2 names the processes with their users, %3 their PIDs.
    {TextId::DoctorBusyOtherUser, {"%1 foglalt, egy másik felhasználó programja használja: %2. Kérje meg, hogy zárja be, vagy állítsa le: sudo kill %3", "%1 is busy, a program of another user holds it: %2. Ask them to close it, or end it: sudo kill %3", "%1 ist belegt, ein Programm eines anderen Benutzers hält ihn: %2. Bitten Sie ihn, es zu schließen, oder beenden Sie es: sudo kill %3", "%1 je zaseden, uporablja ga program drugega uporabnika: %2. Prosite ga, naj ga zapre, ali ga končajte: sudo kill %3"}},
    {TextId::DoctorBusyHidden, {"%1 foglalt, de ennek a felhasználónak egyik programja sem használja: valószínűleg egy másik felhasználóé. Hogy melyik, megmutatja: sudo fuser -v %1", "%1 is busy, but no program of this user holds it: another user's probably does. This names it: sudo fuser -v %1", "%1 ist belegt, aber kein Programm dieses Benutzers hält ihn: wahrscheinlich das eines anderen Benutzers. Welches, zeigt: sudo fuser -v %1", "%1 je zaseden, a ga ne uporablja noben program tega uporabnika: verjetno ga program drugega uporabnika. Kateri, pokaže: sudo fuser -v %1"}},
};
// clang-format on

static_assert(std::size(kTexts) == static_cast<std::size_t>(TextId::Count),
              "every text id needs its row");

} // namespace

// The single place where a number becomes a Language. The value is later used as an array index in
// uiText(), so the range check here is what keeps that access inside the four columns.
Language languageFromIndex(int index) {
    // The limit 3 is the last column of TextRow::text. A fifth language would need this limit, the
    // array size, every row, a case in uiLocale() and the index checks in LanguageState changed
    // together. A negative index such as -1 and a too large one such as 4 both give Hungarian.
    if (index < 0 || index > 3)
        return Language::Hungarian;
    // The cast relies on the Language values running from 0 to 3 in the order of the table's
    // columns, which is also the numbering LanguageState stores: 0 Hungarian, 1 English, 2 German,
    // 3 Slovenian.
    return static_cast<Language>(index);
}

// Takes the text as the settings store returns it, which may be empty when no language was ever
// chosen, and never fails: "2" gives German, while an empty text, "x", "12" and "7" all give
// Hungarian.
Language languageFromSetting(const QString& value) {
    // Needed because toInt() returns 0 for a text that is no number, and 0 is also a valid index;
    // only the flag tells the two apart.
    bool ok = false;
    const int index = value.toInt(&ok);
    // The length test keeps out texts that toInt() accepts but that are not stored by choosing a
    // language, such as " 2", "+2" or "02". What remains is a single digit: "0" to "3" pass, and
    // "4" to "9" get through this test but are turned into Hungarian by languageFromIndex(). This
    // matches the texts LanguageState::isIndexText() accepts, so both places read the same setting
    // alike.
    return ok && value.size() == 1 ? languageFromIndex(index) : Language::Hungarian;
}

// The locale follows the language chosen in the program, not the one set in the operating system,
// so dates and numbers formatted with it fit the texts around them. Each language is tied to one
// fixed country, because the country decides details such as the order of day and month.
QLocale uiLocale(Language language) {
    // There is no default label on purpose of the check it allows: compilers that warn about
    // unhandled enumerators can then point here when a Language is added.
    switch (language) {
    case Language::English:
        // The country matters most here: the United Kingdom writes the day before the month, as
        // the other three locales do, whereas the United States puts the month first.
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case Language::German:
        return QLocale(QLocale::German, QLocale::Germany);
    case Language::Slovenian:
        return QLocale(QLocale::Slovenian, QLocale::Slovenia);
    case Language::Hungarian:
        // Leaves the switch to share the return below with any value outside the enumeration, so
        // Hungarian is the fallback here just as in languageFromIndex().
        break;
    }
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

// Finds the row by id and decodes the column of the language: ReadDone with German takes entry 2
// of its row, "Auslesen erfolgreich!". Placeholders are still in the result, in the form
// QString::arg() fills, and one number may occur several times in a text, like %2 in
// DoctorPermission. Each call searches the table and builds a new string, so code that needs a
// text in a tight loop does better to fetch it once.
QString uiText(TextId id, Language language) {
    // A scan from the top, since nothing ties a row's position to its id. Indexing by id instead
    // would be right only if the rows were kept in the exact order of TextId.
    for (const TextRow& row : kTexts) {
        // The column number is not checked here, so the Language must be one of the four values;
        // those from languageFromIndex() and languageFromSetting() are. The texts are decoded as
        // UTF-8, which the accented letters and typographic quotes in the table depend on, so the
        // source file must be saved in that encoding.
        if (row.id == id)
            return QString::fromUtf8(row.text[static_cast<std::size_t>(language)]);
    }
    // Reached for a value without a row, such as TextId::Count, which only serves to count the
    // ids. The caller gets an empty string and no other sign that the text was not found.
    return {};
}

} // namespace quorda
