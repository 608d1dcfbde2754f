#pragma once

#include "link/TickSource.h"

#include <functional>
#include <map>
#include <memory>

// A tick source the test ticks itself: a window started with it ticks only when the test
// calls tick(), and only while the window has it running.
class HandTicks final : public quorda::link::TickSource {
    Q_OBJECT
public:
    void start() override {
        m_active = true;
        ++m_starts;
    }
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
    // How often it was started; a timer started again counts its period anew.
    int starts() const { return m_starts; }

private:
    bool m_active = false;
    int m_interval = 0;
    int m_starts = 0;
};

// The sources a maker of tick sources made, by their use, for the test to look at and tick:
// hand sources, or timers where the test runs on real time and only looks. The object that
// took a source owns it; the set only finds it again.
template <class Use, class Source = HandTicks> class TickSet {
public:
    std::function<std::unique_ptr<quorda::link::TickSource>(Use)> maker() {
        return [this](Use use) -> std::unique_ptr<quorda::link::TickSource> {
            auto source = std::make_unique<Source>();
            m_made[use] = source.get();
            return source;
        };
    }
    Source& operator[](Use use) const { return *m_made.at(use); }

private:
    std::map<Use, Source*> m_made;
};
