/*
 * Looks up the program's messages, button captions and titles in four languages, from a table
 * fixed at compile time. A language choice arrives as a number or as stored text; both routes end
 * in the same range check, which falls back to Hungarian. The resulting Language value then
 * doubles as the column number when a text is fetched by its id. Nothing here changes at run time,
 * so the functions can be called in any order and share only the constant table.
 */
#include "config/UiText.h"

#include <array>

namespace quorda {
namespace {

// Ties one id to its four translations. Rows are found by id, so their order in the table is free.
// The assertion below the table compares only the number of rows with TextId::Count: adding an id
// without a row stops the build, but a row entered twice could make up for one left out.
struct TextRow {
    TextId id;
    // The column order must match the numeric values of Language, because uiText() uses the value
    // directly as the index. Give all four strings, repeating one where there is no translation,
    // as SendAllContactId does: a shorter list still compiles, leaves null pointers at the end and
    // shows up as an empty text.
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
    {TextId::BackupColumns, {"Idő|Típus|Ügyfél|Fájl", "Time|Kind|Client|File", "Zeit|Typ|Kunde|Datei", "Čas|Tip|Stranka|Datoteka"}},
    {TextId::OpenButton, {"Megnyitás", "Open", "Öffnen", "Odpri"}},
    // %1 is the backups folder.
    {TextId::NoBackups, {"Nincs mentés ehhez a típushoz itt: %1", "No backups of this kind in %1", "Keine Sicherungen dieses Typs in %1", "Ni varnostnih kopij te vrste v %1"}},
    {TextId::UnsentQuestion, {"A lapokon elküldetlen és mentetlen módosítások vannak. Mi legyen velük?", "The pages hold edits that were neither sent nor saved. What should happen to them?", "Die Seiten enthalten Änderungen, die weder gesendet noch gespeichert wurden. Was soll damit geschehen?", "Strani vsebujejo spremembe, ki niso bile ne poslane ne shranjene. Kaj naj se zgodi z njimi?"}},
    {TextId::SaveButton, {"Mentés", "Save", "Speichern", "Shrani"}},
    {TextId::DiscardButton, {"Elvetés", "Discard", "Verwerfen", "Zavrzi"}},
    {TextId::BackupFailed, {"A mentés nem készült el: %1", "Backup not kept: %1", "Sicherung nicht angelegt: %1", "Varnostna kopija ni shranjena: %1"}},
};
// clang-format on

static_assert(std::size(kTexts) == static_cast<std::size_t>(TextId::Count),
              "every text id needs its row");

} // namespace

// Accepts 0 to 3, one value for each text column, and turns anything else, such as -1 for no
// selection, into Hungarian. This bound has to grow together with the columns of the table.
Language languageFromIndex(int index) {
    if (index < 0 || index > 3)
        return Language::Hungarian;
    // The cast itself checks nothing, so the test above is what keeps the later column access
    // inside the array. Index 2, for example, leads uiText() to the third column, the German one.
    return static_cast<Language>(index);
}

// Reads the language from its stored form, a single decimal digit. Empty or damaged text gives
// Hungarian instead of an error, so the caller always gets a usable language.
Language languageFromSetting(const QString& value) {
    bool ok = false;
    // toInt() returns 0 on failure, which is also a valid index, so only ok tells "abc" from "0".
    const int index = value.toInt(&ok);
    // The length test turns away spellings that toInt() accepts, such as "01", "+1" or " 1". A
    // lone digit still goes through the range check: "2" selects index 2, while "7" passes here
    // and becomes Hungarian there.
    return ok && value.size() == 1 ? languageFromIndex(index) : Language::Hungarian;
}

// Returns the text as it stands in the table. Markers such as %1 and %2 are still in it for the
// caller to fill, and the BackupColumns headings come as one string with "|" between them. The
// language must be one of the four columns, since the index is not checked here.
QString uiText(TextId id, Language language) {
    // A linear search is enough for a table this small, and it spares the rows from having to
    // follow the order of the enum. If an id had two rows, the first would win.
    for (const TextRow& row : kTexts) {
        if (row.id == id)
            return QString::fromUtf8(row.text[static_cast<std::size_t>(language)]);
    }
    // Reached only for an id that has no row, such as TextId::Count; the caller gets a null
    // QString, which displays as empty.
    return {};
}

} // namespace quorda
