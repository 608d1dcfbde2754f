#pragma once

#include "ui/common/SafeWritePrompts.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace quorda::config::ui {

// Questions and messages of the configurator. The window asks through this interface so that
// tests can answer without a modal loop; the default shows message boxes.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes/No confirmation; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Information message with an OK button.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    // The same, starting in folder (the one the user picked from last time).
    virtual QString openFileNameIn(QWidget* parent, const QString& filter, const QString& folder) {
        Q_UNUSED(folder);
        return openFileName(parent, filter);
    }
    // One line of text (a PIN, a phone number); nullopt when cancelled. A prompter that
    // cannot ask answers as cancelled, so nothing is sent on its behalf.
    virtual std::optional<QString> askText(QWidget* parent, const QString& caption,
                                           const QString& prompt) {
        Q_UNUSED(parent);
        Q_UNUSED(caption);
        Q_UNUSED(prompt);
        return std::nullopt;
    }

    // Before a send: the settings that will change, with Send and Cancel; true sends.
    // By default a plain confirmation of the listed lines.
    virtual bool confirmChanges(QWidget* parent, const ChangeList& changes);
    // Before a send of only the changes: the list with a tick box per setting (changes.names);
    // the ticked names, nullopt when cancelled. By default confirmChanges, all ticked.
    virtual std::optional<QStringList> chooseChanges(QWidget* parent, const ChangeList& changes);
    // A send without a read of the module in this run: read and back it up first? (default
    // yes). By default a plain confirmation.
    virtual bool askReadFirst(QWidget* parent, const QString& text);
    // "Restore backup…": the chosen snapshot of the site register, 0 when cancelled.
    virtual qint64 chooseBackup(QWidget* parent, const BackupChoice& choice);
    // Edits that were neither sent nor saved: send, save, discard or cancel. By default a
    // plain confirmation: Yes discards, No cancels.
    virtual UnsentEdits::Choice askUnsentEdits(QWidget* parent, const UnsentEdits& question);
};

class MessageBoxPrompter final : public Prompter {
public:
    bool confirm(QWidget* parent, const QString& text) override;
    void inform(QWidget* parent, const QString& text) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString openFileNameIn(QWidget* parent, const QString& filter, const QString& folder) override;
    std::optional<QString> askText(QWidget* parent, const QString& caption,
                                   const QString& prompt) override;
    bool confirmChanges(QWidget* parent, const ChangeList& changes) override;
    std::optional<QStringList> chooseChanges(QWidget* parent, const ChangeList& changes) override;
    bool askReadFirst(QWidget* parent, const QString& text) override;
    qint64 chooseBackup(QWidget* parent, const BackupChoice& choice) override;
    UnsentEdits::Choice askUnsentEdits(QWidget* parent, const UnsentEdits& question) override;
};

} // namespace quorda::config::ui
