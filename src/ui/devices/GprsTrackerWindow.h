#pragma once

#include "base/UiText.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerClock.h"
#include "shell/ModuleConfiguratorHost.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::devices::ui {

// The kind-60 window ("TALVO"): server IP, port, APN and the G-sensor switch, in the new
// (byte by byte) or the old ("wavecom", one block) link variant. A thin binding of a
// GprsTrackerSession.
class GprsTrackerWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kBaud = 4800;

    GprsTrackerWindow(const ShellContext& context, std::unique_ptr<link::SerialLink> link,
                      QWidget* parent = nullptr);
    ~GprsTrackerWindow() override;

    // The dispatcher shows the window idle (state 0).
    void start(int state);
    void setPrompter(config::ui::Prompter* prompter) { m_prompter = prompter; }
    GprsTrackerSession& session() { return m_session; }
    void setLanguage(Language language);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void read();
    void send();
    void fieldChanged();
    void setRunning(bool running);
    void setOperation(TextId id);
    void showOperation();
    void stopRun();
    void fillFromDevice();
    void inform(const QString& text);
    QString text(TextId id) const { return uiText(id, m_language); }

    ShellContext m_context;
    std::unique_ptr<link::SerialLink> m_link;
    GprsTrackerSession m_session;
    TrackerClock m_clock;
    Language m_language = Language::Hungarian;
    config::ui::Prompter* m_prompter = nullptr;
    std::unique_ptr<config::ui::Prompter> m_ownPrompter;
    TextId m_operation = TextId::Count;

    QLabel* m_ipCaption = nullptr;
    QLabel* m_portCaption = nullptr;
    QLabel* m_apnCaption = nullptr;
    QLineEdit* m_ip = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_apn = nullptr;
    QCheckBox* m_gSensor = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_panels[5] = {};
    QMenu* m_presetsMenu = nullptr;
    QMenu* m_commandsMenu = nullptr;
    QMenu* m_otherMenu = nullptr;
    QAction* m_readAction = nullptr;
    QAction* m_writeAction = nullptr;
    QAction* m_versionAction = nullptr;
    QAction* m_wavecom = nullptr;
    QAction* m_exitAction = nullptr;
    bool m_checkingIp = false;
};

} // namespace quorda::devices::ui
