/*
 * Runs the main window of the module configurator: the pages edit one model, the model is encoded
 * into an image, and the session's sequencer exchanges that image with the module. The constructor
 * wires up session, menus, binder and helpers; openForKind() then sets the module kind, starts the
 * clock and calls activate(), which rereads the settings each time the window becomes active.
 * Reads and sends start in readAll() and sendAll() and come back through the sequencer's finished
 * signal. Changes to the model as a whole are followed by refreshAfterModelChange(), which brings
 * the pages in line.
 */
#include "ui/configurator/ModuleConfiguratorWindow.h"

#include "base/DeviceKind.h"
#include "base/SettingsStore.h"
#include "config/CompanySetting.h"
#include "config/ContactIdTable.h"
#include "config/ImageCodec.h"
#include "config/PageRules.h"
#include "config/StartingValues.h"
#include "gsm/ModuleSession.h"
#include "link/SequencerClock.h"
#include "link/TickSource.h"
#include "shell/PortTrouble.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/Prompter.h"
#include "ui/common/QtTranslations.h"
#include "ui/common/WidgetScale.h"
#include "ui/common/WindowMessage.h"
#include "ui/configurator/ButtonRow.h"
#include "ui/configurator/FieldActions.h"
#include "ui/configurator/StatusPanels.h"
#include "ui/gsm/AuxiliaryMenu.h"
#include "ui/gsm/DiagnosticsMenu.h"
#include "ui/gsm/ModemFunctions.h"
#include "ui/gsm/UploadFunctions.h"
#include "ui/module/CidSmsPage.h"
#include "ui/module/ClientDataPanel.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"
#include "ui/module/EditTracker.h"
#include "ui/module/EditionBranding.h"
#include "ui/module/GprsPage.h"
#include "ui/module/KindProfile.h"
#include "ui/module/LifeSignalPage.h"
#include "ui/module/ModelBinder.h"
#include "ui/module/OtherPage.h"
#include "ui/module/OutputPage.h"
#include "ui/module/PhonePickList.h"
#include "ui/module/PickListRefresher.h"
#include "ui/module/TemperaturePage.h"
#include "ui/module/VisibilityRules.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorda::config::ui {

namespace {

// Window colour of the editions other than 50, which takes the system's button colour in
// activate().
const QColor kBackground(174, 204, 248);

// SMS texts on which the accented-character warning watches.
constexpr const char* kWarnedTexts[] = {"riasztas",   "riasztas2",  "riasztas3",   "riasztas4",
                                        "riasztas5",  "riasztas6",  "riasztas9",   "riasztas10",
                                        "riasztas11", "riasztas13", "riasztas13b", "Edit8"};

} // namespace

