#pragma once

#include "link/CommandSequencer.h"

#include <QObject>

namespace quorda::gsm {

// Short module commands on the configurator's sequencer:
//   99  read address 254 (software version) ─ AB .. FE v ─► 0
//   200 restart 00 FF AA 00 ─ nothing awaited ─► 0
//   210 clock frame (18 bytes) ─ AB AA 00 00 ─► PassThroughTarget
// State 210 also ends a configuration send; then it reports "send done".
class ModuleCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int kClockResendTicks = 20;

    explicit ModuleCommands(link::CommandSequencer& sequencer, QObject* parent = nullptr);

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
};

} // namespace quorda::gsm
