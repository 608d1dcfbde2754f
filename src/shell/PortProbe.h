#pragma once

#include "link/ReplyEngine.h"
#include "link/SerialLink.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace quorda {

// The automatic port search: sends the device probe to each candidate port in turn and stops
// after the first port where a module answers with a plausible kind.
//
// Each tick of the 80 ms timer:
//   phase 0: select the candidate, open it                                   -> phase 1
//   phase 1: send 00 00 FF 00 01 FE (read of the kind byte), restart receive -> phase 2
//   phase 2: close; found -> stop and report; else next candidate (wrapping)  -> phase 0
//
// An answer to the probe (the KindProbe row of ReplyRules, collected and judged by the
// ReplyEngine like every other link's) whose kind byte is above 10 and below 254 marks the
// port as found; the search runs without end until then.
class PortProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 80;
    static constexpr int kBaud = 9600;

    PortProbe(link::SerialLink& link, QStringList candidates, QObject* parent = nullptr);

    void setCandidates(const QStringList& candidates);
    const QStringList& candidates() const { return m_candidates; }

    // "COM port auto detect": from the first candidate, nothing found yet.
    void start();
    // Leaves the port closed.
    void stop();

    int portIndex() const { return m_index; }
    int phase() const { return m_phase; }
    bool found() const { return m_found; }
    bool isRunning() const { return m_timer.isActive(); }
    const QTimer& timer() const { return m_timer; }

    static bool isPlausibleKind(int kind) { return kind > 10 && kind < 254; }

public slots:
    void tick();
    void onBytesReceived(const QByteArray& bytes);

signals:
    // The candidate being tried; the window selects its item.
    void portSelected(int index);
    // The search stopped at this candidate.
    void portFound(int index, const QString& name);

private:
    link::SerialLink& m_link;
    QStringList m_candidates;
    link::ReplyEngine m_engine{0};
    QTimer m_timer;
    int m_index = 0;
    int m_phase = 0;
    bool m_found = false;
};

} // namespace quorda
