/*
 * Edits partition names, event code names and the SMS recipients of each code row, working
 * directly on the settings model. load fills both grids from the model, and cellEdited cleans what
 * the user types and stores the row. Selecting a code row shows its recipient mask in the pick
 * list, and a change there is stored for the selected row. Grid rows count from 0 and model rows
 * from 1, so calls between them shift by one. The m_loading flag marks cell changes made by the
 * code itself, which must not be handled as edits.
 */
#include "ui/module/CidSmsPage.h"

#include "config/PageRules.h"
#include "config/SettingsModel.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/PhonePickList.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace quorda::config::ui {

namespace {

// Makes a two-column grid, code on the left and name on the right, that accepts one selected cell
// at a time.
QTableWidget* makeGrid(const QString& name, int rows, QWidget* parent) {
    auto* grid = new QTableWidget(rows, 2, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setColumnWidth(0, 70);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int row = 0; row < rows; ++row) {
        // Each cell gets an item at once, because load and cellEdited use item() without checking
        // for null.
        for (int column = 0; column < 2; ++column)
            grid->setItem(row, column, new QTableWidgetItem);
    }
    return grid;
}

// The grid owns the menu. Its single action is reached later through actions().front(), so it has
// to stay the first one.
QMenu* makeGridMenu(QTableWidget* grid, const QString& actionName) {
    auto* menu = new QMenu(grid);
    QAction* action = menu->addAction(QString());
    action->setObjectName(actionName);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    return menu;
}

} // namespace

CidSmsPage::CidSmsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet21"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeLabel(QStringLiteral("Label83"), this), 0, 0);
    QLineEdit* place = makeLine(QStringLiteral("Edit12"), 32, {}, this);
    grid->addWidget(place, 0, 1, 1, 2);

    grid->addWidget(makeLabel(QStringLiteral("Label84"), this), 1, 0);
    grid->addWidget(makeLabel(QStringLiteral("Label85"), this), 1, 1);
    m_partitions = makeGrid(QStringLiteral("StringGrid2"), kPartitionRows, this);
    m_codes = makeGrid(QStringLiteral("StringGrid3"), kShownCodeRows, this);
    grid->addWidget(m_partitions, 2, 0);
    grid->addWidget(m_codes, 2, 1);

    QLabel* heading = makeLabel(QStringLiteral("Label86"), this);
    heading->setWordWrap(true);
    m_rowName = makeLabel(QStringLiteral("Label87"), this, QStringLiteral("???"));
    m_rowName->setStyleSheet(QStringLiteral("font-weight:bold;"));
    m_recipients = new PhonePickList(QStringLiteral("SMSst7"), this);
    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(m_rowName);
    right->addWidget(m_recipients);
    right->addStretch();
    // Spans grid rows 1 and 2, beside both the headings and the two tables.
    grid->addLayout(right, 1, 2, 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(2, 1);

    m_partitionMenu = makeGridMenu(m_partitions, QStringLiteral("SablonBetoltese"));
    m_codeMenu = makeGridMenu(m_codes, QStringLiteral("AlapContactIdKodok"));
    connect(m_partitionMenu->actions().front(), &QAction::triggered, this,
            &CidSmsPage::partitionTemplateRequested);
    connect(m_codeMenu->actions().front(), &QAction::triggered, this,
            &CidSmsPage::defaultCodesRequested);

    // Connected after the grids were filled with empty items, so building them triggers no edits.
    connect(m_partitions, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellEdited(m_partitions, row, column); });
    connect(m_codes, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellEdited(m_codes, row, column); });
    // When no cell is current the row is -1, which becomes 0 and makes showCodeRow clear the
    // recipients.
    connect(m_codes, &QTableWidget::currentCellChanged, this,
            [this](int row) { showCodeRow(row + 1); });
    connect(m_recipients, &PhonePickList::maskChanged, this, [this](std::uint8_t mask) {
        // With no code row selected this gives 0, and the mask is not stored.
        const int row = m_codes->currentRow() + 1;
        if (m_model && row >= 1)
            m_model->setCodeMask(row, mask);
    });
}

void CidSmsPage::load() {
    if (!m_model)
        return;
    // setText emits cellChanged; without the flag each loaded cell would pass through the editing
    // rules and be written back to the model.
    m_loading = true;
    for (int row = 1; row <= kPartitionRows; ++row) {
        const GridRow r = m_model->partitionRow(row);
        m_partitions->item(row - 1, 0)->setText(r.code);
        m_partitions->item(row - 1, 1)->setText(r.name);
    }
    for (int row = 1; row <= kShownCodeRows; ++row) {
        const GridRow r = m_model->codeRow(row);
        m_codes->item(row - 1, 0)->setText(r.code);
        m_codes->item(row - 1, 1)->setText(r.name);
    }
    m_loading = false;
    // The selection has not moved, so no signal would update the recipients and the row name. They
    // are refreshed here from the newly loaded model.
    showCodeRow(m_codes->currentRow() + 1);
}

// Row 1 is grid row 0. Moving the current cell emits currentCellChanged, which shows the
// recipients.
void CidSmsPage::selectCodeRow(int row) {
    m_codes->setCurrentCell(row - 1, 0);
}

void CidSmsPage::cellEdited(QTableWidget* grid, int row, int column) {
    if (m_loading || !m_model)
        return;
    const bool partitions = grid == m_partitions;
    QTableWidgetItem* cell = grid->item(row, column);
    const QString typed = cell->text();
    // Names share one rule in both grids, while codes have a rule for each grid.
    auto rule = [&](const QString& text) {
        return column == 1  ? gridNameEdited(text)
               : partitions ? partitionCodeEdited(text)
                            : eventCodeEdited(text);
    };
    // A cut code is edited again and then upper-cased: "e130x" → "e130" → "E130".
    QString kept = rule(typed);
    // Runs until the rule returns its input unchanged, so the loop ends only if the rules settle
    // on a fixed text.
    for (QString again = rule(kept); again != kept; again = rule(kept))
        kept = again;
    // The corrected text goes back into the cell under the flag, otherwise setText would call
    // cellEdited again from within itself.
    if (kept != typed) {
        m_loading = true;
        cell->setText(kept);
        m_loading = false;
    }
    // The model takes a whole row, so the unedited cell is read along with the edited one.
    const GridRow value{grid->item(row, 0)->text(), grid->item(row, 1)->text()};
    if (partitions)
        m_model->setPartitionRow(row + 1, value);
    else
        m_model->setCodeRow(row + 1, value);
    // Renaming the selected code row doesn't change the selection, so the label beside the list is
    // updated here.
    if (!partitions && row == m_codes->currentRow())
        m_rowName->setText(value.name);
}

// Takes a 1-based model row. Without a model or a row the mask is cleared, but the name label
// keeps its text.
void CidSmsPage::showCodeRow(int row) {
    if (!m_model || row < 1) {
        m_recipients->setMask(0);
        return;
    }
    m_recipients->setMask(m_model->codeMask(row));
    m_rowName->setText(m_model->codeRow(row).name);
}

} // namespace quorda::config::ui
