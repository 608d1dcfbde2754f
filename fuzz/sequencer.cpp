// The module configurator's receive step, after each kind of command, fed whatever a module
// (right, faulty or not a module at all) might send back.
//
// Input: kind, operation, seeds, then a script of steps. Each step byte names what happens
// next on the line (low three bits) and a parameter (high five bits):
//   0 ticks               1 a module answers for a while    2 a module answers in pieces
//   3 an answer is lost, or only its first bytes arrive (the rest waits for a step 5)
//   4 an answer with a damaged byte   5 the rest of a late answer, else the last one again
//   6 raw bytes           7 a well-formed frame or block of made-up content
//
// Lost, damaged, split and repeated answers happen on a real line; with only those, a
// transfer that reports success must have moved every byte right. Made-up frames and raw
// bytes only have to leave the tool in one piece and in a known state.
//
// A first byte of 0xF0 or more drives the trackers' link instead (TrackerScript.cpp), one of
// 0xE0 .. 0xEF the device link of kinds 30 and 50 (DeviceScript.cpp): every link on the reply
// engine is driven from here.
#include "DeviceScript.h"
#include "FuzzSupport.h"
#include "TrackerScript.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "link/ImageTransfer.h"
#include "sim/VirtualModem.h"
#include "sim/VirtualModule.h"

#include <random>
#include <vector>

using namespace quorda;
using quorda::fuzz::FuzzInput;
using quorda::fuzz::FuzzLink;

namespace {

constexpr int kKinds[] = {70, 71, 80, 90, 100};
constexpr int kMaxSteps = 2000;
constexpr int kMaxRounds = 6000;

enum class Operation {
    ReadAll,
    SendAll,
    PstnSend,
    QueryVersion,
    Activate,
    SyncClock,
    Restart,
    PinOff,    // through the modem-mode states to the PIN states
    ModemImei, // modem mode with its answer lost (the module switched anyway)
};
constexpr int kOperations = 9;

void fill(link::ConfigImage& image, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (auto& b : image)
        b = std::uint8_t(random());
}

bool knownState(int state) {
    switch (state) {
    case 0:
    case quorda::link::state::kVersionRead:
    case quorda::link::state::kRestart:
    case quorda::link::state::kClock:
    case quorda::link::state::kImageByteRead:
    case quorda::link::state::kImageByteWrite:
    case quorda::link::state::kImageBlockWrite:
    case quorda::link::state::kImageBlockRead:
    case quorda::link::state::kModemMode:
    case quorda::link::state::kModemRouteCheck:
    case quorda::link::state::kPinEntry:
    case quorda::link::state::kPinEntryWait:
    case quorda::link::state::kPinLock:
    case quorda::link::state::kPinLockWait:
    case quorda::link::state::kImei:
        return true;
    default:
        return false;
    }
}

struct Run {
    FuzzLink* link = new FuzzLink;
    gsm::ModuleSession session{std::unique_ptr<link::SerialLink>(link)};
    sim::VirtualModule module;
    int kind;
    Operation operation;
    link::ConfigImage sent{};
    QByteArray lastAnswer;
    QByteArray held;
    bool madeUp = false;
    int rounds = 0;
    QList<link::Outcome> outcomes;
    // Every command sent, whether the trace marked it as a resend, and whether a reply
    // was accepted while it was the last one sent.
    struct Sent {
        QByteArray frame;
        bool markedResend;
        bool answered = false;
    };
    std::vector<Sent> commands;
    std::size_t sentAtDelivery = 0;
    std::size_t sentChecked = 1;
    int reported = 0;

    sim::VirtualModem modem{QStringLiteral("1234")};

    Run(int kind, int version, Operation operation)
        : module(kind, version), kind(kind), operation(operation) {
        module.attachModem(&modem);
        module.setModeAnswerLost(operation == Operation::ModemImei);
    }

    link::CommandSequencer& seq() { return session.sequencer(); }

    // What the module answers to everything written since the last answer.
    QByteArray moduleAnswer() { return module.feed(link->takeUnanswered()); }

    void answer(int rounds, int piece) {
        for (int i = 0; i < rounds && this->rounds < kMaxRounds; ++i, ++this->rounds) {
            const QByteArray reply = moduleAnswer();
            if (reply.isEmpty()) {
                seq().tick();
                continue;
            }
            lastAnswer = reply;
            link->injectInPieces(reply, piece);
        }
    }

