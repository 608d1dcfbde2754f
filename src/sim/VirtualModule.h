#pragma once

#include "base/DeviceKind.h"
#include "link/ConfigImage.h"
#include "sim/SimDevice.h"

#include <QByteArray>
#include <QVector>
#include <functional>
#include <map>
#include <vector>

namespace quorda::sim {

class VirtualModem;

// A GSM communicator as the tool sees it over the wire: an 8192-byte memory (version at
// 254, kind at 255) that answers six-byte commands, 39-byte block writes and the 18-byte
// clock frame. Bytes are fed in as they arrive; complete commands produce replies.
// A command header with a wrong check is skipped byte by byte until frames line up again.
class VirtualModule : public SimDevice {
public:
    // Blank: every byte 0xFF, as an erased memory (byte-level tests count on it).
    // Factory: the configuration a new module of the kind comes with (factoryImage()).
    enum class Memory { Blank, Factory };

    explicit VirtualModule(int kind = kindCode(DeviceKind::Gsm4Voice), int version = 28,
                           Memory memory = Memory::Blank);

    // Bytes from the tool; returns the module's answer bytes (possibly empty).
    QByteArray feed(const QByteArray& bytes) override;

    link::ConfigImage& memory() { return m_memory; }
    const link::ConfigImage& memory() const { return m_memory; }
    int kind() const { return m_memory[link::kKindAddress]; }
    int version() const { return m_memory[link::kVersionAddress]; }
    // Fills the memory from a file image (shorter images fill from address 0, the rest keeps
    // what it held); kind and version bytes are then set again from the constructor's values.
    void loadImage(const QByteArray& image);

    // What the module has been told, for tests and for the simulator's log.
    QVector<int> writtenAddresses() const { return m_writtenAddresses; }
    QVector<int> writtenBlocks() const { return m_writtenBlocks; }
    QVector<QByteArray> clockFrames() const { return m_clockFrames; }
    int restarts() const { return m_restarts; }
    int commandsSeen() const { return m_commands; }
    void clearLog();

    // Later device behaviour (status, log, modem, upload) plugs in per operation code.
    // The handler gets the complete six-byte header and returns the reply bytes.
    using OperationHandler = std::function<QByteArray(const QByteArray& header)>;
    void setOperationHandler(std::uint8_t operation, OperationHandler handler);
    // The 39-byte reply to the configuration block read 00 40 b 00, for a handler that takes
    // over operation 0x40 and passes these reads on.
    QByteArray configBlockReply(int block) const;

    // The GSM modem behind the module (not owned). With one attached, 00 FD 00 v is answered
    // AB AC and the line then belongs to the modem; the module watches it only for its own
    // frames (they start with a 0 byte, which no modem text holds): the restart frame ends
    // pass-through, a repeated mode command is answered again.
    void attachModem(VirtualModem* modem) { m_modem = modem; }
    // Fault: the answer to the first mode command is lost although the module switches, and
    // in modem mode a mode command goes on to the modem, which does not answer it (as a
    // module does that gives the line to its modem entirely).
    void setModeAnswerLost(bool lost) { m_modeAnswerLost = lost; }
    bool inModemMode() const { return m_modemMode; }

    // 256-byte block uploads (00 FA hi lo, then raw blocks, each acknowledged with the
    // module's block counter): what each slot received last, every block as it arrived.
    // Slot 0 is the fast image write (nine blocks); voice slots (0x0300 … 0x0600, siren
    // 0x0F00) end with the block whose last three bytes are 0xFF, or after 255 blocks.
    // A pause of kUploadIdleMs inside an upload abandons it (longer than the tool waits for a
    // lost acknowledgement before the next block).
    static constexpr int kUploadIdleMs = 8000;
    const std::map<int, QByteArray>& uploads() const { return m_uploads; }
    bool uploading() const { return m_uploadSlot >= 0; }
    // Faults of the acknowledgements: block n (0 = the first) answered with another counter,
    // or not answered at all; -1 for none.
    void setWrongAckBlock(int block) { m_wrongAckBlock = block; }
    void setLostAckBlock(int block) { m_lostAckBlock = block; }
    // Called with slot and bytes when an upload has ended.
    void setUploadObserver(std::function<void(int, const QByteArray&)> observer) {
        m_uploadObserver = std::move(observer);
    }
    // Milliseconds of a steady clock (tests pass their own).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // A memory cell that stores a written byte wrongly (lowest bit flipped) while the reply
    // still echoes what was sent; -1 (the default) for none.
    void setCorruptStoredAddress(int address) { m_corruptStored = address; }
    // Fault: the memory changes under the tool, as a keypad or another tool would change it:
    // ADDRESS takes VALUE just before command number afterCommands + 1 is carried out.
    struct Poke {
        int address;
        std::uint8_t value;
        int afterCommands;
    };
    void addPoke(const Poke& poke) { m_pokes.push_back(poke); }

private:
    QByteArray handle(const QByteArray& frame);
    static QByteArray reply(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
    int frameLength(std::uint8_t operation) const;
    QByteArray feedPassThrough(const QByteArray& bytes);
    QByteArray feedUpload(const QByteArray& bytes);
    void endUpload();

    link::ConfigImage m_memory{};
    int m_kind;
    int m_version;
    QByteArray m_pending;
    std::map<std::uint8_t, OperationHandler> m_extraOperations;
    QVector<int> m_writtenAddresses;
    QVector<int> m_writtenBlocks;
    QVector<QByteArray> m_clockFrames;
    int m_restarts = 0;
    int m_commands = 0;
    VirtualModem* m_modem = nullptr;
    bool m_modemMode = false;
    bool m_modeAnswerLost = false;
    bool m_modeAnswered = false;
    QByteArray m_passThroughFrame;
    int m_corruptStored = -1;
    std::vector<Poke> m_pokes;
    int m_uploadSlot = -1;
    QByteArray m_uploadBlock;
    QByteArray m_uploadData;
    std::uint8_t m_uploadCounter = 0;
    qint64 m_lastUploadByteMs = 0;
    int m_wrongAckBlock = -1;
    int m_lostAckBlock = -1;
    std::map<int, QByteArray> m_uploads;
    std::function<void(int, const QByteArray&)> m_uploadObserver;
    std::function<qint64()> m_clock;
};

} // namespace quorda::sim
