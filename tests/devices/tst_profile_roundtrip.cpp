// Whatever a device holds, the profile the tool saves of it can be dumped and written back:
// for each kind, random memories are read, saved, loaded again and written to a device
// that holds other random bytes. The written ranges then hold the source's bytes, except
// the bytes no field shows, which keep the target's own or take the source's.
#include "devices/DeviceProfileFile.h"
#include "devices/DeviceSession.h"
#include "devices/GprsTrackerSession.h"
#include "devices/TrackerBlock.h"
#include "devices/TrackerProfileFile.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualTracker.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <random>

using namespace quorda;
using namespace quorda::devices;
using namespace quorda::sim;

namespace {

// Rounds for each kind or variant, each with a fresh source and a fresh target. At one in eight,
// about 25 of the 200 sources are fully erased.
constexpr int kMemories = 200;

QByteArray randomBytes(std::mt19937& random, int size) {
    QByteArray bytes(size, '\0');
    // The distribution draws int and the result is cast, because the standard doesn't allow a char
    // type here.
    std::uniform_int_distribution<int> byte(0, 255);
    // Now and then a run of 0xFF: an erased device, as a new one comes.
    const bool erased = random() % 8 == 0;
    // The erased choice was made once, before the loop, so a buffer is either all 0xFF or random
    // throughout, never a mix of the two.
    for (char& b : bytes)
        b = static_cast<char>(erased ? 0xFF : byte(random));
    return bytes;
}

// Fills a device's memory at random; its kind and version bytes stay.
void scramble(QByteArray& memory, std::mt19937& random) {
    // Both bytes are picked up before the whole buffer is replaced and put back afterwards. The
    // memory must hold at least 256 bytes, and its size stays the same.
    const char kind = memory[255];
    const char version = memory[254];
    memory = randomBytes(random, static_cast<int>(memory.size()));
    memory[254] = version;
    memory[255] = kind;
}

// Delivers every reply, then ticks, until the run is over (or the tick budget is spent).
template <typename Tick>
bool pump(SimulatedLink& line, const std::function<bool()>& busy, Tick tick, int maxTicks = 20000) {
    // Replies go first, and busy() is asked again before the tick, so a run that a reply has just
    // finished gets no extra tick. The budget keeps a session that never finishes from hanging the
    // test: pump() then returns false.
    for (int i = 0; i < maxTicks && busy(); ++i) {
        while (line.deliver(1) > 0) {
        }
        if (busy())
            tick();
    }
    // The last tick of the budget may have queued replies that end the run, so they are delivered
    // before busy() decides the result.
    while (line.deliver(1) > 0) {
    }
    return !busy();
}

// Addresses whose bytes no field shows: they may keep the target's bytes or take the
// source's.
using Hidden = std::function<bool(int address)>;

// Every written byte is the source's, or for a hidden one the target's own.
QString compare(const QByteArray& source, const QByteArray& before, const QByteArray& after,
                const QList<QPair<int, int>>& ranges, const Hidden& hidden) {
    // Each range is a first address and a count: {30, 6} covers 30 to 35. The ranges must fit
    // inside all three buffers, since the indexing below relies on it.
    for (const auto& [first, count] : ranges) {
        for (int a = first; a < first + count; ++a) {
            if (after[a] == source[a])
                continue;
            // A hidden byte may be either the source's or the target's old one. A third value
            // fails even there, so hidden bytes can't be overwritten with something made up.
            if (hidden(a) && after[a] == before[a])
                continue;
            // Stops at the first bad address and shows all three values in hex, enough to tell a
            // byte that wasn't written from one encoded wrongly.
            return QStringLiteral("address %1: %2, source %3, target before %4")
                .arg(a)
                .arg(quint8(after[a]), 2, 16, QLatin1Char('0'))
                .arg(quint8(source[a]), 2, 16, QLatin1Char('0'))
                .arg(quint8(before[a]), 2, 16, QLatin1Char('0'));
        }
    }
    // An empty text means that each range passed; the callers test for just that.
    return {};
}

} // namespace

