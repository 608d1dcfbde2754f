#include "ui/module/OutputPage.h"

#include "ui/common/RadioGroup.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {
constexpr int kMaxSeconds = 65535;
constexpr int kDefaultSeconds = 2;
} // namespace

OutputPage::OutputPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet10"));
    auto* page = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;
    page->addLayout(panels);
    m_panel1 = buildPanel(1);
    m_panel2 = buildPanel(2);
    panels->addWidget(m_panel1);
    panels->addWidget(m_panel2);
    panels->addStretch();
    m_note = makeLabel(QStringLiteral("OutputExpansionNote"), this);
    m_note->setStyleSheet(QStringLiteral("color:#a00000; font-weight:bold;"));
    m_note->hide();
    page->addWidget(m_note);
    page->addStretch();
}

QFrame* OutputPage::buildPanel(int output) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("OutputPanel%1").arg(output));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    const QString n = QString::number(output);
    grid->addWidget(makeHeading(QStringLiteral("Label%1").arg(33 + output), panel), 0, 0, 1, 3);
    QComboBox* type = makeCombo(control::outputType(output), QStringList(2), 0, panel);
    grid->addWidget(type, 1, 0, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("Label%1").arg(35 + output), panel), 2, 0);
    QSpinBox* time = makeSpin(control::outputTime(output), 1, kMaxSeconds, kDefaultSeconds, panel);
    grid->addWidget(time, 2, 1);
    grid->addWidget(new RadioGroup(control::outputTimeUnit(output),
                                   {QStringLiteral("Sec"), QStringLiteral("Min")}, panel),
                    2, 2);
    grid->addWidget(makeCheck(QStringLiteral("CheckBox1KI") + n, panel), 3, 0, 1, 3);
    grid->addWidget(makeCheck(QStringLiteral("CheckBox2KI") + n, panel), 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    connect(type, &QComboBox::currentIndexChanged, this, [this, output] { applyTypeRule(output); });
    return panel;
}

void OutputPage::applyTypeRule(int output) {
    auto* type = findChild<QComboBox*>(control::outputType(output));
    const bool timed = type->currentIndex() == 0;
    findChild<QSpinBox*>(control::outputTime(output))->setEnabled(timed);
    findChild<RadioGroup*>(control::outputTimeUnit(output))->setEnabled(timed);
}

} // namespace quorda::config::ui
