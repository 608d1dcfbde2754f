/*
 * Reads from the system what is known about a device path, the user's session and a user id. On
 * Unix a path goes through stat, then a test open, then a terminal request, and each step runs
 * only if the one before it allows. Elsewhere an open through QSerialPort replaces all three, and
 * the owner, group and mode fields keep their defaults. The Unix account lookups return pointers
 * into storage that later lookups may overwrite, so names are copied into a QString at once.
 */
#include "shell/PortFacts.h"

#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#else
#include <QSerialPort>
#endif

namespace quorda {

#ifdef Q_OS_UNIX

DeviceFacts systemDeviceFacts(const QString& path) {
    DeviceFacts facts;
    const QByteArray local = QFile::encodeName(path);
    struct stat st {};
    // stat follows links, so a by-id link yields the type and rights of its device, and a dangling
    // link stays Missing.
    if (::stat(local.constData(), &st) != 0)
        return facts;
    facts.type = S_ISCHR(st.st_mode)   ? DeviceFacts::Type::CharDevice
                 : S_ISREG(st.st_mode) ? DeviceFacts::Type::RegularFile
                 : S_ISDIR(st.st_mode) ? DeviceFacts::Type::Directory
                                       : DeviceFacts::Type::Other;
    facts.uid = st.st_uid;
    facts.gid = st.st_gid;
    // Cuts off the file type bits, which st_mode holds as well.
    facts.mode = st.st_mode & 07777;
    if (const passwd* pw = ::getpwuid(st.st_uid))
        facts.owner = QString::fromLocal8Bit(pw->pw_name);
    else
        facts.owner = QString::number(st.st_uid);
    if (const group* g = ::getgrgid(st.st_gid))
        facts.group = QString::fromLocal8Bit(g->gr_name);
    else
        facts.group = QString::number(st.st_gid);
    if (facts.type != DeviceFacts::Type::CharDevice)
        return facts;
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the port
    // from becoming the controlling terminal of this process.
    const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno has to be saved before any other call can change it.
        facts.openError = errno;
        return facts;
    }
    termios attributes{};
    // tcgetattr fails on a device that is no terminal, such as /dev/null.
    facts.isTerminal = ::tcgetattr(fd, &attributes) == 0;
    ::close(fd);
    return facts;
}

SessionFacts systemSessionFacts() {
    SessionFacts session;
    session.uid = ::geteuid();
    session.user = QString::fromLocal8Bit(qgetenv("USER"));
    // The account entry takes precedence; the USER variable remains only when the uid has no
    // entry.
    if (const passwd* pw = ::getpwuid(session.uid))
        session.user = QString::fromLocal8Bit(pw->pw_name);
    session.groups.append(::getegid());
    // A size of 0 only asks for the number of groups. If the second call fails it returns -1 and
    // the loop below adds nothing.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QList<gid_t> ids(count);
        const int got = ::getgroups(count, ids.data());
        for (int i = 0; i < got; ++i)
            session.groups.append(ids.at(i));
    }
    const QString user = session.user;
    // The name is captured by value because the function outlives this call. An unknown group
    // gives a null pointer and so false; the member list itself ends with a null pointer.
    session.listedIn = [user](const QString& groupName) {
        const group* g = ::getgrnam(groupName.toLocal8Bit().constData());
        for (char** member = g ? g->gr_mem : nullptr; member && *member; ++member) {
            if (user == QString::fromLocal8Bit(*member))
                return true;
        }
        return false;
    };
    return session;
}

QString systemUserName(unsigned uid) {
    if (const passwd* pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("uid %1").arg(uid);
}

#else

// Without device files the serial component's own open is the test.
DeviceFacts systemDeviceFacts(const QString& path) {
    DeviceFacts facts;
    QSerialPort port(path);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        facts.type = DeviceFacts::Type::CharDevice;
        facts.isTerminal = true;
        return facts;
    }
    if (port.error() == QSerialPort::DeviceNotFoundError)
        return facts;
    facts.type = DeviceFacts::Type::CharDevice;
    // Not an errno: it matches none of the codes PortDoctor tests for, so the port is reported
    // with the general open failure.
    facts.openError = -1;
    return facts;
}

SessionFacts systemSessionFacts() {
    SessionFacts session;
    // uid, groups and listedIn keep their defaults here: 0, no groups and a function that answers
    // false.
    session.user = QString::fromLocal8Bit(qgetenv("USERNAME"));
    return session;
}

QString systemUserName(unsigned uid) {
    return QStringLiteral("uid %1").arg(uid);
}

#endif

} // namespace quorda
