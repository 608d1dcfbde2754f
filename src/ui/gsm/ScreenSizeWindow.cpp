/*
 * Lets the user pick one of a fixed list of sizes and stores the choice as its index in that list.
 * The same number is the position in kSizes, the radio button's id and the stored setting, so no
 * translation is needed between them. Each show reads the setting again, and confirm() writes it
 * back and closes the dialog.
 */
#include "ui/gsm/ScreenSizeWindow.h"

#include "base/SettingsStore.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/Prompter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorda::gsm::ui {
namespace {

QString key(const char* name) {
    return QStringLiteral("ScreenSizeWindow.") + QString::fromLatin1(name);
}

// The position is what gets stored, "2" for 1024*768, so reordering or inserting entries changes
// the meaning of settings already saved.
constexpr const char* kSizes[ScreenSizeWindow::kItems] = {"600*480", "800 X 600", "1024*768",
                                                          "1280*1024", "1600*1280"};

} // namespace

ScreenSizeWindow::ScreenSizeWindow(QString settingsKey, int edition, Language language,
                                   std::function<config::ui::Prompter&()> prompter, QWidget* parent)
    : QDialog(parent), m_key(std::move(settingsKey)), m_edition(edition),
      m_prompter(std::move(prompter)), m_language(language) {
    setObjectName(QStringLiteral("ScreenSizeWindow"));
    setWindowTitle(config::ui::caption(key("Title"), language));
    auto* column = new QVBoxLayout(this);
    auto* box = new QGroupBox(config::ui::caption(key("RadioGroup1"), language), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* items = new QVBoxLayout(box);
    m_group = new QButtonGroup(this);
    for (int i = 0; i < kItems; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(kSizes[i]), box);
        item->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        m_group->addButton(item, i);
        items->addWidget(item);
    }
    // Something is checked from the start; otherwise selected() would return -1.
    m_group->button(1)->setChecked(true);
    column->addWidget(box);
    m_note = new QLabel(config::ui::caption(key("Label1"), language), this);
    m_note->setObjectName(QStringLiteral("Label1"));
    m_note->setVisible(edition == 50);
    column->addWidget(m_note);
    auto* ok = new QPushButton(config::ui::caption(key("BitBtn1"), language), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    connect(ok, &QPushButton::clicked, this, &ScreenSizeWindow::confirm);
    column->addWidget(ok, 0, Qt::AlignRight);
}

int ScreenSizeWindow::selected() const {
    return m_group->checkedId();
}

void ScreenSizeWindow::select(int index) {
    // An index without a button, such as 7, leaves the current choice as it is.
    if (QAbstractButton* item = m_group->button(index))
        item->setChecked(true);
}

void ScreenSizeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QString stored = readSettingOrDefault(m_key, setting::kMonitor, QStringLiteral("1"));
    bool ok = false;
    const int index = stored.toInt(&ok);
    // Text that is not a number selects item 1. A number outside the list passes this test but is
    // then ignored by select().
    select(ok ? index : 1);
    m_note->setVisible(m_edition == 50);
}

void ScreenSizeWindow::confirm() {
    SettingsStore::WriteSetting(m_key, setting::kMonitor, QString::number(selected()));
    // Edition 50 has the note in the window itself, so it gets no message here.
    if (m_edition != 50)
        m_prompter().inform(this, uiText(TextId::RestartProgram, m_language));
    accept();
}

} // namespace quorda::gsm::ui
