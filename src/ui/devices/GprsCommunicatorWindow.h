#pragma once

#include "base/UiText.h"
#include "devices/MemoryMap.h"
#include "ui/devices/MemoryMapForm.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quorda::sites::ui {
class WindowRecorder;
}

namespace quorda::devices {
class DeviceSession;
}

namespace quorda::devices::ui {

class DeviceRunNotice;

// The main window: closing it ends the program. Until a configurator takes over it stays
// hidden and only its link loop works (ShellController); for the GPRS ContactID communicator
// (kind 30) it is the device's own window, over a DeviceSession of the kind's memory map.
//
// Object names: deviceLabel, lifeSignal, lineSimulator, accountAutomatic, accountManual,
// clientCode (the account code), one check box "<slot>On" and one field "<slot>" per event
// message (inputAlarm1 .. inputAlarm8, inputRestore1 .. inputRestore8, tamperAlarm,
// tamperRestore, lineAlarm, lineRestore), sendButton ("Elküldés"), readButton ("Olvasás"),
// stopButton, quitButton ("Kilépés"), progress, statusMessage (what runs, that it finished or
// that the device does not answer). Stop and Escape end a running read or send; neither quits.
//
// A send carries only what the user changed since the last read (or since start); everything
// else goes back as the device has it (the session reads first when needed).
class GprsCommunicatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit GprsCommunicatorWindow(QWidget* parent = nullptr);

    // The kind-30 session (not owned); without one the buttons do nothing.
    void attachSession(DeviceSession* session);
    void setLanguage(Language language);

    void setDeviceLabel(const QString& text);
    QString deviceLabel() const;
    void enableTransferButtons();

    // The values the user changed since the last read, by field name.
    DeviceValues editedValues() const;
    // Shows decoded values; nothing counts as changed afterwards.
    void showValues(const DeviceValues& values);

signals:
    // The window became the active window (and on the first showing, where a platform does
    // not activate new windows by itself).
    void activated();
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startRead();
    void startSend();
    void updateButtons();
    void setAutomatic(bool automatic);

    DeviceSession* m_session = nullptr;
    // Every read and send into the site register.
    sites::ui::WindowRecorder* m_recorder = nullptr;
    Language m_language = Language::Hungarian;
    bool m_transferEnabled = false;
    MemoryMapForm* m_form = nullptr;
    QLabel* m_deviceLabel = nullptr;
    QRadioButton* m_automatic = nullptr;
    QRadioButton* m_manual = nullptr;
    QLineEdit* m_clientCode = nullptr;
    QList<MemoryMapForm::MessageRow> m_rows;
    MemoryMapForm::TransferBar m_bar;
    DeviceRunNotice* m_notice = nullptr;
    bool m_everActivated = false;
};

} // namespace quorda::devices::ui
