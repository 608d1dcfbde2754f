#pragma once

#include "base/UiText.h"
#include "link/ConfigImage.h"
#include "link/ModuleFacts.h"
#include "link/ReplyEngine.h"
#include "link/SerialLink.h"
#include "link/StateNumbers.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

namespace quorda::link {

class CommandSequencer;

// One SequencerState: what its send step writes and which reply it takes.
// Operations register their states with CommandSequencer::registerState; the sequencer
// itself knows none of them.
struct StateHandler {
    ReplyShape shape = ReplyShape::ShortFrame;
    // An ignored six-byte reply stays in the buffer until the repeated command restarts the
    // count (instead of being cleared at once).
    bool keepIgnoredReply = false;
    // The state waits for bytes the device sends when it has something to say (a trace):
    // a long quiet spell is normal there and does not count as a silent link.
    bool silenceExpected = false;
    // May be empty: the state then sends nothing.
    std::function<void(CommandSequencer&)> send;
    // Called with a reply of the state's shape in rx(); returns true when accepted.
    std::function<bool(CommandSequencer&)> reply;
};

// What a finished operation reports to its window.
enum class Outcome {
    VersionRead,
    ClockSet,
    Restarted,
    ReadAll,
    SendAll,
    Other,
    ReadSome,      // a planned part read back (PlannedTransfer::readPlanned)
    ModuleChanged, // a checked send refused: the module no longer held the starting point
};

// The module configurator's command machine: exactly one command is outstanding; an
// unanswered command is sent again on the sixth tick; an accepted reply sends the next
// command at once.
//
//   tick ──► gate closed? ─► nothing
//            state 0      ─► count ResendCountdown down, then close the port
//            busy         ─► open port if needed; countdown 0 ? send step : countdown-1
//   bytes ─► ReplyEngine: the state's ReplyShape collected ──► StateHandler::reply
//
// Collecting, the resend count, the repeat marks and the silence count are the ReplyEngine's;
// the sequencer adds the states and the port.
// Time comes only from tick(), bytes only from the SerialLink, so tests drive it exactly.
class CommandSequencer : public QObject {
    Q_OBJECT
    static constexpr int kResendTicksValue = 5;
    static constexpr int kSilentTicksValue = 60;
    ReplyEngine m_engine{kResendTicksValue, kSilentTicksValue};

public:
    static constexpr int kResendTicks = kResendTicksValue;
    static constexpr int kIdleTickMs = 1000;
    static constexpr int kBusyTickMs = 50;
    // Busy ticks without an accepted reply after which the link counts as silent (~3 s).
    static constexpr int kSilentTicks = kSilentTicksValue;

    explicit CommandSequencer(SerialLink& link, QObject* parent = nullptr);

    // Each number belongs to one operation (link/StateNumbers.h). A taken number is refused
    // (false, the first registration stays, a warning is logged): two operations on one number
    // would take each other's replies.
    bool registerState(int state, StateHandler handler);
    bool hasState(int state) const { return m_handlers.count(state) != 0; }
    // Runs on every tick that passes the port gate, before the state's work.
    void addTickHook(std::function<void()> hook);
    // Runs when abort() stops a running operation, before the state returns to 0: each
    // operation undoes what a half-done run of it would leave behind.
    void addAbortHook(std::function<void()> hook);

    // Where the port name comes from at each opening (the "comport" setting in the window).
    void setPortNameSource(std::function<QString()> source);
    // The port may be touched only while this returns true (the main window's PortReleased).
    void setPortGate(std::function<bool()> gate);
    // The PC clock; tests fix it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const { return m_clock(); }

    int state() const { return m_state; }
    void setState(int state);
    bool isBusy() const { return m_state != 0; }

    // Timer tick and received-data event.
    void tick();
    void onBytesReceived(const QByteArray& bytes);
    // Send step: countdown := 5, then the current state's command.
    void sendStep();

