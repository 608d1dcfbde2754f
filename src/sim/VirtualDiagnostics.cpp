/*
 * Supplies a virtual module with diagnostic data that can be computed in advance. The constructor
 * fills the signal ring, sets the two pointer bytes in the module's memory and registers three
 * operation handlers. From then on the module's incoming frames drive everything: the handlers
 * answer from the ring, from the event index or from m_cycle, which moves on with each read of the
 * first status byte.
 */
#include "sim/VirtualDiagnostics.h"

#include "link/Frame.h"

#include <algorithm>
#include <cmath>

namespace quorda::sim {

using namespace quorda::link;

namespace {

constexpr int kStatusBase = gsm::StatusRecord::kBaseAddress;
constexpr int kPositionAddress = 90;
constexpr int kBlockAddress = 91;
constexpr int kUnit = 32;
constexpr int kBlockCommandOffset = 128;

// The last ContactID message: account 2468, new event 130, partition 01 zone 001.
constexpr std::array<std::uint8_t, 16> kContactId = {2, 4,  6,  8, 1,  8,  1, 1,
                                                     3, 10, 10, 1, 10, 10, 1, 5};

QByteArray withSum(QByteArray data) {
    data.append(static_cast<char>(byteSum(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                          static_cast<int>(data.size()))));
    return data;
}

} // namespace

VirtualDiagnostics::VirtualDiagnostics(VirtualModule& module, DiagnosticsOptions options)
    : m_module(module) {
    // Places that no sample reaches keep the erased value 0xFF.
    m_ring.fill(0xFF);
    int position = 0xFF;
    int blockNumber = 0xFF;
    if (!options.ringErased && options.ringSamples > 0) {
        // Sample k goes to place k % held, so once the ring is full the newest samples overwrite
        // the oldest. With 127 units, held is 4064 and sample 4064 lands on place 0 again.
        const int held = std::clamp(options.ringUnits, 1, kRingBytes / kUnit) * kUnit;
        for (int k = 0; k < options.ringSamples; ++k)
            m_ring[static_cast<std::size_t>(k % held)] = static_cast<std::uint8_t>(sampleValue(k));
        // With 500 samples the newest is at place 499, which gives position 19 in block 15 (15 *
        // 32 + 19).
        const int newest = (options.ringSamples - 1) % held;
        position = newest % kUnit;
        blockNumber = newest / kUnit;
    } else if (!options.ringErased) {
        position = blockNumber = 0; // nothing recorded yet: the newest place is erased
    }
    if (options.pointerPosition >= 0)
        position = options.pointerPosition;
    if (options.pointerBlock >= 0)
        blockNumber = options.pointerBlock;
    // A pointer given in the options wins over a loaded image, and the two bytes are decided
    // separately, so one can be given while the other stays as loaded.
    if (!options.pointerFromMemory || options.pointerPosition >= 0)
        module.memory()[kPositionAddress] = static_cast<std::uint8_t>(position);
    if (!options.pointerFromMemory || options.pointerBlock >= 0)
        module.memory()[kBlockAddress] = static_cast<std::uint8_t>(blockNumber);

    // The handlers capture this, so the object must live, at the same address, for as long as the
    // module can be fed.
    module.setOperationHandler(op::kReadStatusByte,
                               [this](const QByteArray& h) { return statusByte(h); });
    module.setOperationHandler(op::kReadLogRecord,
                               [this](const QByteArray& h) { return logRecord(h); });
    module.setOperationHandler(op::kReadBlock, [this](const QByteArray& h) { return block(h); });
}

gsm::StatusRecord VirtualDiagnostics::statusFor(int cycle) {
    // The cycle is -1 until the first status byte has been read; the record of cycle 0 stands in
    // until then.
    const int k = cycle < 0 ? 0 : cycle;
    gsm::StatusRecord r;
    auto& b = r.bytes;
    b[0] = static_cast<std::uint8_t>((k + 5) % 16);
    b[1] = 1; // registered on the home network
    b[2] = 0;
    b[3] = static_cast<std::uint8_t>(12 + (k * 5) % 17);
    b[4] = static_cast<std::uint8_t>(0x80 | (k % 4 == 3 ? 0x04 : 0x00));
    // The clock starts at 10:00 and gains a minute each cycle: cycle 5 gives the characters 1005,
    // and cycle 840 wraps to 0000.
    const int minutes = (10 * 60 + k) % (24 * 60);
    const QByteArray clock = QStringLiteral("%1%2")
                                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                                 .toLatin1();
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(5 + i)] = static_cast<std::uint8_t>(clock[i]);
    // Every sixth cycle, from cycle 5 on, gives 0x82; the others run through 20 to 24.
    b[9] = static_cast<std::uint8_t>(k % 6 == 5 ? 0x80 | 2 : 20 + k % 5);
    // The message fills bytes 16 to 31, one digit to a byte, with the digit 0 held as 10.
    for (int i = 0; i < 16; ++i)
        b[static_cast<std::size_t>(16 + i)] = kContactId[static_cast<std::size_t>(i)];
    return r;
}

