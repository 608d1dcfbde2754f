// The trackers' link, driven by the sequencer target's inputs whose first byte is 0xF0 or
// more: one run of byte reads, byte writes, block reads and block writes against a virtual
// tracker whose replies come late, twice, in pieces, damaged or not at all, with noise and
// made-up frames in between.
//
// Input after the marker: set-up (bit 0 the kind, bits 1..2 device faults), a content seed,
// then steps as in the sequencer target (low three bits what, high five a parameter):
//   0 ticks   1 the device answers (whole)   2 the device answers in pieces
//   3 an answer is held back (a later step 5 brings it)   4 an answer with a damaged byte
//   5 the held answer, else a copy of the last one   6 raw bytes   7 a made-up frame or block
//
// The link counts on replies that come within TrackerLink::kLateMs of their request and on
// copies that follow their reply without a pause: copies come only so, and a script that
// holds a reply back longer is treated like made-up replies. On a line within those bounds, a read
// that completes holds exactly the device's bytes and a write that completes left exactly the bytes
// intended.
#include "TrackerScript.h"

#include "FuzzSupport.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerLink.h"
#include "link/Frame.h"
#include "sim/VirtualTracker.h"

#include <random>

namespace quorda::fuzz {
namespace {

using devices::TrackerLink;
using devices::TrackerStep;

constexpr int kMaxSteps = 2000;
constexpr int kReadAddress = 0x10;
constexpr int kWriteAddress = 0x60;
constexpr int kReadPage = 114;
constexpr int kWritePage = 116;

// A port whose far end is the script; it keeps each request with the time it went out.
class TrackerLine : public FuzzLink {
public:
    explicit TrackerLine(TrackerLink*& link) : m_link(link) {}
    void write(const QByteArray& bytes) override {
        if (isOpen())
            requests.append({bytes, m_link ? m_link->elapsedMs() : 0});
        ++writes;
    }
    struct Request {
        QByteArray frame;
        qint64 sentMs;
    };
    QVector<Request> requests;

private:
    TrackerLink*& m_link;
};

// One reply of the device and when its request went out.
struct Reply {
    QByteArray bytes;
    qint64 requestMs = 0;
};

struct Run {
    TrackerLink* linkPtr = nullptr;
    TrackerLine line{linkPtr};
    TrackerLink link{line, [] { return true; }};
    sim::VirtualTracker device;
    QVector<TrackerStep> steps;
    QVector<Reply> held;
    Reply last;
    int ticksSinceLast = 1;
    bool outOfBounds = false;
    bool finished = false;

    explicit Run(int kind) : device(kind) { linkPtr = &link; }

