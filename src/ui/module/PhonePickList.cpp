#include "ui/module/PhonePickList.h"

namespace quorda::config::ui {

PhonePickList::PhonePickList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < kItems; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Phone%1").arg(i + 1), this);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!m_settingMask)
            emit maskChanged(mask());
    });
}

std::uint8_t PhonePickList::mask() const {
    std::uint8_t bits = 0;
    for (int i = 0; i < kItems; ++i) {
        if (item(i)->checkState() == Qt::Checked)
            bits |= static_cast<std::uint8_t>(1u << i);
    }
    return bits;
}

void PhonePickList::setMask(std::uint8_t bits) {
    m_settingMask = true;
    for (int i = 0; i < kItems; ++i)
        item(i)->setCheckState((bits >> i) & 1u ? Qt::Checked : Qt::Unchecked);
    m_settingMask = false;
}

void PhonePickList::setItemCaption(int index, const QString& caption) {
    if (item(index)->text() == caption)
        return;
    const bool old = m_settingMask;
    m_settingMask = true;
    item(index)->setText(caption);
    m_settingMask = old;
}

QString PhonePickList::itemCaption(int index) const {
    return item(index)->text();
}

void PhonePickList::setItemEnabled(int index, bool enabled) {
    const bool old = m_settingMask;
    m_settingMask = true;
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
    if (enabled)
        flags |= Qt::ItemIsEnabled;
    item(index)->setFlags(flags);
    m_settingMask = old;
}

bool PhonePickList::isItemEnabled(int index) const {
    return item(index)->flags().testFlag(Qt::ItemIsEnabled);
}

bool PhonePickList::isItemChecked(int index) const {
    return item(index)->checkState() == Qt::Checked;
}

void PhonePickList::toggleItem(int index) {
    if (isEnabled() && isItemEnabled(index))
        item(index)->setCheckState(isItemChecked(index) ? Qt::Unchecked : Qt::Checked);
}

QSize PhonePickList::sizeHint() const {
    const int rowHeight = qMax(sizeHintForRow(0), fontMetrics().height() + 2);
    return {190, rowHeight * kItems + 2 * frameWidth() + 2};
}

} // namespace quorda::config::ui