// The order of the steps matters. buildWindow() creates the client panel and the layout that
// connectMenus() needs by way of connectRegister(), and the binder has to exist before
// connectSession(), whose connectSafeWrite() listens to it.
ModuleConfiguratorWindow::ModuleConfiguratorWindow(Edition edition, std::function<bool()> portGate,
                                                   Language language,
                                                   std::unique_ptr<link::SerialLink> link,
                                                   WindowTicks ticks, QWidget* parent)
    : QMainWindow(parent), m_edition(edition), m_portGate(std::move(portGate)),
      m_language(language), m_startFolder(QDir::currentPath()),
      m_defaultPrompter(std::make_unique<MessageBoxPrompter>()) {
    setObjectName(QStringLiteral("ModuleConfiguratorWindow"));
    // A link that is handed in passes into the session's ownership; without one the session is
    // built with its own default.
    m_session = link ? std::make_unique<gsm::ModuleSession>(std::move(link))
                     : std::make_unique<gsm::ModuleSession>();
    // Created here but not yet running: openForKind() starts the clock and closeEvent() stops it.
    m_clock = std::make_unique<link::SequencerClock>(m_session->sequencer(),
                                                     makeTicks(ticks, WindowTick::Sequencer));

    buildWindow();
    m_menus = buildConfiguratorMenus(this);
    connectMenus();
    // The helpers receive functions instead of values, because language and service mode can
    // change while the window lives and are looked up when needed.
    m_diagnostics = new gsm::ui::DiagnosticsMenu(
        this, m_session->sequencer(), {m_menus.status, m_menus.log, m_menus.maintenance},
        {[this] { return m_language; }, [this] { return m_edition.code; },
         [this] { return m_serviceMode; }, ticks});
    m_binder = new ModelBinder(this, m_model, this);
    m_kept.cidSms->setModel(&m_model);
    // Gives the controls a first set of captions. The user's language follows with
    // applyLanguage(), once the window is activated for a module.
    applyCaptions(this, Language::Hungarian, m_edition.code);
    m_binder->pushAll();
    connectEditTracking();
    connectSession();
    new gsm::ui::ModemFunctions(
        this, *m_session,
        {m_menus.simPinOff, m_menus.dataTest, m_menus.voiceTest, m_menus.smsTest, m_menus.imei},
        [this]() -> Prompter& { return prompter(); });
    new gsm::ui::UploadFunctions(
        this, m_pages, *m_session,
        {m_menus.monitor, m_buttons.sirenUpload, m_buttons.fastImageWrite},
        {[this] { return m_language; }, [this] { return settingsKey(); },
         [this] {
             // As a send encodes the pages, without its questions.
             PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
             link::CommandSequencer& seq = m_session->sequencer();
             m_session->transfer().setCompanyFlag(m_companyFlag);
             EncodeImage(m_model, seq.image(), imageContext());
             m_binder->pushAll();
         },
         [this]() -> Prompter& { return prompter(); }, ticks});
    new gsm::ui::AuxiliaryMenu(this, {m_menus.wiring, m_menus.screenSize, m_menus.contact},
                               {[this] { return m_language; }, [this] { return m_edition.code; },
                                [this] { return m_kind; }, [this] { return settingsKey(); },
                                [this] { return m_startFolder; },
                                [this]() -> Prompter& { return prompter(); }, ticks});
    m_pages->setCurrentIndex(0);
    updateVisibility();
}

// Defined in this file, where the types held by the unique_ptr members are complete.
ModuleConfiguratorWindow::~ModuleConfiguratorWindow() = default;

// The pointer is kept without taking ownership, so the object must stay alive as long as it is
// set. Null returns to the built-in message boxes.
void ModuleConfiguratorWindow::setPrompter(Prompter* prompter) {
    m_prompter = prompter;
}

// Decided anew at each call. The helpers hold a function that calls this, so a prompter set after
// construction reaches them too.
Prompter& ModuleConfiguratorWindow::prompter() {
    return m_prompter ? *m_prompter : *m_defaultPrompter;
}

