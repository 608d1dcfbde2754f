#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>

// Pictures of windows for docs/screens: written only when QUORDA_SCREENS_DIR names a folder
// (tools/make-screens.sh sets it), so ordinary test runs leave no files behind.
inline void saveScreens(QWidget* window, const QString& file) {
    const QString folder = qEnvironmentVariable("QUORDA_SCREENS_DIR");
    if (folder.isEmpty())
        return;
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return;
    // Layouts settle in posted events (a message that just grew a line); only then the picture.
    QTest::qWait(100);
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(file));
}
