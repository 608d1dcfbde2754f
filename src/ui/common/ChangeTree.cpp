/*
 * Turns a flat list of heading and change lines into a two-level tree. Headings become bold
 * parents for the lines after them; a change line before the first heading stays at top level.
 */
#include "ui/common/ChangeTree.h"

#include <QTreeWidget>

namespace quorda::config::ui {

void fillChangeTree(QTreeWidget* tree, const QStringList& lines, const QStringList& names) {
    tree->clear();
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    // Counts change lines only, because names has no entries for headings: in "[A]", x, "[B]", y,
    // the line y takes names.at(1). Lines past the end of names get no tick box.
    int change = 0;
    QTreeWidgetItem* page = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            page = new QTreeWidgetItem(tree, {line.mid(1, line.size() - 2)});
            QFont bold = page->font(0);
            bold.setBold(true);
            page->setFont(0, bold);
            page->setFirstColumnSpanned(true);
            continue;
        }
        auto* item = page ? new QTreeWidgetItem(page) : new QTreeWidgetItem(tree);
        item->setText(0, line.trimmed());
        if (change < names.size()) {
            item->setData(0, Qt::UserRole, names.at(change));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        }
        ++change;
    }
    tree->expandAll();
}

} // namespace quorda::config::ui
