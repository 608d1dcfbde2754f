/*
 * Takes the program from start-up to the window of a detected or chosen device kind, driven by
 * three tick sources that share the probe and the selection model. The start-up tick asks for the
 * language window or the selection window, while probe ticks run from construction on and report
 * kinds to onKindAnswered. An answer and a demo choice both go through startDispatch, and
 * dispatchTick turns the kind the probe then holds into a window request. activate() gives the
 * probe its port and speed, and runs again whenever the port window closes.
 */
#include "shell/ShellController.h"

#include "base/LanguageState.h"
#include "base/SettingsStore.h"
#include "shell/DeviceSelectionModel.h"
#include "shell/PortTrouble.h"

namespace quorda {

// The adopted tick sources become children of this object, so the plain pointers to them are never
// deleted here.
ShellController::ShellController(ShellOptions options, link::SerialLink& mainLink,
                                 DeviceSelectionModel& selection, LanguageState& language,
                                 const ShellTicks& ticks, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_probe(mainLink), m_selection(selection),
      m_language(language), m_startupTimer(adoptShellTick(ticks, ShellTick::Startup, this)),
      m_probeTimer(adoptShellTick(ticks, ShellTick::Probe, this)),
      m_dispatchTimer(adoptShellTick(ticks, ShellTick::Dispatch, this)) {
    m_startupTimer->setInterval(kStartupMs);
    m_probeTimer->setInterval(DetectionProbe::kFirstTickMs);
    m_dispatchTimer->setInterval(kDispatchMs);
    connect(m_startupTimer, &link::TickSource::ticked, this, &ShellController::startupTick);
    connect(m_probeTimer, &link::TickSource::ticked, this, &ShellController::probeTick);
    connect(m_dispatchTimer, &link::TickSource::ticked, this, &ShellController::dispatchTick);
    connect(&m_probe, &DetectionProbe::kindAnswered, this, &ShellController::onKindAnswered);
    connect(&m_probe, &DetectionProbe::countersChanged, this, &ShellController::showCounters);
    // PortTrouble gets a function, not a value, so that each message is worded in the language
    // stored at that moment. The constructor's parameter hides the method of the same name, hence
    // this->.
    m_trouble = new PortTrouble(
        mainLink, [this] { return this->language(); }, this);
    connect(m_trouble, &PortTrouble::message, this, &ShellController::showNotice);
    connect(m_trouble, &PortTrouble::recovered, this, &ShellController::showNotice);
    connect(&mainLink, &link::SerialLink::bytesReceived, this, [this] {
        // The count runs on past 40 while the notice stands, hence >=. Below 40 no silence notice
        // has been set, and one from elsewhere is left alone.
        if (m_silentSteps >= kSilentProbeSteps && !m_trouble->lost())
            m_selection.setNotice({});
        m_silentSteps = 0;
    });
    // The dispatch source stays idle until startDispatch has a kind to open.
    m_startupTimer->start();
    m_probeTimer->start();
}

ShellController::~ShellController() = default;

Language ShellController::language() const {
    return languageFromSetting(m_language.stored());
}

void ShellController::showNotice(const QString& text) {
    if (text.isEmpty()) {
        m_selection.setNotice({});
        return;
    }
    m_selection.setNotice(text + QLatin1Char(' ') + uiText(TextId::DetectionPortHint, language()));
}

// An empty name means that none was chosen. Without an override the name is not needed here, since
// activate() reads the stored one. With --port COM3 and COM5 chosen, the override must become
// COM5, because portName() prefers it to the setting.
void ShellController::portWindowClosed(const QString& chosen) {
    if (!chosen.isEmpty() && !m_options.portOverride.isEmpty())
        m_options.portOverride = chosen;
    activate();
}

QString ShellController::portName() const {
    if (!m_options.portOverride.isEmpty())
        return m_options.portOverride;
    const QString stored =
        SettingsStore::ReadSetting(m_options.edition.settingsKey(), setting::kComPort);
    return stored.isEmpty() ? setting::kDefaultComPort : stored;
}

void ShellController::activate() {
    // An unset guard is tested first, as calling an empty std::function throws.
    if (m_activationGuard && m_activationGuard())
        return;
    const QString key = m_options.edition.settingsKey();
    const QString port = portName();
    int baud = kBaud;
    if (SettingsStore::ReadSetting(key, setting::kMode) == QLatin1String("TALVO")) {
        baud = kTalvoBaud;
        m_selection.showTalvoCaptions();
    }
    // A port that fails to open says so while it opens (PortTrouble); a notice of an earlier
    // port is gone first.
    m_selection.setNotice({});
    // The new port gets its full 40 steps before it is called silent.
    m_silentSteps = 0;
    m_probe.start(port, baud);
    SettingsStore::WriteSetting(key, setting::kStartDir, m_options.startFolder);
    m_selection.setStatus(0, port);
}

void ShellController::startupTick() {
    QString language = m_language.stored();
    if (language.isEmpty() && m_options.edition.code == 20) {
        // This edition never asks: English is stored and the selection window follows.
        m_language.storeSilently(LanguageState::kEnglish);
        // The local copy was read before the store; left empty, it would still lead to the
        // language window.
        language = QStringLiteral("1");
    }
    m_startupTimer->stop();
    emit mainWindowHideRequested();
    if (language.isEmpty()) {
        // Set before the signal: a handler that shows the window modally returns only after it
        // closes, and a kind answered meanwhile must be held by startDispatch.
        m_awaitingLanguage = true;
        emit languageWindowRequested();
        return;
    }
    m_awaitingLanguage = false;
    emit selectionWindowRequested();
    if (m_dispatchPending) {
        // Cleared first, so a held kind is dispatched once; its two seconds begin here, not at the
        // answer.
        m_dispatchPending = false;
        startDispatch();
    }
}

void ShellController::languageWindowClosed() {
    // The next startupTick reads the setting again and repeats the request if it is still empty.
    // Until then m_awaitingLanguage stays true, so a kind answered in between is held too.
    m_startupTimer->start();
}

void ShellController::probeTick() {
    m_probeTimer->setInterval(DetectionProbe::kTickMs);
    m_probe.tick();
}

void ShellController::onKindAnswered(int kind) {
    // Shown for every answered kind, also for one that opens no window.
    m_selection.setStatus(1, QStringLiteral("Gsm: %1").arg(kind));
    const DetectionHighlight highlight = detectionHighlight(kind);
    if (!highlight.dispatches)
        return;
    startDispatch();
    m_selection.highlight(highlight.blinkPanel, highlight.blinkRunning);
}

void ShellController::chooseDemo(int panel) {
    const DemoChoice choice = demoChoice(panel);
    if (choice.kind == 0)
        return;
    // The probe holds the demo kind just like an answered one, so dispatchTick needs no separate
    // path for it.
    m_probe.setDetectedKind(choice.kind);
    if (choice.setsDemoVersion)
        emit demoVersionChosen(DemoVersion);
    startDispatch();
    m_selection.highlight(choice.panel, true);
}

void ShellController::startDispatch() {
    // While the language window waits for a choice, opening a configurator would cover it and
    // lose the choice; the kind is kept and dispatched once the selection window is up.
    if (m_awaitingLanguage) {
        m_dispatchPending = true;
        return;
    }
    // A later answer within the two seconds only changes DetectedKind; the time keeps running.
    if (!m_dispatchTimer->isActive())
        m_dispatchTimer->start();
}

void ShellController::dispatchTick() {
    m_dispatchTimer->stop();
    // The kind is looked up now, not when the time started: if 70 is answered and 80 follows a
    // second later, the row is that of 80.
    const DispatchRow row = dispatchRow(m_probe.detectedKind(), m_options.edition);
    if (row.target == DispatchTarget::None) {
        // An unknown code arrived after a known one: opening nothing while closing the
        // selection window would leave the user without any window. Keep searching instead.
        return;
    }
    // The probe is put to rest before the signals, so their handlers find it in state 0.
    m_probe.restartReceive();
    m_probe.setState(0);
    emit dispatchRequested(row);
    emit selectionWindowCloseRequested();
}

void ShellController::stopTicks() {
    m_startupTimer->stop();
    m_probeTimer->stop();
    m_dispatchTimer->stop();
}

void ShellController::releasePortForSearch() {
    // The probe's ticks go on, but showCounters leaves out send steps made while the link is
    // closed.
    m_probe.link().close();
}

// Runs on a change of any counter, so tx is compared with its last value to recognise a send step.
// If tx goes 1, 2, 3 and the port is open only from 2 on, the status shows TX: 2. activate() does
// not reset m_sent, which therefore counts across port changes.
void ShellController::showCounters(int tx, int rx, int bad) {
    // The probe counts its send steps; only those that reached an open port went out.
    if (tx != m_lastTx) {
        m_lastTx = tx;
        if (m_probe.link().isOpen()) {
            ++m_sent;
            // Equality builds the text once per silence, so the port is not examined again on
            // every later step.
            if (++m_silentSteps == kSilentProbeSteps && !m_trouble->lost()) {
                const QString port = m_probe.link().portName();
                QString text = uiText(TextId::DetectionNoAnswer, language()).arg(port);
                if (const QString hint = m_trouble->silenceHint(port, true); !hint.isEmpty())
                    text += QLatin1Char(' ') + hint;
                m_selection.setNotice(text);
            }
        }
    }
    m_selection.setStatus(2, QStringLiteral("TX: %1").arg(m_sent));
    m_selection.setStatus(3, QStringLiteral("RX: %1").arg(rx));
    m_selection.setStatus(4, QStringLiteral("BAD: %1").arg(bad));
}

} // namespace quorda
