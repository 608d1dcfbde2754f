/*
 * Plays the module's side of the serial line as a state machine with three ways of reading bytes:
 * as command frames, as modem text, or as raw upload blocks. feed() chooses by m_modemMode and
 * m_uploadSlot, and handle() carries out one frame and may switch the mode. When a mode changes in
 * the middle of a chunk, the unread bytes go to the reader of the new mode, so the result does not
 * hang on how the caller splits its writes at that point.
 */
#include "sim/VirtualModule.h"

#include "link/Frame.h"
#include "sim/FactoryImage.h"
#include "sim/VirtualModem.h"

#include <QElapsedTimer>

namespace quorda::sim {

using namespace quorda::link;

namespace {
constexpr int kUploadBlockSize = 256;
constexpr int kUploadMaxBlocks = 255;
constexpr int kImageUploadBlocks = 9;
} // namespace

// The default clock is one static timer shared by all modules, started at its first use; only
// differences between its readings matter.
VirtualModule::VirtualModule(int kind, int version, Memory memory)
    : m_kind(kind), m_version(version), m_clock([] {
          static QElapsedTimer steady = [] {
              QElapsedTimer t;
              t.start();
              return t;
          }();
          return steady.elapsed();
      }) {
    if (memory == Memory::Factory)
        m_memory = factoryImage(kind, version);
    else
        m_memory.fill(0xFF);
    m_memory[kKindAddress] = static_cast<std::uint8_t>(kind);
    m_memory[kVersionAddress] = static_cast<std::uint8_t>(version);
}

// The bytes come from m_kind and m_version, not from kind() and version(), which read the memory
// and follow whatever was written there.
void VirtualModule::loadImage(const QByteArray& image) {
    const int n = std::min<int>(image.size(), kImageSize);
    for (int i = 0; i < n; ++i)
        m_memory[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(image[i]);
    m_memory[kKindAddress] = static_cast<std::uint8_t>(m_kind);
    m_memory[kVersionAddress] = static_cast<std::uint8_t>(m_version);
}

void VirtualModule::clearLog() {
    m_writtenAddresses.clear();
    m_writtenBlocks.clear();
    m_clockFrames.clear();
    m_restarts = 0;
    // Pokes still waiting compare with this count, so after a clear they wait for their full
    // number of commands again.
    m_commands = 0;
}

void VirtualModule::setOperationHandler(std::uint8_t operation, OperationHandler handler) {
    m_extraOperations[operation] = std::move(handler);
}

int VirtualModule::frameLength(std::uint8_t operation) const {
    switch (operation) {
    case op::kWriteBlock:
        return kBlockWriteFrameSize;
    case op::kSetClock:
        return kClockFrameSize;
    default:
        return kShortFrameSize;
    }
}

QByteArray VirtualModule::feed(const QByteArray& bytes) {
    if (m_modemMode)
        return feedPassThrough(bytes);
    if (m_uploadSlot >= 0)
        return feedUpload(bytes);
    m_pending.append(bytes);
    QByteArray out;
    const auto lengthOf = [this](std::uint8_t operation) { return frameLength(operation); };
    for (QByteArray frame = takeFrame(m_pending, lengthOf); !frame.isEmpty();
         frame = takeFrame(m_pending, lengthOf)) {
        ++m_commands;
        for (auto poke = m_pokes.begin(); poke != m_pokes.end();) {
            // The count already includes this frame: with afterCommands 2 the test first holds at
            // the third command, before handle() sees it.
            if (poke->afterCommands < m_commands) {
                m_memory[std::size_t(poke->address)] = poke->value;
                poke = m_pokes.erase(poke);
            } else {
                ++poke;
            }
        }
        out.append(handle(frame));
        if (m_modemMode) {
            // m_pending is emptied first, or these bytes would be read a second time as frames
            // once the mode ends.
            const QByteArray rest = m_pending;
            m_pending.clear();
            out.append(feedPassThrough(rest));
            break;
        }
        if (m_uploadSlot >= 0) {
            const QByteArray rest = m_pending;
            m_pending.clear();
            if (!rest.isEmpty())
                out.append(feedUpload(rest));
            break;
        }
    }
    return out;
}

QByteArray VirtualModule::feedPassThrough(const QByteArray& bytes) {
    QByteArray out;
    QByteArray text;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A zero byte opens a possible frame, and the next five bytes join it whatever their
        // value. An incomplete one waits in m_passThroughFrame for the next call.
        if (m_passThroughFrame.isEmpty() && c != 0) {
            text.append(c);
            continue;
        }
        m_passThroughFrame.append(c);
        if (m_passThroughFrame.size() < kShortFrameSize)
            continue;
        const QByteArray frame = m_passThroughFrame;
        m_passThroughFrame.clear();
        const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
        // Six bytes that are no known frame go to the modem as text, in their original place.
        if (!isValidShortFrame(f) || (f[1] != op::kRestart && f[1] != op::kModemPassThrough)) {
            text.append(frame);
            continue;
        }
        // The modem gets the text typed before the frame first, which keeps the answers in line
        // order.
        out.append(m_modem->feed(text));
        text.clear();
        ++m_commands;
        if (f[1] == op::kModemPassThrough) {
            if (!m_modeAnswerLost)
                out.append(reply(0xAC, f[2], f[3]));
            continue;
        }
        ++m_restarts;
        // Must be cleared before feed() below, which would otherwise send the remaining bytes
        // straight back here.
        m_modemMode = false;
        m_modem->reset();
        out.append(feed(bytes.mid(i + 1)));
        return out;
    }
    out.append(m_modem->feed(text));
    return out;
}

QByteArray VirtualModule::feedUpload(const QByteArray& bytes) {
    const qint64 now = m_clock();
    // The tool went away in the middle of an upload: what came is kept, the rest are frames.
    if (now - m_lastUploadByteMs > kUploadIdleMs) {
        // Only whole blocks are kept; a partly received one is dropped. endUpload() then resets
        // the slot, so feed() reads the new bytes as frames.
        m_uploadBlock.clear();
        endUpload();
        return feed(bytes);
    }
    // The answer to the start command was lost and the tool asks again.
    const auto* head = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A repeated start is recognised only before any block byte has come and with its whole header
    // in one call; later the same bytes count as data.
    if (m_uploadBlock.isEmpty() && m_uploadData.isEmpty() && bytes.size() >= kShortFrameSize &&
        isValidShortFrame(head) && head[1] == op::kStartUpload) {
        // endUpload() is not called here, so no empty upload is recorded or reported.
        m_uploadSlot = -1;
        return feed(bytes);
    }
    m_lastUploadByteMs = now;
    QByteArray out;
    for (int i = 0; i < bytes.size(); ++i) {
        m_uploadBlock.append(bytes[i]);
        if (m_uploadBlock.size() < kUploadBlockSize)
            continue;
        // Taken before the append, so it counts from 0: with 512 bytes stored, this is block 2.
        const int block = static_cast<int>(m_uploadData.size() / kUploadBlockSize);
        m_uploadData.append(m_uploadBlock);
        const bool endMark = m_uploadBlock.endsWith(QByteArray(3, char(0xFF)));
        m_uploadBlock.clear();
        // Both faults touch only the acknowledgement: the block is already stored and the counter
        // still advances.
        if (block == m_wrongAckBlock)
            out.append(char(m_uploadCounter ^ 0x5A));
        else if (block != m_lostAckBlock)
            out.append(char(m_uploadCounter));
        ++m_uploadCounter;
        const bool image = m_uploadSlot == 0;
        // Slot 0 ends by count alone, after 9 * 256 = 2304 bytes, so 0xFF bytes inside an image
        // cannot cut it short.
        if ((image && block + 1 == kImageUploadBlocks) ||
            (!image && (endMark || block + 1 == kUploadMaxBlocks))) {
            endUpload();
            out.append(feed(bytes.mid(i + 1)));
            return out;
        }
    }
    return out;
}

void VirtualModule::endUpload() {
    const int slot = m_uploadSlot;
    // Reset before the observer runs, so uploading() is already false when it is called. A later
    // upload to the same slot replaces the stored one.
    m_uploadSlot = -1;
    m_uploads[slot] = m_uploadData;
    if (m_uploadObserver)
        m_uploadObserver(slot, m_uploadData);
    m_uploadData.clear();
}

QByteArray VirtualModule::reply(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return makeFrame(kPositiveReply, b1, b2, b3);
}

QByteArray VirtualModule::configBlockReply(int block) const {
    QByteArray out = makeFrame(kPositiveReply, op::kReadBlock, static_cast<std::uint8_t>(block), 0);
    // Block 3 covers addresses 96 to 127; the mask keeps the highest block, 255, ending at the
    // last memory byte.
    const auto* data = m_memory.data() + (block & 0xFF) * kBlockDataSize;
    out.append(reinterpret_cast<const char*>(data), kBlockDataSize);
    out.append(static_cast<char>(byteSum(data, kBlockDataSize)));
    return out;
}

QByteArray VirtualModule::handle(const QByteArray& frame) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(frame.constData());
    // Addresses beyond the memory wrap around: 0x2005 reaches cell 5.
    const int address = ((f[0] << 8) | f[2]) % kImageSize;
    auto at = [this](int a) -> std::uint8_t& { return m_memory[static_cast<std::size_t>(a)]; };

