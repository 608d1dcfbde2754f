/*
 * Finds out why a serial port cannot be opened and words each result in the user's language.
 * examine() resolves the name, reads the device facts once and lets them decide whether the device
 * check, the holder check or both run; the service checks follow in every case. Device and session
 * facts come through the functions in DoctorEnvironment, while processes are read from the tree
 * under procRoot. Nothing is cached between calls, so each examination sees the state of that
 * moment. summary() and anyFailure() then condense the list of findings.
 */
#include "shell/PortDoctor.h"

#include "link/QtSerialLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorda {
namespace {

// A missing or unreadable file gives an empty text, the same as an empty file, so a process that
// ends while it is being looked at causes no error. Content past 4096 bytes is ignored.
QString readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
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
    // Replacing the -1 here lets holders() compare PIDs directly with m_env.ownPid.
    if (m_env.ownPid < 0)
        m_env.ownPid = QCoreApplication::applicationPid();
}

QList<DoctorFinding> PortDoctor::examine(const QString& portName) const {
    // From here on the resolved path is used, so the messages name the device and not the COM
    // alias.
    const QString path = link::resolvePortName(portName);
    QList<DoctorFinding> findings;
    const DeviceFacts facts = m_env.device(path);
    // EBUSY is what open() answers when another process holds the terminal in exclusive mode.
    const bool busy = facts.type == DeviceFacts::Type::CharDevice && facts.openError == EBUSY;
    // Busy: the holder check says by whom, so the device check adds nothing.
    if (!busy)
        findings.append(deviceFinding(path, facts));
    // Only a serial device has holders worth naming: every process has /dev/null open.
    const bool openSerial =
        facts.type == DeviceFacts::Type::CharDevice && facts.openError == 0 && facts.isTerminal;
    // A busy device could not be opened, so its isTerminal was never determined; it needs its own
    // term here to reach the holder check.
    if (openSerial || busy)
        findings.append(holderFinding(path, busy));
    // The order of the rows is the order of the findings. A running service is only a Warning,
    // because it may take the port but does not prove that it has.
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

DoctorFinding PortDoctor::holderFinding(const QString& path, bool busy) const {
    const QFileInfo info(path);
    // Links under /proc/PID/fd show the real device path, so a by-id link has to be resolved
    // before the comparison. A path that no longer exists has no canonical form and is passed on
    // unchanged.
    const QList<Holder> rivals = holders(info.exists() ? info.canonicalFilePath() : path);
    if (rivals.isEmpty()) {
        // Busy, yet no process this user may look at holds it: another user's does.
        if (busy)
            return {DoctorFinding::Check::Holders, DoctorFinding::Verdict::Failure,
                    text(TextId::DoctorBusyHidden).arg(path)};
        return {DoctorFinding::Check::Holders, DoctorFinding::Verdict::Ok,
                text(TextId::DoctorFree).arg(path)};
    }
    const unsigned own = m_env.session().uid;
    QStringList names;
    QStringList othersNames;
    QStringList othersPids;
    for (const Holder& h : rivals) {
        names << QStringLiteral("%1 (PID %2)").arg(h.command).arg(h.pid);
        // A uid of -1 means the owner could not be read; such a holder is not reported as another
        // user's.
        if (h.uid >= 0 && h.uid != own) {
            othersNames << QStringLiteral("%1 (PID %2, %3)")
                               .arg(h.command)
                               .arg(h.pid)
                               .arg(m_env.userName(static_cast<unsigned>(h.uid)));
            othersPids << QString::number(h.pid);
        }
    }
    // Another user's program cannot be closed from this session: say whose it is.
    if (!othersNames.isEmpty())
        return {DoctorFinding::Check::Holders, DoctorFinding::Verdict::Failure,
                text(TextId::DoctorBusyOtherUser)
                    .arg(path, othersNames.join(QStringLiteral(", ")),
                         othersPids.join(QLatin1Char(' ')))};
    // Reached only when no holder is known to belong to another user, so the message lists them
    // all.
    return {DoctorFinding::Check::Holders, DoctorFinding::Verdict::Failure,
            text(TextId::DoctorBusy).arg(path, names.join(QStringLiteral(", ")))};
}

DoctorFinding PortDoctor::deviceFinding(const QString& path, const DeviceFacts& facts) const {
    using Type = DeviceFacts::Type;
    const auto failure = [](const QString& message) {
        return DoctorFinding{DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
                             message};
    };
    // Every type except CharDevice is settled by its kind alone and returns here. Only a character
    // device goes on to the result of the test open.
    switch (facts.type) {
    case Type::Missing: {
        QStringList present;
        for (const PortChoice& port : m_env.ports())
            present << port.label();
        const QString list =
            present.isEmpty() ? text(TextId::DoctorNoPorts) : present.join(QStringLiteral("; "));
        return failure(text(TextId::DoctorMissing).arg(path, list));
    }
    case Type::RegularFile:
        return failure(text(TextId::DoctorNotSerial).arg(path, text(TextId::DoctorRegularFile)));
    case Type::Directory:
        return failure(text(TextId::DoctorNotSerial).arg(path, text(TextId::DoctorDirectory)));
    case Type::Other:
        return failure(text(TextId::DoctorNotSerial).arg(path, text(TextId::DoctorOtherFile)));
    case Type::CharDevice:
        break;
    }
    // Opening is not enough: /dev/null opens without error too, and only the terminal test tells
    // it from a serial port.
    if (facts.openError == 0) {
        if (!facts.isTerminal)
            return failure(
                text(TextId::DoctorNotSerial).arg(path, text(TextId::DoctorOtherDevice)));
        return {DoctorFinding::Check::Device, DoctorFinding::Verdict::Ok,
                text(TextId::DoctorDeviceOk).arg(path)};
    }
    if (facts.openError == EACCES || facts.openError == EPERM)
        return permissionFinding(path, facts);
    // The path existed when its type was read, yet the open found no device behind it, as when an
    // adapter is pulled out in between. It is therefore worded as missing.
    if (facts.openError == ENOENT || facts.openError == ENODEV || facts.openError == ENXIO)
        return failure(text(TextId::DoctorMissing).arg(path, text(TextId::DoctorNoPorts)));
    // Only positive values are errno codes. The -1 that systemDeviceFacts() sets on systems
    // without device files leaves the reason empty.
    const QString reason =
        facts.openError > 0 ? QString::fromLocal8Bit(std::strerror(facts.openError)) : QString();
    return failure(text(TextId::DoctorOpenFailed).arg(path, reason));
}

// The order of the tests matters: first the case where the group has no usable rights, then the
// one where the session already has the group. Only after both is advice about group membership of
// any use.
DoctorFinding PortDoctor::permissionFinding(const QString& path, const DeviceFacts& facts) const {
    const SessionFacts session = m_env.session();
    const auto failure = [](const QString& message) {
        return DoctorFinding{DoctorFinding::Check::Device, DoctorFinding::Verdict::Failure,
                             message};
    };
    // Octal with at least three digits: mode 0 reads 000 and 0660 reads 660.
    const QString mode = QStringLiteral("%1").arg(facts.mode, 3, 8, QLatin1Char('0'));
    // A device of the root group, or one whose group may not read and write it: joining a
    // group gives nothing, the device's own rights are wrong.
    const bool groupMayUse = facts.gid != 0 && (facts.mode & 060) == 060;
    if (!groupMayUse)
        return failure(text(TextId::DoctorNoGroupAccess)
                           .arg(path, facts.owner + QLatin1Char(':') + facts.group, mode));
    // The session has the group already: a new login changes nothing either.
    if (session.groups.contains(facts.gid))
        return failure(text(TextId::DoctorDeniedInGroup).arg(path, facts.group, mode));
    // Listed in the group but not in this session's groups: only a new login helps.
    const TextId id =
        session.listedIn(facts.group) ? TextId::DoctorRelogin : TextId::DoctorPermission;
    return failure(text(id).arg(path, facts.group, session.user));
}

qint64 PortDoctor::uidOf(const QString& pidText) const {
    const QString status =
        readSmallFile(QDir(m_env.procRoot).filePath(pidText + QStringLiteral("/status")));
    // The Uid line holds several ids and the pattern takes the first, the real uid.
    // MultilineOption is needed because the line stands in the middle of the file, where ^ would
    // otherwise not match.
    static const QRegularExpression uidLine(QStringLiteral("^Uid:\\s+([0-9]+)"),
                                            QRegularExpression::MultilineOption);
    const auto match = uidLine.match(status);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Works in two passes: the open files of each process, then the lock files. The second adds only
// processes that the first did not find.
QList<PortDoctor::Holder> PortDoctor::holders(const QString& devicePath) const {
    QList<Holder> found;
    const int index = ptyIndex(devicePath);
    const QDir proc(m_env.procRoot);
    const QStringList pids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pidText : pids) {
        bool ok = false;
        const qint64 pid = pidText.toLongLong(&ok);
        // /proc also holds folders that are no processes, such as sys; their names do not parse as
        // numbers.
        if (!ok || pid == m_env.ownPid)
            continue;
        const QString fdDir = proc.filePath(pidText + QStringLiteral("/fd"));
        bool holds = false;
        bool servesPty = false;
        // If this user may not list the folder, the loop has no entries and the process goes
        // unnoticed here; a lock file may still name it below.
        for (const QString& fd : QDir(fdDir).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFileInfo(fdDir + QLatin1Char('/') + fd).symLinkTarget();
            if (target == devicePath)
                holds = true;
            else if (index >= 0 && target.endsWith(QStringLiteral("ptmx"))) {
                // The master side of a pseudo-terminal is open as ptmx whatever its number, so
                // only fdinfo tells which one it serves. For /dev/pts/7 the text sought is
                // tty-index, a tab, 7 and a line end; the line end keeps 7 from matching 70.
                const QString info =
                    readSmallFile(proc.filePath(pidText + QStringLiteral("/fdinfo/") + fd));
                // The or keeps an earlier match when the same process has further masters open.
                servesPty =
                    servesPty || info.contains(QStringLiteral("tty-index:\t%1\n").arg(index));
            }
        }
        // Decided only after all descriptors are read, because the master may be listed after the
        // device itself. A process that has both sides open counts as the server.
        if (holds && !servesPty) {
            const QString command =
                readSmallFile(proc.filePath(pidText + QStringLiteral("/comm"))).trimmed();
            found.append({pid, command, uidOf(pidText)});
        }
    }
    // A lock file names its holder's PID even when this user may not list that process's
    // open files. A stale file (its process gone) names nobody.
    const QString lockName = QStringLiteral("LCK..") + QFileInfo(devicePath).fileName();
    for (const QString& folder : m_env.lockFolders) {
        QFile lock(QDir(folder).filePath(lockName));
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        // Lock files commonly pad the PID with blanks and end it with a newline, hence the trim
        // before the conversion.
        const qint64 pid = lock.readLine(64).trimmed().toLongLong(&ok);
        const QString pidText = QString::number(pid);
        // Also prevents a double entry when both lock folders are the same directory, as on
        // systems where /var/lock is a link to /run/lock.
        const bool known = std::any_of(found.begin(), found.end(),
                                       [pid](const Holder& h) { return h.pid == pid; });
        if (!ok || pid <= 0 || pid == m_env.ownPid || known ||
            !QFileInfo::exists(proc.filePath(pidText)))
            continue;
        const QString command =
            readSmallFile(proc.filePath(pidText + QStringLiteral("/comm"))).trimmed();
        found.append({pid, command, uidOf(pidText)});
    }
    return found;
}

bool PortDoctor::serviceRunning(const QString& command) const {
    const QDir proc(m_env.procRoot);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        // The kernel cuts comm to 15 characters, so a longer command name would never match here;
        // ModemManager has 12 and brltty 6. The trim removes the newline that ends the file.
        if (readSmallFile(proc.filePath(pid + QStringLiteral("/comm"))).trimmed() == command)
            return true;
    }
    return false;
}

// Warnings do not count, so a running ModemManager alone leaves this false.
bool PortDoctor::anyFailure(const QList<DoctorFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const DoctorFinding& f) {
        return f.verdict == DoctorFinding::Verdict::Failure;
    });
}

QString PortDoctor::summary(const QList<DoctorFinding>& findings) {
    // The outer loop runs over verdicts, so a failure late in the list still beats a warning
    // before it. Among equal verdicts the order of examine() decides.
    for (const auto verdict : {DoctorFinding::Verdict::Failure, DoctorFinding::Verdict::Warning}) {
        for (const DoctorFinding& f : findings) {
            if (f.verdict == verdict)
                return f.text;
        }
    }
    return {};
}

} // namespace quorda
