#pragma once

#include "ConfiguratorPanels.h"
#include "HandTicks.h"
#include "RecordingPrompter.h"
#include "SequencerBench.h"
#include "base/SettingsStore.h"
#include "gsm/ModuleSession.h"
#include "sim/SimulatedLink.h"
#include "sim/VirtualModule.h"
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include <QTemporaryDir>
#include <memory>

// A configurator on an in-process virtual module, with its own settings file and a scripted
// prompter. The sequencer is ticked by the test (tick(), through the window's tick source once
// the window has started it), never by a timer.
struct WindowFixture {
    explicit WindowFixture(int edition = 1, int moduleKind = 70, int version = 28,
                           const QString& language = QStringLiteral("0"))
        : module(moduleKind, version) {
        qputenv("QUORDA_SETTINGS", dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        qputenv("QUORDA_BACKUP_DIR", dir.filePath(QStringLiteral("backups")).toUtf8());
        qputenv("QUORDA_REGISTER", dir.filePath(QStringLiteral("register.sqlite")).toUtf8());
        quorda::SettingsStore::WriteSetting(quorda::Edition{edition}.settingsKey(),
                                            quorda::setting::kLanguage, language);
        auto simulated = std::make_unique<quorda::sim::SimulatedLink>(module);
        link = simulated.get();
        // The sequencer's ticks are the test's; the windows it opens keep their timers.
        auto handTicks =
            [this](
                quorda::config::ui::WindowTick use) -> std::unique_ptr<quorda::link::TickSource> {
            if (use != quorda::config::ui::WindowTick::Sequencer)
                return nullptr;
            auto hand = std::make_unique<HandTicks>();
            ticks = hand.get();
            return hand;
        };
        window = std::make_unique<quorda::config::ui::ModuleConfiguratorWindow>(
            quorda::Edition{edition}, [] { return true; }, quorda::Language::Hungarian,
            std::move(simulated), handTicks);
        window->setPrompter(&prompter);
        window->setPortOverride(QStringLiteral("ttyTEST"));
    }

    // One sequencer tick, then every reply the module has for it.
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ticks->tick();
            link->deliver();
        }
    }
    // Ticks until the sequencer is idle (at most limit ticks).
    bool runUntilIdle(int limit = 20000) {
        return ::runUntilIdle(window->session().sequencer(), limit, [this] { link->deliver(); });
    }

    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QString activity() const { return ::activity(*window); }

    QTemporaryDir dir;
    quorda::sim::VirtualModule module;
    quorda::sim::SimulatedLink* link = nullptr;
    HandTicks* ticks = nullptr; // owned by the window
    RecordingPrompter prompter;
    std::unique_ptr<quorda::config::ui::ModuleConfiguratorWindow> window;
};
