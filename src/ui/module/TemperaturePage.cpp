#include "ui/module/TemperaturePage.h"

#include "ui/module/ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {

AlarmSourceNames temperatureNames() {
    AlarmSourceNames n;
    n.page = QStringLiteral("TabSheet16");
    n.heading = QStringLiteral("Label68");
    n.typeLabel = QStringLiteral("Label67");
    n.type = QStringLiteral("ComboBox13");
    n.inverted = QStringLiteral("CheckBox13");
    n.restore = QStringLiteral("best131");
    n.smsHeading = QStringLiteral("Label65");
    n.smsList = QStringLiteral("SMSst13");
    n.callHeading = QStringLiteral("Label66");
    n.callList = QStringLiteral("VOICEst13");
    n.defaultType = 1;
    return n;
}

// A round indicator lamp; decoration only.
QLabel* makeLamp(const QString& name, const QString& colour, QWidget* parent) {
    QLabel* lamp = makeLabel(name, parent);
    lamp->setFixedSize(14, 14);
    lamp->setStyleSheet(
        QStringLiteral("background:%1; border:1px solid #444; border-radius:7px;").arg(colour));
    return lamp;
}

constexpr int kLimitMax = 120;
constexpr int kTextLength = 32;

} // namespace

TemperaturePage::TemperaturePage(QWidget* parent) : AlarmSourcePage(temperatureNames(), parent) {
    auto* grid = new QGridLayout;
    m_maxOn = makeCheck(QStringLiteral("hkompmax"), this);
    m_max = makeSpin(QStringLiteral("SpinEdit6"), 0, kLimitMax, 0, this);
    m_minOn = makeCheck(QStringLiteral("hkompmin"), this);
    m_min = makeSpin(QStringLiteral("SpinEdit7"), 0, kLimitMax, 0, this);
    grid->addWidget(m_maxOn, 0, 0);
    grid->addWidget(m_max, 0, 1);
    grid->addWidget(makeLamp(QStringLiteral("Shape1"), QStringLiteral("#e03030"), this), 0, 2);
    grid->addWidget(m_minOn, 1, 0);
    grid->addWidget(m_min, 1, 1);
    grid->addWidget(makeLamp(QStringLiteral("Shape2"), QStringLiteral("#3060e0"), this), 1, 2);
    grid->setColumnStretch(3, 1);
    extras()->addSpacing(8);
    extras()->addLayout(grid);

    extras()->addWidget(makeLabel(QStringLiteral("Label69"), this));
    QLineEdit* maxText = makeLine(QStringLiteral("riasztas13"), kTextLength, {}, this);
    extras()->addWidget(maxText);
    extras()->addWidget(makeLabel(QStringLiteral("Label70"), this));
    extras()->addWidget(makeLine(QStringLiteral("riasztas13b"), kTextLength, {}, this));
    maxText->setMinimumWidth(280);

    m_note = makeLabel(QStringLiteral("TempExpansionNote"), this);
    m_note->setStyleSheet(QStringLiteral("color:#a00000; font-weight:bold;"));
    m_note->hide();
    extras()->addWidget(m_note);

    connect(m_maxOn, &QCheckBox::toggled, this, [this] { applyLimitRules(); });
    connect(m_minOn, &QCheckBox::toggled, this, [this] { applyLimitRules(); });
    applyLimitRules();
}

void TemperaturePage::typeChosen(int) {
    applyLimitRules();
}

void TemperaturePage::applyLimitRules() {
    // A limit field is only editable when its limit is switched on, so that no value is
    // typed that would not be stored.
    const bool used = typeSelector()->currentIndex() != 0;
    m_maxOn->setEnabled(used);
    m_minOn->setEnabled(used);
    m_max->setEnabled(used && m_maxOn->isChecked());
    m_min->setEnabled(used && m_minOn->isChecked());
}

} // namespace quorda::config::ui
