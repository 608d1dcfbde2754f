// The checked send of a plan against an in-process virtual module: the planned positions are
// read and compared first, a module that changed meanwhile gets nothing written, otherwise
// exactly the planned bytes and blocks go in address order and the clock ends the send.
#include "config/SendPlan.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"
#include "support/ImageContexts.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorda;
using namespace quorda::link;

Q_DECLARE_METATYPE(quorda::link::Outcome)

namespace {

struct Rig {
    sim::VirtualModule module;
    sim::SimulatedLink* link;
    gsm::ModuleSession session;
    QSignalSpy finished;

    Rig(int kind, sim::FaultPlan plan = {})
        : module(kind, 28, sim::VirtualModule::Memory::Factory),
          link(new sim::SimulatedLink(module, plan)), session(std::unique_ptr<SerialLink>(link)),
          finished(&session.sequencer(), &CommandSequencer::finished) {
        session.sequencer().setDeviceKind(kind);
        session.sequencer().setPortNameSource([] { return QStringLiteral("sim"); });
    }
    CommandSequencer& seq() { return session.sequencer(); }
    PlannedTransfer& planned() { return session.plannedTransfer(); }

    // The first outcome reported, after ticking and delivering; Other when none came.
    Outcome run(int tickLimit = 20000) {
        for (int i = 0; i < tickLimit; ++i) {
            if (!finished.isEmpty())
                return finished.first().at(0).value<Outcome>();
            seq().tick();
            link->deliver();
        }
        return Outcome::Other;
    }
};

// A plan from the module's own memory to that memory with a changed phone number, a flag and
// (kind 100) a partition name.
config::SendPlan planFor(const ConfigImage& start, int kind) {
    ConfigImage target = start;
    config::SettingsModel model;
    config::DecodeImage(start, model, contextOf(kind));
    model.setValue(QStringLiteral("MaskEdit2"), QStringLiteral("+36209876543"));
    model.setValue(QStringLiteral("best13"), !model.flag(QStringLiteral("best13")));
    config::EncodeImage(model, target, contextOf(kind));
    if (kind == 100)
        target[1024 + 6] = 'I';
    return config::planSend(start, target, contextOf(kind), false);
}

} // namespace

class PlannedTransferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<Outcome>(); }

    void sendsExactlyThePlanThenTheClock_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("drop");
        QTest::newRow("kind 71") << 71 << 0.0;
        QTest::newRow("kind 100, with a block") << 100 << 0.0;
        QTest::newRow("kind 100, lost replies") << 100 << 0.3;
    }
    void sendsExactlyThePlanThenTheClock() {
        QFETCH(int, kind);
        QFETCH(double, drop);
        sim::FaultPlan faults;
        faults.dropShare = drop;
        faults.seed = 7;
        Rig rig(kind, faults);
        const config::SendPlan plan = planFor(rig.module.memory(), kind);
        QVERIFY(!plan.transfer.positions.empty());
        QCOMPARE(plan.transfer.blocks.empty(), kind != 100);

        rig.seq().image() = plan.image;
        rig.planned().sendChanges(plan.transfer, plan.start);
        QCOMPARE(rig.run(), Outcome::SendAll);

        // Written: the planned positions in address order (repeats of a lost reply aside),
        // the planned blocks, one clock frame.
        QVector<int> written = rig.module.writtenAddresses();
        written.erase(std::unique(written.begin(), written.end()), written.end());
        QCOMPARE(written,
                 QVector<int>(plan.transfer.positions.begin(), plan.transfer.positions.end()));
        QVector<int> blocks = rig.module.writtenBlocks();
        blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
        QCOMPARE(blocks, QVector<int>(plan.transfer.blocks.begin(), plan.transfer.blocks.end()));
        QVERIFY(!rig.module.clockFrames().isEmpty());
        QVERIFY(rig.module.memory() == plan.image);
        QCOMPARE(rig.seq().state(), 0);
    }

    void aModuleChangedSinceGetsNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("changedAddress");
        QTest::newRow("a planned byte") << 71 << 272 + 3;
        QTest::newRow("an unchanged byte of a setting sent whole") << 71 << 272 + 15;
        QTest::newRow("kind 100: a planned block") << 100 << 1024 + 20;
    }
    void aModuleChangedSinceGetsNothing() {
        QFETCH(int, kind);
        QFETCH(int, changedAddress);
        Rig rig(kind);
        const config::SendPlan plan = planFor(rig.module.memory(), kind);
        // Someone else wrote the module after the starting point was taken.
        rig.module.memory()[std::size_t(changedAddress)] ^= 0x01;

        rig.seq().image() = plan.image;
        rig.planned().sendChanges(plan.transfer, plan.start);
        QCOMPARE(rig.run(), Outcome::ModuleChanged);
        QVERIFY(rig.module.writtenAddresses().isEmpty());
        QVERIFY(rig.module.writtenBlocks().isEmpty());
        QVERIFY(rig.module.clockFrames().isEmpty());
        QCOMPARE(rig.planned().changedPositions(), std::vector<int>{changedAddress});
        QCOMPARE(rig.seq().state(), 0);
        // The window's image stays what was to be sent.
        QVERIFY(rig.seq().image() == plan.image);
        // Nothing more goes out after the refusal.
        const int commands = rig.module.commandsSeen();
        for (int i = 0; i < 50; ++i) {
            rig.seq().tick();
            rig.link->deliver();
        }
        QCOMPARE(rig.module.commandsSeen(), commands);
    }

    void readsBackOnlyThePlan() {
        Rig rig(100);
        const config::SendPlan plan = planFor(rig.module.memory(), 100);
        rig.planned().readPlanned(plan.transfer);
        QCOMPARE(rig.run(), Outcome::ReadSome);
        // One read per planned position and block, no write, no clock.
        QCOMPARE(rig.module.commandsSeen(), plan.transfer.steps());
        QVERIFY(rig.module.writtenAddresses().isEmpty());
        QVERIFY(rig.module.clockFrames().isEmpty());
        QVERIFY(config::plannedMismatches(plan, rig.planned().readBack()).size() > 0);
        QVERIFY(rig.planned().readBack()[1024 + 6] == rig.module.memory()[1024 + 6]);
    }

    void stopLeavesTheRestUnwritten() {
        Rig rig(71);
        const config::SendPlan plan = planFor(rig.module.memory(), 71);
        rig.seq().image() = plan.image;
        rig.planned().sendChanges(plan.transfer, plan.start);
        QSignalSpy controls(&rig.seq(), &CommandSequencer::transferControlsEnabled);
        // Through the check and a few writes, then the user's stop.
        while (rig.module.writtenAddresses().size() < 3) {
            rig.seq().tick();
            rig.link->deliver(1);
        }
        QVERIFY(rig.seq().abort());
        const int written = rig.module.writtenAddresses().size();
        for (int i = 0; i < 50; ++i) {
            rig.seq().tick();
            rig.link->deliver();
        }
        QCOMPARE(rig.module.writtenAddresses().size(), written);
        QVERIFY(rig.module.clockFrames().isEmpty());
        QVERIFY(!controls.isEmpty() && controls.last().at(0).toBool());
    }
};

QTEST_GUILESS_MAIN(PlannedTransferTest)
#include "tst_planned_transfer.moc"
