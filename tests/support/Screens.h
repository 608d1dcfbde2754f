#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>

// Pictures of windows for docs/screens: written only when QUORDA_SCREENS_DIR names a folder
// (tools/make-screens.sh sets it), so ordinary test runs leave no files behind.
inline QString screensFolder() {
    return qEnvironmentVariable("QUORDA_SCREENS_DIR");
}

// Saves a picture of the window as file (a name with its .png) in screensFolder(); true when
// it was saved or no picture was asked for.
inline bool saveScreen(QWidget* window, const QString& file) {
    const QString folder = screensFolder();
    if (folder.isEmpty())
        return true;
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // Layouts settle in posted events (a message that just grew a line); only then the picture.
    QTest::qWait(100);
    QDir().mkpath(folder);
    return window->grab().save(QDir(folder).filePath(file));
}
