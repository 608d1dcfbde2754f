/*
 * Runs the simulator as a child process for tests and reports what it did, and runs the
 * command-line tool once to completion. The simulator's standard error goes to a log file, and its
 * first line of standard output gives the pseudo-terminal path. The queries hold no state of their
 * own: each reads the whole log again and picks lines by prefix, so a later call may return more
 * than an earlier one.
 */
#include "SimProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

QString binPath(const QString& program) {
    // The test executables sit in tests/ beside the programs' bin/.
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../bin/") + program);
}

SimProcess::~SimProcess() {
    stop();
}

// Blocks for up to 10 s for the launch and 20 s for the path line. A false return after the launch
// leaves the process running until stop() or the destructor ends it.
bool SimProcess::start(const QStringList& arguments) {
    m_process.setProgram(binPath(QStringLiteral("quorda-sim")));
    // The test reaches its simulator through a name in its own folder: a pseudo-terminal
    // number is handed on to the next program that asks, and whatever another process still
    // sends to a number this simulator got next must not count as this test's traffic.
    QStringList withLink = arguments;
    QString link;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--link"));
        at >= 0 && at + 1 < arguments.size()) {
        link = arguments.at(at + 1);
    } else {
        link = m_logDir.filePath(QStringLiteral("port"));
        withLink << QStringLiteral("--link") << link;
    }
    m_process.setArguments(withLink + QStringList{QStringLiteral("--log")});
    m_logPath = m_logDir.filePath(QStringLiteral("sim.log"));
    // Must be set before the start. The file is truncated, so a second start begins with an empty
    // log.
    m_process.setStandardErrorFile(m_logPath);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(20000);
    // Waits for a whole line, since a single read event may bring only part of the path.
    while (!m_process.canReadLine() && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    if (!m_process.canReadLine())
        return false;
    m_ptyPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    m_path = link;
    return !m_ptyPath.isEmpty();
}

QList<QByteArray> SimProcess::logLines() {
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // split() gives at least one piece even for an empty file, so removeLast() always has
    // something to remove. "a\nb\nc" yields a and b.
    QList<QByteArray> lines = log.readAll().split('\n');
    // The last piece is a line still being written (or empty after the final newline).
    lines.removeLast();
    return lines;
}

// Joins the bytes of all "< " lines, so the boundaries between them are lost: "< 41" then "< 54"
// gives the two bytes 41 54.
QByteArray SimProcess::received() {
    QByteArray bytes;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith("< "))
            bytes += QByteArray::fromHex(line.mid(2));
    }
    return bytes;
}

QList<SimProcess::Answer> SimProcess::answers() {
    QList<Answer> list;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith("> ") || line.startsWith("x "))
            list.append({QByteArray::fromHex(line.mid(2)), line.startsWith('x')});
    }
    return list;
}

// The last answer containing the text decides: dropped and then repeated counts as delivered, the
// reverse does not. Text split over two answers is not found.
bool SimProcess::delivered(const QByteArray& text) {
    bool reached = false;
    for (const Answer& answer : answers()) {
        if (answer.bytes.contains(text))
            reached = !answer.dropped;
    }
    return reached;
}

QList<QByteArray> SimProcess::messages() {
    QList<QByteArray> list;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith("sms "))
            list.append(line.mid(4));
    }
    return list;
}

// Unlike messages(), keeps the prefix in the returned lines.
QList<QByteArray> SimProcess::events(const QByteArray& prefix) {
    QList<QByteArray> list;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith(prefix))
            list.append(line);
    }
    return list;
}

QList<QByteArray> SimProcess::commandFrames() {
    QList<QByteArray> list;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith("cmd "))
            list.append(QByteArray::fromHex(line.mid(4)));
    }
    return list;
}

QByteArray SimProcess::streamed() {
    QByteArray bytes;
    for (const QByteArray& line : logLines()) {
        if (line.startsWith("~ "))
            bytes += QByteArray::fromHex(line.mid(2));
    }
    return bytes;
}

void SimProcess::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

CliResult runCli(const QStringList& arguments, const QString& settingsFile, int waitMs,
                 const QByteArray& input) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The given file replaces an inherited QUORDA_SETTINGS, while the two paths below yield to
    // inherited values.
    if (!settingsFile.isEmpty())
        env.insert(QStringLiteral("QUORDA_SETTINGS"), settingsFile);
    // Backups of the modules a test reads stay beside its settings, not in the user's folder.
    if (!settingsFile.isEmpty() && !env.contains(QStringLiteral("QUORDA_BACKUP_DIR")))
        env.insert(QStringLiteral("QUORDA_BACKUP_DIR"),
                   QFileInfo(settingsFile).absolutePath() + QStringLiteral("/backups"));
    // So does the site register with a snapshot of every read and send.
    if (!settingsFile.isEmpty() && !env.contains(QStringLiteral("QUORDA_REGISTER")))
        env.insert(QStringLiteral("QUORDA_REGISTER"),
                   QFileInfo(settingsFile).absolutePath() + QStringLiteral("/register.sqlite"));
    process.setProcessEnvironment(env);
    process.start(binPath(QStringLiteral("quorda-cli")), arguments);
    process.write(input);
    // Ends the tool's standard input, so a read there sees the end instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    CliResult result;
    // A tool that could not be started also ends up here, with the same error text.
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished(5000);
        result.err = QStringLiteral("quorda-cli did not finish");
        return result;
    }
    // After a crash the exit code means nothing, so -1 stands for it.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
