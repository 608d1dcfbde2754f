/*
 * Fetches the two pointer bytes, then the sample blocks, as three sequencer states that share one
 * RingWalk. The walk picks each block and decides when to stop; this class sends the commands,
 * passes on newly drawn samples and reports how the reading ended.
 */
#include "gsm/MeasurementRingReader.h"

#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

MeasurementRingReader::MeasurementRingReader(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    registerStates();
}

// The sum has to fit one byte: block 4 is sent as 132, and the highest unit, 127, would give 255.
QByteArray MeasurementRingReader::blockCommand(int block) {
    return link::makeFrame(0, link::op::kReadBlock, 0,
                           static_cast<std::uint8_t>(block + RingWalk::kBlockCommandOffset));
}

void MeasurementRingReader::start() {
    m_positionByte = m_blockByte = -1;
    // Replaced before cleared() is emitted, so a listener that looks at walk() finds no samples of
    // the earlier reading.
    m_walk = RingWalk();
    emit cleared();
    m_seq.setState(link::state::kRingPosition);
}

void MeasurementRingReader::registerStates() {
    StateHandler position;
    position.send = [](CommandSequencer& s) { s.sendFrame(link::makeReadFrame(kPositionAddress)); };
    position.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!link::answersByteRead(rx.data(), kPositionAddress))
            return false;
        // Kept until the block byte arrives, since the walk needs both to start. The byte is taken
        // out before the buffer is cleared, as rx refers to that same buffer.
        m_positionByte = rx.at(3);
        s.rx().clear();
        s.setState(link::state::kRingBlock);
        s.sendStep();
        return true;
    };
    m_seq.registerState(link::state::kRingPosition, position);

    StateHandler block;
    block.send = [](CommandSequencer& s) { s.sendFrame(link::makeReadFrame(kBlockAddress)); };
    block.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!link::answersByteRead(rx.data(), kBlockAddress))
            return false;
        m_blockByte = rx.at(3);
        s.rx().clear();
        if (m_walk.start(m_positionByte, m_blockByte) != RingWalk::Start::Reading) {
            s.setState(0);
            emit finished(End::InvalidPointer);
            return true;
        }
        // The first block goes out when the countdown runs out.
        s.setState(link::state::kRingSamples);
        return true;
    };
    m_seq.registerState(link::state::kRingBlock, block);

    StateHandler samples;
    samples.shape = link::ReplyShape::Record65;
    samples.send = [this](CommandSequencer& s) {
        // Sending does not move the walk, so a repeat asks for the same block; only takeBlock()
        // goes on to another.
        s.sendFrame(blockCommand(m_walk.block()));
        s.setResendCountdown(kBlockResendTicks);
    };
    samples.reply = [this](CommandSequencer& s) {
        const RingWalk::Step step = m_walk.takeBlock(s.rx().data(), s.rx().count());
        // Fetched for an ending step too: the last block may hold samples before its end marker,
        // and they are emitted before finished().
        const QVector<RingSample> drawn = m_walk.lastDrawn();
        if (!drawn.isEmpty())
            emit samplesDrawn(drawn);
        if (step == RingWalk::Step::Ended) {
            s.rx().clear();
            s.setState(0);
            // A valid pointer can still lead to nothing: if the byte it names is above 35, the
            // walk ends at once and NoData is reported, as distinct from InvalidPointer.
            emit finished(m_walk.samples().isEmpty() ? End::NoData : End::Samples);
        } else {
            s.sendStep();
        }
        return true;
    };
    m_seq.registerState(link::state::kRingSamples, samples);
}

} // namespace quorda::gsm
