#include "config/ui/Prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace quorda::config::ui {

bool MessageBoxPrompter::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

} // namespace quorda::config::ui
