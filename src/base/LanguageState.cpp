/*
 * Keeps the chosen interface language as a one-character text in the settings store, under the key
 * of the edition given at construction. Reads go back to the store each time, so a change made by
 * another window or process is picked up; only the selection copy is held in memory. choose()
 * checks the index, stores it, updates that copy and then emits changed(), while storeSilently()
 * only stores. Text that is no valid index is passed on unchanged by stored() and
 * refreshSelectionCopy(), but becomes Hungarian in configuratorIndex().
 */
#include "base/LanguageState.h"

#include "base/SettingsStore.h"

namespace quorda {

LanguageState::LanguageState(Edition edition, QObject* parent)
    : QObject(parent), m_edition(edition) {}

// Compares whole texts instead of converting to a number, because toInt() would also accept forms
// such as " 1", "+1" or "01", which are not what choose() writes.
bool LanguageState::isIndexText(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("1") || text == QLatin1String("2") ||
           text == QLatin1String("3");
}

// The result can be empty or hold a text outside "0" to "3", since nothing is checked here.
// Callers that need an index use configuratorIndex().
QString LanguageState::stored() const {
    return SettingsStore::ReadSetting(m_edition.settingsKey(), setting::kLanguage);
}

bool LanguageState::choose(int index) {
    // A refused index leaves the store and the selection copy as they were and emits nothing.
    if (index < kHungarian || index > kSlovenian)
        return false;
    const QString text = QString::number(index);
    // The value is stored before the signal goes out, so a slot that calls stored() while handling
    // changed() reads the new language. WriteSetting() reports no failure, so a true result means
    // that the index was in range, not that the store accepted it.
    SettingsStore::WriteSetting(m_edition.settingsKey(), setting::kLanguage, text);
    m_selectionCopy = text;
    emit changed(index);
    return true;
}

// The index must already be 0 to 3, as nothing here checks it. The selection copy keeps its old
// value until refreshSelectionCopy() reads the store again.
void LanguageState::storeSilently(int index) {
    SettingsStore::WriteSetting(m_edition.settingsKey(), setting::kLanguage,
                                QString::number(index));
}

QString LanguageState::refreshSelectionCopy() {
    // Only an empty value is replaced by "0" and written back. A stored "7" is kept in the copy as
    // "7", so users of the copy must cope with texts that are no index.
    m_selectionCopy =
        readSettingOrDefault(m_edition.settingsKey(), setting::kLanguage, QStringLiteral("0"));
    return m_selectionCopy;
}

int LanguageState::configuratorIndex() const {
    const QString text = stored();
    // The text is checked before it is converted, so toInt() cannot fail here. A stored "2" gives
    // 2, while "7", "02" and an empty value give Hungarian.
    return isIndexText(text) ? text.toInt() : kHungarian;
}

} // namespace quorda
