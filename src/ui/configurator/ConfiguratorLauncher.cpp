#include "ui/configurator/ConfiguratorLauncher.h"

#include "base/DeviceKind.h"
#include "base/SettingsStore.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QApplication>
#include <QTextStream>

namespace quorda::config::ui {

namespace {
const QString kConfigurator = QStringLiteral("--configurator");
const QString kPort = QStringLiteral("--port");
const QString kEdition = QStringLiteral("--edition");
} // namespace

bool wantsConfigurator(const QStringList& arguments) {
    return arguments.contains(kConfigurator);
}

ConfiguratorRequest parseConfiguratorArguments(const QStringList& arguments) {
    ConfiguratorRequest request;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option != kConfigurator && option != kPort && option != kEdition)
            continue;
        if (i + 1 >= arguments.size()) {
            request.error = option + QStringLiteral(" needs a value");
            return request;
        }
        const QString value = arguments[++i];
        bool ok = false;
        if (option == kConfigurator) {
            request.kind = value.toInt(&ok);
            if (!ok || !isModuleKind(request.kind))
                request.error = QStringLiteral("--configurator takes 70, 71, 80, 90 or 100");
        } else if (option == kPort) {
            request.port = value;
        } else {
            const int code = value.toInt(&ok);
            if (!ok || !Edition::isValid(code))
                request.error = QStringLiteral("--edition takes 1, 10, 20, 30, 40 or 50");
            else
                request.edition = Edition{code};
        }
        if (!request.error.isEmpty())
            return request;
    }
    if (request.kind == 0)
        request.error = QStringLiteral("--configurator needs a device kind");
    return request;
}

int runConfigurator(const QStringList& arguments) {
    const ConfiguratorRequest request = parseConfiguratorArguments(arguments);
    if (!request.error.isEmpty()) {
        QTextStream(stderr) << "quorda: " << request.error << Qt::endl;
        return 2;
    }
    const Language language = languageFromSetting(
        SettingsStore::ReadSetting(request.edition.settingsKey(), setting::kLanguage));
    ModuleConfiguratorWindow window(
        request.edition, [] { return true; }, language);
    window.setPortOverride(request.port);
    QObject::connect(&window, &ModuleConfiguratorWindow::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.openForKind(request.kind);
    return QApplication::exec();
}

} // namespace quorda::config::ui
