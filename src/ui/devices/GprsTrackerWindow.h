#pragma once

#include "base/UiText.h"
#include "devices/GprsTrackerSession.h"
#include "shell/ModuleConfiguratorHost.h"
#include "ui/devices/TrackerWindowFrame.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;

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
    void setPrompter(config::ui::Prompter* prompter) { m_frame.prompter = prompter; }
    GprsTrackerSession& session() { return m_frame.session; }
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
    void setOperation(TextId id);
    void showOperation();
    void stopRun();
    void fillFromDevice();
    QString text(TextId id) const { return m_frame.text(id); }

    TrackerWindowFrame<GprsTrackerSession> m_frame;
    TextId m_operation = TextId::Count;

    QLabel* m_ipCaption = nullptr;
    QLabel* m_portCaption = nullptr;
    QLabel* m_apnCaption = nullptr;
    QLineEdit* m_ip = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_apn = nullptr;
    QCheckBox* m_gSensor = nullptr;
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
