#include "ui/module/PhonesPage.h"

#include "ui/module/ControlFactory.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorda::config::ui {

bool isPhonePresent(const QString& text) {
    return !text.isEmpty() && text.front() != QLatin1Char(' ');
}

PhonesPage::PhonesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* page = new QVBoxLayout(this);
    page->addWidget(makeHeading(QStringLiteral("Label1"), this));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    page->addStretch();

    // First position: a digit, "+", "-" or a space; the other fifteen a digit or a space.
    const QRegularExpression accepted(QStringLiteral("[0-9+\\- ][0-9 ]{0,15}"));
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PhoneMenu"));
    const struct {
        const char* name;
        const char* text;
    } items[] = {{"PhoneDelete", "Delete"}, {"Phone3630", "+3630"}, {"Phone3620", "+3620"}};
    for (const auto& item : items) {
        QAction* action = m_menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        const QString value =
            item.text == QLatin1String("Delete") ? QString() : QString::fromLatin1(item.text);
        connect(action, &QAction::triggered, this, [this, value] {
            if (m_menuTarget)
                m_menuTarget->setText(value);
        });
    }

    for (int i = 0; i < kPhones; ++i) {
        QLabel* label = makeLabel(QStringLiteral("Label%1").arg(i + 2), this);
        QLineEdit* edit = makeLine(QStringLiteral("MaskEdit%1").arg(i + 1), kPhoneLength, {}, this);
        edit->setValidator(new QRegularExpressionValidator(accepted, edit));
        edit->setFont(fixed);
        edit->setFixedWidth(
            edit->fontMetrics().horizontalAdvance(QString(kPhoneLength + 2, QLatin1Char('0'))));
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
            m_menuTarget = edit;
            m_menu->popup(edit->mapToGlobal(at));
        });
        const int row = i % 4;
        const int column = (i / 4) * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        m_fields[static_cast<std::size_t>(i)] = edit;
        m_labels[static_cast<std::size_t>(i)] = label;
    }
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
}

void PhonesPage::setUpperNumbersVisible(bool visible) {
    for (int i = 4; i < kPhones; ++i) {
        m_fields[static_cast<std::size_t>(i)]->setVisible(visible);
        m_labels[static_cast<std::size_t>(i)]->setVisible(visible);
    }
}

} // namespace quorda::config::ui
