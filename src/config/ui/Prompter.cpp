#include "config/ui/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace quorda::config::ui {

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
    QString suffix = QStringLiteral("dat");
    if (star >= 0) {
        const int end = filter.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), star);
        suffix = filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
    }
    dialog.setDefaultSuffix(suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString MessageBoxPrompter::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

std::optional<QString> MessageBoxPrompter::askText(QWidget* parent, const QString& caption,
                                                   const QString& prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace quorda::config::ui
