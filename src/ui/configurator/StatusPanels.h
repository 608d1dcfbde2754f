#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QStatusBar;

namespace quorda {
class PortTrouble;
namespace link {
class CommandSequencer;
class SerialLink;
} // namespace link
} // namespace quorda

namespace quorda::config::ui {

// The configurator's four-panel status bar: port (0), device (1), software version (2) and
// activity (3). The activity panel also carries what the port doctor has to say: a notice
// that a lost port is back stays before the activity until the next activity.
class StatusPanels : public QObject {
public:
    // Adds the panels (StatusPanel0 … StatusPanel3) to bar; owned by parent.
    StatusPanels(QStatusBar* bar, QObject* parent);

    void showPort(const QString& name);
    void showDevice(const QString& text);
    void showVersion(int version);

    // A new activity; it ends the port notice.
    void showActivity(const QString& text);
    // A message in place of the activity; the activity comes back with the next change.
    void showMessage(const QString& text);
    QString message() const;
    // The lost port is back: its notice goes before the activity.
    void showPortBack(const QString& notice);
    // A reply came again after silence: the activity (after the port notice) once more.
    void showActivityAgain();

    // Shows what the port doctor says about link, and the sequencer's silence on it; when the
    // port turns out to be another device's, stop ends the operation and the reason stays.
    void follow(PortTrouble& trouble, link::CommandSequencer& sequencer, link::SerialLink& link,
                std::function<void()> stop);

private:
    std::array<QLabel*, 4> m_panels{};
    QString m_activity;
    QString m_portNotice;
};

} // namespace quorda::config::ui
