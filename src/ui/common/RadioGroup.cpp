/*
 * Lays out radio buttons in a row and uses each button's position as its id in the group, so the
 * checked id is the value.
 */
#include "ui/common/RadioGroup.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace quorda::config::ui {

RadioGroup::RadioGroup(const QString& name, const QStringList& items, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        m_group.addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    // The first item starts checked; with no items the index is -1.
    if (!items.isEmpty())
        m_group.button(0)->setChecked(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &RadioGroup::indexChanged);
}

// An index without a button leaves the selection unchanged.
void RadioGroup::setIndex(int index) {
    if (auto* button = m_group.button(index)) {
        const QSignalBlocker blocker(&m_group);
        button->setChecked(true);
    }
}

void RadioGroup::choose(int index) {
    // A disabled group ignores the call, just as it would ignore the mouse.
    if (auto* button = m_group.button(index); button && isEnabled())
        button->click();
}

} // namespace quorda::config::ui
