/*
 * Builds the four labels of a status bar and lets the last one serve both the caller's activity
 * and passing messages about the port. The activity and the port notice are kept as members apart
 * from the label's text, so a message can cover them and they can be written again later. follow()
 * ties that panel to the port and silence signals.
 */
#include "ui/configurator/StatusPanels.h"

#include "gsm/ModuleCommands.h"
#include "link/CommandSequencer.h"
#include "link/SerialLink.h"
#include "shell/PortTrouble.h"
#include "ui/common/MessageFit.h"
#include "ui/module/ControlFactory.h"

#include <QLabel>
#include <QStatusBar>

namespace quorda::config::ui {

namespace {

constexpr std::size_t kActivity = 3;

} // namespace

StatusPanels::StatusPanels(QStatusBar* bar, QObject* parent) : QObject(parent) {
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = makeLabel(QStringLiteral("StatusPanel%1").arg(i), bar);
        // Index 3 gets 300 pixels and stretch 1, so it takes the spare width; the others keep
        // stretch 0 and a minimum of 110.
        m_panels[i]->setMinimumWidth(i == kActivity ? 300 : 110);
        bar->addWidget(m_panels[i], i == kActivity ? 1 : 0);
    }
    keepMessageWhole(m_panels[kActivity]);
}

void StatusPanels::showPort(const QString& name) {
    showPortName(m_panels[0], name);
}

void StatusPanels::showDevice(const QString& text) {
    m_panels[1]->setText(text);
}

void StatusPanels::showVersion(int version) {
    m_panels[2]->setText(QStringLiteral("Sw: ") + gsm::ModuleCommands::formatVersion(version));
}

void StatusPanels::showActivity(const QString& text) {
    m_activity = text;
    m_portNotice.clear();
    m_panels[kActivity]->setText(text);
}

// Writes the label alone: m_activity and m_portNotice stay as they were, which is what lets
// showActivityAgain() bring them back.
void StatusPanels::showMessage(const QString& text) {
    m_panels[kActivity]->setText(text);
}

QString StatusPanels::message() const {
    return m_panels[kActivity]->text();
}

// With notice "N" and activity "A" the panel reads "N A".
void StatusPanels::showPortBack(const QString& notice) {
    m_portNotice = notice;
    m_panels[kActivity]->setText(m_portNotice + QLatin1Char(' ') + m_activity);
}

void StatusPanels::showActivityAgain() {
    m_panels[kActivity]->setText(
        m_portNotice.isEmpty() ? m_activity : m_portNotice + QLatin1Char(' ') + m_activity);
}

void StatusPanels::follow(PortTrouble& trouble, link::CommandSequencer& sequencer,
                          link::SerialLink& link, std::function<void()> stop) {
    connect(&trouble, &PortTrouble::message, this,
            [this](const QString& text) { showMessage(text); });
    connect(&trouble, &PortTrouble::recovered, this,
            [this](const QString& back) { showPortBack(back); });
    connect(&trouble, &PortTrouble::otherDevice, this, [this, stop = std::move(stop)] {
        // The message stays: the stop's own activity text would hide why it stopped.
        const QString why = message();
        stop();
        showMessage(why);
    });
    // The lambda holds trouble and link by reference, so both must live as long as the sequencer
    // can report silence to this object.
    connect(&sequencer, &link::CommandSequencer::silenceChanged, this,
            [this, &trouble, &link](bool silent) {
                // The repetition goes on; the panel tells which port is silent until a
                // reply comes, and what the port doctor sees that could keep it silent.
                if (!silent) {
                    showActivityAgain();
                    return;
                }
                showMessage(trouble.silenceNotice(link.portName(), link.isOpen(), TextId::NoReply));
            });
}

} // namespace quorda::config::ui