QByteArray VirtualDiagnostics::eventRecord(int index) {
    // Sources: the inputs, tamper, supply, the temperature limits and one the tool does not know.
    static constexpr std::array<int, 9> kSources = {1, 2, 9, 10, 3, 13, 4, 14, 5};
    QByteArray data(64, '\0');
    // An index outside 1 to 9 gives 64 zero bytes, so the reply keeps its length.
    if (index < 1 || index > 9)
        return data;
    data[0] = static_cast<char>(kSources[static_cast<std::size_t>(index - 1)]);
    data[1] = static_cast<char>(index);
    // Records are seven minutes apart: record 1 is stamped 0807 and record 9 is stamped 0903.
    const int minutes = 8 * 60 + index * 7;
    const QByteArray stamp = QStringLiteral("%1%2")
                                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                                 .toLatin1();
    data.replace(2, 4, stamp);
    data[15] = static_cast<char>(10 + index);
    data[17] = static_cast<char>(index * 3);
    return data;
}

int VirtualDiagnostics::sampleValue(int k) {
    // A slow swell with a little jitter, as a field signal looks: 6 to 27.
    const int swell = static_cast<int>(std::lround(8.0 * std::sin(k / 24.0)));
    // The jitter term runs through 0, 2, 4, 1, 3, and the -2 centres it on the swell. Sample 0 is
    // 15 and sample 1 is 17.
    return 17 + swell + (k * 7) % 5 - 2;
}

QByteArray VirtualDiagnostics::statusByte(const QByteArray& header) {
    const auto* f = reinterpret_cast<const std::uint8_t*>(header.constData());
    const int address = (f[0] << 8) | f[2];
    // Reading the base address opens a new cycle, so a reader must start there and go on upwards
    // to get all bytes from one record. Starting further in returns bytes of the cycle before.
    if (address == kStatusBase)
        ++m_cycle;
    const int index = address - kStatusBase;
    const gsm::StatusRecord r = statusFor(m_cycle);
    const std::uint8_t value = index >= 0 && index < gsm::StatusRecord::kSize
                                   ? r.bytes[static_cast<std::size_t>(index)]
                                   : 0;
    return makeFrame(kPositiveReply, op::kReadStatusByte, f[2], value);
}

QByteArray VirtualDiagnostics::logRecord(const QByteArray& header) const {
    const auto* f = reinterpret_cast<const std::uint8_t*>(header.constData());
    // The index has its low half in byte 2 and its high half in byte 3, unlike the address of a
    // status read.
    return withSum(eventRecord(f[2] | (f[3] << 8)));
}

QByteArray VirtualDiagnostics::block(const QByteArray& header) const {
    const auto* f = reinterpret_cast<const std::uint8_t*>(header.constData());
    // The ring shares its operation with the configuration blocks, so requests that do not ask for
    // the ring must be passed on to the module here.
    if (f[2] != 0 || f[3] < kBlockCommandOffset)
        return m_module.configBlockReply(f[2]);
    const int first = (f[3] - kBlockCommandOffset) * kUnit;
    QByteArray data;
    // Two units are sent, wrapping at the end of the ring: block 125 gives places 4000 to 4063,
    // while block 127 gives 4064 to 4095 and then 0 to 31.
    for (int i = 0; i < 64; ++i)
        data.append(static_cast<char>(m_ring[static_cast<std::size_t>((first + i) % kRingBytes)]));
    return withSum(data);
}

} // namespace quorda::sim
