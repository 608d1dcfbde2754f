#pragma once

#include "base/UiText.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quorda::devices::ui {

// The converter's user guide, and behind "TELNET mode" the guide to its telnet menu. Shown
// modally, without title-bar buttons; it always opens on the guide.
// Object names: guideText, telnetText, telnetButton ("TELNET mode"), okButton ("Rendben").
class ConverterHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConverterHelpWindow(QWidget* parent = nullptr);
    void setLanguage(Language language);
    // Centred on the given window, modal.
    void showOver(QWidget* window);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* m_guide = nullptr;
    QPlainTextEdit* m_telnet = nullptr;
    QPushButton* m_telnetButton = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace quorda::devices::ui
