// Every link on the one reply engine against one fault script: each device kind's request
// types over the in-process simulator, whatever the line or the device does to the replies.
// A read that completes holds exactly the device's bytes, a write that completes left exactly
// the bytes intended, and a detection names the device's own kind. Time comes from ticks.
#include "devices/DeviceLink.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerLink.h"
#include "link/Frame.h"
#include "shell/DetectionProbe.h"
#include "sim/ProbeFault.h"
#include "sim/TimedLine.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualTracker.h"
#include "support/FaultScript.h"

#include <QTest>
#include <memory>

using namespace quorda;
using namespace quorda::devices;
using quorda::testing::Fault;
using quorda::testing::lineFault;
using quorda::testing::pattern;

namespace {

// KindProbe is run by probe() for every kind; the other four go to tracker() or device(), by the
// device kind. The block requests reach only tracker().
enum class Request { KindProbe, ByteRead, ByteWrite, BlockRead, BlockWrite };

using quorda::testing::blockAddress;
using quorda::testing::blockOffset;
using quorda::testing::blockPage;
using quorda::testing::kBlocks;
using quorda::testing::kByteAddress;
using quorda::testing::kBytes;
// Decides both which simulator serves a kind and which link class talks to it, so a new tracker
// kind must be added here as well as to the kind list.
bool isTracker(int kind) {
    return kind == 60 || kind == 61;
}

// The device link run through its requests one after the other, as a device session does.
class DeviceRun : public QObject {
public:
    // The one tick length fills both timing values of the link and is handed back by
    // tickIntervalMs(), so the link and the simulated line count the same time.
    DeviceRun(link::SerialLink& port, int tickMs)
        : m_link(port, {tickMs, tickMs}), m_tickMs(tickMs) {
        // Each accepted reply answers the request at m_index and moves the run one step on.
        // Nothing here resends: a lost or spoilt reply is the link's to repeat, and the index
        // waits meanwhile.
        connect(&m_link, &DeviceLink::replyAccepted, this, [this](const QByteArray& reply) {
            // The value is the fourth byte of the reply. It is appended in order of acceptance, so
            // read lines up with the addresses asked; the type must be looked up before the index
            // moves.
            if (m_requests.at(m_index).type == link::RequestType::ByteRead)
                read += reply.at(3);
            // With three requests the index goes 0, 1, 2; the third reply makes it 3, which is
            // past the list and ends the run.
            if (++m_index < m_requests.size()) {
                m_link.setRequest(m_requests.at(m_index), true);
                return;
            }
            // The link is put to rest before done is set, so no request stays in it when the run's
            // stop condition turns true.
            m_link.clearRequest();
            m_link.setActive(false);
            done = true;
        });
    }
    // The list must not be empty, since its first request is set at once. The index is not put
    // back to 0, so one object serves one list.
    void start(const QVector<DeviceRequest>& requests) {
        m_requests = requests;
        m_link.setActive(true);
        m_link.setRequest(m_requests.first(), true);
    }
    void tick() { m_link.tick(); }
    int tickIntervalMs() const { return m_tickMs; }

    // Stays empty in a write run, where replies only move the index on.
    QByteArray read;
    bool done = false;

private:
    DeviceLink m_link;
    int m_tickMs;
    QVector<DeviceRequest> m_requests;
    int m_index = 0;
};

// The detection probe on its timer.
struct ProbeRun {
    // A reference only: the probe must live as long as the run. The struct gives the probe the
    // same tick() and tickIntervalMs() that runTicks() uses on DeviceRun.
    DetectionProbe& probe;
    void tick() { probe.tick(); }
    int tickIntervalMs() const { return DetectionProbe::kTickMs; }
};

} // namespace

// Lets the enum travel through the test table as a QVariant for addColumn() and QFETCH. It has to
// stand at global scope, after the type is defined.
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Fault)

class ReplyEngineFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Kinds 30 and 50 give three requests each, 60 and 61 five each, and 71 one: 17 requests, each
    // crossed with every fault in kFaults.
    void faultScript_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Request>("request");
        QTest::addColumn<Fault>("fault");
        const std::pair<Request, const char*> requests[] = {{Request::KindProbe, "kind probe"},
                                                            {Request::ByteRead, "byte read"},
                                                            {Request::ByteWrite, "byte write"},
                                                            {Request::BlockRead, "block read"},
                                                            {Request::BlockWrite, "block write"}};
        for (int kind : {30, 50, 60, 61, 71}) {
            for (const auto& [request, requestName] : requests) {
                // The module configurator's own exchanges are its states' (tst_imagetransfer);
                // the byte-access devices have no block requests.
                if (kind == 71 && request != Request::KindProbe)
                    continue;
                if (!isTracker(kind) &&
                    (request == Request::BlockRead || request == Request::BlockWrite))
                    continue;
                for (const auto& [fault, faultName] : quorda::testing::kFaults)
                    QTest::addRow("kind %d, %s, %s", kind, requestName, faultName)
                        << kind << request << fault;
            }
        }
    }
    void faultScript() {
        QFETCH(int, kind);
        QFETCH(Request, request);
        QFETCH(Fault, fault);
        if (request == Request::KindProbe)
            probe(kind, fault);
        else if (isTracker(kind))
            tracker(kind, request, fault);
        else
            device(kind, request, fault);
    }

