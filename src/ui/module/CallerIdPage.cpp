/*
 * Shows a SIM phonebook in a three-column grid and turns button clicks into requests for others to
 * carry out. Data flows both ways: refresh copies the phonebook into the grid, and cellEdited puts
 * a user's edit back into the phonebook. A flag shared by the two keeps a refresh from being taken
 * for edits. The read and send buttons depend on the busy and write-allowed states, which the
 * owner sets.
 */
#include "ui/module/CallerIdPage.h"

#include "gsm/SimPhonebook.h"
#include "ui/module/ControlFactory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorda::config::ui {

CallerIdPage::CallerIdPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet15"));
    auto* page = new QHBoxLayout(this);
    // One row fewer than the phonebook, whose row 0 is not shown: grid row 0 is phonebook row 1.
    m_grid = new QTableWidget(gsm::SimPhonebook::kInitialRowCount - 1, 3, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    // The headings follow the language (captions "CallerIdColumns#n").
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("SIM"), QStringLiteral("Szám"), QStringLiteral("Név")});
    m_grid->horizontalHeader()->setObjectName(QStringLiteral("CallerIdColumns"));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setColumnWidth(0, 64);
    m_grid->setColumnWidth(1, 126);
    m_grid->setColumnWidth(2, 167);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    page->addWidget(m_grid, 1);

    auto* buttons = new QVBoxLayout;
    page->addLayout(buttons);
    m_read = makeButton(QStringLiteral("BitBtn5"), this);
    m_send = makeButton(QStringLiteral("BitBtn6"), this);
    m_add = makeButton(QStringLiteral("Button2"), this);
    m_save = makeButton(QStringLiteral("Button3"), this);
    m_open = makeButton(QStringLiteral("Button4"), this);
    for (QPushButton* button : {m_read, m_send, m_add, m_save, m_open}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    connect(m_read, &QPushButton::clicked, this, &CallerIdPage::readRequested);
    connect(m_send, &QPushButton::clicked, this, [this] {
        // Disabled at once, so that a second click cannot start a second write.
        m_send->setEnabled(false);
        // The button stays disabled until setBusy or setWriteAllowed runs updateButtons again.
        emit writeRequested();
    });
    connect(m_save, &QPushButton::clicked, this, &CallerIdPage::saveRequested);
    connect(m_open, &QPushButton::clicked, this, &CallerIdPage::openRequested);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // With a phonebook the row is added there first and the grid redrawn from it, so both keep
        // the same number of rows. Without one only the grid grows.
        if (m_phonebook) {
            m_phonebook->addRow();
            refresh();
        } else {
            m_grid->insertRow(m_grid->rowCount());
        }
    });
    connect(m_grid, &QTableWidget::cellChanged, this, &CallerIdPage::cellEdited);
    updateButtons();
}

void CallerIdPage::setPhonebook(gsm::SimPhonebook* phonebook) {
    m_phonebook = phonebook;
    refresh();
}

void CallerIdPage::refresh() {
    if (!m_phonebook)
        return;
    // setItem emits cellChanged, so without this flag each cell filled here would be written back
    // to the phonebook.
    m_refreshing = true;
    const int rows = m_phonebook->rowCount() - 1;
    m_grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const gsm::PhonebookRow row = m_phonebook->row(r + 1);
        const QString cells[] = {row.location, row.number, row.name};
        for (int column = 0; column < 3; ++column) {
            // The table takes ownership of the item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(cells[column]);
            // The location tells where the entry was read from, so the user can't change it.
            if (column == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, column, item);
        }
    }
    m_refreshing = false;
}

void CallerIdPage::cellEdited(int row, int column) {
    if (m_refreshing || !m_phonebook || column == 0)
        return;
    // The whole entry is fetched and one field replaced, so the location and the other field
    // survive the edit. An edit in grid row 4 changes phonebook row 5.
    gsm::PhonebookRow entry = m_phonebook->row(row + 1);
    const QString text = m_grid->item(row, column)->text();
    if (column == 1)
        entry.number = text;
    else
        entry.name = text;
    m_phonebook->setRow(row + 1, entry);
}

void CallerIdPage::setBusy(bool busy) {
    m_busy = busy;
    updateButtons();
}

void CallerIdPage::setWriteAllowed(bool allowed) {
    m_writeAllowed = allowed;
    updateButtons();
}

void CallerIdPage::updateButtons() {
    m_read->setEnabled(!m_busy);
    // Sending needs both an idle state and the permission, while reading needs only the idle
    // state.
    m_send->setEnabled(!m_busy && m_writeAllowed);
}

} // namespace quorda::config::ui
