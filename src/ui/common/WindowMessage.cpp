#include "ui/common/WindowMessage.h"

#include "base/Edition.h"

#include <array>

namespace quorda::config::ui {
namespace {

struct MessageRow {
    WindowMessage id;
    std::array<const char*, 4> text; // Hungarian, English, German, Slovenian
};

// clang-format off
constexpr MessageRow kMessages[] = {
    {WindowMessage::AccentWarning, {"ékezetes karakterek rosszul jelenhetnek meg a telefonon, kérem ne használjon ékezetes karaktereket!", "Please use characters only from the English alphabet!", "Bitte keine Umlaute/Sonderzeichen!", "Prosimo, uporabite znake samo iz angleške abecede!"}},
    {WindowMessage::SecurityCode, {"Biztonsági kód nem megfelelő", "Security PIN does not match", "Falscher Sicherheitscode", "Varnostni PIN se ne ujema"}},
    {WindowMessage::HelpMissing, {"Sajnos nincs segítség, majd értesítjük, ha lesz", "Help not available yet", "keine Hilfe verfügbar", "Pomoč še ni na voljo"}},
    {WindowMessage::NotYetRead, {"Még nem lett kiolvasva a modul, kérem olvassa ki a modult", "Module not yet read. Please read it first", "Modul noch nicht ausgelesen, bitte zuerst auslesen", "Modul še ni pripravljen. Prosimo, najprej preberite"}},
};
// clang-format on

} // namespace

QString windowMessage(WindowMessage id, Language language) {
    for (const MessageRow& row : kMessages) {
        if (row.id == id)
            return QString::fromUtf8(row.text[static_cast<std::size_t>(language)]);
    }
    return {};
}

QString versionMenuMessage(int edition) {
    return Edition{edition}.versionMenuMessage();
}

} // namespace quorda::config::ui
