#pragma once

#include "base/UiText.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::gsm {
class MonitorCapture;
class SupportSender;
} // namespace quorda::gsm

namespace quorda::link {
class TickSource;
}

namespace quorda::gsm::ui {

// "Monitor": shows the module's trace while the window is open (the trace is switched on when
// it is shown and off when it closes), stamps it every ten minutes, clears it, saves it to a
// .TXT file and uploads it to the support server. The upload runs in the background: the
// trace keeps coming in and the buttons keep working meanwhile.
class MonitorWindow : public QDialog {
    Q_OBJECT
public:
    struct Context {
        std::function<int()> moduleSoftwareVersion;
        // The "supportserver" setting.
        std::function<QString()> supportServer;
        std::function<config::ui::Prompter&()> prompter;
    };

    // stamps: the ticks of the time stamps; empty for a timer.
    MonitorWindow(MonitorCapture& monitor, Language language, Context context,
                  std::unique_ptr<link::TickSource> stamps = {}, QWidget* parent = nullptr);
    ~MonitorWindow() override;

    SupportSender& sender() { return *m_sender; }
    // The first stamp comes this long after showing, the next ones every
    // MonitorCapture::kStampIntervalMs.
    static constexpr int kFirstStampMs = 1000;

    // The buttons' actions (tests press them too).
    void saveToFile();
    void send();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void appendText(const QByteArray& bytes);
    void stamp();
    void uploadFinished(bool ok, const QString& reason);
    QString text(TextId id) const { return uiText(id, m_language); }
    config::ui::Prompter& prompter() { return m_context.prompter(); }

    MonitorCapture& m_monitor;
    Language m_language;
    Context m_context;
    SupportSender* m_sender = nullptr;
    QPlainTextEdit* m_view = nullptr;
    QPushButton* m_sendButton = nullptr;
    link::TickSource* m_stamps;
};

} // namespace quorda::gsm::ui
