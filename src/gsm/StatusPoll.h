#pragma once

#include "gsm/StatusRecord.h"
#include "link/CommandSequencer.h"

#include <QObject>

namespace quorda::gsm {

// The live status poll and the test-mode end on the configurator's sequencer:
//   5   status byte read 02 02 lo 00 at 512+i ─ AB .. lo v ─► 5 (next byte at once; after
//       the cycle the next one starts when the countdown runs out)
//   250 write 0xBB to address 75 ─ AB .. 4B BB ─► 0
// Only the reply naming the address asked is taken, so a late answer to an earlier command
// can neither fill the wrong status byte nor pass for the test-mode acknowledgement.
class StatusPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kStatusReadVariant = 2;
    // Seconds a complete cycle keeps the link shown as working.
    static constexpr int kLinkOkSeconds = 3;

    explicit StatusPoll(link::CommandSequencer& sequencer, QObject* parent = nullptr);

    // Menu item: the first cycle reads 16 bytes from address 512.
    void prepare();
    // Window activated: polling starts (state 5, status reads), the link counts as down.
    void start();
    // Window closed: the sequencer goes idle and byte reads are configuration reads again.
    void stop();
    // "Tesztelés END".
    void endTestMode();
    // The window's one-second timer: true while a cycle completed within the last 3 s.
    bool secondTick();

    const StatusRecord& record() const { return m_record; }
    bool linkOk() const { return m_linkCounter > 0; }
    int cycles() const { return m_cycles; }
    int statusAddress() const { return m_address; }
    int bytesLeft() const { return m_bytesLeft; }
    // kStatusReadVariant while the poll runs (its reads use the status operation), else 0.
    int readVariant() const { return m_readVariant; }
    StatusView view() const;

signals:
    // A complete cycle: the window redraws, the LED flashes.
    void cycleComplete(const quorda::gsm::StatusRecord& record);
    void testModeEnded();
    void linkStateChanged(bool ok);

private:
    void registerStates();
    void restartCycle();

    link::CommandSequencer& m_seq;
    StatusRecord m_record;
    int m_address = StatusRecord::kBaseAddress;
    int m_index = 0;
    int m_bytesLeft = 16;
    int m_linkCounter = 0;
    int m_cycles = 0;
    int m_readVariant = 0;
};

} // namespace quorda::gsm
