#pragma once

#include <QStringList>

class QTreeWidget;

namespace quorda::config::ui {

// The change list's view: "[Page]" headings in bold with their "  Label: old -> new" lines
// under them (groupedChangeLines). With names, each change line gets a tick box (ticked) and
// its setting's name as Qt::UserRole data. Clears what the tree held before.
void fillChangeTree(QTreeWidget* tree, const QStringList& lines, const QStringList& names = {});

} // namespace quorda::config::ui
