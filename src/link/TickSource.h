#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

namespace quorda::link {

// What makes a state machine's ticks come. In the program that is a timer; a test hands in a
// source it ticks itself, so that every tick is one the test gave.
class TickSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The period; a running source starts counting it anew.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Whether the source keeps time of its own. Only such a source may add the early tick an
    // operation asks for; a source ticked by hand ticks only when it is told to.
    virtual bool keepsTime() const = 0;

signals:
    void ticked();
};

// The program's tick source: a repeating QTimer.
class TimerTickSource final : public TickSource {
    Q_OBJECT
public:
    explicit TimerTickSource(QObject* parent = nullptr) : TickSource(parent) {
        connect(&m_timer, &QTimer::timeout, this, &TickSource::ticked);
    }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    bool keepsTime() const override { return true; }

private:
    QTimer m_timer;
};

// The given source, else a timer; from now on owned by parent.
inline TickSource* adoptTickSource(std::unique_ptr<TickSource> source, QObject* parent) {
    TickSource* adopted = source ? source.release() : new TimerTickSource;
    adopted->setParent(parent);
    return adopted;
}

} // namespace quorda::link
