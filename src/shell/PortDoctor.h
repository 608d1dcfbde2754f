#pragma once

#include "base/UiText.h"
#include "shell/PortCatalog.h"
#include "shell/PortFacts.h"

#include <QList>
#include <QString>
#include <functional>

namespace quorda {

// One result of the port doctor, already worded in the user's language.
struct DoctorFinding {
    enum class Check { Device, Holders, ModemManager, Brltty };
    enum class Verdict { Ok, Warning, Failure };

    Check check;
    Verdict verdict;
    QString text;
};

// Where the doctor looks; tests point it at a prepared tree instead of the live system.
struct DoctorEnvironment {
    QString procRoot = QStringLiteral("/proc");
    std::function<QList<PortChoice>()> ports = [] { return PortCatalog::systemPorts(); };
    // The program's own process, which may hold the port itself while it asks.
    qint64 ownPid = -1; // -1: this process
    std::function<DeviceFacts(const QString&)> device = systemDeviceFacts;
    std::function<SessionFacts()> session = systemSessionFacts;
    std::function<QString(unsigned)> userName = systemUserName;
    // Where serial programs leave "LCK..ttyUSB0" files with the holder's PID: the way to see a
    // holder of another user, whose open files this user may not list.
    QStringList lockFolders = {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")};
};

// Why a port cannot be opened or stays silent, in plain words and with what to do: the
// device is missing (and what is there instead), the path is no serial device (a file,
// /dev/null), the user may not open it (the group to join, a new login, or why joining a
// group cannot help), another process holds it (read from /proc and lock files; whose, when
// it is another user's), or a system service that is known to
// take such adapters runs (ModemManager sends AT commands into new serial adapters, brltty
// claims CH340/CP210x adapters as braille displays). The window and quorda-cli both ask it.
class PortDoctor {
public:
    struct Holder {
        qint64 pid = 0;
        QString command;
        qint64 uid = -1; // -1: not known
    };

    explicit PortDoctor(Language language, DoctorEnvironment environment = {});

    // Every check for the port (a COM alias is resolved first), in a fixed order.
    QList<DoctorFinding> examine(const QString& portName) const;
    static bool anyFailure(const QList<DoctorFinding>& findings);
    // The first failure, else the first warning, else empty: the one line a window shows.
    static QString summary(const QList<DoctorFinding>& findings);

    // Processes that have the device open, other than this one and other than the process
    // serving a pseudo-terminal from its master side (that is the device, not a rival), and
    // the live process a lock file of the device names.
    QList<Holder> holders(const QString& devicePath) const;
    // Whether a process of that command name runs.
    bool serviceRunning(const QString& command) const;

private:
    DoctorFinding deviceFinding(const QString& path, const DeviceFacts& facts) const;
    DoctorFinding permissionFinding(const QString& path, const DeviceFacts& facts) const;
    DoctorFinding holderFinding(const QString& path, bool busy) const;
    qint64 uidOf(const QString& pidText) const;
    QString text(TextId id) const { return uiText(id, m_language); }

    Language m_language;
    DoctorEnvironment m_env;
};

} // namespace quorda
