#include "gsm/BlockUpload.h"

#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

namespace {
constexpr std::uint8_t kEndMark = 0xFF;
constexpr std::uint8_t kDataInsteadOfEndMark = 0xFE;
constexpr std::uint8_t kFixedVersion = 0x1C;
constexpr std::uint8_t kFixedKind = 0x47;
} // namespace

BlockUpload::BlockUpload(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    registerStates();
    // The m_running test keeps an abort without an upload, or after its end, from emitting
    // finished().
    m_seq.addAbortHook([this] {
        if (m_running)
            end(UploadEnd::Stopped);
    });
    // Another command took the sequencer over: the upload is over as well.
    connect(&m_seq, &CommandSequencer::stateChanged, this, [this](int state) {
        if (m_running && state != link::state::kVoiceUploadStart &&
            state != link::state::kVoiceUploadBlock && state != link::state::kImageUploadStart &&
            state != link::state::kImageUploadBlock)
            end(UploadEnd::Stopped);
    });
}

// The high byte goes first: slot 0x0F00 is sent as 0F 00.
QByteArray BlockUpload::startCommand(std::uint16_t slot) {
    return link::makeFrame(0, link::op::kStartUpload, std::uint8_t(slot >> 8),
                           std::uint8_t(slot & 0xFF));
}

// The block count is rounded up with the end mark included: 253 bytes give (253 + 3 + 255) / 256 =
// 1 block, 254 bytes give 2. An empty sound gives one block of 0xFF.
QByteArray BlockUpload::voiceBlocks(const QByteArray& sound) {
    const int blocks =
        (static_cast<int>(sound.size()) + kEndMarkSize + kBlockSize - 1) / kBlockSize;
    // Filled with 0xFF at first, so whatever the sound does not overwrite is already the end mark
    // and padding.
    QByteArray out(blocks * kBlockSize, char(kEndMark));
    for (qsizetype i = 0; i < sound.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(sound[i]);
        out[i] = char(byte == kEndMark ? kDataInsteadOfEndMark : byte);
    }
    return out;
}

QByteArray BlockUpload::imageBlocks(const link::ConfigImage& image) {
    // Makes a deep copy, so the two bytes set below change what is sent and not the sequencer's
    // image.
    QByteArray out(reinterpret_cast<const char*>(image.data()), kImageBlocks * kBlockSize);
    out[link::kVersionAddress] = char(kFixedVersion);
    out[link::kKindAddress] = char(kFixedKind);
    return out;
}

QString BlockUpload::startVoice(std::uint16_t slot, const QByteArray& sound) {
    if (!fits(sound))
        return uiText(TextId::VoiceTooLong, m_seq.language())
            .arg(sound.size())
            .arg(kMaxVoiceBytes)
            .arg(QString::number(double(kMaxVoiceBytes) / 8000.0, 'f', 1));
    begin(link::state::kVoiceUploadStart, slot, voiceBlocks(sound));
    return {};
}

QString BlockUpload::startImageWrite() {
    if (!fastWriteOffered(m_seq.deviceKind()))
        return uiText(TextId::FastWriteKindOnly, m_seq.language()).arg(m_seq.deviceKind());
    m_seq.reportTransferControls(false);
    begin(link::state::kImageUploadStart, kImageSlot, imageBlocks(m_seq.image()));
    return {};
}

void BlockUpload::begin(int startState, std::uint16_t slot, QByteArray blocks) {
    // Read before anything below changes the sequencer's state; it decides at the end how the
    // start command gets going.
    const bool wasBusy = m_seq.isBusy();
    // The old upload is closed while m_slot still holds its slot, because end() looks at it.
    if (m_running)
        end(UploadEnd::Stopped);
    m_blocks = std::move(blocks);
    m_slot = slot;
    m_next = 0;
    m_expected = std::uint8_t(slot & 0xFF);
    m_wrong = 0;
    m_missing = 0;
    m_awaiting = false;
    m_running = true;
    m_seq.setState(startState);
    m_seq.rx().clear();
    emit progress(0, blockCount());
    // A busy sequencer is told to send its step now. An idle one gets a zero countdown and a
    // prompt tick instead.
    if (wasBusy) {
        m_seq.sendStep();
    } else {
        m_seq.setResendCountdown(0);
        m_seq.requestPromptTick();
    }
}

