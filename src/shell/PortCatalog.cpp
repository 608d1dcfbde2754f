/*
 * Builds the list of serial ports a user can pick from and maps a stored port text back to a
 * position in it. systemPorts() asks Qt for the ports and attaches their by-id link names. The
 * constructor then merges such a list with the run's port and the stored port under one of two
 * naming schemes. Entries pass through add(), which drops empty and repeated names, so the first
 * entry for a name wins and the order of insertion matters. The scheme fixed at construction also
 * decides how indexForStored() reads a stored text.
 */
#include "shell/PortCatalog.h"

#include "link/QtSerialLink.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace quorda {

QString PortChoice::label() const {
    QString text = name;
    if (!description.isEmpty())
        text += QStringLiteral(" — ") + description;
    if (!stableName.isEmpty())
        text += QStringLiteral(" (%1)").arg(QFileInfo(stableName).fileName());
    return text;
}

PortCatalog::Naming PortCatalog::platformNaming() {
#ifdef Q_OS_WIN
    return Naming::ComNames;
#else
    return Naming::DevicePaths;
#endif
}

QString PortCatalog::defaultStableFolder() {
    return QStringLiteral("/dev/serial/by-id");
}

PortCatalog::PortCatalog(const QList<PortChoice>& systemPorts, const QString& runPort,
                         Naming naming, const QString& storedPort)
    : m_naming(naming) {
    if (naming == Naming::ComNames) {
        // These go in before anything else, so COMn sits at index n - 1. indexForStored() computes
        // that position without searching.
        for (int n = 1; n <= kComChoices; ++n) {
            const QString name = QStringLiteral("COM%1").arg(n);
            const QString resolved = link::resolvePortName(name);
            // Where COM names are only aliases, say which device the alias reaches.
            add({name, resolved == name ? QString() : resolved, {}});
        }
        // A reported COM3 is dropped by add() because the name is already listed; a reported COM12
        // lands behind the first eight.
        for (const PortChoice& port : systemPorts)
            add(port);
        if (!runPort.isEmpty() && comNumber(runPort) == 0)
            add({runPort, {}, {}});
        return;
    }
    for (const PortChoice& port : systemPorts) {
        if (comNumber(port.name) == 0)
            add(port);
    }
    // Resolving first means that an alias for a device already listed adds no second entry.
    if (!runPort.isEmpty())
        add({link::resolvePortName(runPort), {}, {}});
    // A stored alias from an older setup: its device is listed so that the user sees where
    // it leads and stores the device instead.
    if (comNumber(storedPort) > 0)
        add({link::resolvePortName(storedPort), storedPort, {}});
}

QList<PortChoice> PortCatalog::systemPorts(const QString& stableFolder) {
    QList<PortChoice> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        if (description.isEmpty())
            description = info.manufacturer();
#ifdef Q_OS_WIN
        ports.append(PortChoice(info.portName(), description));
#else
        ports.append(PortChoice(info.systemLocation(), description));
#endif
    }
    // This is plain string order, so ttyUSB10 comes before ttyUSB2.
    std::sort(ports.begin(), ports.end(),
              [](const PortChoice& a, const PortChoice& b) { return a.name < b.name; });
    return withStableNames(ports, stableFolder);
}

QHash<QString, QString> PortCatalog::stableNames(const QString& folder) {
    QHash<QString, QString> names;
    if (folder.isEmpty())
        return names;
    const QDir dir(folder);
    const QFileInfoList links =
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        if (!link.isSymLink())
            continue;
        const QString device = link.canonicalFilePath(); // empty for a dangling link
        // The key is the device, but the value is the path of the link itself, since that is the
        // text to be stored.
        if (!device.isEmpty() && !names.contains(device))
            names.insert(device, dir.absoluteFilePath(link.fileName()));
    }
    return names;
}

QList<PortChoice> PortCatalog::withStableNames(QList<PortChoice> ports, const QString& folder) {
    const QHash<QString, QString> names = stableNames(folder);
    if (names.isEmpty())
        return ports;
    for (PortChoice& port : ports) {
        // Both sides are canonical paths, so a port matches even if its own name is a link. A
        // device without a link gets an empty stableName, and storedName() then falls back to the
        // device.
        const QString device = QFileInfo(port.name).canonicalFilePath();
        if (!device.isEmpty())
            port.stableName = names.value(device);
    }
    return ports;
}

// Compares names only: a repeated name keeps the description and stable name of its first entry.
void PortCatalog::add(const PortChoice& choice) {
    if (!choice.name.isEmpty() && indexOfDevice(choice.name) < 0)
        m_choices.append(choice);
}

int PortCatalog::indexOfDevice(const QString& name) const {
    for (int i = 0; i < size(); ++i) {
        if (m_choices.at(i).name == name)
            return i;
    }
    return -1;
}

QStringList PortCatalog::names() const {
    QStringList list;
    for (const PortChoice& choice : m_choices)
        list << choice.name;
    return list;
}

int PortCatalog::comNumber(const QString& name) {
    // Neither leading zeros nor lower case match, so COM0, COM07 and com3 give 0. COM17 matches
    // the pattern but exceeds kHighestComName and gives 0 as well.
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]?)$"));
    const auto match = comName.match(name);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    return n <= kHighestComName ? n : 0;
}

int PortCatalog::indexForStored(const QString& stored) const {
    const int n = comNumber(stored);
    if (m_naming == Naming::ComNames) {
        // COM3 gives 2; COM12 gives min(12, 8) - 1 = 7, the place of COM8.
        if (n > 0)
            return std::min(n, kComChoices) - 1;
        for (int i = kComChoices; i < size(); ++i) {
            if (m_choices.at(i).name == stored)
                return i;
        }
        return -1;
    }
    // Without this check an empty text would equal the empty stableName of the first port that has
    // no link.
    if (stored.isEmpty())
        return -1;
    const QString device = n > 0 ? link::resolvePortName(stored) : stored;
    for (int i = 0; i < size(); ++i) {
        const PortChoice& choice = m_choices.at(i);
        // The stable name is compared with the stored text as it stands, the device with the
        // resolved one, so a stored by-id link finds its adapter under whatever device name it has
        // now.
        if (choice.name == device || choice.stableName == stored)
            return i;
    }
    return -1;
}

} // namespace quorda