// Each test takes the same path: a reader session fills a profile from the source, the profile
// goes through a real file, and a writer session sends the loaded copy to the target. The loaded
// profile, not the saved one, is what gets written, so a loss in the file format shows up as a
// wrong byte.
class ProfileRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the test functions, which all need the directory for their
    // files.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void memoryDevices_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("kind 30") << 30;
        QTest::newRow("kind 50") << 50;
    }
    void memoryDevices() {
        QFETCH(int, kind);
        const MemoryMap& map = *memoryMap(kind);
        const QString path = m_dir.filePath(QStringLiteral("device.json"));
        // A fixed seed for each kind repeats the same draws on each run, so the memory number in a
        // failure message can be found again.
        std::mt19937 random(static_cast<std::uint32_t>(kind));
        // Kind 30: slots 16 and 17 are shown nowhere; kind 50: 11-21, 44-105, 115-127 and
        // 161-199.
        const Hidden hidden = [kind](int a) {
            // 436 is 260 + 16 * 11, so two slots of 11 bytes end just before 458.
            if (kind == 30)
                return a >= 436 && a < 458;
            // The last test needs no upper end, because compare() asks only about addresses in the
            // written ranges.
            return (a >= 11 && a <= 21) || (a >= 44 && a <= 105) || (a >= 115 && a <= 127) ||
                   a >= 161;
        };
        // compare() takes plain pairs, so the map's ranges are converted once, outside the loop.
        QList<QPair<int, int>> written;
        for (const AddressRange& r : map.writeRanges)
            written.append({r.first, r.count});
        for (int n = 0; n < kMemories; ++n) {
            VirtualDevice source(kind, 7);
            // Has to come before the read, or the session would decode the memory the device
            // started with.
            scramble(source.memory(), random);
            SimulatedLink sourceLine(source);
            DeviceSession reader(map, sourceLine);
            reader.read();
            // The session advances only through the replies and ticks given here, so no event loop
            // or real waiting is involved.
            QVERIFY(pump(
                sourceLine, [&] { return reader.busy(); }, [&] { reader.link().tick(); }));

            // Fields and raw memory are both kept. Decoded fields alone can't give back odd bytes:
            // a period of 300 shows only as a list entry, and writing that entry afresh would give
            // another number.
            DeviceProfile saved;
            saved.kind = kind;
            saved.fields = reader.values();
            saved.memory = reader.memory();
            QVERIFY(DeviceProfileFile::save(path, saved).ok());
            DeviceProfile loaded;
            const auto result = DeviceProfileFile::load(path, loaded);
            // QVERIFY2 puts the loader's own error into the failure message.
            QVERIFY2(result.ok(), qPrintable(result.error));

            VirtualDevice target(kind, 7);
            // Continues the same random sequence, so the target doesn't simply repeat the source's
            // bytes. With equal memories a write that did nothing would pass.
            scramble(target.memory(), random);
            // A copy made before sending; afterwards it is the only record of what the target
            // held.
            const QByteArray before = target.memory();
            SimulatedLink targetLine(target);
            DeviceSession writer(map, targetLine);
            bool refused = false;
            // Set from a signal during the run. pump() tells only that the session is no longer
            // busy, so a refusal has to be caught separately. Writer and flag both live for one
            // round, and the connection ends with the writer.
            connect(&writer, &DeviceSession::kindRefused, this, [&] { refused = true; });
            writer.send(loaded.fields, loaded.memory);
            QVERIFY(pump(
                targetLine, [&] { return writer.busy(); }, [&] { writer.link().tick(); }));
            QVERIFY(!refused);
            // The source's live memory is the reference, not the saved profile, so an error in
            // reading counts as much as one in writing.
            const QString wrong =
                compare(source.memory(), before, target.memory(), written, hidden);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("memory %1: %2").arg(n).arg(wrong)));
        }
    }

    void areaTracker() {
        const QString path = m_dir.filePath(QStringLiteral("area.json"));
        std::mt19937 random(61);
        for (int n = 0; n < kMemories; ++n) {
            VirtualTracker source(61);
            scramble(source.memory(), random);
            SimulatedLink sourceLine(source);
            AreaTrackerSession reader(sourceLine, [] { return true; });
            reader.read();
            QVERIFY(pump(
                sourceLine, [&] { return reader.busy(); }, [&] { reader.trackerLink().tick(); }));

            TrackerProfile saved;
            saved.kind = 61;
            saved.settings = reader.settings();
            // The raw bytes are stored as pieces, each with its start address: the first part from
            // 0 and the grid from its first block.
            saved.memory = {{0, reader.rawFirst()}, {gridBlockAddress(0), reader.rawGrid()}};
            saved.named = TrackerProfileFile::trackerItems(61, false);
            QVERIFY(TrackerProfileFile::save(path, saved).ok());
            TrackerProfile loaded;
            const auto result = TrackerProfileFile::load(path, loaded);
            QVERIFY2(result.ok(), qPrintable(result.error));

            VirtualTracker target(61);
            scramble(target.memory(), random);
            const QByteArray before = target.memory();
            SimulatedLink targetLine(target);
            AreaTrackerSession writer(targetLine, [] { return true; });
            // send() reports whether the run was started. Without this check a send that did
            // nothing would leave the session idle, and pump() would return true at once.
            QVERIFY(writer.send(TrackerProfileFile::areaEdits(loaded)));
            QVERIFY(pump(
                targetLine, [&] { return writer.busy(); }, [&] { writer.trackerLink().tick(); }));
            // The number up to its "*" (all 17 bytes without one) and the whole grid.
            const int star = static_cast<int>(source.memory().mid(30, 17).indexOf('*'));
            // Nothing is hidden in these two ranges, so each byte must be the source's and the
            // target's old value is no excuse.
            const QString wrong =
                compare(source.memory(), before, target.memory(),
                        {{30, star < 0 ? 17 : star + 1}, {gridBlockAddress(0), kGridBlocks * 64}},
                        [](int) { return false; });
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("memory %1: %2").arg(n).arg(wrong)));
            // Nothing else was touched.
            QCOMPARE(target.memory().left(30), before.left(30));
        }
    }

    void gprsTracker_data() {
        QTest::addColumn<bool>("old");
        QTest::newRow("new variant") << false;
        QTest::newRow("old variant") << true;
    }
    void gprsTracker() {
        QFETCH(bool, old);
        const QString path = m_dir.filePath(QStringLiteral("gprs.json"));
        // Different seeds give the two variants different memories.
        std::mt19937 random(old ? 600 : 60);
        // The simulated tracker and the session have separate Variant enums, and both must be set
        // to the same side.
        const auto variant = old ? VirtualTracker::Variant::Old : VirtualTracker::Variant::New;
        const auto sessionVariant =
            old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New;
        // The page counts in steps of 256 bytes, so page and offset combine into one address in
        // the tracker's memory.
        const int blockAddress = kOldVariantPage * 256 + kOldVariantOffset;
        // Shown: the G-sensor switch, the APN, the IP and the port (new variant); the IP's
        // even bytes 18..46 of the block (old variant).
        const Hidden hidden = [old, blockAddress](int a) {
            // Only even offsets from 18 to 46 are shown, 15 bytes in all. The odd ones between
            // them are hidden, and so is the rest of the block.
            if (old)
                return a < blockAddress + 18 || a > blockAddress + 46 || (a - blockAddress) % 2;
            // Written as "not shown": 15, 128 to 174 and 176 to 180 are shown. Byte 175 lies
            // between two shown stretches but is itself hidden.
            return !(a == 15 || (a >= 128 && a <= 174) || (a >= 176 && a <= 180));
        };
        for (int n = 0; n < kMemories; ++n) {
            VirtualTracker source(60, variant);
            scramble(source.memory(), random);
            SimulatedLink sourceLine(source);
            GprsTrackerSession reader(sourceLine, [] { return true; });
            // Set before read(), so that the session reads the layout this tracker has; the writer
            // below does the same before its first transfer.
            reader.setVariant(sessionVariant);
            reader.read();
            QVERIFY(pump(
                sourceLine, [&] { return reader.busy(); }, [&] { reader.trackerLink().tick(); }));

            TrackerProfile saved;
            saved.kind = 60;
            saved.oldVariant = old;
            saved.settings = reader.settings();
            // The old variant has just its block, stored under the block's real address; the new
            // one has its memory from 0. The address has to match the bytes, as the loaded profile
            // carries them together.
            saved.memory = {{old ? blockAddress : 0, old ? reader.block() : reader.memory()}};
            saved.named = TrackerProfileFile::trackerItems(60, old);
            QVERIFY(TrackerProfileFile::save(path, saved).ok());
            TrackerProfile loaded;
            const auto result = TrackerProfileFile::load(path, loaded);
            QVERIFY2(result.ok(), qPrintable(result.error));

            VirtualTracker target(60, variant);
            scramble(target.memory(), random);
            const QByteArray before = target.memory();
            SimulatedLink targetLine(target);
            GprsTrackerSession writer(targetLine, [] { return true; });
            writer.setVariant(sessionVariant);
            // The old variant goes straight to sending. For the new one this read must also have
            // finished before send(), hence the pump inside the branch.
            if (!old) {
                // The new variant writes all 255 bytes, so the device is read first.
                writer.read();
                QVERIFY(pump(
                    targetLine, [&] { return writer.busy(); },
                    [&] { writer.trackerLink().tick(); }));
            }
            // Compared with None, so a refusal fails here and shows its value, before pump() could
            // take an idle session for a finished one. The saved raw bytes go along with the
            // settings and the named items.
            QCOMPARE(writer.send(loaded.settings, loaded.named,
                                 TrackerProfileFile::gprsSavedBytes(loaded)),
                     GprsTrackerSession::SendRefusal::None);
            QVERIFY(pump(
                targetLine, [&] { return writer.busy(); }, [&] { writer.trackerLink().tick(); }));
            // The range follows the variant: the block at its own address, or the new variant's
            // memory from 0.
            const QString wrong = compare(
                source.memory(), before, target.memory(),
                {{old ? blockAddress : 0, old ? kTrackerBlockSize : kGprsTrackerLength}}, hidden);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("memory %1: %2").arg(n).arg(wrong)));
        }
    }

private:
    // Shared by the tests, each with its own file name, and each round overwrites the file of the
    // one before. The directory is removed with the test object.
    QTemporaryDir m_dir;
};

// A core application is enough: devices and links are simulated and nothing is drawn.
QTEST_GUILESS_MAIN(ProfileRoundTripTest)
#include "tst_profile_roundtrip.moc"