    // A command is a resend exactly when it repeats the previous one and no reply was
    // accepted since that one went out.
    void checkResendMarks() {
        for (; sentChecked < commands.size(); ++sentChecked) {
            const Sent& previous = commands[sentChecked - 1];
            const Sent& current = commands[sentChecked];
            FUZZ_CHECK(current.markedResend ==
                       (current.frame == previous.frame && !previous.answered));
        }
    }

    void checkInvariants() {
        checkResendMarks();
        // A PIN or lock line goes out once per user action, whatever its answer did: three
        // wrong PINs lock the SIM.
        int pinLines = 0;
        int lockLines = 0;
        // The mode command is not sent for ever into a modem that does not answer it: after a
        // repeat the modem is asked with "AT".
        int modeInARow = 0;
        for (const Sent& sent : commands) {
            pinLines += sent.frame.startsWith("AT+CPIN=") ? 1 : 0;
            lockLines += sent.frame.startsWith("AT+CLCK=") ? 1 : 0;
            const bool mode = sent.frame.size() == link::kShortFrameSize && sent.frame[0] == 0 &&
                              std::uint8_t(sent.frame[1]) == link::op::kModemPassThrough;
            modeInARow = mode ? modeInARow + 1 : 0;
            FUZZ_CHECK(modeInARow <= gsm::ModemPassThrough::kModeSendsBeforeCheck);
        }
        FUZZ_CHECK(pinLines <= 1 && lockLines <= 1);
        const auto& s = session.sequencer();
        const link::TransferCursor& cursor = session.transferCursor();
        FUZZ_CHECK(knownState(s.state()));
        FUZZ_CHECK(cursor.index >= 0 && cursor.index <= link::kImageSize);
        FUZZ_CHECK(s.resendCountdown() >= 0);
        if (s.state() == quorda::link::state::kImageBlockWrite)
            FUZZ_CHECK(cursor.remaining >= link::ImageTransfer::kFirstExtendedBlock &&
                       cursor.remaining < link::ImageTransfer::kBlockCount);
        if (s.state() == quorda::link::state::kImageBlockRead)
            FUZZ_CHECK(cursor.index < link::ImageTransfer::kBlockCount);
    }

