#pragma once

#include "base/UiText.h"

#include <QObject>
#include <functional>

class QLabel;
class QPushButton;

namespace quorda {
class PortTrouble;
}

namespace quorda::devices {
class DeviceSession;
}

namespace quorda::devices::ui {

// The message line and the Stop button of a window over a DeviceSession (the GPRS
// communicator, the converter): what runs, that it finished, that it was stopped, and while
// the device stays silent that it does not answer (or that its port was lost) with what to
// do. Stop stays usable as long as a run goes on, so no silence is a dead end.
//
//   run starts                 -> ReadRunning / SendRunning (a version query: nothing),
//                                 Stop enabled
//   kSilentResends repeats     -> PortTrouble::silenceNotice (lost port, or not answering)
//   a reply after the silence  -> the running text again
//   readFinished / sendFinished-> ReadDone / SendDone, Stop disabled
//   stop()                     -> the run dropped, OperationStopped
class DeviceRunNotice : public QObject {
    Q_OBJECT
public:
    static constexpr int kSilentResends = 3;

    DeviceRunNotice(DeviceSession& session, QLabel* line, QPushButton* stop,
                    std::function<Language()> language, QObject* parent = nullptr);

    // Stop button and Escape: a running operation ends; nothing else happens when none runs.
    // Returns whether something was stopped.
    bool stop();
    bool silent() const { return m_resends >= kSilentResends; }

private:
    void show(const QString& text);
    void onBusy(bool busy);
    void onFrameSent(bool resend);
    QString runningText() const;

    DeviceSession& m_session;
    QLabel* m_line;
    QPushButton* m_stop;
    std::function<Language()> m_language;
    PortTrouble* m_trouble = nullptr;
    int m_resends = 0;
};

} // namespace quorda::devices::ui
