#pragma once

#include "gsm/MeasurementRing.h"
#include "link/CommandSequencer.h"

#include <QObject>

namespace quorda::gsm {

// The signal-strength chart readout on the configurator's sequencer:
//   600 read address 90 (position) ─ AB .. 5A p ─► 601 at once
//   601 read address 91 (block)    ─ AB .. 5B b ─► 602 when the countdown runs out
//   602 00 40 00 b+128 (countdown 10) ─ 65 bytes with their sum ─► 602 at once; 0 at the end
// Only the reply naming the address asked is taken in 600 and 601: a late answer to the
// other pointer byte must not become the pointer.
class MeasurementRingReader : public QObject {
    Q_OBJECT
public:
    static constexpr int kPositionAddress = 0x5A;
    static constexpr int kBlockAddress = 0x5B;
    static constexpr int kBlockResendTicks = 10;

    enum class End { Samples, NoData, InvalidPointer };

    explicit MeasurementRingReader(link::CommandSequencer& sequencer, QObject* parent = nullptr);

    // "Button1": the chart is emptied and the reading starts over.
    void start();
    const RingWalk& walk() const { return m_walk; }
    int positionByte() const { return m_positionByte; }
    int blockByte() const { return m_blockByte; }

    static QByteArray blockCommand(int block);

signals:
    void cleared();
    void samplesDrawn(const QVector<quorda::gsm::RingSample>& samples);
    void finished(quorda::gsm::MeasurementRingReader::End end);

private:
    void registerStates();

    link::CommandSequencer& m_seq;
    RingWalk m_walk;
    int m_positionByte = -1;
    int m_blockByte = -1;
};

} // namespace quorda::gsm
