#pragma once

#include <QLabel>
#include <QWidget>

// The configurator's activity panel (its third status panel): what the window says it is doing
// or has done.
inline QLabel* activityPanel(const QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("StatusPanel3"));
}

inline QString activity(const QWidget& window) {
    return activityPanel(window)->text();
}
