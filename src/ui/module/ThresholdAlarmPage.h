#pragma once

#include "ui/module/AlarmSourcePage.h"

class QSpinBox;

namespace quorda::config::ui {

// An alarm source with one number beside it: the speed limit ("Sebesség") or the lift
// threshold ("Emelés").
class ThresholdAlarmPage : public AlarmSourcePage {
    Q_OBJECT
public:
    struct Threshold {
        QString name;
        int minimum;
        int maximum;
        int value;
        QString caption; // shown before the field; may be empty
        QString unit;    // shown after the field; may be empty
    };

    ThresholdAlarmPage(const AlarmSourceNames& names, const Threshold& threshold,
                       QWidget* parent = nullptr);

    QSpinBox* threshold() const { return m_threshold; }

private:
    QSpinBox* m_threshold = nullptr;
};

} // namespace quorda::config::ui
