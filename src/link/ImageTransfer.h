#pragma once

#include "base/DeviceKind.h"
#include "link/TransferRun.h"

namespace quorda::link {

// Moves the ConfigImage between module and tool on the configurator's sequencer.
//
//   read (kinds 70-90)  100: byte read at TransferAddress ─ AB .. addr v ─► next byte; 1024 ─► 0
//   read (kind 100)     103: block read 00 40 b 00 ─ 39-byte block ─► next block; 256 ─► 0
//   send                101: byte write (protected positions skipped) ─ AB .. addr v ─► next
//                           ─► 102 (kind 100) or 210 (clock step, then "send done")
//   send (kind 100)     102: 39-byte block write b = 32..255 ─ AB b b ─► next; 256 ─► 210
//   PSTN send           101 over positions 94 and 95 only, then 210
//
// The caller prepares the pages and runs EncodeImage into sequencer.image() before a send;
// a finished read is reported as Outcome::ReadAll so the caller can run DecodeImage.
//
// Nothing waits for a tick that a reply has made unnecessary: a run of protected positions is
// skipped in one go and the next write leaves at once, the block phase follows the last byte
// at once, and a transfer started from idle asks for an early tick. The frames on the wire are
// the same as with a tick per step.
//
// The send ends with the ClockStep (210); the transfer started it, so the transfer reports the
// end when it is acknowledged ("send done", Outcome::SendAll).
//
// Every start clears the PSTN-send flag (an abandoned run must not steer the next one) and
// keeps a copy of the image: abort() puts it back, so a stopped read leaves no
// mix of old and new bytes. A transfer replaced by another command counts as ended once the
// sequencer leaves the transfer states; the transfer buttons then come back.
class ImageTransfer : public TransferRun {
    Q_OBJECT
public:
    static constexpr int kBlockResendTicks = 10;
    static constexpr int kFirstExtendedBlock = 32;
    static constexpr int kBlockCount = 256;
    static constexpr int kPstnReceiveGain = 94;
    // The kind whose image takes the block area too.
    static constexpr int kExtendedKind = kindCode(DeviceKind::CidSms);

    ImageTransfer(CommandSequencer& sequencer, TransferCursor& cursor, ClockStep& clock,
                  QObject* parent = nullptr);

    // "Olvasás".
    void readAll();
    // "Elküldés" after EncodeImage.
    void sendAll();
    // "PSTN send" after EncodeImage: positions 94 and 95, then the clock frame.
    void pstnSend();

    // Positions a send never writes: 75, 254, 255 always; 384..399 (BrandLabel) unless the
    // company text is the user's own.
    static bool isProtected(int position, bool companyFlag);
    // The end of a send, once its clock step was acknowledged: "send done", the gauge goes, the
    // transfer buttons come back, Outcome::SendAll.
    static void reportSendDone(CommandSequencer& sequencer);

    bool pstnSendFlag() const { return m_pstnSendFlag; }
    // CompanyFlag: the company text (384..399) is the user's own and is sent like the rest.
    void setCompanyFlag(bool flag) { m_companyFlag = flag; }
    bool companyFlag() const { return m_companyFlag; }

private:
    void registerStates();
    // Common start of read, send and PSTN send: the state, the first address (also the first
    // image index) and how many bytes or blocks, then the first command.
    void beginTransfer(int state, int address, int count, bool pstnSend);
    // The last step of a send: the clock frame, whose acknowledgement ends it.
    void toClock();
    void onAbort();
    static bool isTransferState(int state);
    void sendWriteFrame();
    void finishByteWrite();

    bool m_pstnSendFlag = false;
    bool m_companyFlag = false;
    ConfigImage m_imageBefore{};
};

} // namespace quorda::link