bool BlockUpload::inBlocks() const {
    return m_seq.state() == link::state::kVoiceUploadBlock ||
           m_seq.state() == link::state::kImageUploadBlock;
}

// Needs m_next below blockCount(). The buffer is a whole number of blocks, so the slice is a full
// 256 bytes. Afterwards m_next equals the number of blocks sent, which blockAnswered() reports as
// progress.
void BlockUpload::sendBlock() {
    m_seq.sendFrame(m_blocks.mid(qsizetype(m_next) * kBlockSize, kBlockSize));
    m_seq.setResendCountdown(kBlockResendTicks);
    ++m_next;
    m_awaiting = true;
}

void BlockUpload::blockAnswered(bool acknowledged, std::uint8_t counter) {
    m_awaiting = false;
    if (!acknowledged)
        ++m_missing;
    else if (counter != m_expected)
        ++m_wrong;
    // Moves on even after a missing or wrong answer, so one lost acknowledgement costs one fault:
    // if 3 never comes, the next block is still compared with 4. The cast wraps 255 to 0.
    m_expected = std::uint8_t(m_expected + 1);
    emit progress(m_next, blockCount());
    // Faults are only counted on the way; the upload runs through to its last block and is judged
    // here.
    if (m_next < blockCount())
        sendBlock();
    else
        end(m_wrong == 0 && m_missing == 0 ? UploadEnd::Done : UploadEnd::Faulty);
}

void BlockUpload::end(UploadEnd how) {
    // Cleared before setState(0), so the stateChanged handler does not take this change for a
    // takeover and end the upload a second time.
    m_running = false;
    m_awaiting = false;
    // After a stop the sequencer may already belong to another command, so its buffer, state and
    // countdown are left alone.
    if (how != UploadEnd::Stopped) {
        m_seq.rx().clear();
        m_seq.setState(0);
        m_seq.setResendCountdown(kIdleCloseTicks);
    }
    if (m_slot == kImageSlot)
        m_seq.reportTransferControls(true);
    // Emitted last, when the fields are settled, so a receiver may start the next upload directly.
    emit finished(how);
}

void BlockUpload::registerStates() {
    // Voice and image uploads differ only in their state numbers and share the handlers. The
    // lambdas copy blockState by an init-capture, since the loop's binding is gone by the time
    // they run.
    for (const auto& [startState, blockState] :
         {std::pair{link::state::kVoiceUploadStart, link::state::kVoiceUploadBlock},
          std::pair{link::state::kImageUploadStart, link::state::kImageUploadBlock}}) {
        StateHandler start;
        start.shape = link::ReplyShape::Raw;
        start.send = [this, blockState = blockState](CommandSequencer& s) {
            // Part of an answer came and the rest did not: it was answered all the same.
            if (s.rx().count() > 0) {
                s.setState(blockState);
                sendBlock();
                return;
            }
            s.sendFrame(startCommand(m_slot));
            s.setResendCountdown(kStartResendTicks);
        };
        // Returning false leaves a partial reply in the buffer. If the rest never arrives, the
        // countdown leads to the send handler above, which finds the bytes and goes on to the
        // blocks.
        start.reply = [this, blockState = blockState](CommandSequencer& s) {
            // Any answer will do; one that looks like a six-byte reply is taken whole, so
            // that its tail is not read as the first block's acknowledgement.
            if (s.rx().count() < link::kShortFrameSize && s.rx().at(0) == link::kPositiveReply)
                return false;
            s.setState(blockState);
            sendBlock();
            return true;
        };
        m_seq.registerState(startState, start);

        StateHandler block;
        block.shape = link::ReplyShape::Raw;
        // The countdown ran out without an acknowledgement.
        block.send = [this](CommandSequencer&) {
            // The 0 is a filler: with acknowledged false the counter is not looked at.
            if (m_awaiting)
                blockAnswered(false, 0);
            else
                sendBlock();
        };
        block.reply = [this](CommandSequencer& s) {
            // Bytes that arrive while no block is outstanding are not taken as an acknowledgement.
            if (!m_awaiting || s.rx().count() < 1)
                return false;
            blockAnswered(true, s.rx().at(0));
            return true;
        };
        m_seq.registerState(blockState, block);
    }
}

} // namespace quorda::gsm
