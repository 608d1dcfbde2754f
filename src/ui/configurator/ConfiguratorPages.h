#pragma once

#include <QStringList>

class QTabWidget;

namespace quorda::config::ui {

class CidSmsPage;
class GprsPage;
class LifeSignalPage;
class OtherPage;
class OutputPage;
class PhonesPage;
class TemperaturePage;

// The pages the window binds to beyond their fields; every other page only holds fields.
struct ConfiguratorPages {
    PhonesPage* phones = nullptr;
    OutputPage* outputs = nullptr;
    LifeSignalPage* lifeSignal = nullptr;
    OtherPage* other = nullptr;
    TemperaturePage* temperature = nullptr;
    GprsPage* gprs = nullptr;
    CidSmsPage* cidSms = nullptr;
};

// Adds every tab of the configurator to pages in tab order, each from its row of the page
// table; which of them a kind shows is the kind profile's business.
ConfiguratorPages addConfiguratorPages(QTabWidget* pages);

// The tabs that hold no page (the designer left them empty); showing one goes back to the first.
const QStringList& unusedPageNames();

} // namespace quorda::config::ui
