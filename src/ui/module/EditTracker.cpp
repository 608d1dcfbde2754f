/*
 * Tracks unsaved edits and undo steps by keeping two copies of the settings model, one as last
 * marked clean and one as of the last recorded edit.
 */
#include "ui/module/EditTracker.h"

#include "config/SendPlan.h"

namespace quorda::config::ui {

EditTracker::EditTracker(SettingsModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_clean(model), m_last(model) {}

void EditTracker::markSentExcept(const QStringList& unsent) {
    // Kept because the next line overwrites m_clean; the unsent settings then get their earlier
    // clean values back, so they still count as changed.
    const SettingsModel before = m_clean;
    m_clean = m_model;
    copySettings(before, m_clean, unsent);
    report();
}

void EditTracker::markClean() {
    m_clean = m_model;
    m_last = m_model;
    m_undo.clear();
    report();
}

void EditTracker::recordEdit(const QString& name) {
    // Successive edits of one setting share a step: typing 1, then 12, is undone in one go to the
    // value before the 1. That value comes from m_last, as the model already holds the new one.
    if (m_undo.isEmpty() || m_undo.last().name != name)
        m_undo.append({name, m_last.value(name)});
    m_last = m_model;
    report();
}

QString EditTracker::undo() {
    if (m_undo.isEmpty())
        return {};
    const Edit edit = m_undo.takeLast();
    m_model.setReadValue(edit.name, edit.before);
    m_last = m_model;
    report();
    return edit.name;
}

void EditTracker::report() {
    const bool dirty = isDirty();
    // The signal goes out only when the state flips, not on every edit.
    if (dirty == m_reportedDirty)
        return;
    m_reportedDirty = dirty;
    emit dirtyChanged(dirty);
}

} // namespace quorda::config::ui
