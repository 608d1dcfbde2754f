#pragma once

#include "cli/CliSession.h"
#include "gsm/ModuleSession.h"
#include "link/CommandSequencer.h"
#include "link/SequencerClock.h"

namespace quorda::cli {

// A run against a module: the same link, sequencer and operations the desktop window uses,
// driven by the run loop of CliSession.
class ModuleRun : public CliSession {
    Q_OBJECT
public:
    explicit ModuleRun(const CommandContext& context, QObject* parent = nullptr);

    gsm::ModuleSession& session() { return m_session; }
    link::CommandSequencer& sequencer() { return m_session.sequencer(); }
    gsm::ModuleCommands& commands() { return m_session.commands(); }
    link::ImageTransfer& transfer() { return m_session.transfer(); }
    link::SerialLink& serialLink() { return m_session.serialLink(); }

    // Reads the version first, as the window does on activation (the clock frame's date and
    // the version gates depend on it), then runs start; ends with done's exit code when the
    // sequencer reports `until`.
    int runAfterVersion(const std::function<void()>& start, link::Outcome until,
                        const std::function<int()>& done);

protected:
    QString stopOperation() override;
    void starting() override { m_clock.start(); }
    // No need to wait for the idle period before the first command.
    void started() override { sequencer().tick(); }
    void ending() override { m_clock.stop(); }

private:
    gsm::ModuleSession m_session;
    link::SequencerClock m_clock;
};

} // namespace quorda::cli
