#include "ui/module/LifeSignalPage.h"

#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"
#include "ui/module/PhonePickList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {
const char* const kSpins[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3"};
} // namespace

LifeSignalPage::LifeSignalPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet13"));
    auto* page = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    page->addLayout(left);

    QCheckBox* on = makeCheck(control::kLifeSignalSwitch, this);
    left->addWidget(on);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit1"), 1, 255, 7, this), 0, 0);
    grid->addWidget(makeLabel(QStringLiteral("Label49"), this), 0, 1);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit2"), 0, 23, 12, this), 1, 0);
    grid->addWidget(makeLabel(QStringLiteral("Label50"), this), 1, 1);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit3"), 0, 255, 0, this), 2, 0);
    grid->addWidget(makeLabel(QStringLiteral("Label51"), this), 2, 1);
    grid->setColumnStretch(2, 1);
    left->addSpacing(8);
    left->addWidget(makeLabel(QStringLiteral("Label53"), this));
    QLineEdit* text = makeLine(QStringLiteral("riasztas11"), 32, {}, this);
    text->setMinimumWidth(280);
    left->addWidget(text);
    left->addStretch();

    page->addSpacing(16);
    auto* right = new QVBoxLayout;
    page->addLayout(right);
    QLabel* heading = makeLabel(QStringLiteral("Label52"), this);
    heading->setWordWrap(true);
    heading->setMinimumWidth(190);
    right->addWidget(heading);
    right->addWidget(new PhonePickList(QStringLiteral("SMSst11"), this));
    right->addStretch();
    page->addStretch();

    connect(on, &QCheckBox::toggled, this, [this] { applySwitchRule(); });
    applySwitchRule();
}

void LifeSignalPage::applySwitchRule() {
    const bool on = findChild<QCheckBox*>(control::kLifeSignalSwitch)->isChecked();
    for (const char* name : kSpins)
        findChild<QSpinBox*>(QString::fromLatin1(name))->setEnabled(on);
}

} // namespace quorda::config::ui
