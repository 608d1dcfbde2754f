#pragma once

#include "link/ClockStep.h"
#include "link/CommandSequencer.h"

#include <QObject>

namespace quorda::gsm {

// Short module commands on the configurator's sequencer:
//   99  read address 254 (software version) ─ AB .. FE v ─► 0
//   200 restart 00 FF AA 00 ─ nothing awaited ─► 0
//   the clock menu item: the ClockStep (210), reported as "clock set".
class ModuleCommands : public QObject {
    Q_OBJECT
public:
    ModuleCommands(link::CommandSequencer& sequencer, link::ClockStep& clock,
                   QObject* parent = nullptr);

    // Window activation: with the sequencer idle, the version is read on the next tick.
    void activate();
    // Menu "GSM szoftver verzió": sends at once and shows the version message afterwards.
    void queryVersion();
    // Menu "GSM óra szinkronozása".
    void syncClock();
    // Confirmed "újrainditás".
    void restart();

    // 2 = the menu asked for a message, 1 = it is due on the next tick, 0 = none.
    int versionMessageState = 0;

    // "2.8" for 28.
    static QString formatVersion(int version);

signals:
    void versionMessage(const QString& text);

private:
    void registerStates();

    link::CommandSequencer& m_seq;
    link::ClockStep& m_clock;
};

} // namespace quorda::gsm
