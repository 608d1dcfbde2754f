#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorda {

struct PortChoice {
    QString name;        // what is stored as "comport" and handed to the serial link
    QString description; // shown beside the name, e.g. a USB adapter's product text
};

// The ports the PortSelectionWindow offers and searches: always "COM1".."COM8" first, then
// the serial ports the system reports (so that a Linux user can pick /dev/ttyUSB0), then the
// port this run was started with when it is none of those.
class PortCatalog {
public:
    static constexpr int kComChoices = 8;
    static constexpr int kHighestComName = 16;

    PortCatalog(const QList<PortChoice>& systemPorts, const QString& runPort = {});
    // The serial ports of this machine, as the serial component lists them.
    static QList<PortChoice> systemPorts();

    const QList<PortChoice>& choices() const { return m_choices; }
    QStringList names() const;
    int size() const { return static_cast<int>(m_choices.size()); }

    // Item to select for the stored "comport" text: "COM1".."COM16" (exact) select their
    // position, positions past the eighth select "COM8"; another listed name selects itself;
    // anything else selects nothing (-1).
    int indexForStored(const QString& stored) const;

    // "COMn" for n in 1..16, else 0.
    static int comNumber(const QString& name);

private:
    void add(const PortChoice& choice);
    QList<PortChoice> m_choices;
};

} // namespace quorda