// Stacks the pages, the client panel, the gauge and the button row from top to bottom. The title
// set here lasts until activate() replaces it with the edition's.
void ModuleConfiguratorWindow::buildWindow() {
    setWindowTitle(QStringLiteral("MirtRead programer_ V2.3"));
    auto* central = new QWidget(this);
    central->setObjectName(control::kBackground);
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(control::kPages);
    m_pages->setAutoFillBackground(true);
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    // The stretch factor of 1 gives the pages the extra height when the window grows; the rows
    // below are added without one.
    column->addWidget(m_pages, 1);

    m_kept = addConfiguratorPages(m_pages);

    auto* client = new ClientDataPanel(central);
    column->addWidget(client);
    connect(client, &ClientDataPanel::saveRequested, this, &ModuleConfiguratorWindow::saveProfile);
    connect(client, &ClientDataPanel::openRequested, this, &ModuleConfiguratorWindow::openProfile);
    connect(m_kept.cidSms, &CidSmsPage::partitionTemplateRequested, this, [this] {
        // The template goes into the model alone, so the page has to load its table again to show
        // it.
        loadPartitionTemplate(m_model);
        m_kept.cidSms->load();
    });
    connect(m_kept.cidSms, &CidSmsPage::defaultCodesRequested, this, [this] {
        loadDefaultCodeTable(m_model);
        m_kept.cidSms->load();
    });

    // Stays hidden until the sequencer's gauge signal asks for it.
    m_gauge = new QProgressBar(central);
    m_gauge->setObjectName(control::kGauge);
    m_gauge->hide();
    column->addWidget(m_gauge);
    column->addWidget(buildButtonRow());

    m_status = new StatusPanels(statusBar(), this);

    // Connected after the pages were added: a tab widget emits currentChanged for its first tab,
    // and pageShown() would then run while the rest of the window is still missing.
    connect(m_pages, &QTabWidget::currentChanged, this, &ModuleConfiguratorWindow::pageShown);
    connect(m_kept.other, &OtherPage::pstnSendRequested, this, &ModuleConfiguratorWindow::pstnSend);
    connect(m_kept.gprs, &GprsPage::modeChosen, this, [this](int mode) {
        // The choice is made in the model, possibly with the presets' server data, so the pages
        // are refreshed from there afterwards.
        selectGprsMode(m_model, mode, m_presets);
        refreshAfterModelChange();
    });
    for (const char* name : kWarnedTexts) {
        if (auto* text = findChild<QLineEdit*>(QString::fromLatin1(name)))
            connect(text, &QLineEdit::textEdited, this, &ModuleConfiguratorWindow::smsTextEdited);
    }
    // Pick lists and the per-row masks change with every phone number edit.
    resize(1000, 700);
}

QWidget* ModuleConfiguratorWindow::buildButtonRow() {
    auto* row = new QWidget(centralWidget());
    m_buttons = addButtonRow(row);
    connect(m_buttons.stop, &QPushButton::clicked, this, &ModuleConfiguratorWindow::stopOperation);
    // Esc does what the stop button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(control::kStopShortcut);
    connect(escape, &QShortcut::activated, this, &ModuleConfiguratorWindow::stopOperation);
    connect(m_buttons.memoryLoad, &QPushButton::clicked, this,
            &ModuleConfiguratorWindow::memoryLoad);
    connect(m_buttons.send, &QPushButton::clicked, this, &ModuleConfiguratorWindow::sendAll);
    connect(m_buttons.read, &QPushButton::clicked, this, &ModuleConfiguratorWindow::readAll);
    connect(m_buttons.quit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_buttons.restart, &QPushButton::clicked, this,
            &ModuleConfiguratorWindow::restartModule);
    return row;
}

// Looks for the server fields in the settings first, then in the presets, and falls back to
// loading just the partition template and the code table. Values are trimmed, so blanks count as
// empty. The fallback needs both fields empty: with an access point name stored but no server, the
// stored pair is used as it is and the presets are not consulted.
void ModuleConfiguratorWindow::memoryLoad() {
    // The server fields come from the settings (or presets the embedding program gave); no
    // address is built in.
    GprsPresets defaults{SettingsStore::ReadSetting(settingsKey(), setting::kGprsApn).trimmed(),
                         SettingsStore::ReadSetting(settingsKey(), setting::kGprsServer).trimmed()};
    if (defaults.apn.isEmpty() && defaults.server.isEmpty() && m_presetsGiven)
        defaults = m_presets;
    if (defaults.apn.isEmpty() && defaults.server.isEmpty()) {
        prompter().inform(this, uiText(TextId::NoGprsDefaults, m_language));
        loadPartitionTemplate(m_model);
        loadDefaultCodeTable(m_model);
    } else {
        // The namespace is spelled out because the member function of the same name hides the free
        // one here.
        config::memoryLoad(m_model, defaults);
    }
    refreshAfterModelChange();
}

