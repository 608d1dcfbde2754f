#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace quorda::config::ui {

// Controls carry their component names as objectName; captions that follow the language
// are filled in by the caption table, so most are created with an empty text.
QLabel* makeLabel(const QString& name, QWidget* parent, const QString& text = {});
QLabel* makeHeading(const QString& name, QWidget* parent, const QString& text = {});
QCheckBox* makeCheck(const QString& name, QWidget* parent, const QString& text = {});
QSpinBox* makeSpin(const QString& name, int minimum, int maximum, int value, QWidget* parent);
QComboBox* makeCombo(const QString& name, const QStringList& items, int index, QWidget* parent);
QLineEdit* makeLine(const QString& name, int maxLength, const QString& text, QWidget* parent);
QPushButton* makeButton(const QString& name, QWidget* parent, const QString& text = {});

} // namespace quorda::config::ui
