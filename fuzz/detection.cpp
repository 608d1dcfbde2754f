// The detection probe of the main window and the automatic port search, fed whatever may
// answer on a serial port: a module, another device, line noise.
//
// Input: one byte choosing which of the two listens, then steps (low two bits what, the
// rest a parameter): 0 ticks, 1 a module of a kind answers what was written, 2 raw bytes,
// 3 a well-formed six-byte frame of made-up content.
#include "FuzzSupport.h"
#include "link/Frame.h"
#include "shell/DetectionProbe.h"
#include "shell/PortProbe.h"
#include "sim/VirtualModule.h"

using namespace quorda;
using quorda::fuzz::FuzzInput;
using quorda::fuzz::FuzzLink;

namespace {

constexpr int kMaxSteps = 2000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t setup = in.byte();
    const bool search = (setup & 1) != 0;
    FuzzLink link;
    sim::VirtualModule module(setup >> 1, 28);

    DetectionProbe probe(link);
    PortProbe ports(link, {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0"),
                           QStringLiteral("/dev/ttyACM0")});
    int detected = -1;
    QObject::connect(&probe, &DetectionProbe::kindAnswered, [&](int kind) { detected = kind; });
    int foundIndex = -1;
    QObject::connect(&ports, &PortProbe::portFound,
                     [&](int index, const QString&) { foundIndex = index; });
    if (search)
        ports.start();
    else
        probe.start(QStringLiteral("/dev/ttyS0"), 9600);

    for (int step = 0; step < kMaxSteps && !in.empty(); ++step) {
        const std::uint8_t s = in.byte();
        const int p = s >> 2;
        switch (s & 3) {
        case 0:
            for (int i = 0; i <= p % 16; ++i) {
                if (search)
                    ports.tick();
                else
                    probe.tick();
            }
            break;
        case 1: {
            const QByteArray reply = module.feed(link.takeUnanswered());
            link.injectInPieces(reply, p % 7 + 1);
            break;
        }
        case 2:
            link.inject(in.bytes(std::size_t(p % 16) + 1));
            break;
        default: {
            const QByteArray head = in.bytes(4).leftJustified(4, '\0');
            link.inject(link::makeFrame(std::uint8_t(head[0]), std::uint8_t(head[1]),
                                        std::uint8_t(head[2]), std::uint8_t(head[3])));
            break;
        }
        }
        const int state = probe.state();
        FUZZ_CHECK(state == 0 || state == quorda::link::state::kProbeA ||
                   state == quorda::link::state::kProbeB);
        FUZZ_CHECK(detected >= -1 && detected <= 255);
        FUZZ_CHECK(probe.retryHold() >= 0 && probe.retryHold() <= DetectionProbe::kHoldTicks);
        FUZZ_CHECK(probe.badCount() <= probe.rxCount());
        FUZZ_CHECK(ports.portIndex() >= 0 && ports.portIndex() < ports.candidates().size());
        FUZZ_CHECK(ports.phase() >= 0 && ports.phase() <= 2);
        // The search stops only at a port where something answered as a module would.
        if (foundIndex >= 0)
            FUZZ_CHECK(ports.found() && !ports.isRunning());
    }
    return 0;
}
