#pragma once

#include "base/DeviceKind.h"
#include "link/CommandSequencer.h"
#include "link/ConfigImage.h"

#include <QByteArray>
#include <QObject>
#include <cstdint>

namespace quorda::gsm {

// How a block upload ended.
enum class UploadEnd {
    Done,    // every block acknowledged with the counter expected
    Faulty,  // an acknowledgement was wrong or did not come ("Hibás átvitel")
    Stopped, // stopped before its end (the Stop button, leaving the page)
};

// The 256-byte block upload on the configurator's sequencer (`BlockUpload`):
//
//   1000 / 990  00 FA hi lo (start, slot hi lo; 00 00 for the image), repeated every 50
//               ticks ─ any answer ─► 1001 / 991 and the first block at once
//   1001 / 991  256 raw bytes ─ one byte: the module's block counter ─► next block at once;
//               after the last block's acknowledgement ─► 0
//
// The counter starts at the slot's low byte (0) and counts each block. A counter other than
// the one expected, or one that does not come within 120 ticks (the next block then goes
// out, the block is not repeated), makes the upload faulty; the last block's
// acknowledgement is waited for like every other.
//
// Voice data: every 0xFF becomes 0xFE, and the data is followed by 0xFF up to the end of a
// block whose last three bytes are 0xFF (the end mark). So the end mark never falls on a
// data byte, and data that fills its last block exactly is followed by a block of 0xFF.
// At most 255 blocks fit a slot: longer data is refused before anything is sent.
//
// Image (the fast write, kind 71 only): the first 2304 bytes of the ConfigImage in nine
// blocks as they are, with 0x1C 0x47 at 254 and 255.
class BlockUpload : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlockSize = 256;
    static constexpr int kMaxBlocks = 255;
    static constexpr int kEndMarkSize = 3;
    // The longest sound that fits a slot with its end mark.
    static constexpr int kMaxVoiceBytes = kMaxBlocks * kBlockSize - kEndMarkSize;
    static constexpr int kImageBlocks = 9;
    static constexpr int kStartResendTicks = 50;
    static constexpr int kBlockResendTicks = 120;
    static constexpr int kIdleCloseTicks = 10;
    static constexpr std::uint16_t kSirenSlot = 0x0F00;
    static constexpr std::uint16_t kImageSlot = 0x0000;
    static constexpr int kFastWriteKind = kindCode(DeviceKind::Gsm4Voice);

    explicit BlockUpload(link::CommandSequencer& sequencer, QObject* parent = nullptr);

    // Input 1..4.
    static std::uint16_t voiceSlot(int input) { return std::uint16_t((input + 2) << 8); }
    static QByteArray startCommand(std::uint16_t slot);
    // Every byte that goes out after the start command, block after block.
    static QByteArray voiceBlocks(const QByteArray& sound);
    static QByteArray imageBlocks(const link::ConfigImage& image);
    static bool fits(const QByteArray& sound) { return sound.size() <= kMaxVoiceBytes; }
    // The fast write puts the version and kind bytes of a kind-71 module (2.8) into the image.
    static bool fastWriteOffered(int kind) { return kind == kFastWriteKind; }

    // Empty when started; otherwise why not, in the sequencer's language (nothing is sent).
    QString startVoice(std::uint16_t slot, const QByteArray& sound);
    // The sequencer's image as it stands (the caller encodes the pages first).
    QString startImageWrite();

    bool running() const { return m_running; }
    std::uint16_t slot() const { return m_slot; }
    int blockCount() const { return static_cast<int>(m_blocks.size() / kBlockSize); }
    int wrongAcknowledgements() const { return m_wrong; }
    int missingAcknowledgements() const { return m_missing; }

signals:
    void progress(int blocksAcknowledged, int blocks);
    void finished(quorda::gsm::UploadEnd end);

private:
    void begin(int startState, std::uint16_t slot, QByteArray blocks);
    void registerStates();
    void sendBlock();
    void blockAnswered(bool acknowledged, std::uint8_t counter);
    void end(UploadEnd how);
    bool inBlocks() const;

    link::CommandSequencer& m_seq;
    QByteArray m_blocks;
    std::uint16_t m_slot = 0;
    int m_next = 0; // next block to send
    std::uint8_t m_expected = 0;
    int m_wrong = 0;
    int m_missing = 0;
    bool m_running = false;
    bool m_awaiting = false; // a block went out and its acknowledgement is due
};

} // namespace quorda::gsm
