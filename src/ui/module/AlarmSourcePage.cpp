/*
 * Builds the settings page of one alarm source from a set of control names, with the type selector
 * and options on the left and the SMS and call pick lists on the right. An empty name for the
 * heading, an option or the SMS text leaves that control out, so one class serves sources with
 * different features. The lists start enabled or greyed as the names say and afterwards follow the
 * type the user picks.
 */
#include "ui/module/AlarmSourcePage.h"

#include "ui/common/CaptionTable.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/PhonePickList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {
constexpr int kSmsTextLength = 32;
constexpr int kTextFieldWidth = 280;
} // namespace

// Item i has the caption "ComboBox1#i", for i from 0 to 5. The order matters, since typeChosen
// treats index 0 as the unused type.
QStringList AlarmSourcePage::hungarianTypeItems() {
    QStringList items;
    for (int i = 0; i < 6; ++i)
        items << caption(QStringLiteral("ComboBox1#%1").arg(i), Language::Hungarian);
    return items;
}

AlarmSourcePage::AlarmSourcePage(const AlarmSourceNames& names, QWidget* parent)
    : QWidget(parent), m_names(names) {
    setObjectName(names.page);
    auto* page = new QVBoxLayout(this);
    if (!names.heading.isEmpty())
        page->addWidget(makeHeading(names.heading, this));

    auto* columns = new QHBoxLayout;
    page->addLayout(columns);

    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    left->addWidget(makeLabel(names.typeLabel, this));
    m_type = makeCombo(names.type, hungarianTypeItems(), names.defaultType, this);
    left->addWidget(m_type);
    left->addWidget(makeCheck(names.inverted, this));
    for (const QString& option : {names.restore, names.siren, names.voice}) {
        if (!option.isEmpty())
            left->addWidget(makeCheck(option, this));
    }
    if (!names.smsText.isEmpty()) {
        left->addSpacing(8);
        left->addWidget(makeLabel(names.smsLabel, this));
        QLineEdit* text = makeLine(names.smsText, kSmsTextLength, {}, this);
        text->setMinimumWidth(kTextFieldWidth);
        left->addWidget(text);
    }
    // Added before the stretch, so that controls a derived page puts into extras() sit right below
    // the options.
    m_extras = new QVBoxLayout;
    left->addLayout(m_extras);
    left->addStretch();

    columns->addSpacing(16);
    auto* lists = new QGridLayout;
    columns->addLayout(lists);
    QLabel* smsHeading = makeLabel(names.smsHeading, this);
    QLabel* callHeading = makeLabel(names.callHeading, this);
    for (QLabel* heading : {smsHeading, callHeading}) {
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        heading->setMinimumWidth(190);
    }
    m_sms = new PhonePickList(names.smsList, this);
    m_call = new PhonePickList(names.callList, this);
    m_sms->setEnabled(names.listsEnabled);
    m_call->setEnabled(names.listsEnabled);
    lists->addWidget(smsHeading, 0, 0);
    lists->addWidget(callHeading, 0, 1);
    lists->addWidget(m_sms, 1, 0);
    lists->addWidget(m_call, 1, 1);
    lists->setRowStretch(2, 1);
    columns->addStretch();

    // activated fires only when the user chooses, not on setCurrentIndex, so setting the type from
    // code leaves the lists as they are. The lambda calls the virtual typeChosen, so an override
    // is reached.
    connect(m_type, &QComboBox::activated, this, [this](int index) { typeChosen(index); });
}

void AlarmSourcePage::typeChosen(int index) {
    m_sms->setEnabled(index != 0);
    m_call->setEnabled(index != 0);
}

} // namespace quorda::config::ui