    // Handlers come before the built-in operations and can replace them; a longer frame is cut to
    // its header for them.
    if (const auto extra = m_extraOperations.find(f[1]); extra != m_extraOperations.end())
        return extra->second(frame.left(kShortFrameSize));

    switch (f[1]) {
    case op::kReadByte:
        return reply(op::kReadByte, f[2], at(address));
    case op::kWriteByte:
        // With 0x41 sent, the corrupt cell holds 0x40 while the reply says 0x41, so only reading
        // back shows the difference.
        at(address) = address == m_corruptStored ? std::uint8_t(f[3] ^ 1) : f[3];
        m_writtenAddresses.append(address);
        return reply(op::kWriteByte, f[2], f[3]);
    case op::kReadBlock:
        return configBlockReply(f[2]);
    case op::kWriteBlock: {
        const int block = f[2];
        const auto* data = f + kShortFrameSize;
        if (byteSum(data, kBlockDataSize) != f[kBlockWriteFrameSize - 1])
            return {}; // a damaged block is not acknowledged; the tool sends it again
        std::copy(data, data + kBlockDataSize, m_memory.data() + block * kBlockDataSize);
        // The test for a negative value is needed because -1 / 32 is 0 in C++, which would match
        // block 0.
        if (m_corruptStored >= 0 && m_corruptStored / kBlockDataSize == block)
            at(m_corruptStored) ^= 1;
        m_writtenBlocks.append(block);
        return reply(f[2], f[2], 0);
    }
    case op::kSetClock:
        m_clockFrames.append(frame);
        return reply(0xAA, 0, 0);
    case op::kRestart:
        ++m_restarts;
        return {};
    case op::kStartUpload:
        // From here feed() treats what follows as block data. The counter starts at the low slot
        // byte, so slot 0x0300 acknowledges its first block with 0.
        m_uploadSlot = (f[2] << 8) | f[3];
        m_uploadCounter = f[3];
        m_uploadBlock.clear();
        m_uploadData.clear();
        // Starts the idle time afresh; an old reading could make the first block look late and end
        // the upload.
        m_lastUploadByteMs = m_clock();
        return reply(op::kStartUpload, f[2], f[3]);
    case op::kModemPassThrough:
        if (!m_modem)
            return {};
        m_modemMode = true;
        m_modem->reset();
        // Lost only once per module: m_modeAnswered is not reset, so switching again after a
        // restart is answered.
        if (m_modeAnswerLost && !m_modeAnswered) {
            m_modeAnswered = true;
            return {};
        }
        return reply(0xAC, f[2], f[3]);
    default:
        return {};
    }
}

} // namespace quorda::sim
