#pragma once

#include "link/TickSource.h"

// A tick source the test ticks itself: a window started with it ticks only when the test
// calls tick(), and only while the window has it running.
class HandTicks final : public quorda::link::TickSource {
    Q_OBJECT
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    bool keepsTime() const override { return false; }

    // One tick, given only while the source runs.
    void tick() {
        if (m_active)
            emit ticked();
    }

private:
    bool m_active = false;
    int m_interval = 0;
};
