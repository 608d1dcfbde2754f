// The device sessions of the GPRS communicator (kind 30) and the converter (kind 50) against
// a virtual device whose replies come late, twice, in pieces or not at all, with line noise
// and made-up frames in between.
//
// Driven by the devices target and by the sequencer target's inputs whose first byte is
// kDeviceMarker .. kTrackerMarker - 1 (the bytes after that one).
//
// Input: one byte of set-up (bit 0 the kind, the rest the device's fault seed), then steps
// (low three bits what, the rest a parameter): 0 ticks, 1 the device answers what was
// written (in pieces), 2 it answers but the reply is held back, 3 the held replies arrive,
// 4 the device answers twice, 5 noise, 6 an operation starts (read, send, stop, command),
// 7 a made-up frame.
//
// Rule: a read that completes with only the device talking holds exactly the device's bytes.
#include "DeviceScript.h"

#include "FuzzSupport.h"
#include "devices/ConverterMemory.h"
#include "devices/DeviceSession.h"
#include "link/Frame.h"
#include "sim/DeviceFactory.h"
#include "sim/VirtualDevice.h"

namespace quorda::fuzz {
namespace {

constexpr int kMaxSteps = 3000;

QByteArray readRanges(const devices::MemoryMap& map, const QByteArray& memory) {
    QByteArray bytes;
    for (const devices::AddressRange& r : map.readRanges)
        bytes += memory.mid(r.first, r.count);
    return bytes;
}

} // namespace

int fuzzDeviceSession(FuzzInput& in) {
    const std::uint8_t setup = in.byte();
    const int kind = (setup & 1) ? 50 : 30;
    const devices::MemoryMap& map = *devices::memoryMap(kind);
    sim::VirtualDevice device(kind, sim::deviceFactoryVersion(kind),
                              sim::deviceFactoryMemory(kind));
    sim::DeviceFaults faults;
    faults.negativeShare = 0.1;
    faults.wrongEchoShare = 0.1;
    faults.seed = setup >> 1;
    device.setFaults(faults);
    FuzzLink link;
    devices::DeviceSession session(map, link, devices::DeviceLink::kDeviceWindowTiming);

    bool tainted = false;
    bool readDone = false;
    QObject::connect(&session, &devices::DeviceSession::readFinished, [&] { readDone = true; });
    QByteArray held;

    for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
        const std::uint8_t s = in.byte();
        const int p = s >> 3;
        switch (s & 7) {
        case 0:
            for (int i = 0; i <= p % 8; ++i)
                session.link().tick();
            break;
        case 1: {
            const QByteArray reply = device.feed(link.takeUnanswered());
            link.injectInPieces(reply, p % 7 + 1);
            break;
        }
        case 2:
            held += device.feed(link.takeUnanswered());
            break;
        case 3:
            link.inject(held);
            held.clear();
            break;
        case 4: {
            const QByteArray reply = device.feed(link.takeUnanswered());
            link.inject(reply);
            link.inject(reply);
            break;
        }
        case 5:
            tainted = true;
            link.inject(in.bytes(std::size_t(p % 16) + 1));
            break;
        case 6:
            switch (p % 5) {
            case 0:
                tainted = false;
                readDone = false;
                session.read();
                break;
            case 1: {
                devices::DeviceValues edits;
                edits[QStringLiteral("account")] = QStringLiteral("9ABC").left(p % 5);
                edits[QStringLiteral("lineSimulator")] = QString::number(p % 2);
                session.send(edits);
                break;
            }
            case 2:
                session.stop();
                break;
            case 3:
                session.sendOneShot(
                    devices::converterCommandFrame(devices::ConverterCommand(p % 3)));
                break;
            default:
                session.queryVersion();
                break;
            }
            break;
        default: {
            tainted = true;
            const QByteArray head = in.bytes(4).leftJustified(4, '\0');
            link.inject(link::makeFrame(std::uint8_t(head[0]), std::uint8_t(head[1]),
                                        std::uint8_t(head[2]), std::uint8_t(head[3])));
            break;
        }
        }
        FUZZ_CHECK(session.memory().size() == map.size);
        FUZZ_CHECK(session.link().retryHold() >= 0 &&
                   session.link().retryHold() <= devices::DeviceLink::kHoldTicks);
        FUZZ_CHECK(session.link().badCount() <= session.link().rxCount());
        FUZZ_CHECK(session.busy() == (session.run() != devices::DeviceSession::Run::None));
        if (readDone) {
            readDone = false;
            // The device cannot change its read ranges behind the session's back here except by
            // a send, which also updates the session; noise may forge a frame, so only a
            // read without any is held to it.
            if (!tainted)
                FUZZ_CHECK(readRanges(map, session.memory()) == readRanges(map, device.memory()));
        }
    }
    return 0;
}

} // namespace quorda::fuzz
