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
