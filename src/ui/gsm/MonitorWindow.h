#pragma once

#include "base/UiText.h"

#include <QDialog>
#include <QTimer>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::gsm {
class MonitorCapture;
class SupportSender;
} // namespace quorda::gsm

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

    MonitorWindow(MonitorCapture& monitor, Language language, Context context,
                  QWidget* parent = nullptr);
    ~MonitorWindow() override;

    SupportSender& sender() { return *m_sender; }
    // The stamp timer's period in ms (the first stamp comes a second after showing).
    int stampInterval() const { return m_stamps.interval(); }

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
    QTimer m_stamps;
};

} // namespace quorda::gsm::ui
