/*
 * Finds out why a serial port cannot be used and words each result as a finding. examine() first
 * tries the device itself, then looks for processes that have it open, and last checks for two
 * background services. deviceFinding() signals an exclusively held port by a failure with empty
 * text, which examine() replaces with a holder finding, so its other results need a non-empty
 * text. The process checks read the tree under m_env.procRoot, and the findings are worked out
 * afresh on each call.
 */
#include "app/PortDoctor.h"

#include "link/QtSerialLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSerialPort>
#endif

namespace quorda {
namespace {

QString readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files under /proc report size 0, so the read goes by a fixed limit and not by the file size;
    // longer content is cut at 4096 bytes.
    return QString::fromLocal8Bit(file.read(4096));
}

// "/dev/pts/7" -> 7, else -1.
int ptyIndex(const QString& device) {
    static const QRegularExpression pts(QStringLiteral("^/dev/pts/([0-9]+)$"));
    const auto match = pts.match(device);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

PortDoctor::PortDoctor(Language language, DoctorEnvironment environment)
    : m_language(language), m_env(std::move(environment)) {
    // A negative ownPid stands for this process; holders() skips that PID so that the tool's own
    // open port does not count as a rival.
    if (m_env.ownPid < 0)
        m_env.ownPid = QCoreApplication::applicationPid();
}

QList<DoctorFinding> PortDoctor::examine(const QString& portName) const {
    const QString path = link::resolvePortName(portName);
    QList<DoctorFinding> findings;
    const DoctorFinding device = deviceFinding(path);
    const bool busy = device.text.isEmpty(); // held exclusively: the holders say by whom
    if (!busy)
        findings.append(device);
    // A missing or refused device gets no holder check, but the service checks below run in every
    // case.
    if (device.verdict == DoctorFinding::Verdict::Ok || busy) {
        const QFileInfo info(path);
        // The links under /proc/PID/fd name the real device, so an alias that is a symbolic link
        // must be resolved before comparing.
        const QList<Holder> rivals = holders(info.exists() ? info.canonicalFilePath() : path);
        if (!rivals.isEmpty()) {
            QStringList names;
            for (const Holder& h : rivals)
                names << QStringLiteral("%1 (PID %2)").arg(h.command).arg(h.pid);
            findings.append({DoctorFinding::Check::Holders, DoctorFinding::Verdict::Failure,
                             text(TextId::DoctorBusy).arg(path, names.join(QStringLiteral(", ")))});
        } else if (busy) {
            // The open was refused as busy but no holder showed up, which can happen when the
            // holder belongs to another user whose fd directory cannot be read.
            findings.append({DoctorFinding::Check::Holders, DoctorFinding::Verdict::Failure,
                             text(TextId::DoctorOpenFailed)
                                 .arg(path, QString::fromLocal8Bit(std::strerror(EBUSY)))});
        } else {
            findings.append({DoctorFinding::Check::Holders, DoctorFinding::Verdict::Ok,
                             text(TextId::DoctorFree).arg(path)});
        }
    }
    const struct {
        DoctorFinding::Check check;
        const char* command;
        TextId warning;
    } services[] = {
        {DoctorFinding::Check::ModemManager, "ModemManager", TextId::DoctorModemManager},
        {DoctorFinding::Check::Brltty, "brltty", TextId::DoctorBrltty}};
    for (const auto& service : services) {
        const QString command = QString::fromLatin1(service.command);
        if (serviceRunning(command))
            findings.append(
                {service.check, DoctorFinding::Verdict::Warning, text(service.warning)});
        else
            findings.append({service.check, DoctorFinding::Verdict::Ok,
                             text(TextId::DoctorServiceAbsent).arg(command)});
    }
    return findings;
}

DoctorFinding PortDoctor::deviceFinding(const QString& path) const {
#ifdef Q_OS_UNIX
    const QByteArray local = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting for a carrier signal, O_NOCTTY keeps the port from
    // becoming the controlling terminal, and O_CLOEXEC keeps started programs from inheriting it.
    const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Ok,
                text(TextId::DoctorDeviceOk).arg(path)};
    }
    // Saved at once, since later calls may overwrite errno.
    const int error = errno;
    const bool missing = error == ENOENT || error == ENODEV || error == ENXIO || error == ENOTDIR;
    const bool denied = error == EACCES || error == EPERM;
    const bool busy = error == EBUSY;
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
#else
    // Without /proc and device files the serial component's own open is the test.
    QSerialPort port(path);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Ok,
                text(TextId::DoctorDeviceOk).arg(path)};
    }
    const bool missing = port.error() == QSerialPort::DeviceNotFoundError;
    // No groups to join here; a port held by another program reports a permission error,
    // which is shown in the system's words.
    const bool denied = false;
    const bool busy = false;
    const QString reason = port.errorString();
