#pragma once

#include "base/Edition.h"

#include <QObject>
#include <QString>

namespace quorda {

// The user-interface language: LanguageIndex 0 Hungarian, 1 English, 2 German, 3 Slovenian,
// kept as the text "0".."3" under "Language" in the edition's key.
//
// Three copies exist and follow different rules:
//   the stored value      - empty until first chosen; read at every use, never cached here
//   the selection copy    - what the DeviceSelectionWindow last applied
//   the configurator copy - read on each configurator activation; anything but "0".."3" is 0
//
// Every writer goes through choose(), which stores the value, updates the selection copy and
// announces the change; each window applies it at its own next activation.
class LanguageState : public QObject {
    Q_OBJECT
public:
    static constexpr int kHungarian = 0;
    static constexpr int kEnglish = 1;
    static constexpr int kGerman = 2;
    static constexpr int kSlovenian = 3;

    explicit LanguageState(Edition edition, QObject* parent = nullptr);

    // The stored text as it is, possibly empty or out of range.
    QString stored() const;
    // Stores index (0..3) and makes it the selection copy. Other values are refused.
    bool choose(int index);
    // Stores index without announcing it: the edition that never asks stores English.
    void storeSilently(int index);

    // Selection window activation: the stored text, "0" written back when empty.
    QString refreshSelectionCopy();
    QString selectionCopy() const { return m_selectionCopy; }

    // Configurator activation: the stored index, Hungarian for anything unusable.
    int configuratorIndex() const;

    static bool isIndexText(const QString& text);

signals:
    // A writer stored a new language (0..3).
    void changed(int index);

private:
    Edition m_edition;
    QString m_selectionCopy;
};

} // namespace quorda
