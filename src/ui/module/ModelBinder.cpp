#include "ui/module/ModelBinder.h"

#include "config/SettingsModel.h"
#include "ui/common/RadioGroup.h"
#include "ui/module/PhonePickList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace quorda::config::ui {

namespace {

QVariant widgetValue(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        return spin->value();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        return check->isChecked();
    if (auto* list = qobject_cast<PhonePickList*>(widget))
        return int(list->mask());
    if (auto* radios = qobject_cast<RadioGroup*>(widget))
        return radios->index();
    return {};
}

} // namespace

ModelBinder::ModelBinder(QWidget* root, SettingsModel& model, QObject* parent)
    : QObject(parent), m_model(model) {
    for (const FieldInfo& info : SettingsModel::fields()) {
        const QString name = QString::fromLatin1(info.name);
        auto* widget = root->findChild<QWidget*>(name);
        if (!widget || !widgetValue(widget).isValid())
            continue;
        m_bindings.push_back({name, widget});
        const std::size_t index = m_bindings.size() - 1;
        auto changed = [this, index] {
            if (!m_pushing)
                store(m_bindings[index]);
        };
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textChanged, this, changed);
        else if (auto* spin = qobject_cast<QSpinBox*>(widget))
            connect(spin, &QSpinBox::valueChanged, this, changed);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            connect(check, &QCheckBox::toggled, this, changed);
        else if (auto* list = qobject_cast<PhonePickList*>(widget))
            connect(list, &PhonePickList::maskChanged, this, changed);
        else if (auto* radios = qobject_cast<RadioGroup*>(widget))
            connect(radios, &RadioGroup::indexChanged, this, changed);
    }
}

QStringList ModelBinder::boundNames() const {
    QStringList names;
    for (const Binding& binding : m_bindings)
        names << binding.name;
    return names;
}

void ModelBinder::store(const Binding& binding) {
    if (!binding.widget)
        return;
    m_model.setValue(binding.name, widgetValue(binding.widget));
    resync();
    emit edited(binding.name);
}

void ModelBinder::resync() {
    for (const Binding& binding : m_bindings)
        push(binding);
}

void ModelBinder::pushAll() {
    resync();
}

void ModelBinder::push(const Binding& binding) {
    QWidget* widget = binding.widget;
    if (!widget)
        return;
    const QVariant value = m_model.value(binding.name);
    m_pushing = true;
    const QSignalBlocker blocker(widget);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        const auto [lo, hi] = m_model.range(binding.name);
        if (spin->minimum() != lo || spin->maximum() != hi)
            spin->setRange(lo, hi);
        if (spin->value() != value.toInt())
            spin->setValue(value.toInt());
    } else if (widgetValue(widget) != value) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(value.toString());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(value.toInt());
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(value.toBool());
        else if (auto* list = qobject_cast<PhonePickList*>(widget))
            list->setMask(static_cast<std::uint8_t>(value.toInt()));
        else if (auto* radios = qobject_cast<RadioGroup*>(widget))
            radios->setIndex(value.toInt());
    }
    m_pushing = false;
}

} // namespace quorda::config::ui
