/*
 * Creates the page controls in one uniform way: each function makes a Qt widget, sets its object
 * name so that it can be found later, and leaves ownership to the parent passed in.
 */
#include "ui/module/ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace quorda::config::ui {

QLabel* makeLabel(const QString& name, QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* makeHeading(const QString& name, QWidget* parent, const QString& text) {
    QLabel* label = makeLabel(name, parent, text);
    QFont font = label->font();
    font.setBold(true);
    // The heading scales with the label's own font: 10 points become 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

QCheckBox* makeCheck(const QString& name, QWidget* parent, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QSpinBox* makeSpin(const QString& name, int minimum, int maximum, int value, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The range must come before the value, because a new spin box allows only 0 to 99 and would
    // cut a value of 120 to 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setMinimumWidth(80);
    spin->setMaximumWidth(120);
    return spin;
}

QComboBox* makeCombo(const QString& name, const QStringList& items, int index, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    // Set after the items are added, since an index can only select an item that exists.
    combo->setCurrentIndex(index);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QLineEdit* makeLine(const QString& name, int maxLength, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A text longer than maxLength is cut to that length.
    edit->setMaxLength(maxLength);
    edit->setText(text);
    return edit;
}

QPushButton* makeButton(const QString& name, QWidget* parent, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace quorda::config::ui
