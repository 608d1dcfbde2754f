#include "ui/module/OtherPage.h"

#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {

QStringList phoneItems() {
    QStringList items;
    for (int i = 1; i <= 8; ++i)
        items << QStringLiteral("Phone%1").arg(i);
    return items;
}

struct Gain {
    const char* name;
    int minimum;
    int value;
};
constexpr Gain kGains[] = {
    {"SpinEdit11", 3, 20}, {"SpinEdit12", 1, 5}, {"SpinEdit13", 1, 40}, {"SpinEdit14", 1, 40}};
constexpr int kGainMax = 80;

} // namespace

OtherPage::OtherPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet14"));
    auto* page = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    int row = 0;
    grid->addWidget(makeCheck(QStringLiteral("CheckEgyeb1"), this), row++, 0, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Label54"), this), row, 0);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit4"), 3, 180, 30, this), row++, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label55"), this), row, 0);
    grid->addWidget(makeSpin(QStringLiteral("SpinEdit5"), 1, 180, 50, this), row++, 1);
    auto* redirect = makeCheck(control::kRedirectSwitch, this);
    grid->addWidget(redirect, row, 0);
    grid->addWidget(makeCombo(control::kRedirectTarget, phoneItems(), 0, this), row++, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label56"), this), row, 0);
    QLineEdit* code = makeLine(control::kSecurityCode, 4, QStringLiteral("8147"), this);
    code->setMaximumWidth(80);
    grid->addWidget(code, row++, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label57"), this), row, 0);
    grid->addWidget(makeCombo(QStringLiteral("ComboBox12"), QStringList(5), 2, this), row++, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label64"), this), row, 0);
    QLineEdit* restore = makeLine(QStringLiteral("Edit8"), 32, {}, this);
    restore->setMinimumWidth(240);
    grid->addWidget(restore, row++, 1);
    for (int i = 3; i <= 6; ++i) {
        QCheckBox* option = makeCheck(QStringLiteral("CheckEgyeb%1").arg(i), this);
        option->hide();
        grid->addWidget(option, row++, 0, 1, 2);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);

    page->addSpacing(16);
    m_pstn = new QFrame(this);
    m_pstn->setObjectName(QStringLiteral("PstnPanel"));
    m_pstn->setFrameShape(QFrame::StyledPanel);
    auto* gains = new QGridLayout(m_pstn);
    int gainRow = 0;
    for (const Gain& gain : kGains) {
        const QString name = QString::fromLatin1(gain.name);
        gains->addWidget(makeLabel(name + QStringLiteral("Label"), m_pstn), gainRow, 0);
        gains->addWidget(makeSpin(name, gain.minimum, kGainMax, gain.value, m_pstn), gainRow++, 1);
    }
    QPushButton* send = makeButton(QStringLiteral("Button5"), m_pstn);
    gains->addWidget(send, gainRow, 0, 1, 2);
    m_pstn->hide();
    auto* right = new QVBoxLayout;
    right->addWidget(m_pstn);
    right->addStretch();
    page->addLayout(right);
    page->addStretch();

    connect(redirect, &QCheckBox::toggled, this, [this] { applyRedirectionRule(); });
    connect(send, &QPushButton::clicked, this, &OtherPage::pstnSendRequested);
    applyRedirectionRule();
}

void OtherPage::applyRedirectionRule() {
    const bool on = findChild<QCheckBox*>(control::kRedirectSwitch)->isChecked();
    findChild<QComboBox*>(control::kRedirectTarget)->setEnabled(on);
}

} // namespace quorda::config::ui
