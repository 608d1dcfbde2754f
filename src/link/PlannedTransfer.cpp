#include "link/PlannedTransfer.h"

#include "link/Frame.h"
#include "link/ImageTransfer.h"

#include <algorithm>

namespace quorda::link {

PlannedTransfer::PlannedTransfer(CommandSequencer& sequencer, TransferCursor& cursor,
                                 ClockStep& clock, QObject* parent)
    : TransferRun(sequencer, cursor, clock, &PlannedTransfer::isOwnState, parent) {
    registerStates();
    m_seq.addAbortHook([this] { m_active = false; });
}

bool PlannedTransfer::isOwnState(int state) {
    // The range test relies on the transfer's states being numbered without gaps, 110 to 113.
    return state >= state::kCheckByte && state <= state::kPlannedBlockWrite;
}

void PlannedTransfer::begin(Phase phase, int gaugeMaximum) {
    m_phase = phase;
    m_changed.clear();
    m_readBack = m_seq.image();
    m_busyAtStart = m_seq.isBusy();
    m_active = true;
    m_seq.reportTransferControls(false);
    startGauge(gaugeMaximum);
}

void PlannedTransfer::sendChanges(const TransferPlan& plan, const ConfigImage& start) {
    m_plan = plan;
    m_start = start;
    m_seq.reportActivity(TextId::SendChangesCheck);
    begin(Phase::Check, 2 * plan.steps());
    startReading();
}

void PlannedTransfer::readPlanned(const TransferPlan& plan) {
    m_plan = plan;
    m_seq.reportActivity(TextId::ReadRunning);
    begin(Phase::Verify, plan.steps());
    startReading();
}

void PlannedTransfer::startReading() {
    m_step = 0;
    m_seq.rx().clear();
    if (!m_plan.positions.empty()) {
        m_cursor.address = m_plan.positions.front();
        m_seq.setState(state::kCheckByte);
    } else if (!m_plan.blocks.empty()) {
        m_cursor.index = m_plan.blocks.front();
        m_seq.setState(state::kCheckBlock);
    } else {
        // Nothing to check: a send goes on to its clock step.
        afterReading();
        return;
    }
    sendFirst(m_busyAtStart);
}

void PlannedTransfer::afterReading() {
    if (m_phase == Phase::Verify) {
        finishRead(Outcome::ReadSome);
        return;
    }
    for (const int p : m_plan.positions) {
        if (m_readBack[std::size_t(p)] != m_start[std::size_t(p)])
            m_changed.push_back(p);
    }
    for (const int b : m_plan.blocks) {
        for (int p = b * kBlockDataSize; p < (b + 1) * kBlockDataSize; ++p) {
            if (m_readBack[std::size_t(p)] != m_start[std::size_t(p)])
                m_changed.push_back(p);
        }
    }
    if (!m_changed.empty()) {
        // Someone else wrote the module: sending over it would undo their change unseen.
        m_active = false;
        m_seq.setState(0);
        m_seq.reportGauge(0, 0, false);
        m_seq.reportTransferControls(true);
        m_seq.reportActivity(TextId::ModuleChangedSince);
        m_seq.reportFinished(Outcome::ModuleChanged);
        return;
    }
    startWriting();
}

void PlannedTransfer::startWriting() {
    m_phase = Phase::Write;
    m_step = 0;
    m_seq.rx().clear();
    m_seq.reportActivity(TextId::SendRunning);
    if (m_plan.positions.empty()) {
        startBlockWrites();
        return;
    }
    m_cursor.address = m_plan.positions.front();
    m_seq.setState(state::kPlannedByteWrite);
    sendFirst(m_seq.isBusy() && m_seq.portOpen());
}

void PlannedTransfer::startBlockWrites() {
    m_step = 0;
    if (m_plan.blocks.empty()) {
        toClock();
        return;
    }
    m_cursor.index = m_plan.blocks.front();
    m_seq.setState(state::kPlannedBlockWrite);
    m_seq.reportActivity(TextId::SendAllContactId);
    m_seq.sendStep();
}

void PlannedTransfer::toClock() {
    m_seq.reportActivity(TextId::ClockStep);
    const bool running = m_seq.portOpen() && m_seq.isBusy();
    m_clock.start(this, [this] { ImageTransfer::reportSendDone(m_seq); });
    // An empty plan: the port opens on the next tick, which sends the clock frame.
    sendFirst(running);
}

bool PlannedTransfer::stepOn(const std::vector<int>& planned, int& cursorField) {
    m_seq.rx().clear();
    advanceGauge();
    if (++m_step >= planned.size())
        return false;
    cursorField = planned[m_step];
    m_seq.sendStep();
    return true;
}

void PlannedTransfer::registerStates() {
    StateHandler checkByte;
    checkByte.keepIgnoredReply = true;
    checkByte.send = [this](CommandSequencer& s) {
        s.sendFrame(makeReadFrame(m_cursor.address, op::kReadByte));
    };
    checkByte.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!answersByteRead(rx.data(), m_cursor.address))
            return false;
        m_readBack[std::size_t(m_cursor.address)] = rx.at(3);
        if (stepOn(m_plan.positions, m_cursor.address))
            return true;
        m_step = 0;
        if (!m_plan.blocks.empty()) {
            m_cursor.index = m_plan.blocks.front();
            s.setState(state::kCheckBlock);
            s.sendStep();
            return true;
        }
        afterReading();
        return true;
    };
    m_seq.registerState(state::kCheckByte, checkByte);

    StateHandler checkBlock;
    checkBlock.shape = ReplyShape::Block39;
    checkBlock.send = [this](CommandSequencer& s) {
        s.sendFrame(makeBlockReadFrame(m_cursor.index));
        s.setResendCountdown(ImageTransfer::kBlockResendTicks);
    };
    checkBlock.reply = [this](CommandSequencer& s) {
        const std::uint8_t* data = s.rx().data() + kShortFrameSize;
        std::copy(data, data + kBlockDataSize,
                  m_readBack.begin() + m_cursor.index * kBlockDataSize);
        if (!stepOn(m_plan.blocks, m_cursor.index))
            afterReading();
        return true;
    };
    m_seq.registerState(state::kCheckBlock, checkBlock);

    StateHandler writeByte;
    writeByte.send = [this](CommandSequencer& s) {
        s.sendFrame(makeWriteFrame(m_cursor.address, s.image()[std::size_t(m_cursor.address)]));
    };
    writeByte.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!answersByteWrite(rx.data(), m_cursor.address,
                              s.image()[std::size_t(m_cursor.address)]))
            return false;
        if (!stepOn(m_plan.positions, m_cursor.address))
            startBlockWrites();
        return true;
    };
    m_seq.registerState(state::kPlannedByteWrite, writeByte);

    StateHandler writeBlock;
    writeBlock.send = [this](CommandSequencer& s) {
        const int block = m_cursor.index;
        s.sendFrame(makeBlockWriteFrame(block, s.image().data() + block * kBlockDataSize));
        s.setResendCountdown(ImageTransfer::kBlockResendTicks);
    };
    writeBlock.reply = [this](CommandSequencer& s) {
        if (!answersBlockWrite(s.rx().data(), m_cursor.index))
            return false;
        if (!stepOn(m_plan.blocks, m_cursor.index))
            toClock();
        return true;
    };
    m_seq.registerState(state::kPlannedBlockWrite, writeBlock);
}

} // namespace quorda::link
