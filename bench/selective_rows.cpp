// Selective-send figures: sends from a known starting point (the profile the module holds, or
// a read in the same run) against quorda-sim at an emulated 9600 baud, next to a full send of
// the same profile; tool and minimal client as in the transfer rows. The module starts with
// its factory configuration, which is also the starting point.
#include "BenchLine.h"
#include "ToolSession.h"
#include "config/SendPlan.h"
#include "gsm/ModuleSession.h"
#include "link/QtSerialLink.h"
#include "sim/VirtualModule.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace quorda;
using namespace quorda::bench;

namespace {

constexpr int kKind = 71;

enum class Start { Since, ReadFirst, Full, ReadOnly };

config::ImageContext context() {
    config::ImageContext c;
    c.deviceKind = kKind;
    return c;
}

link::ConfigImage factory() {
    return sim::VirtualModule(kKind, 28, sim::VirtualModule::Memory::Factory).memory();
}

link::ConfigImage edited(const QVariantMap& edits) {
    link::ConfigImage image = factory();
    config::SettingsModel model;
    config::DecodeImage(image, model, context());
    for (auto it = edits.begin(); it != edits.end(); ++it)
        model.setValue(it.key(), it.value());
    config::EncodeImage(model, image, context());
    return image;
}

// From the button press (sequencer idle, port closed) to the send's end.
ToolRun runTool(const QString& port, const link::ConfigImage& target, Start start) {
    ToolSession tool(std::make_unique<link::QtSerialLink>(), port, kKind);
    gsm::ModuleSession& session = tool.session;
    auto& seq = tool.seq();
    ToolRun& run = tool.run;
    QEventLoop loop;
    const auto sendChanges = [&](const link::ConfigImage& from) {
        const config::SendPlan plan = config::planSend(from, target, context(), false);
        seq.image() = plan.image;
        session.plannedTransfer().sendChanges(plan.transfer, plan.start);
    };
    QObject::connect(&seq, &link::CommandSequencer::finished, [&](link::Outcome outcome) {
        if (outcome == link::Outcome::ReadAll && start == Start::ReadFirst) {
            // The read is the starting point, as after "Olvasás" in the window.
            sendChanges(seq.image());
            return;
        }
        if (outcome == link::Outcome::SendAll ||
            (outcome == link::Outcome::ReadAll && start == Start::ReadOnly)) {
            run.timing.done = true;
            loop.quit();
        } else if (outcome == link::Outcome::ModuleChanged) {
            loop.quit();
        }
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);

    tool.start();
    switch (start) {
    case Start::Since:
        sendChanges(factory());
        break;
    case Start::ReadFirst:
    case Start::ReadOnly:
        session.transfer().readAll();
        break;
    case Start::Full:
        seq.image() = target;
        session.transfer().sendAll();
        break;
    }
    loop.exec();
    tool.stop();
    return run;
}

// Best of `repeat` runs of each side; the tool's best time, or 0 when it did not finish.
double compare(const QString& filter, const char* name, const link::ConfigImage& target,
               Start start, int repeat) {
    if (!QString::fromLatin1(name).contains(filter))
        return 0;
    ToolRun tool;
    Timing minimal;
    const auto runOnce = [&](const QString& port) { return runTool(port, target, start); };
    if (!bestOfRuns(name, 42, kKind, repeat, runOnce, tool, minimal))
        return 0;
    printRow(name, tool.timing.seconds, minimal.seconds, wireSeconds(tool.frames), tool.resends,
             &tool.timing, &minimal);
    std::printf("%-42s %d frames\n", "", int(tool.frames.size()));
    std::fflush(stdout);
    return tool.timing.seconds;
}

} // namespace

// --row selective runs all of these rows.
void selectiveRows(const QString& rowFilter, int repeat) {
    const QString filter = rowFilter == QLatin1String("selective") ? QString() : rowFilter;
    std::printf("\nselective send, kind 71, starting point the factory configuration\n");
    const link::ConfigImage onePhone = edited({{"MaskEdit2", QStringLiteral("+36209876543")}});
    const link::ConfigImage tenSettings = edited({
        {"MaskEdit2", QStringLiteral("+36209876543")},
        {"MaskEdit3", QStringLiteral("+36301112233")},
        {"riasztas", QStringLiteral("Betörés a raktárban")},
        {"riasztas9", QStringLiteral("Tűzjelzés")},
        {"best13", false},
        {"best23", true},
        {"KI1Held", 30},
        {"SpinEdit2", 12},
        {"SpinEdit4", 5},
        {"Edit1", QStringLiteral("4321")},
    });
    compare(filter, "since: one phone number changed", onePhone, Start::Since, repeat);
    compare(filter, "since: ten settings across pages", tenSettings, Start::Since, repeat);
    const double read =
        compare(filter, "read-all (for the plain write)", onePhone, Start::ReadOnly, repeat);
    const double plain = compare(filter, "plain write of one change (read, send)", onePhone,
                                 Start::ReadFirst, repeat);
    compare(filter, "full send of the same profile", onePhone, Start::Full, repeat);
    if (read > 0 && plain > 0)
        std::printf("plain write of one change / read-all: %.3fx\n", plain / read);
}
