#pragma once

#include "base/UiText.h"
#include "link/SerialLink.h"

#include <QObject>
#include <functional>

namespace quorda {

// What a window says about its port while an operation runs: why it cannot be opened (the
// port doctor's words, worked out once per port and reason, since the open is tried again on
// every repeated command), and at once when an open port is lost. While the port is lost the
// loss stays the message; the first bytes that arrive again end it, and recovered() says so
// in words ("… is back, the operation goes on.").
class PortTrouble : public QObject {
    Q_OBJECT
public:
    PortTrouble(link::SerialLink& link, std::function<Language()> language,
                QObject* parent = nullptr);

    bool lost() const { return m_lost; }
    // A hint for a port that does not answer: why it could not be opened, or, when it is
    // open, a rival holder or a service that takes adapters; empty when the doctor sees
    // nothing wrong.
    QString silenceHint(const QString& portName, bool portOpen) const;
    // What a window shows while its device stays silent, for every operation: while the port
    // is lost the loss (what to do, or stop), else the not-answering text for the port with
    // the doctor's hint.
    QString silenceNotice(const QString& portName, bool portOpen,
                          TextId notAnswering = TextId::DeviceNotAnswering) const;
    // The loss message in a language, the system's reason last.
    static QString lostMessage(const QString& port, const QString& reason, Language language);

signals:
    void message(const QString& text);
    void recovered(const QString& text);
    // Another kind of device answers at the port that came back: the operation must end.
    void otherDevice();

private:
    void onOpenFailed(const QString& port, const QString& reason);

    std::function<Language()> m_language;
    bool m_lost = false;
    QString m_lostPort;
    QString m_lostReason;
    QString m_diagnosedFor;
    QString m_diagnosis;
};

} // namespace quorda
