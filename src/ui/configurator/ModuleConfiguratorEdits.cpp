// No lost edits: the title marks pages that differ from what was last read, opened, saved or
// sent; a read, an open or closing over such edits asks first; Ctrl+Z takes back a field edit.
#include "ui/common/Prompter.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"
#include "ui/module/EditTracker.h"
#include "ui/module/ModelBinder.h"

#include <QKeySequence>
#include <QShortcut>

namespace quorda::config::ui {
namespace {

const QString kDirtyMark = QStringLiteral(" *");

} // namespace

void ModuleConfiguratorWindow::connectEditTracking() {
    m_edits = new EditTracker(m_model, this);
    connect(m_binder, &ModelBinder::edited, m_edits, &EditTracker::recordEdit);
    connect(m_edits, &EditTracker::dirtyChanged, this, [this] { updateEditTitle(); });
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setObjectName(QStringLiteral("UndoEdit"));
    connect(undo, &QShortcut::activated, this, &ModuleConfiguratorWindow::undoEdit);
}

bool ModuleConfiguratorWindow::hasUnsentEdits() const {
    return m_edits && m_edits->isDirty();
}

void ModuleConfiguratorWindow::undoEdit() {
    if (m_edits->undo().isEmpty())
        return;
    refreshAfterModelChange();
}

void ModuleConfiguratorWindow::updateEditTitle() {
    QString title = windowTitle();
    if (title.endsWith(kDirtyMark))
        title.chop(kDirtyMark.size());
    setWindowTitle(hasUnsentEdits() ? title + kDirtyMark : title);
}

bool ModuleConfiguratorWindow::resolveUnsentEdits() {
    if (!hasUnsentEdits())
        return true;
    UnsentEdits question;
    question.text = uiText(TextId::UnsentQuestion, m_language);
    question.send = uiText(TextId::SendButton, m_language);
    question.save = uiText(TextId::SaveButton, m_language);
    question.discard = uiText(TextId::DiscardButton, m_language);
    question.cancel = uiText(TextId::CancelButton, m_language);
    switch (prompter().askUnsentEdits(this, question)) {
    case UnsentEdits::Choice::Send:
        // The send runs now; the step that asked is given again once it has ended.
        sendAll();
        return false;
    case UnsentEdits::Choice::Save:
        saveProfile();
        return !hasUnsentEdits();
    case UnsentEdits::Choice::Discard:
        return true;
    case UnsentEdits::Choice::Cancel:
        return false;
    }
    return false;
}

} // namespace quorda::config::ui
