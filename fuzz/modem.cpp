// The modem pass-through: the configurator's sequencer running a modem operation (PIN off,
// test call, test SMS, IMEI, phonebook read and write) while the modem's answers arrive
// whole, in pieces, damaged, lost, repeated or as made-up bytes.
//
// Input: operation, SIM setup, seed, then a script of steps. Each step byte names what happens
// next on the line (low three bits) and a parameter p (high five bits):
//   0 p+1 ticks          1 the module and modem answer for p+1 rounds   2 one answer in pieces
//   3 an answer is lost  4 an answer with byte p damaged                5 p+1 raw bytes
//   6 only the first p bytes of an answer arrive                        7 the last answer again
// The operation must stay in its own states, end at most once, and fill the grid only with
// entries within the phonebook's limits.
#include "FuzzSupport.h"
#include "base/Cp1250.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "sim/VirtualModem.h"
#include "sim/VirtualModule.h"

#include <random>

using namespace quorda;
using namespace quorda::gsm;
using quorda::fuzz::FuzzInput;
using quorda::fuzz::FuzzLink;

namespace {

constexpr int kMaxSteps = 2000;
constexpr int kOperations = 6;

bool modemState(int state) {
    switch (state) {
    case 0:
    case quorda::link::state::kModemMode:
    case quorda::link::state::kModemRouteCheck:
    case quorda::link::state::kPinEntry:
    case quorda::link::state::kPinEntryWait:
    case quorda::link::state::kPinLock:
    case quorda::link::state::kPinLockWait:
    case quorda::link::state::kDataCall:
    case quorda::link::state::kVoiceCall:
    case quorda::link::state::kSmsStart:
    case quorda::link::state::kSmsBody:
    case quorda::link::state::kSmsResult:
    case quorda::link::state::kImei:
    case quorda::link::state::kPhonebookRead:
    case quorda::link::state::kPhonebookWrite:
        return true;
    default:
        return false;
    }
}

QString digits(std::mt19937& random, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar('0' + int(random() % 10));
    return out;
}

void checkGrid(const SimPhonebook& phonebook) {
    for (int r = 1; r <= SimPhonebook::kMaxRows; ++r) {
        const PhonebookRow row = phonebook.row(r);
        FUZZ_CHECK(row.location.size() <= 3);
        FUZZ_CHECK(row.number.size() <= AtCommand::kMaxNameLength);
        FUZZ_CHECK(row.name.size() <= AtCommand::kMaxNameLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const int operation = in.byte() % kOperations;
    const std::uint8_t setup = in.byte();
    std::mt19937 random(in.byte());

    auto* link = new FuzzLink;
    ModuleSession session{std::unique_ptr<link::SerialLink>(link)};
    sim::VirtualModem modem((setup & 1) ? QStringLiteral("1234") : QString());
    sim::VirtualModule module;
    module.attachModem(&modem);
    // The module switches to modem mode but its answer is lost.
    module.setModeAnswerLost((setup & 0x80) != 0);
    // A few SIM entries for the read, and grid rows for the write.
    for (int i = 0; i < int(setup >> 1) % 6; ++i) {
        const int location = 1 + int(random() % 99);
        modem.phonebook()[location] = {digits(random, 1 + int(random() % 20)).toLatin1(),
                                       QByteArray("N") + QByteArray::number(location)};
        session.phonebook().setRow(i + 1, {QString(), digits(random, 1 + int(random() % 20)),
                                           QStringLiteral("Név %1").arg(i)});
    }
    link->open();

    int ended = 0;
    ModemResult result = ModemResult::NoAnswer;
    QObject::connect(&session.modem(), &ModemPassThrough::finished,
                     [&](ModemOperation, ModemResult r, const QString&) {
                         ++ended;
                         result = r;
                     });

    switch (operation) {
    case 0:
        session.modem().switchPinOff(QStringLiteral("1234"));
        break;
    case 1:
        session.modem().testCall(digits(random, 9), (setup & 2) != 0);
        break;
    case 2:
        session.modem().testSms(digits(random, 11));
        break;
    case 3:
        session.modem().queryImei();
        break;
    case 4:
        session.modem().readPhonebook();
        break;
    default:
        session.modem().writePhonebook();
        break;
    }

    link::CommandSequencer& seq = session.sequencer();
    int pinLines = 0;
    int lockLines = 0;
    int modeInARow = 0;
    QObject::connect(&seq, &link::CommandSequencer::frameSent, [&](const QByteArray& frame) {
        pinLines += frame.contains("AT+CPIN=") ? 1 : 0;
        lockLines += frame.contains("AT+CLCK=") ? 1 : 0;
        const bool mode = frame.size() == link::kShortFrameSize && frame[0] == 0 &&
                          std::uint8_t(frame[1]) == link::op::kModemPassThrough;
        modeInARow = mode ? modeInARow + 1 : 0;
    });
    QByteArray lastAnswer;
    // Only lost, split and delayed answers so far: what a real line does.
    bool honest = true;
    auto answer = [&]() {
        const QByteArray reply = module.feed(link->takeUnanswered());
        if (!reply.isEmpty())
            lastAnswer = reply;
        return reply;
    };
    for (int steps = 0; steps < kMaxSteps && !in.empty(); ++steps) {
        const std::uint8_t step = in.byte();
        const int p = step >> 3;
        switch (step & 7) {
        case 0:
            for (int i = 0; i <= p; ++i)
                seq.tick();
            break;
        case 1:
            for (int i = 0; i <= p; ++i) {
                const QByteArray reply = answer();
                if (reply.isEmpty())
                    seq.tick();
                else
                    link->inject(reply);
            }
            break;
        case 2: {
            link->injectInPieces(answer(), p + 1);
            break;
        }
        case 3:
            answer();
            break;
        case 4: {
            honest = false;
            QByteArray reply = answer();
            if (!reply.isEmpty())
                reply[p % reply.size()] = char(reply[p % reply.size()] ^ (1 + in.byte() % 255));
            link->inject(reply);
            break;
        }
        case 5:
            honest = false;
            link->inject(in.bytes(std::size_t(p) + 1));
            break;
        case 6:
            honest = false;
            link->inject(answer().left(p));
            break;
        default:
            honest = false;
            link->inject(lastAnswer);
            break;
        }
        FUZZ_CHECK(modemState(seq.state()));
        FUZZ_CHECK(ended <= 1);
        // A PIN or lock line goes out once, whatever became of its answer; the mode command
        // is followed by an "AT" check after its repeat.
        FUZZ_CHECK(pinLines <= 1 && lockLines <= 1);
        FUZZ_CHECK(modeInARow <= ModemPassThrough::kModeSendsBeforeCheck);
        if (ended == 1)
            FUZZ_CHECK(seq.state() == 0);
    }
    checkGrid(session.phonebook());
    // Over an honest line, a phonebook read or write that reports success moved every entry.
    if (ended == 1 && result == ModemResult::Done && honest) {
        const SimPhonebook& grid = session.phonebook();
        if (operation == 4) {
            int r = 1;
            for (const auto& [location, entry] : modem.phonebook()) {
                if (location > AtCommand::kLastLocation)
                    continue;
                FUZZ_CHECK(grid.row(r).location == QString::number(location));
                FUZZ_CHECK(grid.row(r).number == QString::fromLatin1(entry.number));
                FUZZ_CHECK(grid.row(r).name == quorda::Cp1250::decode(entry.name));
                ++r;
            }
            FUZZ_CHECK(grid.row(r).isEmpty());
        } else if (operation == 5) {
            for (int r = 1; r <= SimPhonebook::kWrittenRows; ++r) {
                if (grid.row(r).number.isEmpty())
                    continue;
                FUZZ_CHECK(modem.phonebook().count(r) == 1);
                const sim::VirtualModem::Entry& entry = modem.phonebook().at(r);
                FUZZ_CHECK(QString::fromLatin1(entry.number) == grid.row(r).number);
                FUZZ_CHECK(quorda::Cp1250::decode(entry.name) == grid.row(r).name);
            }
        }
    }
    // For checking what a seed reaches: QUORDA_FUZZ_VERBOSE=1 fuzz_modem corpus/...
    if (std::getenv("QUORDA_FUZZ_VERBOSE") != nullptr)
        std::fprintf(stderr, "operation %d: %s (result %d), state %d, %d lines to the modem\n",
                     operation, ended ? "ended" : "running", int(result), seq.state(),
                     int(modem.commandLines().size()));
    return 0;
}
