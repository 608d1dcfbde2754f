#include "link/ImageTransfer.h"

#include "link/Frame.h"

namespace quorda::link {

ImageTransfer::ImageTransfer(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                             QObject* parent)
    : QObject(parent), m_seq(sequencer), m_cursor(cursor), m_clock(clock) {
    registerStates();
    connect(&m_seq, &CommandSequencer::stateChanged, this, &ImageTransfer::onStateChanged);
    m_seq.addAbortHook([this] { onAbort(); });
}

bool ImageTransfer::isProtected(int position, bool companyFlag) {
    if (position == 75 || position == kVersionAddress || position == kKindAddress)
        return true;
    return !companyFlag && position >= 384 && position <= 399;
}

void ImageTransfer::startGauge(int maximum) {
    m_gaugeValue = 0;
    m_gaugeMaximum = maximum;
    m_seq.reportGauge(0, maximum, true);
}

void ImageTransfer::advanceGauge() {
    if (m_gaugeValue < m_gaugeMaximum)
        ++m_gaugeValue;
    m_seq.reportGauge(m_gaugeValue, m_gaugeMaximum, true);
}

bool ImageTransfer::isTransferState(int state) {
    return state == state::kImageByteRead || state == state::kImageByteWrite ||
           state == state::kImageBlockWrite || state == state::kImageBlockRead ||
           state == state::kClock;
}

void ImageTransfer::beginTransfer() {
    m_pstnSendFlag = false;
    m_imageBefore = m_seq.image();
    m_active = true;
}

void ImageTransfer::sendFirst(bool busyAtStart) {
    if (busyAtStart) {
        m_seq.sendStep();
        return;
    }
    // The idle countdown only delays closing the port; the first command need not wait for it.
    m_seq.setResendCountdown(0);
    m_seq.requestPromptTick();
}

void ImageTransfer::onStateChanged(int state) {
    const int previous = m_lastState;
    m_lastState = state;
    if (!m_active || isTransferState(state))
        return;
    m_active = false;
    // This send's own clock step ended it: its acknowledgement reports the send done.
    if (previous == state::kClock && state == 0 && m_clock.heldBy(this))
        return;
    // Replaced by another command: the transfer is over, its buttons come back.
    m_seq.reportGauge(0, 0, false);
    m_seq.reportTransferControls(true);
}

void ImageTransfer::onAbort() {
    if (m_active)
        m_seq.image() = m_imageBefore;
    m_active = false;
    m_pstnSendFlag = false;
}

void ImageTransfer::readAll() {
    m_seq.reportActivity(TextId::ReadRunning);
    m_seq.reportTransferControls(false);
    const bool busyAtStart = m_seq.isBusy();
    beginTransfer();
    const bool blocks = m_seq.deviceKind == kExtendedKind;
    m_seq.setState(blocks ? state::kImageBlockRead : state::kImageByteRead);
    m_cursor.address = 0;
    m_cursor.remaining = blocks ? kBlockCount : kBasicAreaSize;
    m_cursor.index = 0;
    m_seq.rx().clear();
    sendFirst(busyAtStart);
    startGauge(blocks ? kBlockCount : kBasicAreaSize);
}

void ImageTransfer::sendAll() {
    m_seq.reportActivity(TextId::SendRunning);
    const bool busyAtStart = m_seq.isBusy();
    beginTransfer();
    m_seq.setState(state::kImageByteWrite);
    m_cursor.address = 0;
    m_cursor.remaining = kBasicAreaSize;
    m_cursor.index = 0;
    m_seq.rx().clear();
    sendFirst(busyAtStart);
    m_seq.reportTransferControls(false);
    startGauge(kBasicAreaSize);
}

void ImageTransfer::pstnSend() {
    const bool wasBusy = m_seq.isBusy();
    beginTransfer();
    m_pstnSendFlag = true;
    m_seq.setState(state::kImageByteWrite);
    m_cursor.address = kPstnReceiveGain;
    m_cursor.remaining = 2;
    m_cursor.index = kPstnReceiveGain;
    m_seq.rx().clear();
    sendFirst(wasBusy);
    m_seq.reportTransferControls(false);
    startGauge(2);
}

void ImageTransfer::sendWriteFrame() {
    // A run of protected positions (384..399 is sixteen) is passed in one go, and the next
    // position to write goes out at once instead of a tick later for each skipped one.
    while (isProtected(m_cursor.index, m_companyFlag)) {
        ++m_cursor.index;
        --m_cursor.remaining;
        ++m_cursor.address;
        m_seq.rx().clear();
        // A range that ends on a protected position must still finish, not run past its end.
        if (m_cursor.remaining <= 0) {
            finishByteWrite();
            return;
        }
    }
    m_seq.sendFrame(makeWriteFrame(m_cursor.address, m_seq.image()[std::size_t(m_cursor.index)]));
}

void ImageTransfer::finishByteWrite() {
    const bool extended = m_seq.deviceKind == kExtendedKind;
    if (extended && !m_pstnSendFlag) {
        m_cursor.remaining = kFirstExtendedBlock;
        m_seq.setState(state::kImageBlockWrite);
        startGauge(kBlockCount - kFirstExtendedBlock);
        m_seq.reportActivity(TextId::SendAllContactId);
        // The first block follows the last byte at once, like every other accepted step.
        m_seq.sendStep();
        return;
    }
    m_pstnSendFlag = false;
    toClock();
}

void ImageTransfer::toClock() {
    m_seq.reportActivity(TextId::ClockStep);
    m_clock.start(this, [this] { reportSendDone(m_seq); });
    m_seq.sendStep();
}

void ImageTransfer::reportSendDone(CommandSequencer& sequencer) {
    sequencer.reportActivity(TextId::SendDone);
    sequencer.reportGauge(0, 0, false);
    sequencer.reportTransferControls(true);
    sequencer.reportFinished(Outcome::SendAll);
}

void ImageTransfer::registerStates() {
    StateHandler read;
    read.keepIgnoredReply = true;
    read.send = [this](CommandSequencer& s) {
        s.sendFrame(makeReadFrame(m_cursor.address, op::kReadByte));
    };
    read.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!answersByteRead(rx.data(), m_cursor.address))
            return false;
        s.image()[std::size_t(m_cursor.index) % kImageSize] = rx.at(3);
        ++m_cursor.index;
        --m_cursor.remaining;
        ++m_cursor.address;
        s.rx().clear();
        if (m_cursor.remaining != 0) {
            s.sendStep();
            advanceGauge();
            return true;
        }
        m_active = false;
        s.setState(state::kIdle);
        s.reportActivity(TextId::ReadDone);
        s.reportTransferControls(true);
        advanceGauge();
        s.reportGauge(m_gaugeValue, m_gaugeMaximum, false);
        s.reportFinished(Outcome::ReadAll);
        return true;
    };
    m_seq.registerState(state::kImageByteRead, read);

    StateHandler blockRead;
    blockRead.shape = ReplyShape::Block39;
    blockRead.send = [this](CommandSequencer& s) {
        s.sendFrame(makeFrame(0, op::kReadBlock, std::uint8_t(m_cursor.index), 0));
        s.setResendCountdown(kBlockResendTicks);
    };
    blockRead.reply = [this](CommandSequencer& s) {
        const int block = m_cursor.index;
        const std::uint8_t* data = s.rx().data() + kShortFrameSize;
        std::copy(data, data + kBlockDataSize, s.image().begin() + block * kBlockDataSize);
        advanceGauge();
        ++m_cursor.index;
        s.rx().clear();
        if (m_cursor.index == kBlockCount) {
            m_active = false;
            s.setState(0);
            s.reportActivity(TextId::ReadDone);
            s.reportTransferControls(true);
            s.reportGauge(m_gaugeValue, m_gaugeMaximum, false);
            s.reportFinished(Outcome::ReadAll);
        } else {
            s.sendStep();
        }
        return true;
    };
    m_seq.registerState(state::kImageBlockRead, blockRead);

    StateHandler write;
    write.send = [this](CommandSequencer&) { sendWriteFrame(); };
    write.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!answersByteWrite(rx.data(), m_cursor.address,
                              s.image()[std::size_t(m_cursor.index) % kImageSize]))
            return false;
        ++m_cursor.index;
        --m_cursor.remaining;
        ++m_cursor.address;
        s.rx().clear();
        if (m_cursor.remaining > 0) {
            s.sendStep();
            advanceGauge();
        } else {
            finishByteWrite();
        }
        return true;
    };
    m_seq.registerState(state::kImageByteWrite, write);

    StateHandler blockWrite;
    blockWrite.send = [this](CommandSequencer& s) {
        const int block = m_cursor.remaining;
        s.sendFrame(makeBlockWriteFrame(block, s.image().data() + block * kBlockDataSize));
        s.setResendCountdown(kBlockResendTicks);
    };
    blockWrite.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        const auto block = std::uint8_t(m_cursor.remaining);
        if (rx.at(0) != kPositiveReply || rx.at(1) != block || rx.at(2) != block)
            return false;
        ++m_cursor.remaining;
        if (m_cursor.remaining == kBlockCount) {
            toClock();
        } else {
            s.sendStep();
            advanceGauge();
        }
        return true;
    };
    m_seq.registerState(state::kImageBlockWrite, blockWrite);
}

} // namespace quorda::link
