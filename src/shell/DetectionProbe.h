#pragma once

#include "link/ReplyEngine.h"
#include "link/SerialLink.h"
#include "link/StateNumbers.h"

#include <QObject>

namespace quorda {

// The main window's device link loop: probes the port until a device answers, holds off
// after each answer, and hands the port over (PortReleased) when its state becomes 0.
//
//   state 10: probe A on four send steps, nothing on the fifth, then state 11
//   state 11: probe B on four send steps, nothing on the fifth, then state 10
//   valid answer: RetryHold := 3; in state 10 only the answer to probe A (positive, address
//                 255 echoed: link::probeAnswerKind) names DetectedKind and holds; any other
//                 frame there is ignored and the probe repeated on the next tick
//   state 0: the next tick closes the port and sets PortReleased
//
// Collecting, judging (the KindProbe row of ReplyRules), the hold and the counters are the
// ReplyEngine's.
class DetectionProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstTickMs = 3000;
    static constexpr int kTickMs = 150;
    static constexpr int kHoldTicks = 3;
    static constexpr int kStepsPerPhase = 5;

    explicit DetectionProbe(link::SerialLink& link, QObject* parent = nullptr);

    // Activation: opens the port and starts probing (state 10).
    void start(const QString& portName, int baud);

    // Timer tick and received-data event.
    void tick();
    void onBytesReceived(const QByteArray& bytes);
    // Send step; also called at once by a configurator run that starts or advances.
    void sendStep();

    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    bool portReleased() const { return m_portReleased; }
    int detectedKind() const { return m_detectedKind; }
    void setDetectedKind(int kind) { m_detectedKind = kind; }
    // Drops a partly collected answer (the port changes hands).
    void restartReceive() { m_engine.rx().restart(); }
    int retryHold() const { return m_engine.hold; }
    int txCount() const { return m_engine.stepCount(); }
    int rxCount() const { return m_engine.rxCount(); }
    int badCount() const { return m_engine.badCount(); }
    link::SerialLink& link() { return m_link; }

    static QByteArray probeA();
    static QByteArray probeB();

signals:
    // The answer to probe A in state 10, with its byte 3 (known or not).
    void kindAnswered(int kind);
    void countersChanged(int tx, int rx, int bad);
    void portReleasedChanged(bool released);
    void frameSent(const QByteArray& frame);

private:
    void sendFrame(const QByteArray& frame);
    void emitCounters();

    link::SerialLink& m_link;
    link::ReplyEngine m_engine{kHoldTicks};
    int m_state = 0;
    bool m_portReleased = false;
    int m_detectedKind = 0;
    int m_probeRepeat = 0;
};

} // namespace quorda