#endif
    if (missing) {
        QStringList present;
        for (const PortChoice& port : m_env.ports())
            present << port.label();
        const QString list =
            present.isEmpty() ? text(TextId::DoctorNoPorts) : present.join(QStringLiteral("; "));
        return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
                text(TextId::DoctorMissing).arg(path, list)};
    }
    if (denied)
        return permissionFinding(path);
    if (busy) {
        // Held exclusively; the holder check names who holds it.
        return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure, {}};
    }
    return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
            text(TextId::DoctorOpenFailed).arg(path, reason)};
}

DoctorFinding PortDoctor::permissionFinding(const QString& path) const {
#ifdef Q_OS_UNIX
    // This name stays when the device cannot be examined, its group has no name or the group is
    // root's (ID 0).
    QString groupName = QStringLiteral("dialout");
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (const struct group* g = ::getgrgid(st.st_gid); g && st.st_gid != 0)
            groupName = QString::fromLocal8Bit(g->gr_name);
    }
    QString user = QString::fromLocal8Bit(qgetenv("USER"));
    // The account of the effective user ID overrides USER, which is only an environment variable
    // and may be unset or stale.
    if (const passwd* pw = ::getpwuid(::geteuid()))
        user = QString::fromLocal8Bit(pw->pw_name);
    // Listed in the group but not in this session's groups: only a new login helps.
    bool listed = false;
    if (const struct group* g = ::getgrnam(groupName.toLocal8Bit().constData())) {
        for (char** member = g->gr_mem; member && *member; ++member)
            listed = listed || user == QString::fromLocal8Bit(*member);
    }
    const TextId id = listed ? TextId::DoctorRelogin : TextId::DoctorPermission;
    return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
            text(id).arg(path, groupName, user)};
#else
    return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
            text(TextId::DoctorOpenFailed).arg(path, QString())};
#endif
}

// Walks the numeric directories of procRoot and reports each process with a descriptor linked to
// devicePath, leaving out a process that serves the other end of a pseudo-terminal. Unreadable
// directories give empty lists, so their processes go unreported without an error.
QList<PortDoctor::Holder> PortDoctor::holders(const QString& devicePath) const {
    QList<Holder> found;
    const int index = ptyIndex(devicePath);
    const QDir proc(m_env.procRoot);
    const QStringList pids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pidText : pids) {
        bool ok = false;
        const qint64 pid = pidText.toLongLong(&ok);
        if (!ok || pid == m_env.ownPid)
            continue;
        const QString fdDir = proc.filePath(pidText + QStringLiteral("/fd"));
        bool holds = false;
        bool servesPty = false;
        for (const QString& fd : QDir(fdDir).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFileInfo(fdDir + QLatin1Char('/') + fd).symLinkTarget();
            if (target == devicePath)
                holds = true;
            else if (index >= 0 && target.endsWith(QStringLiteral("ptmx"))) {
                // A pseudo-terminal master links to ptmx whatever its number, so the number has to
                // come from fdinfo. For /dev/pts/7 the text sought is tty-index:, a tab, 7 and a
                // line end; the line end keeps 7 from matching 70.
                const QString info =
                    readSmallFile(proc.filePath(pidText + QStringLiteral("/fdinfo/") + fd));
                servesPty =
                    servesPty || info.contains(QStringLiteral("tty-index:\t%1\n").arg(index));
            }
        }
        // A process that has both the master and the slave open provides the port, so its own
        // slave descriptor does not make it a rival.
        if (holds && !servesPty) {
            const QString command =
                readSmallFile(proc.filePath(pidText + QStringLiteral("/comm"))).trimmed();
            found.append({pid, command});
        }
    }
    return found;
}

// Compares the whole command name. Linux cuts comm to 15 characters, so a longer name passed here
// would never match.
bool PortDoctor::serviceRunning(const QString& command) const {
    const QDir proc(m_env.procRoot);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        if (readSmallFile(proc.filePath(pid + QStringLiteral("/comm"))).trimmed() == command)
            return true;
    }
    return false;
}

bool PortDoctor::anyFailure(const QList<DoctorFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const DoctorFinding& f) {
        return f.verdict == DoctorFinding::Verdict::Failure;
    });
}

// Any failure comes before any warning, and within one verdict the earlier finding wins: a Holders
// failure is returned ahead of a ModemManager warning. The text is empty when there is neither,
// and PortTrouble then falls back to the link's own reason.
QString PortDoctor::summary(const QList<DoctorFinding>& findings) {
    for (const auto verdict : {DoctorFinding::Verdict::Failure, DoctorFinding::Verdict::Warning}) {
        for (const DoctorFinding& f : findings) {
            if (f.verdict == verdict)
                return f.text;
        }
    }
    return {};
}

} // namespace quorda
