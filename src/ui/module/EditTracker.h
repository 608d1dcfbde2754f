#pragma once

#include "config/SettingsModel.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace quorda::config::ui {

// Whether the configurator's pages differ from what was last read, opened, saved or sent,
// and the undo of field edits: each recorded edit remembers the field's value before it;
// edits of the same field in a row (typing) count as one.
class EditTracker : public QObject {
    Q_OBJECT
public:
    explicit EditTracker(SettingsModel& model, QObject* parent = nullptr);

    // The model as it stands is what the module or the file holds; the undo history ends.
    void markClean();
    bool isDirty() const { return m_model != m_clean; }
    // After a send of all but the settings `unsent` (names as SettingChange gives them): the
    // model counts as sent except for those, which stay edits; the undo history stays.
    void markSentExcept(const QStringList& unsent);

    // After the user changed the field `name` in the model.
    void recordEdit(const QString& name);
    bool canUndo() const { return !m_undo.isEmpty(); }
    // Puts the last edited field back to its value before that edit; the field's name, or
    // empty when there is nothing to undo.
    QString undo();

signals:
    void dirtyChanged(bool dirty);

private:
    struct Edit {
        QString name;
        QVariant before;
    };
    void report();

    SettingsModel& m_model;
    SettingsModel m_clean;
    SettingsModel m_last; // the model after the latest recorded edit
    QList<Edit> m_undo;
    bool m_reportedDirty = false;
};

} // namespace quorda::config::ui
