#pragma once

#include "base/Edition.h"
#include "base/UiText.h"
#include "shell/DetectionProbe.h"
#include "shell/DispatchPlan.h"
#include "shell/ShellTicks.h"

#include <QObject>
#include <functional>

namespace quorda {

class DeviceSelectionModel;
class LanguageState;
class PortTrouble;

struct ShellOptions {
    Edition edition = Edition::build();
    // --port: this run uses the name without storing it; empty: "comport" decides.
    QString portOverride;
    // The working folder at the moment the main window is created.
    QString startFolder;
};

// The main window's logic without its widgets: the activation that starts the probe, the
// StartupTimer that leads to the language or selection window, the DetectedKind and the
// DispatchTimer that opens the window of a kind.
//
//   StartupTimer (250 ms): "Language" stored -> hide main, show selection (modal), stop
//                          empty, edition 20 -> store "1", as above
//                          empty             -> hide main, show LanguageWindow, stop
//   ProbeTimer (3000 ms once, then 150 ms): DetectionProbe::tick
//   answer or demo: DetectedKind, DispatchTimer started if idle (a running one keeps its time);
//                   while the LanguageWindow waits for a choice the kind waits too, and the
//                   DispatchTimer starts when the selection window is shown
//   DispatchTimer (2000 ms, one shot): probe state 0, open the kind's window, close selection
//
// The selection window is told at once why the port cannot be opened (the port doctor's words
// and a pointer to "COM port"); the send counter stays at what really went out. A port that
// opens but where nothing answers for kSilentProbeSteps steps gets a notice too.
class ShellController : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartupMs = 250;
    static constexpr int kDispatchMs = 2000;
    static constexpr int kTalvoBaud = 4800;
    static constexpr int kBaud = 9600;
    static constexpr int kSilentProbeSteps = 40;

    ShellController(ShellOptions options, link::SerialLink& mainLink,
                    DeviceSelectionModel& selection, LanguageState& language,
                    const ShellTicks& ticks = {}, QObject* parent = nullptr);
    ~ShellController() override;

    // Main window activation: port name, "mode", open the port, "StartDir", probe state 10.
    // While the guard says a device operation of the main window runs, activation leaves
    // it alone (restarting the probe would take the port from under it).
    void activate();
    void setActivationGuard(std::function<bool()> busy) { m_activationGuard = std::move(busy); }

    Edition edition() const { return m_options.edition; }
    QString startFolder() const { return m_options.startFolder; }
    // The port of this run: the --port name, else "comport", else "COM1" (read at each use).
    QString portName() const;
    bool portIsOverridden() const { return !m_options.portOverride.isEmpty(); }

    DetectionProbe& probe() { return m_probe; }
    const DetectionProbe& probe() const { return m_probe; }
    int detectedKind() const { return m_probe.detectedKind(); }
    // A detected kind that waits for the language choice (first start).
    bool dispatchPending() const { return m_dispatchPending; }
    bool portReleased() const { return m_probe.portReleased(); }

    // "Start DEMO" on a panel, or the "Demo" button (panel 3).
    void chooseDemo(int panel);
    // "COM port": the main window's port is closed so that the search may use it.
    void releasePortForSearch();
    // The port window closed: with a name, that port was stored (a --port run uses it
    // instead); either way detection starts again on the port of this run.
    void portWindowClosed(const QString& chosen);
    // The LanguageWindow closed: the StartupTimer looks again.
    void languageWindowClosed();

    // The program ends: no start-up, probe or dispatch tick is to come.
    void stopTicks();

public slots:
    void startupTick();
    void probeTick();
    void dispatchTick();

signals:
    void mainWindowHideRequested();
    void languageWindowRequested();
    // The selection window is to be shown modally.
    void selectionWindowRequested();
    void selectionWindowCloseRequested();
    // A demo choice set the configurator's software version.
    void demoVersionChosen(int version);
    // The DispatchTimer chose the row of DetectedKind; the windows apply it.
    void dispatchRequested(const quorda::DispatchRow& row);

private:
    void onKindAnswered(int kind);
    void startDispatch();
    void showCounters(int tx, int rx, int bad);
    void showNotice(const QString& text);
    Language language() const;

    ShellOptions m_options;
    DetectionProbe m_probe;
    DeviceSelectionModel& m_selection;
    LanguageState& m_language;
    link::TickSource* m_startupTimer;
    link::TickSource* m_probeTimer;
    link::TickSource* m_dispatchTimer;
    std::function<bool()> m_activationGuard;
    PortTrouble* m_trouble = nullptr;
    // Sends that reached an open port, and those since the last answer.
    int m_sent = 0;
    int m_silentSteps = 0;
    int m_lastTx = 0;
    bool m_awaitingLanguage = false;
    bool m_dispatchPending = false;
};

} // namespace quorda
