// quorda: the desktop tool.
#include "shell/StartOptions.h"
#include "ui/configurator/ConfiguratorLauncher.h"
#include "ui/shell/ApplicationShell.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuordaRead"));
    // Hidden windows are normal here (the main window waits hidden while the selection or
    // language window is up); only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const quorda::StartOptions start = quorda::StartOptions::parse(QApplication::arguments());
    if (start.helpRequested) {
        QTextStream(stdout) << start.helpText;
        return 0;
    }
    // The configurator on its own checks its arguments itself (exit code 2 when they are
    // unusable) and needs no shell: the port is free from the start.
    if (quorda::config::ui::wantsConfigurator(QApplication::arguments()))
        return quorda::config::ui::runConfigurator(QApplication::arguments());
    if (!start.error.isEmpty()) {
        QTextStream(stderr) << "quorda: " << start.error << Qt::endl;
        return 2;
    }

    quorda::ui::ShellSetup setup;
    setup.options.edition = start.edition;
    setup.options.portOverride = start.port;
    setup.options.startFolder = QDir::currentPath();
    quorda::ui::ApplicationShell shell(std::move(setup));
    QObject::connect(&shell, &quorda::ui::ApplicationShell::quitRequested, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    shell.start();
    return app.exec();
}
