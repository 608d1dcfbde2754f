/*
 * Builds the two modal dialogs around a send and a restore, one listing changes and the other
 * listing snapshots. Both fill a tree from the data passed in, store each row's identity as
 * Qt::UserRole data in column 0, and leave the outcome to accept or reject. The caller runs exec
 * first and then asks for the ticked names or the chosen id, which are read back from the tree.
 */
#include "ui/common/SafeWriteDialogs.h"

#include "ui/common/ChangeTree.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace quorda::config::ui {

ChangesDialog::ChangesDialog(const ChangeList& changes, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(changes.title);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(changes.lines.isEmpty() ? changes.none : changes.intro, this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* tree = new QTreeWidget(this);
    m_tree = tree;
    // Kept so that tickedNames can tell a list with tick boxes from one without.
    m_names = changes.names;
    tree->setObjectName(QStringLiteral("ChangeTree"));
    fillChangeTree(tree, changes.lines, changes.names);
    // With no changes the tree is hidden and the label above shows the "none" text alone.
    tree->setVisible(!changes.lines.isEmpty());
    layout->addWidget(tree);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* send = buttons->addButton(changes.send, QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("ChangesSend"));
    QPushButton* cancel = buttons->addButton(changes.cancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ChangesCancel"));
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 380);
}

// Walks headings and change lines alike. Headings carry no name and are skipped, so the result
// follows the order of the lines. Unticking everything gives an empty list even though the dialog
// was accepted.
QStringList ChangesDialog::tickedNames() const {
    QStringList ticked;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const QString name = (*it)->data(0, Qt::UserRole).toString();
        if (!name.isEmpty() && (*it)->checkState(0) == Qt::Checked)
            ticked.append(name);
    }
    return m_names.isEmpty() ? m_names : ticked;
}

BackupsDialog::BackupsDialog(const BackupChoice& choice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BackupsDialog"));
    setWindowTitle(choice.title);
    auto* layout = new QVBoxLayout(this);
    // The message is added above the list, which is still created, because chosenId and the
    // connections below rely on m_list.
    if (choice.entries.isEmpty()) {
        auto* empty = new QLabel(choice.empty, this);
        empty->setWordWrap(true);
        layout->addWidget(empty);
    }
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(choice.headers);
    for (const BackupChoice::Entry& entry : choice.entries) {
        auto* item = new QTreeWidgetItem(
            m_list, {entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QString::number(entry.kind), entry.client, entry.operation});
        // The id travels with the row, so chosenId needs neither the row number nor the entries.
        item->setData(0, Qt::UserRole, entry.snapshotId);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Selecting the first row gives Open a target from the start.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(choice.open, QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("BackupOpen"));
    // With no entries there is nothing to open, so only Cancel remains usable.
    open->setEnabled(!choice.entries.isEmpty());
    buttons->addButton(choice.cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on a row accepts the dialog as Open does, with that row as the current one.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(640, 360);
}

// Reports the current row even if the dialog was rejected, so callers check the result of exec
// first.
qint64 BackupsDialog::chosenId() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

} // namespace quorda::config::ui
