#include "config/ui/Prompter.h"

#include "config/ui/SafeWriteDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace quorda::config::ui {

// No is the default button, so pressing Enter straight away does not confirm.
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
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString MessageBoxPrompter::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

bool Prompter::confirmChanges(QWidget* parent, const ChangeList& changes) {
    return confirm(parent, changes.title + QStringLiteral("\n\n") +
                               (changes.lines.isEmpty() ? changes.none
                                                        : changes.lines.join(QLatin1Char('\n'))));
}

bool Prompter::askReadFirst(QWidget* parent, const QString& text) {
    return confirm(parent, text);
}

QString Prompter::chooseBackup(QWidget*, const BackupChoice&) {
    return {};
}

// Only accepting or cancelling counts here; the ticks are not read.
bool MessageBoxPrompter::confirmChanges(QWidget* parent, const ChangeList& changes) {
    ChangesDialog dialog(changes, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Unlike in confirm, Yes is the default here, so Enter chooses reading first.
bool MessageBoxPrompter::askReadFirst(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

QString MessageBoxPrompter::chooseBackup(QWidget* parent, const BackupChoice& choice) {
    BackupsDialog dialog(choice, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

} // namespace quorda::config::ui
