#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// quorda-sim started as its own process on a pseudo-terminal.
class SimProcess {
public:
    ~SimProcess();
    // Starts quorda-sim with the arguments (plus --log, and --link into the test's own folder
    // unless the arguments name one) and waits for its device path.
    bool start(const QStringList& arguments);
    // The name the tools are given: the link, never the pseudo-terminal's own number.
    QString devicePath() const { return m_path; }
    QString ptyPath() const { return m_ptyPath; }
    // Everything the module received so far, concatenated (from its --log output).
    QByteArray received();
    struct Answer {
        QByteArray bytes;
        bool dropped = false; // the fault plan kept it off the line
    };
    // Every answer the module gave so far, in order.
    QList<Answer> answers();
    // Whether the last answer holding `text` reached the line; false when none held it.
    bool delivered(const QByteArray& text);
    // How many answers the fault options dropped ("dropped"), changed ("damaged", "late",
    // "copy") or turned into a refusal ("negative") so far: a row with rare faults checks that
    // they did happen.
    int faultCount(const QByteArray& fault);
    // The faults the options ask for (--drop, --corrupt, --late, --duplicate, --negative, by
    // the names above) that have not happened yet; empty when every one did.
    QStringList faultsNotSeen(const QStringList& options);
    // The SMS the modem accepted so far, each as "NUMBER TEXT".
    QList<QByteArray> messages();
    // The frames of device commands (kinds 30 and 50: restart, telnet, route) the device
    // took, in order.
    QList<QByteArray> commandFrames();
    void stop();
    // The log lines that start with prefix ("monitor ", "upload "), in order.
    QList<QByteArray> events(const QByteArray& prefix);
    // Everything the module sent unasked (its monitor trace), concatenated.
    QByteArray streamed();

private:
    QList<QByteArray> logLines();

    QProcess m_process;
    QString m_path;
    QString m_ptyPath;
    // The log goes to a file, not a pipe: a test that waits on another process does not read
    // the pipe, and a long log would fill it and stall the simulator.
    QTemporaryDir m_logDir;
    QString m_logPath;
};

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment quorda-cli runs in: a private settings file, and backups of the modules it
// reads beside it rather than in the user's folder.
QProcessEnvironment cliEnvironment(const QString& settingsFile);
// Starts quorda-cli with the arguments in that environment; the test waits for it.
void startCli(QProcess& process, const QStringList& arguments, const QString& settingsFile);

// Runs quorda-cli with the arguments and a private settings file; waits at most waitMs.
// Standard input is a pipe holding `input` and then its end, as a script would give it.
CliResult runCli(const QStringList& arguments, const QString& settingsFile = {}, int waitMs = 60000,
                 const QByteArray& input = {});
// The same with this process's event loop running meanwhile (a server of the test must answer
// while the tool runs).
CliResult runCliLooping(const QStringList& arguments, const QString& settingsFile,
                        int waitMs = 60000);

QString binPath(const QString& program);
