#include "ui/module/ThresholdAlarmPage.h"

#include "ui/module/ControlFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

ThresholdAlarmPage::ThresholdAlarmPage(const AlarmSourceNames& names, const Threshold& threshold,
                                       QWidget* parent)
    : AlarmSourcePage(names, parent) {
    auto* row = new QHBoxLayout;
    if (!threshold.caption.isEmpty())
        row->addWidget(
            makeLabel(threshold.name + QStringLiteral("Caption"), this, threshold.caption));
    m_threshold =
        makeSpin(threshold.name, threshold.minimum, threshold.maximum, threshold.value, this);
    m_threshold->setToolTip(
        QStringLiteral("%1 – %2").arg(threshold.minimum).arg(threshold.maximum));
    row->addWidget(m_threshold);
    if (!threshold.unit.isEmpty())
        row->addWidget(makeLabel(threshold.name + QStringLiteral("Unit"), this, threshold.unit));
    row->addStretch();
    extras()->addSpacing(8);
    extras()->addLayout(row);
}

} // namespace quorda::config::ui
