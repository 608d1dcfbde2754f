#pragma once

#include "base/UiText.h"
#include "devices/TrackerClock.h"
#include "link/SerialLink.h"
#include "shell/ModuleConfiguratorHost.h"
#include "ui/sites/WindowRecorder.h"

#include <QWidget>
#include <functional>
#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::devices::ui {

// What the two tracker windows (kinds 60 and 61) share around their own fields: the port
// of their own and the shell's context, the language, the questions and messages, the
// send/read/stop/quit buttons with the progress bar, and the site register's strip. The
// window owns the frame; the frame's controls are the window's children.
class TrackerFrameBase {
public:
    TrackerFrameBase(QWidget& window, const ShellContext& context,
                     std::unique_ptr<link::SerialLink> link);
    ~TrackerFrameBase();
    TrackerFrameBase(const TrackerFrameBase&) = delete;
    TrackerFrameBase& operator=(const TrackerFrameBase&) = delete;

    // The buttons (sendButton, readButton, quitButton, stopButton; Stop off) and the progress
    // bar (progress, hidden), in that order; Quit closes the window.
    void makeControls(QWidget* parent);
    // send, read, extra (a button of the window's own), stop, then quit at the far end.
    QHBoxLayout* buttonRow(QWidget* extra = nullptr) const;
    void connectButtons(std::function<void()> read, std::function<void()> send,
                        std::function<void()> stop) const;
    // Buttons and progress while a run goes (and whatever else the window locks then).
    void setRunning(bool running) const;
    std::function<void(bool running)> alsoWhileRunning;

    QString text(TextId id) const { return uiText(id, language); }
    void setButtonTexts() const;
    // The language the shell's state holds; fallback without one.
    Language contextLanguage(Language fallback = Language::Hungarian) const;
    // The device does not answer on the window's port.
    QString notAnsweringText() const;
    void inform(const QString& message) const;
    // The shell's port at the given speed; returns its name.
    QString usePort(int baud) const;
    void endProgram() const;

    QWidget& window;
    ShellContext context;
    std::unique_ptr<link::SerialLink> link;
    Language language = Language::Hungarian;
    config::ui::Prompter* prompter = nullptr;
    QPushButton* send = nullptr;
    QPushButton* read = nullptr;
    QPushButton* quit = nullptr;
    QPushButton* stop = nullptr;
    QProgressBar* progress = nullptr;

protected:
    // The register's strip at index of layout; every run of the window recorded.
    sites::ui::WindowRecorder* placeRecorder(QBoxLayout* layout, int index) const;
    void showProgress(int value, int maximum) const;

private:
    std::unique_ptr<config::ui::Prompter> m_ownPrompter;
};

// The frame over the window's session: Session is AreaTrackerSession or GprsTrackerSession.
template <typename Session> class TrackerWindowFrame : public TrackerFrameBase {
public:
    TrackerWindowFrame(QWidget& window, const ShellContext& context,
                       std::unique_ptr<link::SerialLink> port)
        : TrackerFrameBase(window, context, std::move(port)), session(*link, context.portReleased),
          clock(session.trackerLink()) {}
    // The window shuts the frame down in its own destructor, before its members go.

    // The register's strip, then the session's progress on the bar; a device of another kind
    // ends the run with a message.
    void record(QBoxLayout* layout, int index) {
        placeRecorder(layout, index)->follow(session);
        QObject::connect(&session, &Session::progressed, &window,
                         [this](int value, int maximum) { showProgress(value, maximum); });
        QObject::connect(&session, &Session::kindRefused, &window, [this](int found, int expected) {
            setRunning(false);
            inform(text(TextId::DeviceKindRefused).arg(found).arg(expected));
        });
    }
    // A run the session has just started.
    void runStarted() {
        setRunning(true);
        clock.start();
    }
    // Closing: the link stops and the port is let go.
    void shutDown() {
        clock.stop();
        session.stop();
        link->close();
    }

    Session session;
    TrackerClock clock;
};

} // namespace quorda::devices::ui
