#pragma once

#include "ui/module/AlarmSourcePage.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace quorda::config::ui {

// "Hőmérséklet": an alarm source with an upper and a lower limit, each switched by its own
// check box, and one SMS text per limit.
class TemperaturePage : public AlarmSourcePage {
    Q_OBJECT
public:
    explicit TemperaturePage(QWidget* parent = nullptr);

    // The controls follow the type and the limit check boxes; also used after decoding.
    void applyLimitRules();
    QLabel* expansionNote() const { return m_note; }

protected:
    void typeChosen(int index) override;

private:
    QCheckBox* m_maxOn = nullptr;
    QCheckBox* m_minOn = nullptr;
    QSpinBox* m_max = nullptr;
    QSpinBox* m_min = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace quorda::config::ui
