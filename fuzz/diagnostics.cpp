// The module's diagnostics as they come off the line: the status record the poll fills, the
// event log's records and the walk through the signal measurement ring.
//
// Input: one byte choosing what is fed, the rest as that part reads it.
//   0  a status record: kind (index into 70, 71, 80, 90, 100), version, language, 32 bytes
//   1  an event record reply: record number and language, the rest is the reply
//   2  a ring walk: the two pointer bytes, then block replies, each a length byte and that
//      many bytes
#include "FuzzSupport.h"
#include "gsm/EventRecord.h"
#include "gsm/MeasurementRing.h"
#include "gsm/StatusRecord.h"
#include "link/Frame.h"

#include <QSet>
#include <vector>

using namespace quorda;
using namespace quorda::gsm;
using quorda::fuzz::FuzzInput;

namespace {

constexpr int kKinds[] = {70, 71, 80, 90, 100};

Language languageOf(std::uint8_t byte) {
    return languageFromIndex(byte % 4);
}

void fuzzStatus(FuzzInput& in) {
    const int kind = kKinds[in.byte() % 5];
    const int version = in.byte();
    const Language language = languageOf(in.byte());
    StatusRecord record;
    const QByteArray bytes = in.bytes(StatusRecord::kSize);
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    const StatusView view = decodeStatus(record, kind, version, language);
    FUZZ_CHECK(view.signal == record.bytes[3]);
    FUZZ_CHECK(view.band == signalBand(view.signal));
    // "No error" is shown only in Hungarian; any other code always says something.
    FUZZ_CHECK(!view.registrationText.isEmpty());
    FUZZ_CHECK(view.errorCode == record.bytes[2]);
    if (view.errorCode != 0 || view.memoryFault)
        FUZZ_CHECK(!view.errorText.isEmpty());
    if (view.clockShown)
        FUZZ_CHECK(view.clock.size() == 5 && view.clockText.endsWith(view.clock));
    FUZZ_CHECK(view.temperature >= -127 && view.temperature <= 127);
    if (view.contactIdShown)
        FUZZ_CHECK(!view.contactId.isEmpty());
    FUZZ_CHECK(!statusJson(view).isEmpty());
    const int cycle = statusCycleLength(kind, version);
    FUZZ_CHECK(cycle > 0 && cycle <= StatusRecord::kSize);
}

void fuzzEvent(FuzzInput& in) {
    const int index = 1 + in.byte() % kEventRecordCount;
    const Language language = languageOf(in.byte());
    const QByteArray reply = in.rest();
    // Exactly the bytes that arrived: a look beyond them is a finding of the sanitizer.
    const std::vector<std::uint8_t> stored(reply.begin(), reply.end());
    const std::optional<EventRow> row = decodeEventRecord(
        index, stored.empty() ? nullptr : stored.data(), int(stored.size()), language);
    if (!row) {
        FUZZ_CHECK(!link::isValidRecordReply(stored.data(), int(stored.size())) || stored.empty());
        return;
    }
    FUZZ_CHECK(stored.size() == std::size_t(kEventRecordSize + 1));
    FUZZ_CHECK(row->index == index);
    FUZZ_CHECK(row->sourceCode == stored[0] && row->signal == stored[15] &&
               row->value == stored[17]);
    FUZZ_CHECK(row->time.size() == 5 && !row->source.isEmpty());
    FUZZ_CHECK(!eventCsvLine(*row).isEmpty() && !eventRowJson(*row).isEmpty());
}

void fuzzRing(FuzzInput& in) {
    const int positionByte = in.byte();
    const int blockByte = in.byte();
    RingWalk walk;
    if (walk.start(positionByte, blockByte) == RingWalk::Start::InvalidPointer) {
        // No samples, and nothing to ask for.
        FUZZ_CHECK(walk.ended() && walk.samples().isEmpty());
        const QByteArray block = in.bytes(in.byte());
        const std::vector<std::uint8_t> stored(block.begin(), block.end());
        FUZZ_CHECK(walk.takeBlock(stored.empty() ? nullptr : stored.data(), int(stored.size())) ==
                   RingWalk::Step::Ended);
        FUZZ_CHECK(walk.samples().isEmpty());
        return;
    }
    FUZZ_CHECK(walk.block() >= 0 && walk.block() < RingWalk::kHighestUnit);
    FUZZ_CHECK(walk.position() >= 0 && walk.position() < RingWalk::kBlockSize);
    QSet<int> asked;
    int label = 0;
    while (!walk.ended()) {
        // Each block is asked for once in a walk; the walk ends itself, input or not.
        FUZZ_CHECK(!asked.contains(walk.block()));
        asked.insert(walk.block());
        FUZZ_CHECK(walk.blockCommand() == walk.block() + RingWalk::kBlockCommandOffset);
        const int expected = walk.position() + 1;
        const QByteArray block = in.bytes(in.byte() % 80);
        const std::vector<std::uint8_t> stored(block.begin(), block.end());
        const RingWalk::Step step =
            walk.takeBlock(stored.empty() ? nullptr : stored.data(), int(stored.size()));
        const QVector<RingSample> drawn = walk.lastDrawn();
        FUZZ_CHECK(drawn.size() <= expected && drawn.size() <= qsizetype(stored.size()));
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            // Newest first: the samples from the position downwards.
            FUZZ_CHECK(drawn[i].value == stored[std::size_t(expected - 1 - i)]);
            FUZZ_CHECK(drawn[i].value <= RingWalk::kEndMarkerAbove);
            FUZZ_CHECK(drawn[i].label == label);
            label += 2;
        }
        FUZZ_CHECK((step == RingWalk::Step::Ended) == walk.ended());
        FUZZ_CHECK(asked.size() <= RingWalk::kHighestUnit);
    }
    FUZZ_CHECK(walk.samples().size() <= RingWalk::kRingBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    switch (in.byte() % 3) {
    case 0:
        fuzzStatus(in);
        break;
    case 1:
        fuzzEvent(in);
        break;
    default:
        fuzzRing(in);
        break;
    }
    return 0;
}
