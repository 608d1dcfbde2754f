#pragma once

#include "base/Edition.h"

#include <QString>
#include <functional>
#include <memory>

namespace quorda {

class LanguageState;

// What the shell lends the module configurator (the window for kinds 70, 71, 80, 90, 100).
// Every member stays valid for the whole run.
struct ShellContext {
    Edition edition;
    // The working folder when the main window was created ("custom.dat", "contact.txt").
    QString startFolder;
    // The port every window uses in this run: the --port name, else "comport", else "COM1".
    std::function<QString()> portName;
    // The main window's PortReleased: the configurator touches the port only while true.
    std::function<bool()> portReleased;
    // The language: configuratorIndex() on activation, choose() from the language menu,
    // changed(int) when another window switched it.
    LanguageState* language = nullptr;
    // Ends the program (the main window is shown and closed).
    std::function<void()> endProgram;
    // Resource path of the selection window's picture for a kind (device picture).
    std::function<QString(int kind)> devicePicture;
};

// The module configurator as the shell drives it. The configurator window implements this next
// to its QWidget base, so the shell's core never sees a widget.
class ModuleConfiguratorHost {
public:
    virtual ~ModuleConfiguratorHost() = default;

    // A "Start DEMO" choice of panel 1 or 3: the software version the window shows until
    // the module reports its own (DemoVersion, 50, shown as 5.0). Comes before openForKind.
    virtual void setModuleSoftwareVersion(int version) = 0;

    // The DispatchTimer for a configurator kind: first hide the pages "GPRS", "CID/SMS" and
    // "Hangok" and the PSTN gain fields of "Egyéb", then take over the kind, show statusText
    // in panel 1 of the status bar, apply the kind's page set and show the window.
    // The main window has already set its state to 0; it releases the port on its next tick,
    // so the window waits for portReleased() before it opens its own port.
    virtual void openForKind(int kind, const QString& statusText) = 0;
};

// Builds the configurator when the windows are created (in creation order).
using ConfiguratorFactory =
    std::function<std::unique_ptr<ModuleConfiguratorHost>(const ShellContext& context)>;

} // namespace quorda
