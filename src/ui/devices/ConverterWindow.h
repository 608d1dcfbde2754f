#pragma once

#include "base/UiText.h"
#include "devices/ConverterMemory.h"
#include "devices/DeviceSession.h"
#include "link/SerialLink.h"
#include "ui/devices/MemoryMapForm.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::devices::ui {

class ConverterHelpWindow;
class DeviceRunNotice;

// The configurator of the GPRS-to-ContactID converter (kind 50), over a DeviceSession on a
// port of its own that it opens only while the main window has let go of it. Shown by the
// dispatcher, it asks the version first; read and send start after that. A send carries only
// what the user changed (the session reads the device first when needed). Closing it, by
// "Kilépés" or the frame, ends the program.
//
// Object names: deviceLabel, versionLabel, backupPath, externalCommunication, lineSimulator,
// clientCode (account code), apn, sensitivity, resetButton, moduleLostOn/moduleLost,
// serverLostOn/serverLost, serverRestoredOn/serverRestored, restartButton, sendButton,
// readButton, stopButton, quitButton, progress, statusMessage; actions descriptionAction,
// telnetAction, routeAction, versionAction.
class ConverterWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ConverterWindow(std::unique_ptr<link::SerialLink> port, QWidget* parent = nullptr);
    ~ConverterWindow() override;

    DeviceSession& session() { return m_session; }
    link::SerialLink& port() { return *m_port; }
    // The main window's PortReleased and the port it used.
    void setPortGate(std::function<bool()> gate);
    void setPortNameSource(std::function<QString()> source);
    // Questions and messages (not owned); by default message boxes.
    void setPrompter(config::ui::Prompter* prompter) { m_prompter = prompter; }
    void setLanguage(Language language);

    void setDeviceLabel(const QString& text);
    // The dispatcher found a converter: its name in the window's language.
    void showDeviceName();
    QString deviceLabel() const;
    // Shown by the dispatcher: the link starts and the version is asked for.
    void startVersionQuery();
    ConverterHelpWindow* helpWindow() const { return m_help; }

    DeviceValues editedValues() const;
    void showValues(const DeviceValues& values);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startRead();
    void startSend();
    void command(ConverterCommand command, TextId question);
    void updateButtons();
    config::ui::Prompter& prompter();

    std::unique_ptr<link::SerialLink> m_port;
    DeviceSession m_session;
    std::unique_ptr<config::ui::Prompter> m_ownPrompter;
    config::ui::Prompter* m_prompter = nullptr;
    Language m_language = Language::Hungarian;
    bool m_versionKnown = false;
    MemoryMapForm* m_form = nullptr;
    ConverterHelpWindow* m_help = nullptr;
    QLabel* m_deviceLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_apn = nullptr;
    QSpinBox* m_sensitivity = nullptr;
    QPushButton* m_reset = nullptr;
    QList<MemoryMapForm::MessageRow> m_rows;
    QPushButton* m_restart = nullptr;
    MemoryMapForm::TransferBar m_bar;
    DeviceRunNotice* m_notice = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_extraMenu = nullptr;
    QAction* m_description = nullptr;
    QAction* m_telnet = nullptr;
    QAction* m_route = nullptr;
    QAction* m_version = nullptr;
};

} // namespace quorda::devices::ui