private:
    // The fault strikes the first probe answer: detection still names the device's kind.
    void probe(int kind, Fault fault) {
        // Declared before the wrapper and the line built on it, so it is destroyed after them.
        std::unique_ptr<sim::SimDevice> served;
        if (isTracker(kind))
            served = std::make_unique<sim::VirtualTracker>(kind);
        else if (kind == 71)
            served = std::make_unique<sim::VirtualModule>(kind);
        else
            served = std::make_unique<sim::VirtualDevice>(kind, 1);
        // These two faults are made by the device, so they are mapped to its own fault type,
        // WrongEcho becoming Stale. The others ask the device for nothing and are left to the
        // line's fault function.
        const sim::ProbeFault first = fault == Fault::Negative    ? sim::ProbeFault::Negative
                                      : fault == Fault::WrongEcho ? sim::ProbeFault::Stale
                                                                  : sim::ProbeFault::None;
        sim::ProbeFaultDevice device(*served, first);
        sim::TimedLine line(device);
        // Shifted by one, so that the script's first fault falls on the first answer.
        line.faultOf = [fault](int n, const QByteArray&) { return lineFault(fault, n + 1); };
        DetectionProbe probe(line);
        // Every answer is collected, not just the last, so the comparison below fails on a wrong
        // first name and also on a second one.
        QList<int> named;
        connect(&probe, &DetectionProbe::kindAnswered, this, [&](int k) { named << k; });
        probe.start(QStringLiteral("sim"), 9600);
        ProbeRun run{probe};
        QVERIFY(sim::runTicks(
            line, run, [&] { return !named.isEmpty(); }, 2000));
        QCOMPARE(named, QList<int>{kind});
        // A split or duplicated answer can still be used, so only the other faults must have made
        // the probe write more than once.
        const bool struck = fault != Fault::Split && fault != Fault::Duplicated;
        if (struck)
            QVERIFY(line.written.size() > 1);
        // Shows that the device fault was really given, once, and that none was given when the
        // line carried the fault.
        QCOMPARE(device.faultsGiven(), first == sim::ProbeFault::None ? 0 : 1);
    }

    void device(int kind, Request request, Fault fault) {
        // The pattern reaches exactly to the end of the tested range, so the bytes before that
        // range are there to show a stray write.
        sim::VirtualDevice device(kind, 1, pattern(kByteAddress + kBytes, 1));
        sim::DeviceFaults faults;
        // A fixed seed makes the random shares below fall on the same replies in every run, so a
        // failure can be repeated.
        faults.seed = 5;
        faults.negativeShare = fault == Fault::Negative ? 0.3 : 0.0;
        faults.wrongEchoShare = fault == Fault::WrongEcho ? 0.3 : 0.0;
        device.setFaults(faults);
        sim::TimedLine line(device);
        line.faultOf = [fault](int n, const QByteArray&) { return lineFault(fault, n); };
        DeviceRun run(line, kind == 30 ? DeviceLink::kMainWindowTiming.tickMs
                                       : DeviceLink::kDeviceWindowTiming.tickMs);
        // Taken from another pattern than the stored bytes (3 against 1), so a write that never
        // landed shows up in the comparison.
        const QByteArray wanted = pattern(kBytes, 3);
        QVector<DeviceRequest> requests;
        // One request per byte, so a run without repeats writes kBytes frames; the count check
        // below rests on this.
        for (int i = 0; i < kBytes; ++i) {
            const int address = kByteAddress + i;
            requests << (request == Request::ByteRead
                             ? DeviceLink::byteRead(address)
                             : DeviceLink::byteWrite(address, std::uint8_t(wanted.at(i))));
        }
        // Copied before the first request goes out, as both branches below measure the device
        // against it.
        const QByteArray before = device.memory();
        run.start(requests);
        QVERIFY(sim::runTicks(line, run, [&] { return run.done; }));
        // A wrong echo is expected to force a repeat only for a byte write, so a byte read under
        // that fault is not held to the resend count.
        const bool struck = fault != Fault::Split && fault != Fault::Duplicated &&
                            (fault != Fault::WrongEcho || request == Request::ByteWrite);
        if (struck)
            QVERIFY(line.written.size() > kBytes);
        if (request == Request::ByteRead) {
            QCOMPARE(run.read.toHex(), before.mid(kByteAddress, kBytes).toHex());
            QCOMPARE(device.memory().toHex(), before.toHex());
        } else {
            // The whole memory is compared, not just the range, so a write that hit a wrong
            // address fails too.
            QByteArray expected = before;
            expected.replace(kByteAddress, kBytes, wanted);
            QCOMPARE(device.memory().toHex(), expected.toHex());
        }
    }

    void tracker(int kind, Request request, Fault fault) {
        sim::VirtualTracker device(kind);
        // Bytes and blocks are filled from separate patterns, and the wanted data from two more,
        // so old, new and misplaced contents can be told apart.
        device.memory().replace(kByteAddress, kBytes, pattern(kBytes, 1));
        device.memory().replace(blockAddress(0), 64 * kBlocks, pattern(64 * kBlocks, 2));
        sim::DeviceFaults faults;
        faults.seed = 5;
        faults.negativeShare = fault == Fault::Negative ? 0.3 : 0.0;
        faults.wrongEchoShare = fault == Fault::WrongEcho ? 0.3 : 0.0;
        device.setFaults(faults);
        sim::TimedLine line(device, kind == 60 ? 4800 : 9600);
        line.faultOf = [fault](int n, const QByteArray&) { return lineFault(fault, n); };
        TrackerLink link(line, [] { return true; });

        const QByteArray bytesWanted = pattern(kBytes, 3);
        const QByteArray blocksWanted = pattern(64 * kBlocks, 4);
        QVector<TrackerStep> steps;
        // The byte requests are one step over the whole range, the block requests one step per
        // block, so the result list has one entry or kBlocks entries.
        switch (request) {
        case Request::ByteRead:
            steps << TrackerStep::readBytes(kByteAddress, kBytes);
            break;
        case Request::ByteWrite:
            steps << TrackerStep::writeBytes(kByteAddress, bytesWanted);
            break;
        case Request::BlockRead:
            for (int b = 0; b < kBlocks; ++b)
                steps << TrackerStep::readBlock(blockPage(b), blockOffset(b), kind == 60);
            break;
        case Request::BlockWrite:
            for (int b = 0; b < kBlocks; ++b) {
                // Block b takes bytes 64b to 64b + 63 of the wanted data: block 2 takes 128 to
                // 191.
                const QByteArray block = blocksWanted.mid(64 * b, 64);
                // The kind-60 device takes a block only with the sum as its trailer.
                steps << TrackerStep::writeBlock(blockPage(b), blockOffset(b), block,
                                                 kind == 60 ? blockSum(block) : 0);
            }
            break;
        case Request::KindProbe:
            QFAIL("the probe has its own run");
        }
        const QByteArray before = device.memory();
        link.run(steps);
        QVERIFY(sim::runTicks(line, link, [&] { return !link.busy(); }));
        QCOMPARE(link.results().size(), steps.size());
        // The fault really struck: requests went again.
        const bool struck = fault != Fault::Split && fault != Fault::Duplicated &&
                            (fault != Fault::Negative || request != Request::BlockRead) &&
                            (fault != Fault::WrongEcho || request == Request::ByteWrite);
        const bool byteRequest = request == Request::ByteRead || request == Request::ByteWrite;
        // Byte steps are counted per byte, although a single step covers them all, and block steps
        // per block.
        if (struck)
            QVERIFY(link.txCount() > (byteRequest ? kBytes : kBlocks));

        // The read cases leave this as it was, so the last comparison also proves that reading
        // changed nothing in the device.
        QByteArray expected = before;
        switch (request) {
        case Request::ByteRead:
            QCOMPARE(link.results().first().toHex(), before.mid(kByteAddress, kBytes).toHex());
            break;
        case Request::ByteWrite:
            expected.replace(kByteAddress, kBytes, bytesWanted);
            break;
        case Request::BlockRead:
            for (int b = 0; b < kBlocks; ++b)
                QCOMPARE(link.results().at(b).toHex(), before.mid(blockAddress(b), 64).toHex());
            break;
        case Request::BlockWrite:
            // One replace covers every block, which holds only while the blocks lie end to end
            // from blockAddress(0).
            expected.replace(blockAddress(0), 64 * kBlocks, blocksWanted);
            break;
        case Request::KindProbe:
            break;
        }
        QCOMPARE(device.memory().toHex(), expected.toHex());
    }
};

QTEST_GUILESS_MAIN(ReplyEngineFaultsTest)
#include "tst_reply_engine_faults.moc"
