#include "config/ui/CallerIdPage.h"

#include "config/ui/ControlFactory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorda::config::ui {

CallerIdPage::CallerIdPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet15"));
    auto* page = new QHBoxLayout(this);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("SIM"), QStringLiteral("Number"), QStringLiteral("Name")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setColumnWidth(0, 50);
    m_grid->setColumnWidth(1, 170);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    page->addWidget(m_grid, 1);

    auto* buttons = new QVBoxLayout;
    page->addLayout(buttons);
    QPushButton* read = makeButton(QStringLiteral("BitBtn5"), this);
    QPushButton* send = makeButton(QStringLiteral("BitBtn6"), this);
    QPushButton* add = makeButton(QStringLiteral("Button2"), this);
    QPushButton* save = makeButton(QStringLiteral("Button3"), this);
    QPushButton* open = makeButton(QStringLiteral("Button4"), this);
    for (QPushButton* button : {read, send, add, save, open}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    for (QPushButton* later : {read, send, save, open})
        later->setEnabled(false);

    connect(add, &QPushButton::clicked, this, [this] { m_grid->insertRow(m_grid->rowCount()); });
}

} // namespace quorda::config::ui
