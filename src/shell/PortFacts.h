#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace quorda {

// What the port doctor needs to know about a device path and about the user's session, read
// from the system by the functions below; tests hand the doctor prepared facts instead, so
// every case (a device of root:root mode 000, a regular file, a group this session already
// has) is checked without such a device.
struct DeviceFacts {
    enum class Type { Missing, CharDevice, RegularFile, Directory, Other };

    Type type = Type::Missing;
    // errno of a read-write open (0: it opened).
    int openError = 0;
    // Opened, and answers the requests of a terminal line: a serial port (or pseudo-terminal),
    // not /dev/null or another device.
    bool isTerminal = false;
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0; // permission bits
    QString owner;
    QString group;
};

struct SessionFacts {
    unsigned uid = 0;
    QString user;
    // The groups this session runs with (effective and supplementary): a group added to the
    // user since the login is not among them.
    QList<unsigned> groups;
    // Whether the group database names the user as a member of the group.
    std::function<bool(const QString& group)> listedIn = [](const QString&) { return false; };
};

DeviceFacts systemDeviceFacts(const QString& path);
SessionFacts systemSessionFacts();
// The login name of a user id, or "uid N" when there is none.
QString systemUserName(unsigned uid);

} // namespace quorda
