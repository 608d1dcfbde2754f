#pragma once

#include "ui/common/SafeWritePrompts.h"

#include <QDialog>

class QTreeWidget;

namespace quorda::config::ui {

// The settings that a send will change, grouped by page, with Send and Cancel (Cancel is the
// default button: Enter alone does not write a module).
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangesDialog(const ChangeList& changes, QWidget* parent = nullptr);
    // The settings whose tick box is ticked, in list order (all names of a list without
    // tick boxes).
    QStringList tickedNames() const;

private:
    QTreeWidget* m_tree = nullptr;
    QStringList m_names;
};

// The register's snapshots, newest first; "Open" takes the selected one.
class BackupsDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupsDialog(const BackupChoice& choice, QWidget* parent = nullptr);
    // The selected snapshot; 0 when none.
    qint64 chosenId() const;

private:
    QTreeWidget* m_list = nullptr;
};

} // namespace quorda::config::ui
