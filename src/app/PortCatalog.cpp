/*
 * Builds the ordered list of serial ports a user can choose from and maps a stored port name back
 * to a position in it. The constructor fills the list through add(), which drops empty names and
 * repeats, so the first entry of a name wins. indexForStored() relies on the fixed COM entries
 * filling positions 0 to kComChoices - 1, so nothing may be inserted before them.
 */
#include "app/PortCatalog.h"

#include "link/QtSerialLink.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace quorda {

PortCatalog::PortCatalog(const QList<PortChoice>& systemPorts, const QString& runPort) {
    for (int n = 1; n <= kComChoices; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        const QString resolved = link::resolvePortName(name);
        // Where COM names are only aliases, say which device the alias reaches.
        add({name, resolved == name ? QString() : resolved});
    }
    for (const PortChoice& port : systemPorts)
        add(port);
    if (!runPort.isEmpty() && comNumber(runPort) == 0)
        add({runPort, QString()});
}

QList<PortChoice> PortCatalog::systemPorts() {
    QList<PortChoice> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        if (description.isEmpty())
            description = info.manufacturer();
#ifdef Q_OS_WIN
        ports.append({info.portName(), description});
#else
        ports.append({info.systemLocation(), description});
#endif
    }
    // Sorted as text, so /dev/ttyS10 comes before /dev/ttyS2.
    std::sort(ports.begin(), ports.end(),
              [](const PortChoice& a, const PortChoice& b) { return a.name < b.name; });
    return ports;
}

void PortCatalog::add(const PortChoice& choice) {
    const bool known = std::any_of(m_choices.cbegin(), m_choices.cend(),
                                   [&](const PortChoice& c) { return c.name == choice.name; });
    if (!known && !choice.name.isEmpty())
        m_choices.append(choice);
}

QStringList PortCatalog::names() const {
    QStringList list;
    for (const PortChoice& choice : m_choices)
        list << choice.name;
    return list;
}

int PortCatalog::comNumber(const QString& name) {
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]?)$"));
    const auto match = comName.match(name);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    // The pattern admits 1 to 99 without a leading zero; COM17 matches it but is above
    // kHighestComName and gives 0, so it is treated like an ordinary name.
    return n <= kHighestComName ? n : 0;
}

int PortCatalog::indexForStored(const QString& stored) const {
    const int n = comNumber(stored);
    // With kComChoices at 8, COM3 gives min(3, 8) - 1 = 2, while COM12 gives min(12, 8) - 1 = 7,
    // the entry COM8.
    if (n > 0)
        return std::min(n, kComChoices) - 1;
    for (int i = kComChoices; i < size(); ++i) {
        if (m_choices.at(i).name == stored)
            return i;
    }
    return -1;
}

} // namespace quorda
