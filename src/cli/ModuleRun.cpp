#include "cli/ModuleRun.h"

namespace quorda::cli {

ModuleRun::ModuleRun(const CommandContext& context, QObject* parent)
    : CliSession(context, parent), m_clock(m_session.sequencer()) {
    sequencer().setPortNameSource([this] { return portName(); });
    sequencer().setLanguage(Language::English);
    connect(&sequencer(), &link::CommandSequencer::replyAccepted, this, &CliSession::armTimeout);
    watchPort(serialLink());
    connect(&sequencer(), &link::CommandSequencer::frameSent, this, &CliSession::traceOut);
}

QString ModuleRun::stopOperation() {
    return m_session.abort() ? uiText(TextId::OperationStopped, sequencer().language()) : QString();
}

int ModuleRun::runAfterVersion(const std::function<void()>& start, link::Outcome until,
                               const std::function<int()>& done) {
    int result = kExitOk;
    QMetaObject::Connection connection =
        connect(&sequencer(), &link::CommandSequencer::finished, this, [&](link::Outcome outcome) {
            if (outcome == link::Outcome::VersionRead) {
                start();
            } else if (outcome == until) {
                result = done();
                finish(result);
            }
        });
    const int code = run([this] { commands().activate(); });
    disconnect(connection);
    return code == kExitOk ? result : code;
}

} // namespace quorda::cli
