#pragma once

#include "base/UiText.h"

#include <QDialog>

class QTextEdit;

namespace quorda::gsm::ui {

// "Kontakt" (Edition 50): the supplier's contact text from "contact.txt" in the start folder
// under the edition's picture. A missing or unreadable file leaves the text empty.
class ContactWindow : public QDialog {
    Q_OBJECT
public:
    ContactWindow(QString startFolder, Language language, QWidget* parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_startFolder;
    QTextEdit* m_text = nullptr;
};

} // namespace quorda::gsm::ui
