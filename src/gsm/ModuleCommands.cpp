#include "gsm/ModuleCommands.h"

#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

ModuleCommands::ModuleCommands(CommandSequencer& sequencer, link::ClockStep& clock, QObject* parent)
    : QObject(parent), m_seq(sequencer), m_clock(clock) {
    registerStates();
    m_seq.addTickHook([this] {
        if (versionMessageState == 1) {
            versionMessageState = 0;
            emit versionMessage(uiText(TextId::VersionPrefix, m_seq.language()) +
                                formatVersion(m_seq.moduleSoftwareVersion()));
        }
    });
    // A stopped version query owes the menu no message.
    m_seq.addAbortHook([this] { versionMessageState = 0; });
}

QString ModuleCommands::formatVersion(int version) {
    return QStringLiteral("%1.%2").arg(version / 10).arg(version % 10);
}

// Does nothing while another state is running, so activating the window cannot cut into an
// operation in progress.
void ModuleCommands::activate() {
    if (m_seq.state() == 0)
        m_seq.setState(link::state::kVersionRead);
}

void ModuleCommands::queryVersion() {
    m_seq.setState(link::state::kVersionRead);
    m_seq.sendStep();
    versionMessageState = 2;
}

void ModuleCommands::syncClock() {
    m_seq.reportActivity(TextId::ClockInProgress);
    m_clock.start(this, [this] {
        m_seq.reportActivity(TextId::ClockSuccess);
        m_seq.reportFinished(link::Outcome::ClockSet);
    });
}

void ModuleCommands::restart() {
    m_seq.setState(link::state::kRestart);
}

void ModuleCommands::registerStates() {
    StateHandler version;
    version.keepIgnoredReply = true;
    version.send = [](CommandSequencer& s) {
        // The activity first: a port that cannot be opened says so while the frame goes out,
        // and that message must stay on the panel until the next repeat.
        s.reportActivity(TextId::VersionCheck);
        s.sendFrame(link::makeReadFrame(link::kVersionAddress));
    };
    version.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!link::answersByteRead(rx.data(), link::kVersionAddress))
            return false;
        if (rx.at(3) > 10)
            s.setModuleSoftwareVersion(rx.at(3));
        s.rx().restart();
        s.setState(0);
        s.clearActivity();
        if (versionMessageState == 2)
            versionMessageState = 1;
        s.reportVersion(s.moduleSoftwareVersion());
        s.reportFinished(link::Outcome::VersionRead);
        return true;
    };
    m_seq.registerState(link::state::kVersionRead, version);

    StateHandler restartState;
    restartState.send = [](CommandSequencer& s) {
        s.sendFrame(link::makeFrame(0, link::op::kRestart, 0xAA, 0));
        s.setState(0);
        s.reportFinished(link::Outcome::Restarted);
    };
    m_seq.registerState(link::state::kRestart, restartState);
}

} // namespace quorda::gsm
