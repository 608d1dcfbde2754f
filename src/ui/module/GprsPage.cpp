#include "ui/module/GprsPage.h"

#include "config/PageRules.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace quorda::config::ui {

GprsPage::GprsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet20"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeLabel(QStringLiteral("Label98"), this), 0, 0);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit10"), 10, 65000, 10, this), 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label99"), this), 1, 0);
    QComboBox* mode = makeCombo(control::kGprsMode, QStringList(3), 0, this);
    grid->addWidget(mode, 1, 1);
    QLabel* apnLabel = makeLabel(QStringLiteral("Label100"), this);
    QLineEdit* apn = makeLine(QStringLiteral("Edit10"), 63, {}, this);
    QLabel* serverLabel = makeLabel(QStringLiteral("Label101"), this);
    QLineEdit* server = makeLine(QStringLiteral("Edit11"), 45, {}, this);
    grid->addWidget(apnLabel, 2, 0);
    grid->addWidget(apn, 2, 1);
    grid->addWidget(serverLabel, 3, 0);
    grid->addWidget(server, 3, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    connect(mode, &QComboBox::activated, this, &GprsPage::modeChosen);
    applyModeRule();
}

void GprsPage::applyModeRule() {
    const int mode = findChild<QComboBox*>(control::kGprsMode)->currentIndex();
    const bool shown = gprsFieldsEditable(mode);
    for (const char* name : {"Label100", "Edit10", "Label101", "Edit11"})
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(shown);
}

} // namespace quorda::config::ui
