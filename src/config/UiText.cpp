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
    {TextId::SmsUnconfirmed, {"A modem nem igazolta vissza a teszt SMS elküldését: lehet, hogy elment, lehet, hogy nem. Újraküldés előtt nézze meg a címzett telefonján.", "The modem did not confirm the test SMS: it may or may not have been sent. Check the receiving phone before sending it again.", "Das Modem hat die Test-SMS nicht bestätigt: Sie wurde vielleicht gesendet, vielleicht auch nicht. Prüfen Sie vor einem erneuten Senden das Empfängertelefon.", "Modem ni potrdil testnega SMS-a: morda je bil poslan, morda tudi ne. Pred ponovnim pošiljanjem preverite telefon prejemnika."}},
    {TextId::ModemNoAnswer, {"nincs válasz a modemtől", "no answer from the modem", "keine Antwort vom Modem", "ni odgovora modema"}},
    {TextId::ImeiFailed, {"Az IMEI nem olvasható: %1", "The IMEI cannot be read: %1", "IMEI kann nicht gelesen werden: %1", "IMEI ni mogoče prebrati: %1"}},
    {TextId::ModemModeNotice, {"Modem módban, amíg újra nem indítja", "In modem mode until restarted", "Im Modem-Modus bis zum Neustart", "V modemskem načinu do ponovnega zagona"}},
    // %1 is the modem's answer.
    {TextId::PhonebookReadRefused, {"A SIM egyetlen telefonkönyv-helyet sem adott ki (%1); kell még a PIN kód?", "The SIM refused every phonebook location (%1); does it still need its PIN?", "Die SIM hat jeden Telefonbuchplatz verweigert (%1); braucht sie noch ihre PIN?", "SIM je zavrnila vsa mesta imenika (%1); ali še potrebuje PIN?"}},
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
