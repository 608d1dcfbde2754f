#pragma once

#include "base/UiText.h"

#include <QString>

class QWidget;

namespace quorda::config {
class SettingsModel;
}

namespace quorda::config::ui {

// RefreshPickLists: relabels the eight items of a page's pick lists with the phone numbers
// (or "Phone1" … "Phone8"), and enables the items whose number is present. The SMS
// redirection selector of "Egyéb" only gets the captions.
class PickListRefresher {
public:
    PickListRefresher(QWidget* root, const SettingsModel& model,
                      Language language = Language::Hungarian)
        : m_root(root), m_model(model), m_language(language) {}

    // page: the page's objectName ("TabSheet2"); pages without lists are ignored.
    void refresh(const QString& page, int deviceKind) const;
    void refreshAll(int deviceKind) const;

private:
    QWidget* m_root;
    const SettingsModel& m_model;
    Language m_language;
};

} // namespace quorda::config::ui