    // Writes a command and restarts the receive count.
    void sendFrame(const QByteArray& frame);

    // The user's stop: the running operation is dropped, the operations restore what they had
    // changed (abort hooks), the state returns to 0 so the next tick closes the port, the
    // transfer buttons come back and the activity reads "stopped". False when already idle.
    bool abort();
    // An operation that starts from idle wants its first command out now rather than up to a
    // tick period later; the real-time driver answers with an early tick (tests tick anyway).
    void requestPromptTick() { emit promptTickWanted(); }

    SerialLink& link() { return m_link; }
    RxBuffer& rx() { return m_engine.rx(); }
    // Every byte of the received-data event being handled; the RxBuffer keeps only its
    // first 256 (a trace can deliver thousands at once).
    const QByteArray& lastChunk() const { return m_lastChunk; }
    ConfigImage& image() { return m_image; }
    const ConfigImage& image() const { return m_image; }
    int tickIntervalMs() const { return m_tickIntervalMs; }
    bool portOpen() const { return m_portOpenFlag; }
    bool isSilent() const { return !m_engine.answering(); }
    // The language the operations above the link word their messages in; the link itself
    // reports codes only.
    Language language() const { return m_language; }
    void setLanguage(Language language) { m_language = language; }

    // ResendCountdown (the engine's hold): ticks until the send step runs again. A state that
    // waits longer for its reply (a block, the clock frame) sets it after its send; 0 lets the
    // next tick send at once.
    int resendCountdown() const { return m_engine.hold; }
    void setResendCountdown(int ticks) { m_engine.hold = ticks; }

    // The module on the line (link/ModuleFacts.h).
    const ModuleFacts& module() const { return m_module; }
    int deviceKind() const { return m_module.kind; }
    void setDeviceKind(int kind) { m_module.kind = kind; }
    int moduleSoftwareVersion() const { return m_module.softwareVersion; }
    void setModuleSoftwareVersion(int version) { m_module.softwareVersion = version; }

    // Reports for windows and front ends.
    void reportActivity(TextId id) { emit activity(id); }
    void clearActivity() { emit activityCleared(); }
    void reportGauge(int value, int maximum, bool visible) { emit gauge(value, maximum, visible); }
    void reportTransferControls(bool enabled) { emit transferControlsEnabled(enabled); }
    void reportFinished(Outcome outcome) { emit finished(outcome); }
    void reportVersion(int version) { emit versionChanged(version); }

signals:
    void stateChanged(int state);
    void activity(quorda::TextId id);
    void activityCleared();
    void gauge(int value, int maximum, bool visible);
    void transferControlsEnabled(bool enabled);
    void finished(quorda::link::Outcome outcome);
    void versionChanged(int version);
    void message(const QString& text);
    void ticked();
    void tickIntervalChanged(int ms);
    void portOpened(const QString& name);
    void portClosed();
    void replyAccepted();
    // True after kSilentTicks busy ticks without an accepted reply; false at the next one.
    void silenceChanged(bool silent);
    void frameSent(const QByteArray& frame, bool resend);
    void frameReceived(const QByteArray& bytes);
    // abort() stopped a running operation.
    void aborted();
    void promptTickWanted();

private:
    void noteAccepted(unsigned sendsBefore);
    void setTickInterval(int ms);

    SerialLink& m_link;
    ModuleFacts m_module;
    std::map<int, StateHandler> m_handlers;
    std::vector<std::function<void()>> m_tickHooks;
    std::vector<std::function<void()>> m_abortHooks;
    std::function<QString()> m_portNameSource;
    std::function<bool()> m_portGate;
    std::function<QDateTime()> m_clock;
    ConfigImage m_image{};
    Language m_language = Language::Hungarian;
    int m_state = 0;
    bool m_portOpenFlag = false;
    int m_tickIntervalMs = kIdleTickMs;
    QByteArray m_lastSent;
    QByteArray m_lastChunk;
};

} // namespace quorda::link
