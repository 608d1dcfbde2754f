#pragma once

#include "devices/TrackerLink.h"

#include <QTimer>

namespace quorda::devices {

// Drives a TrackerLink from a real timer: the first tick after kFirstTickMs, then at the
// period the link asks for (350 ms, 50 ms while a block step runs).
class TrackerClock : public QObject {
    Q_OBJECT
public:
    explicit TrackerClock(TrackerLink& link, QObject* parent = nullptr)
        : QObject(parent), m_link(link) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timer.setInterval(m_link.tickIntervalMs());
            m_link.tick();
        });
        connect(&m_link, &TrackerLink::tickIntervalChanged, this, [this](int ms) {
            if (m_timer.isActive() && m_timer.interval() != TrackerLink::kFirstTickMs)
                m_timer.setInterval(ms);
        });
    }
    void start(int firstMs = TrackerLink::kFirstTickMs) {
        if (m_timer.isActive())
            return;
        m_timer.start(firstMs);
    }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

private:
    TrackerLink& m_link;
    QTimer m_timer;
};

} // namespace quorda::devices