    // The device's replies to everything written since the last answer, one by one: on a
    // line the reply to a request and the one to its repeat come apart.
    QVector<Reply> answer() {
        QVector<Reply> replies;
        for (const TrackerLine::Request& r : std::as_const(line.requests)) {
            const QByteArray bytes = device.feed(r.frame);
            if (!bytes.isEmpty())
                replies.append({bytes, r.sentMs});
        }
        line.requests.clear();
        return replies;
    }
    // Bytes of the device arrive now: within the bounds if their request is recent enough.
    void deliver(const QByteArray& bytes, qint64 requestMs) {
        if (bytes.isEmpty())
            return;
        if (link.elapsedMs() - requestMs > TrackerLink::kLateMs - 2 * TrackerLink::kTickMs)
            outOfBounds = true;
        line.inject(bytes);
    }
    void tick(int n) {
        for (int i = 0; i < n && !finished; ++i) {
            link.tick();
            ++ticksSinceLast;
        }
    }
};

QByteArray content(int size, std::uint32_t seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (auto& b : bytes)
        b = char(random());
    return bytes;
}

} // namespace

int fuzzTrackerLink(FuzzInput& in) {
    const std::uint8_t setup = in.byte();
    const int kind = (setup & 1) ? 60 : 61;
    Run run(kind);
    const std::uint32_t seed = in.byte();
    run.device.memory().replace(0, 0x100, content(0x100, seed));
    run.device.memory()[254] = 12;
    run.device.memory()[255] = char(kind);
    run.device.memory().replace(kReadPage * 256, 512, content(512, seed + 1));
    sim::DeviceFaults faults;
    faults.negativeShare = (setup & 2) ? 0.2 : 0.0;
    faults.wrongEchoShare = (setup & 4) ? 0.2 : 0.0;
    faults.seed = seed;
    run.device.setFaults(faults);

    const QByteArray bytesWanted = content(12, seed + 2);
    const QByteArray blocksWanted = content(128, seed + 3);
    run.steps = {TrackerStep::readBytes(kReadAddress, 12),
                 TrackerStep::readBlock(kReadPage, 0, kind == 60),
                 TrackerStep::readBlock(kReadPage, 64, kind == 60),
                 TrackerStep::writeBytes(kWriteAddress, bytesWanted)};
    for (int b = 0; b < 2; ++b) {
        const QByteArray block = blocksWanted.mid(64 * b, 64);
        run.steps << TrackerStep::writeBlock(kWritePage, 64 * b, block,
                                             kind == 60 ? devices::blockSum(block) : 0);
    }
    const QByteArray readBytes = run.device.memory().mid(kReadAddress, 12);
    const QByteArray readBlocks = run.device.memory().mid(kReadPage * 256, 128);
    QObject::connect(&run.link, &TrackerLink::finished, [&run] { run.finished = true; });
    run.link.run(run.steps);

    bool madeUp = false;
    for (int step = 0; step < kMaxSteps && !in.empty() && !run.finished; ++step) {
        const std::uint8_t s = in.byte();
        const int p = s >> 3;
        switch (s & 7) {
        case 0:
            run.tick(p + 1);
            break;
        case 1:
        case 2:
            for (const Reply& reply : run.answer()) {
                const int piece = (s & 7) == 1 ? int(reply.bytes.size()) : p % 16 + 1;
                for (qsizetype at = 0; at < reply.bytes.size(); at += piece)
                    run.deliver(reply.bytes.mid(at, piece), reply.requestMs);
                run.last = reply;
                run.ticksSinceLast = 0;
            }
            break;
        case 3:
            run.held += run.answer();
            break;
        case 4: {
            const std::uint8_t where = in.byte();
            for (Reply reply : run.answer()) {
                reply.bytes[where % reply.bytes.size()] =
                    char(reply.bytes[where % reply.bytes.size()] ^ (p | 1));
                // Kind 61's block replies carry no checked sum: the same damage twice is two
                // agreeing readings, which the device could have sent as well.
                if (kind == 61 && reply.bytes.size() == 65)
                    madeUp = true;
                run.deliver(reply.bytes, reply.requestMs);
            }
            break;
        }
        case 5:
            if (!run.held.isEmpty()) {
                for (const Reply& reply : std::as_const(run.held))
                    run.deliver(reply.bytes, reply.requestMs);
                run.held.clear();
            } else if (run.ticksSinceLast == 0) {
                // A copy, right behind its reply (a later one would be out of bounds).
                run.deliver(run.last.bytes, run.last.requestMs);
            }
            break;
        case 6:
            madeUp = true;
            run.line.inject(in.bytes(std::size_t(p) + 1));
            break;
        default: {
            madeUp = true;
            const QByteArray head = in.bytes(4).leftJustified(4, '\0');
            if (p & 1) {
                const QByteArray body = in.bytes(64).leftJustified(64, char(0x0C));
                run.line.inject(body + char(devices::blockSum(body)));
            } else {
                run.line.inject(link::makeFrame(std::uint8_t(head[0]), std::uint8_t(head[1]),
                                                std::uint8_t(head[2]), std::uint8_t(head[3])));
            }
            break;
        }
        }
        FUZZ_CHECK(run.link.progress() <= run.link.progressMaximum());
        FUZZ_CHECK(run.link.results().size() <= run.steps.size());
    }
    // What a run within the bounds reports as done is true.
    if (!madeUp && !run.outOfBounds) {
        const QVector<QByteArray>& results = run.link.results();
        if (results.size() > 0)
            FUZZ_CHECK(results.at(0) == readBytes);
        for (int b = 0; b < 2 && 1 + b < results.size(); ++b)
            FUZZ_CHECK(results.at(1 + b) == readBlocks.mid(64 * b, 64));
        if (results.size() > 3)
            FUZZ_CHECK(run.device.memory().mid(kWriteAddress, 12) == bytesWanted);
        for (int b = 0; b < 2 && 4 + b < results.size(); ++b)
            FUZZ_CHECK(run.device.memory().mid(kWritePage * 256 + 64 * b, 64) ==
                       blocksWanted.mid(64 * b, 64));
    }
    if (qEnvironmentVariableIsSet("QUORDA_FUZZ_VERBOSE"))
        std::fprintf(stderr, "tracker kind %d: %d of %d steps, %d frames%s%s\n", kind,
                     int(run.link.results().size()), int(run.steps.size()), run.link.txCount(),
                     madeUp ? ", made-up replies" : "",
                     run.outOfBounds ? ", replies out of bounds" : "");
    return 0;
}

} // namespace quorda::fuzz
