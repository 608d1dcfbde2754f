#include "ui/module/PickListRefresher.h"

#include "config/PageRules.h"
#include "config/SettingsModel.h"
#include "ui/module/ControlNames.h"
#include "ui/module/PhonePickList.h"

#include <QComboBox>
#include <QWidget>
#include <vector>

namespace quorda::config::ui {

namespace {

struct PickPage {
    const char* page;
    Page modelPage;
    std::vector<const char*> lists;
};

const std::vector<PickPage>& pickPages() {
    static const std::vector<PickPage> pages = {
        {"TabSheet2", Page::Input1, {"SMSst1", "VOICEst1"}},
        {"TabSheet3", Page::Input2, {"SMSst2", "VOICEst2"}},
        {"TabSheet4", Page::Input3, {"SMSst3", "VOICEst3"}},
        {"TabSheet5", Page::Input4, {"SMSst4", "VOICEst4"}},
        {"TabSheet11", Page::Tamper, {"SMSst9", "VOICEst9"}},
        {"TabSheet12", Page::SupplyMonitor, {"SMSst10", "VOICEst10"}},
        {"TabSheet13", Page::LifeSignal, {"SMSst11"}},
        {"TabSheet14", Page::Other, {}},
        {"TabSheet16", Page::Temperature, {"SMSst13", "VOICEst13"}},
        {"TabSheet18", Page::Speed, {"SMSst5", "VOICEst5"}},
        {"TabSheet19", Page::Lift, {"SMSst6", "VOICEst6"}},
        {"TabSheet21", Page::CidSms, {"SMSst7"}},
    };
    return pages;
}

} // namespace

void PickListRefresher::refresh(const QString& page, int deviceKind) const {
    for (const PickPage& p : pickPages()) {
        if (page != QLatin1String(p.page))
            continue;
        for (const char* name : p.lists) {
            auto* list = m_root->findChild<PhonePickList*>(QString::fromLatin1(name));
            if (!list)
                continue;
            for (int i = 0; i < PhonePickList::kItems; ++i) {
                list->setItemCaption(
                    i, pickListCaption(m_model, i, deviceKind, p.modelPage, m_language));
                list->setItemEnabled(i, phonePresent(m_model, i));
            }
        }
        if (p.modelPage == Page::Other) {
            if (auto* target = m_root->findChild<QComboBox*>(control::kRedirectTarget)) {
                for (int i = 0; i < target->count(); ++i)
                    target->setItemText(
                        i, pickListCaption(m_model, i, deviceKind, p.modelPage, m_language));
            }
        }
    }
}

void PickListRefresher::refreshAll(int deviceKind) const {
    for (const PickPage& p : pickPages())
        refresh(QString::fromLatin1(p.page), deviceKind);
}

} // namespace quorda::config::ui
