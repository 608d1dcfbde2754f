#include "config/UiText.h"

#include <array>

namespace quorda {
namespace {

struct TextRow {
    TextId id;
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian (UTF-8)
};

// clang-format off
constexpr TextRow kTexts[] = {
    {TextId::ReadRunning, {"Összes adat kiolvasása folyamatban...", "Readout in progress...", "Daten werden ausgelesen...", "Odčitavanje v teku ..."}},
    {TextId::ReadDone, {"Összes adat kiolvasása sikeres!", "Successful readout!", "Auslesen Erfolgreich!", "Odčitavanje uspešno!"}},
    {TextId::SendRunning, {"Összes adat elküldése folyamatban...", "Data sending in progress...", "Data werden gesendet...", "Pošiljannje podatkov v teku ..."}},
    {TextId::ClockStep, {"Óra szinkronozása a PC órájával folyamatban...", "GSM time sync in progress...", "GSM Zeit wird synchronisiert...", "GSM sinhronizacija časa v teku..."}},
    {TextId::SendDone, {"Adatküldés sikeres!", "Data send successful!", "Daterfolgreich gesendet!", "Uspešno poslani podatki"}},
    {TextId::SendAllContactId, {"Send all ContactID code", "Send all ContactID code", "Send all ContactID code", "Send all ContactID code"}},
    {TextId::RestartQuestion, {"Biztosan újra akarja inditani az eszközt?", "Are you sure to restart the module?", "Wollen Sie das Modul wirklich neustarten?", "Ali ste prepričani, da želite ponovno zagnati modul?"}},
    {TextId::QuitQuestion, {"Művelet van folyamatban, biztosan ki akar lépni???", "Operation in progress, are you sure to quit???", "Änderungen nicht gespeichert, sind Sie sicher???", "Operacija je v teku, ste prepričani da želite končati???"}},
    {TextId::ProgramStop, {"GSM program leállítása...!", "GSM program shutdown...!", "GSM Programm wird heruntergefahren...!", "GSM izklop programa...!"}},
    {TextId::ModemMode, {"GSM modem mode!", "GSM modem mode!", "GSM Modem Modus!", "GSM modemski način!"}},
    {TextId::RouteCheck, {"GSM Route check...", "GSM Route check...", "GSM Route wird überprüft...", "GSM Route check..."}},
    {TextId::ModemOk, {"GSM modem mode OK!", "GSM modem mode OK!", "GSM Modem Modus OK!", "GSM modemski način OK!"}},
    {TextId::VersionCheck, {"GSM ellenörzése", "GSM check", "GSM die inspektion", "GSM preverba"}},
    {TextId::VersionPrefix, {"Modul szoftvare verzió: ", "Software version of the module: ", "Software Version des Moduls: ", "Programska različica modula: "}},
    {TextId::ClockInProgress, {"Óra szinkronozása a PC órájával folyamatban...", "GSM time sync in progress...", "GSM Zeit wird synchronisiert...", "GSM sinhronizacija časa v teku..."}},
    {TextId::ClockSuccess, {"Óra szinkronozása a PC órájával sikeres", "GSM time sync successful", "GSM Zeit Synchronisation OK", "GSM sinhronizacija časa uspešna"}},
    // %1 is the port name.
    {TextId::NoReply, {"%1: a modul nem válaszol, ismétlés...", "%1: the module does not answer, retrying...", "%1: das Modul antwortet nicht, Wiederholung...", "%1: modul se ne odziva, ponavljam..."}},
    {TextId::PortUnavailable, {"%1 nem nyitható meg: %2", "%1 cannot be opened: %2", "%1 kann nicht geöffnet werden: %2", "%1 ni mogoče odpreti: %2"}},
    {TextId::OperationStopped, {"Művelet leállítva.", "Operation stopped.", "Vorgang gestoppt.", "Operacija ustavljena."}},
    {TextId::PinCaption, {"PIN kód kikapcsolás", "PIN code switching off", "PIN-Abfrage wird deaktiviert", "Izklop PIN KODE"}},
    {TextId::PinPrompt, {"Kérjük adja meg a SIM kártya PIN kódját", "Please enter PIN for SIM card", "Bitte PIN-Code eingeben", "Prosimo, vnesite PIN za SIM kartico"}},
    {TextId::BadPin, {"Bad PIN", "Bad PIN", "Falscher PIN", "Napačen PIN"}},
    {TextId::PinWaiting, {"SIM PIN CODE OFF, Waiting...", "SIM PIN CODE OFF, Waiting...", "SIM PIN CODE AUS, Bitte Warten...", "IZKLOP SIM PIN KODE, Čakam..."}},
    {TextId::PinError, {"SIM PIN CODE OFF, ERROR", "SIM PIN CODE OFF, ERROR", "SIM PIN CODE AUS, Fehler", "IZKLOP SIM PIN KODE, Napaka"}},
    {TextId::PinTimeout, {"ERROR PIN CODE", "PIN CODE ERROR", "PIN Code Fehler", "NAPAKA PIN KODE"}},
    {TextId::PinOk, {"PIN CODE OK", "PIN CODE OK", "PIN CODE OK", "PIN KODA OK"}},
    {TextId::PinOff, {"PIN CODE OFF", "PIN CODE OFF", "PIN CODE AUS", "PIN KODA IZKLOP"}},
    {TextId::DataCallCaption, {"adathívás", "Data call", "Datenanruf", "Podatkovni klic"}},
    {TextId::VoiceCallCaption, {"VOICE hívás", "VOICE call", "Sprachanruf", "Glasovni klic"}},
    {TextId::CallPrompt, {"Kérjük adja meg a telefonszámot, amit felhívjunk", "Phone number", "Rufnummer", "Telefonska številka"}},
    {TextId::SmsPrompt, {"Kérjük adja meg a telefonszámot, amire SMS-t küldjünk", "Phone number", "Rufnummer", "Telefonska številka"}},
    {TextId::SmsTestCaption, {"SMS test", "SMS test", "SMS test", "SMS test"}},
    {TextId::SmsText, {"Teszt SMS", "Test SMS", "Testen SMS", "Testiram SMS"}},
    {TextId::SmsSending, {"Teszt SMS küldése", "Test SMS send", "Testen SMS sendung", "Testiram SMS pošiljam"}},
    {TextId::TestSend, {"Test send...", "Test send...", "Test send...", "Test send..."}},
    {TextId::ImeiPrefix, {"IMEI number: ", "IMEI number: ", "IMEI number: ", "IMEI number: "}},
    {TextId::PhonebookRead, {"GSM phonebook read...", "GSM phonebook read...", "GSM Telefonbuch wird gelesen...", "Berem GSM imenik..."}},
    {TextId::PhonebookReadReady, {"GSM phonebook read, ready", "GSM phonebook read, ready", "GSM Telefonbuch fertig gelesen..", "Berem GSM imenik, Pripravljen"}},
    {TextId::PhonebookWrite, {"GSM phonebook write...", "GSM phonebook write...", "schreibe GSM Telefonbuch...", "GSM imenik vpis..."}},
    {TextId::PhonebookWriteOk, {"Phonebook write OK", "Phonebook write OK", "Telefonbuch schreiben OK", "Phonebook write OK"}},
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
    {TextId::ModemNoAnswer, {"nincs válasz a modemtől", "no answer from the modem", "keine Antwort vom Modem", "ni odgovora modema"}},
    {TextId::ImeiFailed, {"Az IMEI nem olvasható: %1", "The IMEI cannot be read: %1", "IMEI kann nicht gelesen werden: %1", "IMEI ni mogoče prebrati: %1"}},
    {TextId::ModemModeNotice, {"Modem módban, amíg újra nem indítja", "In modem mode until restarted", "Im Modem-Modus bis zum Neustart", "V modemskem načinu do ponovnega zagona"}},
    // %1 is the modem's answer.
    {TextId::PhonebookReadRefused, {"A SIM egyetlen telefonkönyv-helyet sem adott ki (%1); kell még a PIN kód?", "The SIM refused every phonebook location (%1); does it still need its PIN?", "Die SIM hat jeden Telefonbuchplatz verweigert (%1); braucht sie noch ihre PIN?", "SIM je zavrnila vsa mesta imenika (%1); ali še potrebuje PIN?"}},
    // Module status window: error field (byte 2), registration field (byte 1), link panel.
    {TextId::StatusNoError, {"Nincs hiba", "", "", ""}},
    {TextId::StatusModemConfiguring, {"Modem konfigurálás", "Configuring modem", "Konfiguriere Modem", "Konfiguriranje modema"}},
    {TextId::StatusModuleNotSeen, {"GSM modul nem látható", "GSM module not found", "GSM Modul nicht gefunden", "GSM modula ni bilo mogoče najti"}},
    {TextId::StatusNoSim, {"SIM kártya nincs behelyezve", "SIM Card not inserted", "Keine SIM-Karte eingelegt", "SIM kartica ni vstavljena"}},
    {TextId::StatusSimLocked, {"SIM kártya PIN kóddal zárolva", "SIM card locked with PIN Code", "SIM-Karte durch PIN gesperrt", "SIM kartica zaklenjena s PIN kodo"}},
    {TextId::StatusModemMode, {"GSM Modem módban van", "GSM is in Modem mode", "GSM ist im Modem-Modus", "GSM je v Modemskem načinu "}},
    {TextId::StatusMonitorMode, {"GSM monitor mode", "GSM monitor mode", "GSM monitor mode", "GSM monitor mode"}},
    // Followed by the decimal code.
    {TextId::StatusUnknownError, {"Ismeretlen hiba: ", "Ismeretlen hiba: ", "Ismeretlen hiba: ", "Ismeretlen hiba: "}},
    {TextId::StatusMemoryFault, {"MEMORY FAULT", "MEMORY FAULT", "MEMORY FAULT", "MEMORY FAULT"}},
    {TextId::RegistrationNone, {"Hálozatra nincs feljelentkezve", "Not registered on network", "nicht im GSM-Netz eingebucht", "Ni registriran v omrežju"}},
    {TextId::RegistrationHome, {"Saját hálózatra feljelentkezve", "Registered on home network", "im Heim-Netz eingebucht", "Registriran na domačem omrežju"}},
    {TextId::RegistrationNoneAfterRoaming, {"Hálozatra nincs feljelentkezve, előző roaming volt", "Not registered on network, previously was roaming", "nach vorherigem Roaming-Netz bisher nicht eingebucht", "Ni registriran v omrežje, prej je bilo gostovanje"}},
    {TextId::RegistrationRoaming, {"Roaming hálózatra feljelentkezve", "Registered on roaming network", "im Roaming Netz eingebucht", "Registriran v gostojočem omrežju"}},
    // Followed by the decimal code.
    {TextId::RegistrationUnknown, {"Ismeretlen állapot: ", "Ismeretlen állapot: ", "Ismeretlen állapot: ", "Ismeretlen állapot: "}},
    {TextId::GsmTimePrefix, {"GSM Time: ", "GSM Time: ", "GSM Zeit: ", "GSM Čas: "}},
    {TextId::RegisterOk, {"REG ok", "REG ok", "REG OK", "REG ok"}},
    {TextId::LinkOk, {"COM OK", "COM OK", "COM OK", "COM OK"}},
    {TextId::LinkError, {"COM ERROR", "COM ERROR", "COM ERROR", "COM ERROR"}},
    {TextId::ContactIdNone, {"Not", "Not", "Not", "Not"}},
    // Event log sources: the same names in every language.
    {TextId::EventSourceInput1, {"1 Bemenet", "1 Bemenet", "1 Bemenet", "1 Bemenet"}},
    {TextId::EventSourceInput2, {"2 Bemenet", "2 Bemenet", "2 Bemenet", "2 Bemenet"}},
    {TextId::EventSourceInput3, {"3 Bemenet", "3 Bemenet", "3 Bemenet", "3 Bemenet"}},
    {TextId::EventSourceInput4, {"4 Bemenet", "4 Bemenet", "4 Bemenet", "4 Bemenet"}},
    {TextId::EventSourceTamper, {"Tamper", "Tamper", "Tamper", "Tamper"}},
    {TextId::EventSourceSupply, {"Tápfeszültség", "Tápfeszültség", "Tápfeszültség", "Tápfeszültség"}},
    {TextId::EventSourceTemperatureMax, {"Hőméséklet max", "Hőméséklet max", "Hőméséklet max", "Hőméséklet max"}},
    {TextId::EventSourceTemperatureMin, {"Hőméséklet min", "Hőméséklet min", "Hőméséklet min", "Hőméséklet min"}},
    {TextId::EventSourceUnknown, {"Ismeretlen", "Ismeretlen", "Ismeretlen", "Ismeretlen"}},
    {TextId::RingNoData, {"Nincs rögzített térerő adat.", "No recorded data.", "Keine aufgezeichneten Daten.", "Ni zabeleženih podatkov."}},
    // %1 and %2 are the two pointer bytes as read.
    {TextId::RingPointerInvalid, {"Nincs rögzített térerő adat (a mutató érvénytelen: %1/%2).", "No recorded data (the ring pointer %1/%2 is not valid).", "Keine aufgezeichneten Daten (der Ringzeiger %1/%2 ist ungültig).", "Ni zabeleženih podatkov (kazalec %1/%2 ni veljaven)."}},
    // %1 is the needed version (e.g. 3.0), %2 the module's.
    {TextId::DiagnosticsNeedsVersion, {"Ehhez %1 vagy újabb modul szoftver verzió kell (a modulé %2).", "This needs module software version %1 or later (the module has %2).", "Dafür ist die Modul-Softwareversion %1 oder neuer nötig (das Modul hat %2).", "Za to je potrebna programska različica modula %1 ali novejša (modul ima %2)."}},
    // %1 is the device kind.
    {TextId::DiagnosticsNotForKind, {"A(z) %1 típusú modul ezt nem kínálja.", "Modules of kind %1 do not offer this.", "Module der Art %1 bieten das nicht an.", "Moduli vrste %1 tega ne ponujajo."}},
};
// clang-format on

static_assert(std::size(kTexts) == static_cast<std::size_t>(TextId::Count),
              "every text id needs its row");

} // namespace

Language languageFromIndex(int index) {
    if (index < 0 || index > 3)
        return Language::Hungarian;
    return static_cast<Language>(index);
}

Language languageFromSetting(const QString& value) {
    bool ok = false;
    const int index = value.toInt(&ok);
    return ok && value.size() == 1 ? languageFromIndex(index) : Language::Hungarian;
}

QString uiText(TextId id, Language language) {
    for (const TextRow& row : kTexts) {
        if (row.id == id)
            return QString::fromUtf8(row.text[static_cast<std::size_t>(language)]);
    }
    return {};
}

} // namespace quorda
