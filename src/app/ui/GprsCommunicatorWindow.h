#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorda::ui {

// The main window: closing it ends the program. Until a configurator takes over it stays
// hidden and only its link loop works (ShellController); for the GPRS ContactID communicator
// (kind 30) it is the device's own window.
// Object names: deviceLabel, clientCode, sendButton ("Elküldés"), readButton ("Olvasás"),
// quitButton ("Kilépés").
class GprsCommunicatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit GprsCommunicatorWindow(QWidget* parent = nullptr);

    void setDeviceLabel(const QString& text);
    QString deviceLabel() const;
    void enableTransferButtons();

signals:
    // The window became the active window (and on the first showing, where a platform does
    // not activate new windows by itself).
    void activated();
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_deviceLabel = nullptr;
    QLineEdit* m_clientCode = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_read = nullptr;
    bool m_everActivated = false;
};

} // namespace quorda::ui
