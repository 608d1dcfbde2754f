/*
 * Runs quorda-sim from the application's own directory and takes the first line it prints as the
 * path to connect to. path is empty until start has succeeded, and the destructor ends the
 * process, so the object must outlive the use of its path.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

// quorda-sim as its own process, as a user or a test would start it.
class SimChild {
public:
    bool start(int kind, int baud, const QStringList& more = {}) {
        m_process.setProgram(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/quorda-sim"));
        m_process.setArguments(QStringList{QStringLiteral("--kind"), QString::number(kind),
                                           QStringLiteral("--baud"), QString::number(baud)} +
                               more);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer waited;
        waited.start();
        // Waits in slices of 100 ms, up to about 10 s; if nothing was printed by then, the path
        // stays empty and start returns false.
        while (!m_process.canReadLine() && waited.elapsed() < 10000)
            m_process.waitForReadyRead(100);
        m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        return !m_path.isEmpty();
    }
    ~SimChild() {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString path() const { return m_path; }

private:
    QProcess m_process;
    QString m_path;
};
