/*
 * Copies the configuration image to or from the module, one byte or one 32-byte block per command.
 * A public start method fills the shared cursor and enters a state; from then on each accepted
 * reply moves the cursor and sends the next command. A read ends after its last byte or block. A
 * send writes the basic area by bytes, goes on to the extended blocks for kinds that have them,
 * and ends with the clock step, whose acknowledgement reports it done. The cursor tells both what
 * to send and what reply to expect, so it may move only on acceptance or when a position is
 * skipped.
 */
#include "link/ImageTransfer.h"

#include "link/Frame.h"

namespace quorda::link {

ImageTransfer::ImageTransfer(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                             QObject* parent)
    : TransferRun(sequencer, cursor, clock, &ImageTransfer::isTransferState, parent) {
    // The handlers and the abort hook capture this, and the sequencer has no way to remove them,
    // so this object must remain alive as long as the sequencer uses them.
    registerStates();
    m_seq.addAbortHook([this] { onAbort(); });
}

// The company flag opens only 384..399; positions 75, 254 and 255 are never written by the byte
// send, whatever the flag.
bool ImageTransfer::isProtected(int position, bool companyFlag) {
    if (position == 75 || position == kVersionAddress || position == kKindAddress)
        return true;
    return !companyFlag && position >= 384 && position <= 399;
}

// The clock state counts as part of a transfer because every send ends in it.
bool ImageTransfer::isTransferState(int state) {
    return state == state::kImageByteRead || state == state::kImageByteWrite ||
           state == state::kImageBlockWrite || state == state::kImageBlockRead ||
           state == state::kClock;
}

void ImageTransfer::beginTransfer(int state, int address, int count, bool pstnSend) {
    // Read before setState(), which would make the sequencer look busy in every case.
    const bool busyAtStart = m_seq.isBusy();
    m_pstnSendFlag = pstnSend;
    m_imageBefore = m_seq.image();
    m_active = true;
    m_seq.setState(state);
    m_cursor.address = address;
    m_cursor.remaining = count;
    m_cursor.index = address;
    m_seq.rx().clear();
    sendFirst(busyAtStart);
}

void ImageTransfer::onAbort() {
    // A stopped read would otherwise leave new bytes up to the cursor and old ones after it.
    if (m_active)
        m_seq.image() = m_imageBefore;
    m_active = false;
    m_pstnSendFlag = false;
}

void ImageTransfer::readAll() {
    m_seq.reportActivity(TextId::ReadRunning);
    m_seq.reportTransferControls(false);
    // In a block read the count and the cursor index are in blocks, not bytes.
    const bool blocks = hasExtendedImage(m_seq.deviceKind());
    const int count = blocks ? kBlockCount : kBasicAreaSize;
    beginTransfer(blocks ? state::kImageBlockRead : state::kImageByteRead, 0, count, false);
    startGauge(count);
}

void ImageTransfer::sendAll() {
    m_seq.reportActivity(TextId::SendRunning);
    // Kinds with an extended image start with the basic area too; finishByteWrite() adds their
    // blocks.
    beginTransfer(state::kImageByteWrite, 0, kBasicAreaSize, false);
    m_seq.reportTransferControls(false);
    startGauge(kBasicAreaSize);
}

void ImageTransfer::pstnSend() {
    // Uses the ordinary byte write state for two positions; the true flag keeps finishByteWrite()
    // from going on to the blocks.
    beginTransfer(state::kImageByteWrite, kPstnReceiveGain, 2, true);
    m_seq.reportTransferControls(false);
    startGauge(2);
}

// Without the company flag, a cursor at 384 steps sixteen times and the frame written is for 400.
// A resend finds the cursor on an unprotected position and repeats the same address.
void ImageTransfer::sendWriteFrame() {
    // A run of protected positions (384..399 is sixteen) is passed in one go, and the next
    // position to write goes out at once instead of a tick later for each skipped one.
    while (isProtected(m_cursor.index, m_companyFlag)) {
        m_cursor.stepByte();
        m_seq.rx().clear();
        // A range that ends on a protected position must still finish, not run past its end.
        if (m_cursor.remaining <= 0) {
            finishByteWrite();
            // finishByteWrite() has already sent the next command, so falling through would put a
            // second one on the line.
            return;
        }
    }
    m_seq.sendFrame(makeWriteFrame(m_cursor.address, m_seq.image()[std::size_t(m_cursor.index)]));
}

void ImageTransfer::finishByteWrite() {
    const bool extended = hasExtendedImage(m_seq.deviceKind());
    if (extended && !m_pstnSendFlag) {
        // From here remaining holds the number of the block being written and counts up to
        // kBlockCount. It must be set before sendStep(), which builds the frame from it.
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
    // start() only enters the clock state; the sendStep() below puts the frame out now instead of
    // at a later tick. The report waits for the acknowledgement.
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
        // The byte is stored under the old index and taken from rx before the cursor moves and the
        // buffer is cleared.
        s.image()[std::size_t(m_cursor.index) % kImageSize] = rx.at(3);
        m_cursor.stepByte();
        s.rx().clear();
        if (m_cursor.remaining != 0) {
            s.sendStep();
            advanceGauge();
            return true;
        }
        advanceGauge();
        finishRead(Outcome::ReadAll);
        return true;
    };
    m_seq.registerState(state::kImageByteRead, read);

    StateHandler blockRead;
    blockRead.shape = ReplyShape::Block39;
    blockRead.send = [this](CommandSequencer& s) {
        s.sendFrame(makeBlockReadFrame(m_cursor.index));
        // sendStep() has just set the short countdown, so the longer wait for a block must be set
        // after the send.
        s.setResendCountdown(kBlockResendTicks);
    };
    blockRead.reply = [this](CommandSequencer& s) {
        const int block = m_cursor.index;
        // The data follow the six header bytes. Block 3 fills image bytes 96..127.
        const std::uint8_t* data = s.rx().data() + kShortFrameSize;
        std::copy(data, data + kBlockDataSize, s.image().begin() + block * kBlockDataSize);
        advanceGauge();
        ++m_cursor.index;
        s.rx().clear();
        if (m_cursor.index == kBlockCount)
            finishRead(Outcome::ReadAll);
        else
            s.sendStep();
        return true;
    };
    m_seq.registerState(state::kImageBlockRead, blockRead);

    StateHandler write;
    write.send = [this](CommandSequencer&) { sendWriteFrame(); };
    write.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        // The echo is compared with the image as it is now. If a byte changed from 20 to 21 after
        // its frame went out, the echo of 20 is refused and the repeat writes 21.
        if (!answersByteWrite(rx.data(), m_cursor.address,
                              s.image()[std::size_t(m_cursor.index) % kImageSize]))
            return false;
        m_cursor.stepByte();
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
        if (!answersBlockWrite(s.rx().data(), m_cursor.remaining))
            return false;
        ++m_cursor.remaining;
        // The number was just raised, so reaching kBlockCount means the last block, kBlockCount -
        // 1, has been acknowledged.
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
