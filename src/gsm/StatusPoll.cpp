/*
 * Polls the module's status area one byte at a time through a command sequencer that other
 * commands can use too. prepare() sets up the first cycle and start() enters the poll state; each
 * accepted reply then stores its byte and requests the next, until the full cycle goes out as
 * cycleComplete. A finished cycle refills the link countdown, which secondTick() runs down. A
 * second state writes the byte that ends test mode and then idles the sequencer.
 */
#include "gsm/StatusPoll.h"

#include "link/ConfigImage.h"
#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

namespace {
constexpr int kTestModeAddress = 75;
constexpr std::uint8_t kTestModeEnd = 0xBB;
} // namespace

StatusPoll::StatusPoll(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    registerStates();
    m_seq.addAbortHook([this] {
        if (m_seq.state() == link::state::kStatusPoll || m_seq.state() == link::state::kTestModeEnd)
            m_readVariant = 0;
    });
}

void StatusPoll::restartCycle() {
    m_address = StatusRecord::kBaseAddress;
    m_index = 0;
}

void StatusPoll::prepare() {
    restartCycle();
    m_bytesLeft = 16;
}

void StatusPoll::start() {
    m_readVariant = kStatusReadVariant;
    // With the countdown at zero, the first complete cycle counts as a change and emits
    // linkStateChanged(true).
    m_linkCounter = 0;
    m_seq.setState(link::state::kStatusPoll);
}

void StatusPoll::stop() {
    // Only the two states registered here are ended, so a command in another state is not cut off.
    if (m_seq.state() == link::state::kStatusPoll || m_seq.state() == link::state::kTestModeEnd)
        m_seq.setState(0);
    m_readVariant = 0;
}

void StatusPoll::endTestMode() {
    m_seq.setState(link::state::kTestModeEnd);
}

bool StatusPoll::secondTick() {
    // Tested before the decrement: the tick from 1 to 0 still returns true, though linkOk() is
    // false afterwards.
    if (m_linkCounter > 0) {
        --m_linkCounter;
        return true;
    }
    return false;
}

StatusView StatusPoll::view() const {
    return decodeStatus(m_record, m_seq.deviceKind(), m_seq.moduleSoftwareVersion(),
                        m_seq.language());
}

void StatusPoll::registerStates() {
    StateHandler poll;
    poll.keepIgnoredReply = true;
    poll.send = [this](CommandSequencer& s) {
        const std::uint8_t operation = m_readVariant != 0 ? link::op::kReadStatusByte : 0;
        s.sendFrame(link::makeFrame(static_cast<std::uint8_t>(m_address >> 8), operation,
                                    static_cast<std::uint8_t>(m_address & 0xFF), 0));
    };
    poll.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        // A refused reply changes neither the index nor the address, so the same byte stays
        // awaited.
        if (!link::answersByteRead(rx.data(), m_address))
            return false;
        if (m_index >= 0 && m_index < StatusRecord::kSize)
            m_record.bytes[static_cast<std::size_t>(m_index)] = rx.at(3);
        ++m_index;
        ++m_address;
        --m_bytesLeft;
        s.rx().clear();
        if (m_bytesLeft > 0 && m_index < StatusRecord::kSize) {
            s.sendStep();
            return true;
        }
        restartCycle();
        // prepare() fixes the first cycle at 16 bytes; a 32-byte length applies from the second
        // cycle on.
        m_bytesLeft = statusCycleLength(s.deviceKind(), s.moduleSoftwareVersion());
        const bool wasOk = m_linkCounter > 0;
        m_linkCounter = kLinkOkSeconds;
        ++m_cycles;
        if (!wasOk)
            emit linkStateChanged(true);
        emit cycleComplete(m_record);
        return true;
    };
    m_seq.registerState(link::state::kStatusPoll, poll);

    StateHandler testEnd;
    testEnd.send = [](CommandSequencer& s) {
        s.sendFrame(link::makeWriteFrame(kTestModeAddress, kTestModeEnd));
    };
    testEnd.reply = [this](CommandSequencer& s) {
        const auto& rx = s.rx();
        if (!link::answersByteWrite(rx.data(), kTestModeAddress, kTestModeEnd))
            return false;
        s.rx().clear();
        m_readVariant = 0;
        s.setState(0);
        emit testModeEnded();
        return true;
    };
    m_seq.registerState(link::state::kTestModeEnd, testEnd);
}

} // namespace quorda::gsm
