#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorda {

struct PortChoice {
    PortChoice(QString name = {}, QString description = {}, QString stableName = {})
        : name(std::move(name)), description(std::move(description)),
          stableName(std::move(stableName)) {}

    QString name;        // the device (or COM name) that the search opens
    QString description; // shown beside the name, e.g. a USB adapter's product text
    // A link in the by-id folder that names this device by the adapter's serial number; it
    // keeps naming the same adapter when others are plugged in or out.
    QString stableName;

    // What "comport" keeps: the stable name where there is one, else the device.
    QString storedName() const { return stableName.isEmpty() ? name : stableName; }
    // "name — description (by-id name)", the parts that are known.
    QString label() const;
};

// The ports the PortSelectionWindow offers and searches.
//
// Where the system has COM names (Windows) the list is "COM1".."COM8" first, then the serial
// ports the system reports, then the port this run was started with when it is none of
// those. Elsewhere "COMn" is only an alias for the n-th listed device, which names another
// adapter once one is added or removed; the list then holds the devices themselves (the run
// port and the device a stored "COMn" stands for included), and a choice is stored by its
// stable by-id name where the adapter has one.
class PortCatalog {
public:
    static constexpr int kComChoices = 8;
    static constexpr int kHighestComName = 16;

    enum class Naming { ComNames, DevicePaths };
    static Naming platformNaming();

    // Where the system keeps the stable names of USB serial adapters.
    static QString defaultStableFolder();

    PortCatalog(const QList<PortChoice>& systemPorts, const QString& runPort = {},
                Naming naming = platformNaming(), const QString& storedPort = {});
    // The serial ports of this machine, as the serial component lists them, sorted by
    // device, each with its stable name from stableFolder.
    static QList<PortChoice> systemPorts(const QString& stableFolder = defaultStableFolder());
    // Every link in folder, by the device it leads to (canonical path -> link path); where
    // several name one device, the first by name.
    static QHash<QString, QString> stableNames(const QString& folder);
    // The ports with stableName filled from folder.
    static QList<PortChoice> withStableNames(QList<PortChoice> ports, const QString& folder);

    Naming naming() const { return m_naming; }
    const QList<PortChoice>& choices() const { return m_choices; }
    // The devices the search opens, in list order.
    QStringList names() const;
    int size() const { return static_cast<int>(m_choices.size()); }

    // Item to select for the stored "comport" text.
    // COM names: "COM1".."COM16" (exact) select their position, positions past the eighth
    // select "COM8"; another listed name selects itself; anything else selects nothing (-1).
    // Device paths: the item whose device or stable name it is; "COMn" selects the device
    // it stands for; anything else selects nothing.
    int indexForStored(const QString& stored) const;

    // "COMn" for n in 1..16, else 0.
    static int comNumber(const QString& name);

private:
    void add(const PortChoice& choice);
    int indexOfDevice(const QString& name) const;

    Naming m_naming;
    QList<PortChoice> m_choices;
};

} // namespace quorda
