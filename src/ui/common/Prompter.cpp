/*
 * Puts the configurator's questions to the user and reduces each answer to a plain value, with
 * cancelling mapped to false, an empty string, nullopt, 0 or Cancel. The base class builds its
 * fallbacks on confirm, so a prompter that implements only the pure virtual methods still answers
 * every question. The message box version replaces those fallbacks with real dialogs, which run
 * modally and are read before they go out of scope.
 */
#include "ui/common/Prompter.h"

#include "ui/common/SafeWriteDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace quorda::config::ui {

// No is the default button, and closing the box also counts as No, since only an explicit Yes
// returns true.
bool MessageBoxPrompter::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

QString MessageBoxPrompter::saveFileName(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filter's own extension ("*.sim") when it names one, else profiles' "dat".
    const int star = filter.indexOf(QStringLiteral("*."));
    // The suffix is appended when the user types a name without one.
    QString suffix = QStringLiteral("dat");
    if (star >= 0) {
        // The extension ends at the first space, semicolon or bracket after the star. In "Sim
        // (*.sim)" the star is at 5 and the bracket at 10, so three characters are taken from
        // position 7: "sim". Without such an end the rest of the filter is used.
        const int end = filter.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), star);
        suffix = filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
    }
    dialog.setDefaultSuffix(suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString MessageBoxPrompter::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString MessageBoxPrompter::openFileNameIn(QWidget* parent, const QString& filter,
                                           const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

// The ok flag separates an accepted empty line, returned as an empty string, from a cancelled
// dialog, returned as nullopt.
std::optional<QString> MessageBoxPrompter::askText(QWidget* parent, const QString& caption,
                                                   const QString& prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool Prompter::confirmChanges(QWidget* parent, const ChangeList& changes) {
    return confirm(parent, changes.title + QStringLiteral("\n\n") +
                               (changes.lines.isEmpty() ? changes.none
                                                        : changes.lines.join(QLatin1Char('\n'))));
}

// There are no tick boxes here, so a Yes stands for every name. When names is empty the result is
// an empty list, which still means go ahead; only nullopt means cancelled.
std::optional<QStringList> Prompter::chooseChanges(QWidget* parent, const ChangeList& changes) {
    if (!confirmChanges(parent, changes))
        return std::nullopt;
    return changes.names;
}

bool Prompter::askReadFirst(QWidget* parent, const QString& text) {
    return confirm(parent, text);
}

// Without a dialog there is nothing to choose from, so the answer is the same as for cancelled.
qint64 Prompter::chooseBackup(QWidget*, const BackupChoice&) {
    return 0;
}

// A yes/no question cannot offer Send or Save, so those two choices never come from this fallback.
UnsentEdits::Choice Prompter::askUnsentEdits(QWidget* parent, const UnsentEdits& question) {
    return confirm(parent, question.text) ? UnsentEdits::Choice::Discard
                                          : UnsentEdits::Choice::Cancel;
}

UnsentEdits::Choice MessageBoxPrompter::askUnsentEdits(QWidget* parent,
                                                       const UnsentEdits& question) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), question.text,
                    QMessageBox::NoButton, parent);
    // Send and Save share a role, so the answer has to be told by the clicked button and not by
    // the role.
    QAbstractButton* send = box.addButton(question.send, QMessageBox::AcceptRole);
    QAbstractButton* save = box.addButton(question.save, QMessageBox::AcceptRole);
    QAbstractButton* discard = box.addButton(question.discard, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    // Enter and Escape both land on Cancel, so a stray key neither sends nor drops the edits.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == send)
        return UnsentEdits::Choice::Send;
    if (box.clickedButton() == save)
        return UnsentEdits::Choice::Save;
    if (box.clickedButton() == discard)
        return UnsentEdits::Choice::Discard;
    return UnsentEdits::Choice::Cancel;
}

bool MessageBoxPrompter::confirmChanges(QWidget* parent, const ChangeList& changes) {
    ChangesDialog dialog(changes, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The ticks live in the dialog's tree, so they are read after exec returns but while the dialog
// still exists.
std::optional<QStringList> MessageBoxPrompter::chooseChanges(QWidget* parent,
                                                             const ChangeList& changes) {
    ChangesDialog dialog(changes, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.tickedNames();
}

// Yes is the default here, unlike in confirm, because reading first is the cautious answer.
bool MessageBoxPrompter::askReadFirst(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

qint64 MessageBoxPrompter::chooseBackup(QWidget* parent, const BackupChoice& choice) {
    BackupsDialog dialog(choice, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenId() : 0;
}

} // namespace quorda::config::ui
