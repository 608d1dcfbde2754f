#pragma once

#include <QProcess>
#include <QStringList>

// quorda-sim started as its own process on a pseudo-terminal.
class SimProcess {
public:
    ~SimProcess();
    // Starts quorda-sim with the arguments (plus --log) and waits for its device path.
    bool start(const QStringList& arguments);
    QString devicePath() const { return m_path; }
    // Everything the module received so far, concatenated (from its --log output).
    QByteArray received();
    // Takes what the log holds without waiting (for tests that run an event loop meanwhile,
    // so that a long log never fills the pipe and stalls the simulator).
    void drain();
    void stop();

private:
    QProcess m_process;
    QString m_path;
    QByteArray m_stderr;
};

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs quorda-cli with the arguments and a private settings file; waits at most waitMs.
CliResult runCli(const QStringList& arguments, const QString& settingsFile = {},
                 int waitMs = 60000);

QString binPath(const QString& program);