// Called after buildConfiguratorMenus() has filled m_menus and after the session exists, since
// several items act on it directly.
void ModuleConfiguratorWindow::connectMenus() {
    connect(m_menus.versionQuery, &QAction::triggered, this,
            [this] { m_session->commands().queryVersion(); });
    connect(m_menus.clockSync, &QAction::triggered, this,
            [this] { m_session->commands().syncClock(); });
    connectFullSendItem();
    connect(m_menus.quit, &QAction::triggered, this, &QWidget::close);

    for (std::size_t i = 0; i < m_menus.languages.size(); ++i) {
        const Language language = languageFromIndex(static_cast<int>(i));
        connect(m_menus.languages[i], &QAction::triggered, this,
                [this, language] { chooseLanguage(language); });
    }
    connectSafeWriteItems();

    // While this item is checked, the first activation skips the own profile. The choice is stored
    // at once, not when the window closes.
    connect(m_menus.customDenied, &QAction::toggled, this, [this](bool on) {
        SettingsStore::WriteSetting(settingsKey(), setting::kCustom,
                                    on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    connect(m_menus.saveCustom, &QAction::triggered, this,
            &ModuleConfiguratorWindow::saveCustomProfile);

    // The configuration counts as read once a read has finished in this window.
    auto readDone = std::make_shared<bool>(false);
    // Both this slot and the diagnostics item outlive the function, so they share the flag through
    // a shared_ptr. A ReadAll outcome sets it, including a read made before a send or to verify
    // one.
    connect(&m_session->sequencer(), &link::CommandSequencer::finished, this,
            [readDone](link::Outcome outcome) {
                if (outcome == link::Outcome::ReadAll)
                    *readDone = true;
            });
    connect(m_menus.diagnosticsBundle, &QAction::triggered, this, [this, readDone] {
        // Until a read has finished, a null pointer is passed in place of the model, because the
        // pages then hold starting values or a profile and not the module's configuration.
        saveDiagnosticsBundle(this, prompter(), m_edition, *readDone ? &m_model : nullptr, m_kind,
                              m_language);
    });
    connect(m_menus.installationReport, &QAction::triggered, this, [this] {
        // The value -1 stands for a version that has not been reported since the window was last
        // opened for a kind.
        saveInstallationReport(this, prompter(), m_model, m_kind,
                               m_versionKnown ? m_session->sequencer().moduleSoftwareVersion() : -1,
                               m_language);
    });
    connect(m_menus.version, &QAction::triggered, this,
            [this] { prompter().inform(this, versionMenuMessage(m_edition.code)); });
}

void ModuleConfiguratorWindow::connectSession() {
    link::CommandSequencer& seq = m_session->sequencer();
    // Without a gate function the port counts as available.
    seq.setPortGate([this] { return !m_portGate || m_portGate(); });
    // Handed over as a function, so a port chosen later is found the next time the sequencer asks.
    seq.setPortNameSource([this] { return portName(); });
    seq.setLanguage(m_language);

    connect(&seq, &link::CommandSequencer::activity, this,
            [this, &seq](TextId id) { setActivity(uiText(id, seq.language())); });
    connect(&seq, &link::CommandSequencer::activityCleared, this, [this] { setActivity({}); });
    connect(&seq, &link::CommandSequencer::gauge, this, [this](int value, int maximum, bool shown) {
        // A progress bar whose range is 0 to 0 shows a busy animation, so the maximum is kept at 1
        // or more, and the value is cut to it. A signal with value 7 and maximum 0 therefore shows
        // a full bar of 1 out of 1.
        m_gauge->setMaximum(qMax(maximum, 1));
        m_gauge->setValue(qMin(value, m_gauge->maximum()));
        m_gauge->setVisible(shown);
    });
    connect(&seq, &link::CommandSequencer::stateChanged, this,
            [this](int state) { m_buttons.stop->setEnabled(state != 0); });
    connect(&seq, &link::CommandSequencer::transferControlsEnabled, this, [this](bool enabled) {
        m_buttons.send->setEnabled(enabled);
        m_buttons.read->setEnabled(enabled);
    });
    // Takes the two complete transfers; the outcomes of planned ones go to the slot that
    // connectSafeWrite() adds.
    connect(&seq, &link::CommandSequencer::finished, this, [this](link::Outcome outcome) {
        if (outcome == link::Outcome::ReadAll)
            onReadFinished();
        else if (outcome == link::Outcome::SendAll)
            onSendFinished();
    });
    connectSafeWrite();
    // Marks the version as known and shows or hides controls accordingly; openForKind() sets it
    // back to unknown.
    connect(&seq, &link::CommandSequencer::versionChanged, this, [this](int version) {
        m_status->showVersion(version);
        m_versionKnown = true;
        updateVisibility();
    });
    connect(&seq, &link::CommandSequencer::portOpened, this,
            [this](const QString& name) { m_status->showPort(name); });
    auto* trouble = new PortTrouble(
        m_session->serialLink(), [this] { return m_language; }, this);
    m_status->follow(*trouble, seq, m_session->serialLink(), [this] { stopOperation(); });
    // The sequencer's tick doubles as the clock display, which edition 50 alone shows on a button.
    connect(&seq, &link::CommandSequencer::ticked, this, [this] {
        if (m_edition.code == 50)
            m_buttons.clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    connect(&m_session->commands(), &gsm::ModuleCommands::versionMessage, this,
            [this](const QString& text) { prompter().inform(this, text); });
}

// The first source that applies wins: the function given by the embedding program, then the fixed
// override, then the stored setting, then the default port. A port function is believed even if it
// returns an empty name.
QString ModuleConfiguratorWindow::portName() const {
    if (m_portSource)
        return m_portSource();
    if (!m_portOverride.isEmpty())
        return m_portOverride;
    const QString stored = SettingsStore::ReadSetting(settingsKey(), setting::kComPort);
    return stored.isEmpty() ? setting::kDefaultComPort : stored;
}

void ModuleConfiguratorWindow::setActivity(const QString& text) {
    m_status->showActivity(text);
}

void ModuleConfiguratorWindow::setModuleSoftwareVersion(int version) {
    m_session->sequencer().setModuleSoftwareVersion(version);
    m_status->showVersion(version);
}

void ModuleConfiguratorWindow::openForKind(int kind) {
    openForKind(kind, QString());
}

// Can be called again for another module while the window exists. The kind must be set before
// activate(), because the first activation takes the module name from it, and event() ignores
// activations while the kind is 0.
void ModuleConfiguratorWindow::openForKind(int kind, const QString& deviceText) {
    // A module of another kind has not been read yet.
    if (kind != m_kind)
        m_moduleImage.reset();
    m_kind = kind;
    m_session->sequencer().setDeviceKind(kind);
    // The version shown so far may belong to another module. Visibility works with an unknown
    // version until the next reply arrives.
    m_versionKnown = false;
    const KindProfile profile = kindProfile(kind, m_edition.code);
    m_status->showDevice(deviceText.isEmpty() ? profile.deviceText : deviceText);
    // Kind 80 has one input pair only; input 4's SMS choice is not offered.
    if (auto* sms4 = findChild<PhonePickList*>(control::kInput4SmsList))
        sms4->setEnabled(kind != kindCode(DeviceKind::Gsm1) && sms4->isEnabled());
    updateVisibility();
    // updateVisibility() may have hidden the page that was open for the previous kind; the first
    // page takes its place.
    if (!m_pages->isTabVisible(m_pages->currentIndex()))
        m_pages->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    // From here on the sequencer gets its ticks, so the clock has to run before activate() asks
    // for the version.
    m_clock->start();
    activate();
    // Called by hand because the tab widget sends no signal when the index stays the same, and the
    // visible page's pick lists still need the new kind.
    pageShown(m_pages->currentIndex());
}

// Kind 0 means the window has not been opened for a module yet, so there is nothing to activate.
// The event goes on to the base class either way.
bool ModuleConfiguratorWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && m_kind != 0)
        activate();
    return QMainWindow::event(e);
}

// Rereads language, mode, company and colours, so changes made elsewhere show when the user comes
// back. The part for the first activation runs once, however often this is called.
void ModuleConfiguratorWindow::activate() {
    // Work in here can make the window active again, which would reenter through event(); the flag
    // ends such a nested call at once.
    if (m_activating)
        return;
    m_activating = true;
    applyLanguage();

    const QString mode = readSettingOrDefault(settingsKey(), setting::kMode, QStringLiteral("0"));
    m_serviceMode = mode == serviceAccessCode();
    // In modem mode the module passes the version query on to its modem, which would take it
    // as the start of a command line; the version is read again after the restart.
    if (!m_session->modem().inModemMode())
        m_session->commands().activate();

    if (SettingsStore::ReadSetting(settingsKey(), setting::kCustom) == QLatin1String("True"))
        m_menus.customDenied->setChecked(true);

    // The current flag goes in and the valid one comes out. The transfer gets its own copy, which
    // has to follow here or it would work with the old one.
    const CompanySetting company = activateCompany(m_edition, m_companyFlag);
    m_companyFlag = company.flag;
    m_session->transfer().setCompanyFlag(m_companyFlag);
    m_buttons.brand->setText(editionBrandText(m_edition.code, company.brand));
    setWindowTitle(editionTitle(m_edition.code));

    QPalette palette = centralWidget()->palette();
    palette.setColor(QPalette::Window, m_edition.code == 50
                                           ? QApplication::palette().color(QPalette::Button)
                                           : kBackground);
    centralWidget()->setPalette(palette);

    // Remembered separately because the member is set just below, while the pages can be marked
    // clean only after every starting value is in.
    const bool firstActivation = !m_firstActivationDone;
    if (!m_firstActivationDone) {
        m_firstActivationDone = true;
        // Defaults go in first so that the own profile can overwrite them. The check mark tested
        // next was restored from the settings further up, which is why that step has to stay ahead
        // of this one.
        applyFirstActivationDefaults();
        if (!m_menus.customDenied->isChecked())
            loadCustomProfile();
        applyScreenScale();
    }
    updateVisibility();
    // What the window starts with is nobody's edit.
    if (firstActivation)
        m_edits->markClean();
    updateEditTitle();
    m_activating = false;
}

// A language source given from outside wins over the setting. With neither a source nor a stored
// value the present language stays.
void ModuleConfiguratorWindow::applyLanguage() {
    if (m_languageSource) {
        m_language = m_languageSource();
    } else {
        const QString stored = SettingsStore::ReadSetting(settingsKey(), setting::kLanguage);
        if (!stored.isEmpty())
            m_language = languageFromSetting(stored);
    }
    m_session->sequencer().setLanguage(m_language);
    applyQtTranslations(m_language);
    applyCaptions(this, m_language, m_edition.code);
    applySafeWriteTexts();
    // The language's number is used as the index, so the menu items must stand in the order of the
    // enum; at() throws if there is no item for it.
    m_menus.languages.at(static_cast<std::size_t>(m_language))->setChecked(true);
    // Every page: the names of empty places follow the language on pages not shown as well.
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
}

// The setting is written and the signal sent before the activation, because applyLanguage() asks
// the source or the setting again and would otherwise go back to the old language.
void ModuleConfiguratorWindow::chooseLanguage(Language language) {
    m_language = language;
    SettingsStore::WriteSetting(settingsKey(), setting::kLanguage,
                                QString::number(static_cast<int>(language)));
    emit languageChosen(language);
    // A language from the menu goes through the whole activation, as a window activation does.
    if (m_kind != 0)
        activate();
    else
        applyLanguage();
}

// Module name and installation date are filled in only where the starting values left them empty.
// The date is written in the short format of the language active at that moment and is plain text
// afterwards.
void ModuleConfiguratorWindow::applyFirstActivationDefaults() {
    applyStartingValues(m_model, m_edition.code, m_language);
    if (m_model.text(control::kModuleName).isEmpty())
        m_model.setValue(control::kModuleName, kindProfile(m_kind, m_edition.code).moduleName);
    if (m_model.text(control::kInstallDate).isEmpty())
        m_model.setValue(
            control::kInstallDate,
            uiLocale(m_language).toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    refreshAfterModelChange();
}

// Runs once, in the first activation, so the factor is applied to the designed size and not to one
// already scaled. With setting "3" a window of 1000 by 700 becomes 1333 by 933.
void ModuleConfiguratorWindow::applyScreenScale() {
    const QString scale =
        readSettingOrDefault(settingsKey(), setting::kMonitor, QStringLiteral("2"));
    // "0" … "4": 1/2, 2/3, unchanged, 4/3, 5/3 of the designed size.
    static const std::array<std::pair<int, int>, 5> factors = {
        {{1, 2}, {2, 3}, {1, 1}, {4, 3}, {5, 3}}};
    bool ok = false;
    const int index = scale.toInt(&ok);
    // Accepts a single digit from 0 to 4. The length test rejects forms such as "03", which
    // toInt() would read as 3. Index 2 means unchanged, so the window is then neither resized nor
    // moved.
    if (!ok || scale.size() != 1 || index < 0 || index > 4 || index == 2)
        return;
    const auto [num, den] = factors[static_cast<std::size_t>(index)];
    // Only the frame would leave the controls at their size: text, controls and spacing
    // follow, so that the window really fits a small or a large screen.
    const QSize designed = size();
    // The size was noted before this call, since scaling the controls may already change the
    // window's own.
    scaleWidgetTree(this, num, den);
    // Page tabs keep some padding of their own, so on a shrunk window they would no longer
    // fit and hide behind scroll arrows; the window keeps them all in view instead.
    if (num < den)
        m_pages->setUsesScrollButtons(false);
    // Multiplying before dividing keeps the integer arithmetic right: 700 * 2 / 3 gives 466,
    // whereas 2 / 3 on its own would be 0.
    resize(designed.width() * num / den, designed.height() * num / den);
    move(5, 5);
}

// Has to follow every change of kind, version or service mode, as the rules work from this copy of
// the state and do not watch the members.
void ModuleConfiguratorWindow::updateVisibility() {
    VisibilityState state;
    state.kind = m_kind;
    state.edition = m_edition.code;
    state.versionKnown = m_versionKnown;
    state.version = m_session->sequencer().moduleSoftwareVersion();
    state.serviceMode = m_serviceMode;
    applyVisibility(this, m_pages, state);
}

// Runs for the page just opened and also looks at the one just left, so the previous index is read
// before it is overwritten.
void ModuleConfiguratorWindow::pageShown(int index) {
    const int previous = m_previousPage;
    m_previousPage = index;
    QWidget* page = m_pages->widget(index);
    if (!page)
        return;
    QWidget* left = m_pages->widget(previous);
    // Leaving the page with a code that is not exactly four characters long gives a message but
    // does not hold the user there; sendAll() has its own test before anything goes out.
    if (left == m_kept.other && m_kind != 0 &&
        findChild<QLineEdit*>(control::kSecurityCode)->text().size() != 4)
        prompter().inform(this, windowMessage(WindowMessage::SecurityCode, m_language));
    // These pages are not meant to be opened. Switching to the first tab brings pageShown() in
    // again through the signal, and that inner call refreshes the lists, so this one can stop.
    if (unusedPageNames().contains(page->objectName())) {
        m_pages->setCurrentIndex(0);
        return;
    }
    PickListRefresher(this, m_model, m_language).refresh(page->objectName(), m_kind);
    // Allows the warning once more for each page visit.
    m_accentWarningShown = false;
}

// The controls take the model's values first; the mode rule, the code table and the pick lists
// follow, since they depend on those values.
void ModuleConfiguratorWindow::refreshAfterModelChange() {
    m_binder->pushAll();
    m_kept.gprs->applyModeRule();
    m_kept.cidSms->load();
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
}

// Put together afresh at each call, so that encoding and decoding see the company setting and
// presets as they are now.
ImageContext ModuleConfiguratorWindow::imageContext() const {
    return {m_kind, SettingsStore::ReadSetting(settingsKey(), setting::kCompany), m_edition.code,
            m_presets};
}

void ModuleConfiguratorWindow::showDecodedImage() {
    DecodeImage(m_session->sequencer().image(), m_model, imageContext());
    applyDecodedRules();
}

// Shared by everything that fills the model from an image: a read, an opened profile and the own
// profile. The model must already hold the decoded values.
void ModuleConfiguratorWindow::applyDecodedRules() {
    refreshAfterModelChange();
    // The rules that follow a decoded value; the input type rule is not one of them.
    m_kept.outputs->applyTypeRule(1);
    m_kept.outputs->applyTypeRule(2);
    m_kept.lifeSignal->applySwitchRule();
    m_kept.other->applyRedirectionRule();
    m_kept.temperature->applyLimitRules();
}

// A read replaces what the pages show, so unsent edits are settled first; if the user backs out,
// nothing is started.
void ModuleConfiguratorWindow::readAll() {
    if (!resolveUnsentEdits())
        return;
    m_session->transfer().readAll();
}

// Goes from the model to the image, then through the questions of confirmSend() to startSend().
// The pages are pushed again before the questions, so the user sees what was really encoded.
void ModuleConfiguratorWindow::sendAll() {
    // A code of 1-3 characters would be left out of the image while the send reports success.
    if (!securityCodeSendable(m_model.text(control::kSecurityCode))) {
        prompter().inform(this, windowMessage(WindowMessage::SecurityCode, m_language));
        return;
    }
    // Taking the wish also clears it, so it holds for one send. m_sendFull keeps the answer for
    // the case where a read comes first and onReadFinished() needs it later.
    m_sendFull = std::exchange(m_fullSendWanted, false);
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
    link::CommandSequencer& seq = m_session->sequencer();
    m_session->transfer().setCompanyFlag(m_companyFlag);
    EncodeImage(m_model, seq.image(), imageContext());
    // Encoding unchecks the items of absent numbers; show that on the pages.
    m_binder->pushAll();
    // False does not always mean cancelled: if the module is read first, the send is resumed from
    // onReadFinished(), and starting it here as well would collide with that read.
    if (!confirmSend())
        return;
    startSend();
}

// Sends without the change list or the read-first question. The whole model is encoded, but
// onSendFinished() takes over just the two gain bytes into the known module image.
void ModuleConfiguratorWindow::pstnSend() {
    link::CommandSequencer& seq = m_session->sequencer();
    EncodeImage(m_model, seq.image(), imageContext());
    m_binder->pushAll();
    // Must be set before the transfer starts, because onSendFinished() uses it to tell this send
    // from an ordinary one.
    m_pstnSending = true;
    m_session->transfer().pstnSend();
}

void ModuleConfiguratorWindow::stopOperation() {
    m_session->abort();
}

void ModuleConfiguratorWindow::restartModule() {
    if (prompter().confirm(this, uiText(TextId::RestartQuestion, m_language)))
        m_session->commands().restart();
}

// Connected to textEdited, which fires for typing but not when the binder fills a field, so
// loading a profile does not bring up the warning.
void ModuleConfiguratorWindow::smsTextEdited(const QString& text) {
    if (m_accentWarningShown || !endsWithAccentedLetter(text))
        return;
    // Set before the message opens, so that further edits cannot raise a second one on top of it.
    m_accentWarningShown = true;
    prompter().inform(this, windowMessage(WindowMessage::AccentWarning, m_language));
}

// Asks at most what fits the moment. If a transfer is running and the user agrees to quit, the
// unsent edits are not asked about. If the transfer ended while that question was open, the second
// isBusy() is false and the edits are asked about after all.
void ModuleConfiguratorWindow::closeEvent(QCloseEvent* e) {
    if (m_session->sequencer().isBusy() &&
        !prompter().confirm(this, uiText(TextId::QuitQuestion, m_language))) {
        e->ignore();
        return;
    }
    if (!m_session->sequencer().isBusy() && !resolveUnsentEdits()) {
        e->ignore();
        return;
    }
    // The ticks stop before the port closes, so the clock does not drive the sequencer on a closed
    // link.
    m_clock->stop();
    m_session->serialLink().close();
    e->accept();
    // Sent only when the window really closes; both refusals above return before it.
    emit closed();
}

} // namespace quorda::config::ui
