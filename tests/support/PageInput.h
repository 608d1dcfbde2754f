#pragma once

#include "support/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

// What a user does on the configurator's pages, by the controls' component names.

inline void showPage(WindowFixture& f, const QString& page) {
    f.window->pages()->setCurrentWidget(f.find<QWidget>(page));
}

// Key presses carrying each character's text, accented letters included.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

inline void typeInto(WindowFixture& f, const QString& field, const QString& text) {
    auto* edit = f.find<QLineEdit>(field);
    edit->clear();
    typeText(edit, text);
}

// The user picks a type in a selector.
inline void chooseType(WindowFixture& f, const QString& selector, int index) {
    auto* combo = f.find<QComboBox>(selector);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
