#pragma once

#include "base/UiText.h"
#include "devices/AreaTrackerSession.h"
#include "shell/ModuleConfiguratorHost.h"
#include "ui/devices/TrackerWindowFrame.h"

#include <QSet>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace quorda::devices::ui {

// The kind-61 window: the number to notify and the 64 x 4 position grid. A thin binding of
// an AreaTrackerSession: buttons start its runs, its results fill the controls.
class AreaTrackerWindow : public QWidget {
    Q_OBJECT
public:
    AreaTrackerWindow(const ShellContext& context, std::unique_ptr<link::SerialLink> link,
                      QWidget* parent = nullptr);
    ~AreaTrackerWindow() override;

    // The dispatcher shows the window with state 1: the version is asked for first.
    void start(int state);
    void setPrompter(config::ui::Prompter* prompter) { m_frame.prompter = prompter; }
    AreaTrackerSession& session() { return m_frame.session; }
    void setLanguage(Language language);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void read();
    void send();
    void showWiring();
    void stopRun();
    void showAnswering(bool answering);
    void fillFromDevice();
    QString text(TextId id) const { return m_frame.text(id); }

    TrackerWindowFrame<AreaTrackerSession> m_frame;
    QLabel* m_numberCaption = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_minCaption = nullptr;
    QLabel* m_maxCaption = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_wiring = nullptr;
    QStatusBar* m_status = nullptr;
    int m_versionNumber = -1;
    // What the user changed since the window last showed the device (cells as row * 4 +
    // column), and a send that waits for the read it needs.
    bool m_numberEdited = false;
    QSet<int> m_editedCells;
    bool m_filling = false;
    bool m_sendAfterRead = false;
};

} // namespace quorda::devices::ui