    // A success reported on an honest line must be true.
    void checkOutcome(link::Outcome outcome) {
        if (madeUp)
            return;
        const auto& image = seq().image();
        const auto& memory = module.memory();
        switch (outcome) {
        case link::Outcome::ReadAll: {
            const int n = kind == link::ImageTransfer::kExtendedKind ? link::kImageSize
                                                                     : link::kBasicAreaSize;
            for (int p = 0; p < n; ++p)
                FUZZ_CHECK(image[std::size_t(p)] == memory[std::size_t(p)]);
            break;
        }
        case link::Outcome::SendAll: {
            const bool pstn = operation == Operation::PstnSend;
            const int first = pstn ? link::ImageTransfer::kPstnReceiveGain : 0;
            const int end = pstn                                         ? first + 2
                            : kind == link::ImageTransfer::kExtendedKind ? link::kImageSize
                                                                         : link::kBasicAreaSize;
            for (int p = first; p < end; ++p) {
                if (p >= link::kBasicAreaSize ||
                    !link::ImageTransfer::isProtected(p, session.transfer().companyFlag()))
                    FUZZ_CHECK(memory[std::size_t(p)] == sent[std::size_t(p)]);
            }
            FUZZ_CHECK(!module.clockFrames().isEmpty());
            break;
        }
        case link::Outcome::VersionRead:
            if (module.version() > 10)
                FUZZ_CHECK(seq().moduleSoftwareVersion() == module.version());
            break;
        case link::Outcome::ClockSet:
            FUZZ_CHECK(!module.clockFrames().isEmpty());
            break;
        default:
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    if (size > 0 && data[0] >= quorda::fuzz::kTrackerMarker) {
        in.byte();
        return quorda::fuzz::fuzzTrackerLink(in);
    }
    if (size > 0 && data[0] >= quorda::fuzz::kDeviceMarker) {
        in.byte();
        return quorda::fuzz::fuzzDeviceSession(in);
    }
    const int kind = kKinds[in.byte() % 5];
    const std::uint8_t setup = in.byte();
    const auto operation = static_cast<Operation>((setup & 0x3F) % kOperations);
    const int version = (setup & 0x80) ? 28 : 20;
    Run run(kind, version, operation);
    auto& seq = run.seq();
    seq.setDeviceKind(kind);
    run.session.transfer().setCompanyFlag((setup & 0x40) != 0);
    seq.setModuleSoftwareVersion(version);
    seq.setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26)); });
    fill(run.module.memory(), in.byte());
    run.module.loadImage(QByteArray()); // kind and version bytes back in place
    fill(seq.image(), 1000u + in.byte());
    run.sent = seq.image();
    run.link->beforeDelivery = [&run] { run.sentAtDelivery = run.commands.size(); };
    QObject::connect(&seq, &link::CommandSequencer::frameSent,
                     [&run](const QByteArray& frame, bool resend) {
                         run.commands.push_back({frame, resend});
                     });
    QObject::connect(&seq, &link::CommandSequencer::replyAccepted, [&run] {
        if (run.sentAtDelivery > 0)
            run.commands[run.sentAtDelivery - 1].answered = true;
    });
    QObject::connect(&seq, &link::CommandSequencer::finished,
                     [&run](link::Outcome outcome) { run.outcomes.append(outcome); });

    switch (operation) {
    case Operation::ReadAll:
        run.session.transfer().readAll();
        break;
    case Operation::SendAll:
        run.session.transfer().sendAll();
        break;
    case Operation::PstnSend:
        run.session.transfer().pstnSend();
        break;
    case Operation::QueryVersion:
        run.session.commands().queryVersion();
        break;
    case Operation::Activate:
        run.session.commands().activate();
        break;
    case Operation::SyncClock:
        run.session.commands().syncClock();
        break;
    case Operation::Restart:
        run.session.commands().restart();
        break;
    case Operation::PinOff:
        run.session.modem().switchPinOff(QStringLiteral("1234"));
        break;
    case Operation::ModemImei:
        run.session.modem().queryImei();
        break;
    }

    for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
        const std::uint8_t s = in.byte();
        const int p = s >> 3;
        switch (s & 7) {
        case 0:
            for (int i = 0; i <= p; ++i)
                seq.tick();
            break;
        case 1:
            run.answer((p + 1) * 8, 1 << 20);
            break;
        case 2:
            run.answer(1, p % 8 + 1);
            break;
        case 3: {
            // Lost, or late: the first p bytes now, the rest with a later step 5.
            const QByteArray reply = run.moduleAnswer();
            run.lastAnswer = reply;
            run.link->inject(reply.left(p));
            run.held = reply.mid(p);
            if (p == 0)
                run.held.clear();
            break;
        }
        case 4: {
            QByteArray reply = run.moduleAnswer();
            const std::uint8_t where = in.byte();
            if (!reply.isEmpty()) {
                reply[where % reply.size()] = char(reply[where % reply.size()] ^ (p | 1));
                run.link->inject(reply);
            }
            break;
        }
        case 5:
            run.link->inject(run.held.isEmpty() ? run.lastAnswer : run.held);
            run.held.clear();
            break;
        case 6:
            run.madeUp = true;
            run.link->inject(in.bytes(std::size_t(p) + 1));
            break;
        default: {
            run.madeUp = true;
            const QByteArray head = in.bytes(4).leftJustified(4, '\0');
            if (p & 1) {
                QByteArray block = link::makeFrame(std::uint8_t(head[0]), std::uint8_t(head[1]),
                                                   std::uint8_t(head[2]), std::uint8_t(head[3]));
                const QByteArray body =
                    in.bytes(link::kBlockDataSize).leftJustified(link::kBlockDataSize, char(0xFF));
                block.append(body);
                block.append(
                    char(link::byteSum(reinterpret_cast<const std::uint8_t*>(body.constData()),
                                       link::kBlockDataSize)));
                run.link->inject(block);
            } else {
                run.link->inject(link::makeFrame(link::kPositiveReply, std::uint8_t(head[1]),
                                                 std::uint8_t(head[2]), std::uint8_t(head[3])));
            }
            break;
        }
        }
        run.checkInvariants();
        for (const link::Outcome outcome : std::as_const(run.outcomes)) {
            run.checkOutcome(outcome);
            ++run.reported;
        }
        run.outcomes.clear();
    }
    // For checking what a seed reaches: QUORDA_FUZZ_VERBOSE=1 fuzz_sequencer corpus/...
    if (qEnvironmentVariableIsSet("QUORDA_FUZZ_VERBOSE"))
        std::fprintf(stderr, "kind %d operation %d: %d outcomes, state %d, %d writes%s\n", kind,
                     int(operation), run.reported, seq.state(), run.link->writes,
                     run.madeUp ? ", made-up replies" : "");
    return 0;
}
