#include "ui/configurator/ModuleConfiguratorWindow.h"

#include "base/SettingsStore.h"
#include "config/CompanySetting.h"
#include "config/ContactIdTable.h"
#include "config/CustomProfile.h"
#include "config/ImageCodec.h"
#include "config/PageRules.h"
#include "config/ProfileCheck.h"
#include "config/ProfileFile.h"
#include "config/StartingValues.h"
#include "gsm/ModuleSession.h"
#include "link/SequencerClock.h"
#include "shell/PortTrouble.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/MessageFit.h"
#include "ui/common/Prompter.h"
#include "ui/common/QtTranslations.h"
#include "ui/common/WidgetScale.h"
#include "ui/common/WindowMessage.h"
#include "ui/gsm/AuxiliaryMenu.h"
#include "ui/gsm/DiagnosticsMenu.h"
#include "ui/gsm/ModemFunctions.h"
#include "ui/gsm/UploadFunctions.h"
#include "ui/module/AlarmSourcePage.h"
#include "ui/module/CallerIdPage.h"
#include "ui/module/CidSmsPage.h"
#include "ui/module/ClientDataPanel.h"
#include "ui/module/ControlFactory.h"
#include "ui/module/EditTracker.h"
#include "ui/module/EditionBranding.h"
#include "ui/module/FieldActions.h"
#include "ui/module/GprsPage.h"
#include "ui/module/GpsPage.h"
#include "ui/module/KindProfile.h"
#include "ui/module/LifeSignalPage.h"
#include "ui/module/ModelBinder.h"
#include "ui/module/OtherPage.h"
#include "ui/module/OutputPage.h"
#include "ui/module/PhonePickList.h"
#include "ui/module/PhonesPage.h"
#include "ui/module/PickListRefresher.h"
#include "ui/module/TemperaturePage.h"
#include "ui/module/ThresholdAlarmPage.h"
#include "ui/module/VisibilityRules.h"
#include "ui/module/VoicePage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string_view>

namespace quorda::config::ui {

namespace {

const QColor kBackground(174, 204, 248);

// SMS texts on which the accented-character warning watches.
constexpr const char* kWarnedTexts[] = {"riasztas",   "riasztas2",  "riasztas3",   "riasztas4",
                                        "riasztas5",  "riasztas6",  "riasztas9",   "riasztas10",
                                        "riasztas11", "riasztas13", "riasztas13b", "Edit8"};

AlarmSourceNames inputNames(int input) {
    // Component names of inputs 1 to 4: heading, type label, SMS text label, list headings.
    static const char* const headings[] = {"Label11", "Label31", "Label32", "Label33"};
    static const char* const typeLabels[] = {"Label13", "Label28", "Label29", "Label30"};
    static const char* const textLabels[] = {"Label14", "Label15", "Label16", "Label17"};
    static const char* const smsHeadings[] = {"Label10", "Label26", "Label19", "Label20"};
    static const char* const callHeadings[] = {"Label12", "Label27", "Label21", "Label22"};
    const int i = input - 1;
    const QString n = QString::number(input);
    AlarmSourceNames names;
    names.page = QStringLiteral("TabSheet%1").arg(input + 1);
    names.heading = QString::fromLatin1(headings[i]);
    names.typeLabel = QString::fromLatin1(typeLabels[i]);
    names.type = QStringLiteral("ComboBox") + n;
    names.inverted = QStringLiteral("CheckBox") + n;
    names.restore = QStringLiteral("best%1").arg(input) + QLatin1Char('1');
    names.siren = QStringLiteral("best%1").arg(input) + QLatin1Char('3');
    names.voice = QStringLiteral("best%1").arg(input) + QLatin1Char('4');
    names.smsLabel = QString::fromLatin1(textLabels[i]);
    names.smsText = input == 1 ? QStringLiteral("riasztas") : QStringLiteral("riasztas") + n;
    names.smsHeading = QString::fromLatin1(smsHeadings[i]);
    names.smsList = QStringLiteral("SMSst") + n;
    names.callHeading = QString::fromLatin1(callHeadings[i]);
    names.callList = QStringLiteral("VOICEst") + n;
    names.defaultType = input <= 2 ? 1 : 0;
    names.listsEnabled = input <= 2;
    return names;
}

AlarmSourceNames simpleSource(const char* page, const char* heading, const char* typeLabel,
                              int source, const char* restore, const char* textLabel,
                              const char* smsHeading, const char* callHeading, int defaultType) {
    const QString n = QString::number(source);
    AlarmSourceNames names;
    names.page = QString::fromLatin1(page);
    names.heading = QString::fromLatin1(heading);
    names.typeLabel = QString::fromLatin1(typeLabel);
    names.type = QStringLiteral("ComboBox") + n;
    names.inverted = QStringLiteral("CheckBox") + n;
    names.restore = QString::fromLatin1(restore);
    names.smsLabel = QString::fromLatin1(textLabel);
    names.smsText = QStringLiteral("riasztas") + n;
    names.smsHeading = QString::fromLatin1(smsHeading);
    names.smsList = QStringLiteral("SMSst") + n;
    names.callHeading = QString::fromLatin1(callHeading);
    names.callList = QStringLiteral("VOICEst") + n;
    names.defaultType = defaultType;
    return names;
}

} // namespace

ModuleConfiguratorWindow::ModuleConfiguratorWindow(Edition edition, std::function<bool()> portGate,
                                                   Language language,
                                                   std::unique_ptr<link::SerialLink> link,
                                                   QWidget* parent)
    : QMainWindow(parent), m_edition(edition), m_portGate(std::move(portGate)),
      m_language(language), m_startFolder(QDir::currentPath()),
      m_defaultPrompter(std::make_unique<MessageBoxPrompter>()) {
    setObjectName(QStringLiteral("ModuleConfiguratorWindow"));
    m_session = link ? std::make_unique<gsm::ModuleSession>(std::move(link))
                     : std::make_unique<gsm::ModuleSession>();
    m_clock = std::make_unique<link::SequencerClock>(m_session->sequencer());

    buildWindow();
    buildMenus();
    m_diagnostics = new gsm::ui::DiagnosticsMenu(this, m_session->sequencer(),
                                                 {[this] { return m_language; },
                                                  [this] { return m_edition.code; },
                                                  [this] { return m_serviceMode; }});
    m_binder = new ModelBinder(this, m_model, this);
    m_cidSms->setModel(&m_model);
    applyCaptions(this, Language::Hungarian, m_edition.code);
    m_binder->pushAll();
    connectEditTracking();
    connectSession();
    new gsm::ui::ModemFunctions(this, *m_session, [this]() -> Prompter& { return prompter(); });
    new gsm::ui::UploadFunctions(
        this, m_pages, *m_session,
        {[this] { return m_language; }, [this] { return settingsKey(); },
         [this] {
             // As a send encodes the pages, without its questions.
             PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
             link::CommandSequencer& seq = m_session->sequencer();
             m_session->transfer().setCompanyFlag(m_companyFlag);
             EncodeImage(m_model, seq.image(), imageContext());
             m_binder->pushAll();
         },
         [this]() -> Prompter& { return prompter(); }});
    new gsm::ui::AuxiliaryMenu(
        this, {[this] { return m_language; }, [this] { return m_edition.code; },
               [this] { return m_kind; }, [this] { return settingsKey(); },
               [this] { return m_startFolder; }, [this]() -> Prompter& { return prompter(); }});
    m_pages->setCurrentIndex(0);
    updateVisibility();
}

ModuleConfiguratorWindow::~ModuleConfiguratorWindow() = default;

void ModuleConfiguratorWindow::setPrompter(Prompter* prompter) {
    m_prompter = prompter;
}

Prompter& ModuleConfiguratorWindow::prompter() {
    return m_prompter ? *m_prompter : *m_defaultPrompter;
}

void ModuleConfiguratorWindow::buildWindow() {
    setWindowTitle(QStringLiteral("MirtRead programer_ V2.3"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Background"));
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setAutoFillBackground(true);
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    column->addWidget(m_pages, 1);

    m_phones = new PhonesPage;
    m_pages->addTab(m_phones, {});
    for (int input = 1; input <= 4; ++input)
        m_pages->addTab(new AlarmSourcePage(inputNames(input)), {});
    for (int sheet = 6; sheet <= 9; ++sheet) {
        auto* unused = new QWidget;
        unused->setObjectName(QStringLiteral("TabSheet%1").arg(sheet));
        m_pages->addTab(unused, {});
    }
    m_outputs = new OutputPage;
    m_pages->addTab(m_outputs, {});
    m_pages->addTab(new AlarmSourcePage(simpleSource("TabSheet11", "Label42", "Label41", 9,
                                                     "best91", "Label40", "Label38", "Label43", 1)),
                    {});
    m_pages->addTab(
        new AlarmSourcePage(simpleSource("TabSheet12", "Label47", "Label46", 10, "best101",
                                         "Label48", "Label44", "Label45", 1)),
        {});
    m_lifeSignal = new LifeSignalPage;
    m_pages->addTab(m_lifeSignal, {});
    m_other = new OtherPage;
    m_pages->addTab(m_other, {});
    m_pages->addTab(new CallerIdPage, {});
    m_temperature = new TemperaturePage;
    m_pages->addTab(m_temperature, {});
    m_pages->addTab(new GpsPage, {});

    AlarmSourceNames speed =
        simpleSource("TabSheet18", "", "Label71", 5, "BEst51", "Label74", "Label72", "Label73", 0);
    speed.listsEnabled = false;
    m_pages->addTab(new ThresholdAlarmPage(speed, {QStringLiteral("SpinEdit8"), 10, 250, 120,
                                                   QString(), QStringLiteral("km/h")}),
                    {});
    // The lift page has its own type list and captions (rows of the caption table).
    AlarmSourceNames lift =
        simpleSource("TabSheet19", "", "Label75", 6, "BEst61", "Label76", "Label77", "Label78", 0);
    lift.listsEnabled = false;
    auto* liftPage =
        new ThresholdAlarmPage(lift, {QStringLiteral("SpinEdit9"), 1, 32, 6, QString(), {}});
    m_pages->addTab(liftPage, {});
    auto* gprs = new GprsPage;
    m_pages->addTab(gprs, {});
    m_cidSms = new CidSmsPage;
    m_pages->addTab(m_cidSms, {});
    m_pages->addTab(new VoicePage, {});

    auto* client = new ClientDataPanel(central);
    column->addWidget(client);
    connect(client, &ClientDataPanel::saveRequested, this, &ModuleConfiguratorWindow::saveProfile);
    connect(client, &ClientDataPanel::openRequested, this, &ModuleConfiguratorWindow::openProfile);
    connect(m_cidSms, &CidSmsPage::partitionTemplateRequested, this, [this] {
        loadPartitionTemplate(m_model);
        m_cidSms->load();
    });
    connect(m_cidSms, &CidSmsPage::defaultCodesRequested, this, [this] {
        loadDefaultCodeTable(m_model);
        m_cidSms->load();
    });

    m_gauge = new QProgressBar(central);
    m_gauge->setObjectName(QStringLiteral("ProgressBar1"));
    m_gauge->hide();
    column->addWidget(m_gauge);
    column->addWidget(buildButtonRow());

    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = makeLabel(QStringLiteral("StatusPanel%1").arg(i), bar);
        m_panels[i]->setMinimumWidth(i == 3 ? 300 : 110);
        bar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    keepMessageWhole(m_panels[3]);

    connect(m_pages, &QTabWidget::currentChanged, this, &ModuleConfiguratorWindow::pageShown);
    connect(m_other, &OtherPage::pstnSendRequested, this, &ModuleConfiguratorWindow::pstnSend);
    connect(gprs, &GprsPage::modeChosen, this, [this](int mode) {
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
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_send = makeButton(QStringLiteral("BitBtn1"), row);
    m_read = makeButton(QStringLiteral("BitBtn2"), row);
    QPushButton* quit = makeButton(QStringLiteral("BitBtn3"), row);
    QPushButton* restart = makeButton(QStringLiteral("BitBtn4"), row);
    for (QPushButton* button : {m_send, m_read, quit, restart}) {
        button->setMinimumSize(110, 34);
        buttons->addWidget(button);
    }
    // The way out of an operation that does not finish (no module, wrong port): usable only
    // while the sequencer is busy; Esc does the same.
    m_stop = makeButton(QStringLiteral("StopButton"), row);
    m_stop->setMinimumSize(110, 34);
    m_stop->setEnabled(false);
    buttons->addWidget(m_stop);
    connect(m_stop, &QPushButton::clicked, this, &ModuleConfiguratorWindow::stopOperation);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("StopShortcut"));
    connect(escape, &QShortcut::activated, this, &ModuleConfiguratorWindow::stopOperation);
    buttons->addSpacing(12);
    for (const char* name : {"MemoryLoad", "SirenUpload", "FastImageWrite"}) {
        QPushButton* button = makeButton(QString::fromLatin1(name), row);
        button->hide();
        // The two uploads are enabled by the voice upload's functions.
        button->setEnabled(name == std::string_view("MemoryLoad"));
        buttons->addWidget(button);
    }
    connect(row->findChild<QPushButton*>(QStringLiteral("MemoryLoad")), &QPushButton::clicked, this,
            [this] {
                // The server fields come from the settings (or presets the embedding program
                // gave); no address is built in.
                GprsPresets defaults{
                    SettingsStore::ReadSetting(settingsKey(), setting::kGprsApn).trimmed(),
                    SettingsStore::ReadSetting(settingsKey(), setting::kGprsServer).trimmed()};
                if (defaults.apn.isEmpty() && defaults.server.isEmpty() && m_presetsGiven)
                    defaults = m_presets;
                if (defaults.apn.isEmpty() && defaults.server.isEmpty()) {
                    prompter().inform(this, uiText(TextId::NoGprsDefaults, m_language));
                    loadPartitionTemplate(m_model);
                    loadDefaultCodeTable(m_model);
                } else {
                    config::memoryLoad(m_model, defaults);
                }
                refreshAfterModelChange();
            });
    buttons->addStretch();
    m_clockLabel = makeLabel(QStringLiteral("ClockLabel"), row);
    m_clockLabel->hide();
    buttons->addWidget(m_clockLabel);
    m_brand = makeLabel(QStringLiteral("BrandLabel"), row);
    QFont brandFont = m_brand->font();
    brandFont.setPointSizeF(brandFont.pointSizeF() * 2.2);
    brandFont.setBold(true);
    brandFont.setItalic(true);
    m_brand->setFont(brandFont);
    m_brand->setStyleSheet(QStringLiteral("color:#1d3f7a;"));
    buttons->addWidget(m_brand);

    connect(m_send, &QPushButton::clicked, this, &ModuleConfiguratorWindow::sendAll);
    connect(m_read, &QPushButton::clicked, this, &ModuleConfiguratorWindow::readAll);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    connect(restart, &QPushButton::clicked, this, &ModuleConfiguratorWindow::restartModule);
    return row;
}

void ModuleConfiguratorWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [bar](const char* name) {
        QMenu* menu = bar->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        return menu;
    };
    auto addItem = [this](QWidget* menu, const char* name, const QString& text = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        return action;
    };

    QMenu* functions = addMenu("Funcik1");
    connect(addItem(functions, "GSMsoftververzi1"), &QAction::triggered, this,
            [this] { m_session->commands().queryVersion(); });
    // The status window behind this item is not part of this window yet; the modem items are
    // enabled by the modem functions.
    addItem(functions, "Modulllapotmegjelentse1")->setEnabled(false);
    connect(addItem(functions, "GSMraszinkronozsa1"), &QAction::triggered, this,
            [this] { m_session->commands().syncClock(); });
    addFullSendItem(functions);
    addItem(functions, "SIMPINkdkikapcsolsa1")->setEnabled(false);
    addItem(functions, "Voicehvstest1")->setEnabled(false);
    addItem(functions, "Adathvsellenrzs1")->setEnabled(false);
    addItem(functions, "SMStest1")->setEnabled(false);
    addItem(functions, "IMEInumber1")->setEnabled(false);
    addItem(functions, "Monitor1")->setEnabled(false);
    QAction* log = addItem(functions, "Naplkiolvassa1");
    log->setEnabled(false);
    log->setVisible(false);
    QAction* chart = addItem(functions, "Karbantarts1");
    chart->setEnabled(false);
    chart->setVisible(false);
    functions->addSeparator();
    connect(addItem(functions, "Kilps1"), &QAction::triggered, this, &QWidget::close);

    QMenu* settings = addMenu("Belltsok1");
    auto* languages = new QActionGroup(this);
    const struct {
        const char* name;
        int text;
        Language language;
    } languageItems[] = {{"Magyar1", 0, Language::Hungarian},
                         {"English1", 1, Language::English},
                         {"German1", 2, Language::German},
                         {"Sloven1", 3, Language::Slovenian}};
    // Each language under its own name, whatever the window's language.
    const QStringList names =
        uiText(TextId::LanguageMenuItems, Language::Hungarian).split(QLatin1Char('|'));
    for (const auto& item : languageItems) {
        QAction* action = addItem(settings, item.name, names.value(item.text));
        action->setCheckable(true);
        languages->addAction(action);
        const Language language = item.language;
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
    settings->addSeparator();
    addItem(settings, "Kpernyfelbontsbelltsa1")->setEnabled(false);
    addSafeWriteMenuItems(settings);

    // The own-profile items are kept hidden; the menu itself follows the edition and kind.
    QMenu* profile = addMenu("SajtProfil1");
    QAction* deny = addItem(profile, "ilts1");
    deny->setCheckable(true);
    deny->setChecked(true);
    deny->setVisible(false);
    connect(deny, &QAction::toggled, this, [this](bool on) {
        SettingsStore::WriteSetting(settingsKey(), setting::kCustom,
                                    on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    QAction* saveOwn = addItem(profile, "Ments1");
    saveOwn->setVisible(false);
    connect(saveOwn, &QAction::triggered, this, &ModuleConfiguratorWindow::saveCustomProfile);

    QMenu* manuals = addMenu("Lersok1");
    addItem(manuals, "Bektsirajz1")->setEnabled(false);

    // "Segítség" opens a menu of what an installer hands on after the job. There is no help
    // text to show, so no item promises one.
    QAction* help = addItem(bar, "Help1");
    auto* helpMenu = new QMenu(this);
    helpMenu->setObjectName(QStringLiteral("HelpMenu1"));
    help->setMenu(helpMenu);
    // The configuration counts as read once a read has finished in this window.
    auto readDone = std::make_shared<bool>(false);
    connect(&m_session->sequencer(), &link::CommandSequencer::finished, this,
            [readDone](link::Outcome outcome) {
                if (outcome == link::Outcome::ReadAll)
                    *readDone = true;
            });
    connect(addItem(helpMenu, "DiagnosticsBundle1"), &QAction::triggered, this, [this, readDone] {
        saveDiagnosticsBundle(this, prompter(), m_edition, *readDone ? &m_model : nullptr, m_kind,
                              m_language);
    });
    connect(addItem(helpMenu, "InstallationReport1"), &QAction::triggered, this, [this] {
        saveInstallationReport(this, prompter(), m_model, m_kind,
                               m_versionKnown ? m_session->sequencer().moduleSoftwareVersion : -1,
                               m_language);
    });
    connect(addItem(bar, "Verzi1"), &QAction::triggered, this,
            [this] { prompter().inform(this, versionMenuMessage(m_edition.code)); });
    QAction* contact = addItem(bar, "Contact1");
    contact->setEnabled(false);
    contact->setVisible(false);
}

void ModuleConfiguratorWindow::connectSession() {
    link::CommandSequencer& seq = m_session->sequencer();
    seq.setPortGate([this] { return !m_portGate || m_portGate(); });
    seq.setPortNameSource([this] { return portName(); });
    seq.setLanguage(m_language);

    connect(&seq, &link::CommandSequencer::activity, this,
            [this, &seq](TextId id) { setActivity(uiText(id, seq.language())); });
    connect(&seq, &link::CommandSequencer::activityCleared, this, [this] { setActivity({}); });
    connect(&seq, &link::CommandSequencer::gauge, this, [this](int value, int maximum, bool shown) {
        m_gauge->setMaximum(qMax(maximum, 1));
        m_gauge->setValue(qMin(value, m_gauge->maximum()));
        m_gauge->setVisible(shown);
    });
    connect(&seq, &link::CommandSequencer::stateChanged, this,
            [this](int state) { m_stop->setEnabled(state != 0); });
    connect(&seq, &link::CommandSequencer::transferControlsEnabled, this, [this](bool enabled) {
        m_send->setEnabled(enabled);
        m_read->setEnabled(enabled);
    });
    connect(&seq, &link::CommandSequencer::finished, this, [this](link::Outcome outcome) {
        if (outcome == link::Outcome::ReadAll)
            onReadFinished();
        else if (outcome == link::Outcome::SendAll)
            onSendFinished();
    });
    connectSafeWrite();
    connect(&seq, &link::CommandSequencer::versionChanged, this, [this](int version) {
        m_panels[2]->setText(QStringLiteral("Sw: ") + gsm::ModuleCommands::formatVersion(version));
        m_versionKnown = true;
        updateVisibility();
    });
    connect(&seq, &link::CommandSequencer::portOpened, this,
            [this](const QString& name) { showPortName(m_panels[0], name); });
    auto* trouble = new PortTrouble(
        m_session->serialLink(), [this] { return m_language; }, this);
    connect(trouble, &PortTrouble::message, m_panels[3], &QLabel::setText);
    connect(trouble, &PortTrouble::recovered, this, [this](const QString& back) {
        m_portNotice = back;
        m_panels[3]->setText(m_portNotice + QLatin1Char(' ') + m_activity);
    });
    connect(trouble, &PortTrouble::otherDevice, this, [this] {
        // The message stays: the stop's own activity text would hide why it stopped.
        const QString why = m_panels[3]->text();
        stopOperation();
        m_panels[3]->setText(why);
    });
    connect(&seq, &link::CommandSequencer::silenceChanged, this, [this, trouble](bool silent) {
        // The repetition goes on; the panel tells which port is silent until a reply comes,
        // and what the port doctor sees that could keep it silent.
        if (!silent) {
            m_panels[3]->setText(
                m_portNotice.isEmpty() ? m_activity : m_portNotice + QLatin1Char(' ') + m_activity);
            return;
        }
        const QString port = m_session->serialLink().portName();
        m_panels[3]->setText(
            trouble->silenceNotice(port, m_session->serialLink().isOpen(), TextId::NoReply));
    });
    connect(&seq, &link::CommandSequencer::ticked, this, [this] {
        if (m_edition.code == 50)
            m_clockLabel->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    connect(&m_session->commands(), &gsm::ModuleCommands::versionMessage, this,
            [this](const QString& text) { prompter().inform(this, text); });
}

QString ModuleConfiguratorWindow::portName() const {
    if (m_portSource)
        return m_portSource();
    if (!m_portOverride.isEmpty())
        return m_portOverride;
    const QString stored = SettingsStore::ReadSetting(settingsKey(), setting::kComPort);
    return stored.isEmpty() ? setting::kDefaultComPort : stored;
}

void ModuleConfiguratorWindow::setActivity(const QString& text) {
    m_activity = text;
    m_portNotice.clear();
    m_panels[3]->setText(text);
}

void ModuleConfiguratorWindow::setModuleSoftwareVersion(int version) {
    m_session->sequencer().moduleSoftwareVersion = version;
    m_panels[2]->setText(QStringLiteral("Sw: ") + gsm::ModuleCommands::formatVersion(version));
}

void ModuleConfiguratorWindow::openForKind(int kind) {
    openForKind(kind, QString());
}

void ModuleConfiguratorWindow::openForKind(int kind, const QString& deviceText) {
    // A module of another kind has not been read yet.
    if (kind != m_kind)
        m_moduleImage.reset();
    m_kind = kind;
    m_session->sequencer().deviceKind = kind;
    m_versionKnown = false;
    const KindProfile profile = kindProfile(kind, m_edition.code);
    m_panels[1]->setText(deviceText.isEmpty() ? profile.deviceText : deviceText);
    // Kind 80 has one input pair only; input 4's SMS choice is not offered.
    if (auto* sms4 = findChild<PhonePickList*>(QStringLiteral("SMSst4")))
        sms4->setEnabled(kind != 80 && sms4->isEnabled());
    updateVisibility();
    if (!m_pages->isTabVisible(m_pages->currentIndex()))
        m_pages->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    if (m_ticking)
        m_clock->start();
    activate();
    pageShown(m_pages->currentIndex());
}

bool ModuleConfiguratorWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && m_kind != 0)
        activate();
    return QMainWindow::event(e);
}

void ModuleConfiguratorWindow::activate() {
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
        findChild<QAction*>(QStringLiteral("ilts1"))->setChecked(true);

    const CompanySetting company = activateCompany(m_edition, m_companyFlag);
    m_companyFlag = company.flag;
    m_session->transfer().setCompanyFlag(m_companyFlag);
    m_brand->setText(editionBrandText(m_edition.code, company.brand));
    setWindowTitle(editionTitle(m_edition.code));

    QPalette palette = centralWidget()->palette();
    palette.setColor(QPalette::Window, m_edition.code == 50
                                           ? QApplication::palette().color(QPalette::Button)
                                           : kBackground);
    centralWidget()->setPalette(palette);

    const bool firstActivation = !m_firstActivationDone;
    if (!m_firstActivationDone) {
        m_firstActivationDone = true;
        applyFirstActivationDefaults();
        if (!findChild<QAction*>(QStringLiteral("ilts1"))->isChecked())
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
    static const char* const items[] = {"Magyar1", "English1", "German1", "Sloven1"};
    if (auto* item = findChild<QAction*>(QString::fromLatin1(items[static_cast<int>(m_language)])))
        item->setChecked(true);
    // Every page: the names of empty places follow the language on pages not shown as well.
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
}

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

void ModuleConfiguratorWindow::applyFirstActivationDefaults() {
    applyStartingValues(m_model, m_edition.code, m_language);
    if (m_model.text(QStringLiteral("Edit6")).isEmpty())
        m_model.setValue(QStringLiteral("Edit6"), kindProfile(m_kind, m_edition.code).moduleName);
    if (m_model.text(QStringLiteral("Edit7")).isEmpty())
        m_model.setValue(
            QStringLiteral("Edit7"),
            uiLocale(m_language).toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    refreshAfterModelChange();
}

void ModuleConfiguratorWindow::applyScreenScale() {
    const QString scale =
        readSettingOrDefault(settingsKey(), setting::kMonitor, QStringLiteral("2"));
    // "0" … "4": 1/2, 2/3, unchanged, 4/3, 5/3 of the designed size.
    static const std::array<std::pair<int, int>, 5> factors = {
        {{1, 2}, {2, 3}, {1, 1}, {4, 3}, {5, 3}}};
    bool ok = false;
    const int index = scale.toInt(&ok);
    if (!ok || scale.size() != 1 || index < 0 || index > 4 || index == 2)
        return;
    const auto [num, den] = factors[static_cast<std::size_t>(index)];
    // Only the frame would leave the controls at their size: text, controls and spacing
    // follow, so that the window really fits a small or a large screen.
    const QSize designed = size();
    scaleWidgetTree(this, num, den);
    // Page tabs keep some padding of their own, so on a shrunk window they would no longer
    // fit and hide behind scroll arrows; the window keeps them all in view instead.
    if (num < den)
        m_pages->setUsesScrollButtons(false);
    resize(designed.width() * num / den, designed.height() * num / den);
    move(5, 5);
}

void ModuleConfiguratorWindow::updateVisibility() {
    VisibilityState state;
    state.kind = m_kind;
    state.edition = m_edition.code;
    state.versionKnown = m_versionKnown;
    state.version = m_session->sequencer().moduleSoftwareVersion;
    state.serviceMode = m_serviceMode;
    applyVisibility(this, m_pages, state);
}

void ModuleConfiguratorWindow::pageShown(int index) {
    const int previous = m_previousPage;
    m_previousPage = index;
    QWidget* page = m_pages->widget(index);
    if (!page)
        return;
    QWidget* left = m_pages->widget(previous);
    if (left == m_other && m_kind != 0 &&
        findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().size() != 4)
        prompter().inform(this, windowMessage(WindowMessage::SecurityCode, m_language));
    static const QStringList unused = {QStringLiteral("TabSheet6"), QStringLiteral("TabSheet7"),
                                       QStringLiteral("TabSheet8"), QStringLiteral("TabSheet9")};
    if (unused.contains(page->objectName())) {
        m_pages->setCurrentIndex(0);
        return;
    }
    PickListRefresher(this, m_model, m_language).refresh(page->objectName(), m_kind);
    m_accentWarningShown = false;
}

void ModuleConfiguratorWindow::refreshAfterModelChange() {
    m_binder->pushAll();
    findChild<GprsPage*>()->applyModeRule();
    m_cidSms->load();
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
}

ImageContext ModuleConfiguratorWindow::imageContext() const {
    return {m_kind, SettingsStore::ReadSetting(settingsKey(), setting::kCompany), m_edition.code,
            m_presets};
}

void ModuleConfiguratorWindow::showDecodedImage() {
    DecodeImage(m_session->sequencer().image(), m_model, imageContext());
    applyDecodedRules();
}

void ModuleConfiguratorWindow::applyDecodedRules() {
    refreshAfterModelChange();
    // The rules that follow a decoded value; the input type rule is not one of them.
    m_outputs->applyTypeRule(1);
    m_outputs->applyTypeRule(2);
    m_lifeSignal->applySwitchRule();
    m_other->applyRedirectionRule();
    m_temperature->applyLimitRules();
}

void ModuleConfiguratorWindow::readAll() {
    if (!resolveUnsentEdits())
        return;
    m_session->transfer().readAll();
}

void ModuleConfiguratorWindow::sendAll() {
    // A code of 1-3 characters would be left out of the image while the send reports success.
    if (!securityCodeSendable(m_model.text(QStringLiteral("Edit1")))) {
        prompter().inform(this, windowMessage(WindowMessage::SecurityCode, m_language));
        return;
    }
    m_sendFull = std::exchange(m_fullSendWanted, false);
    PickListRefresher(this, m_model, m_language).refreshAll(m_kind);
    link::CommandSequencer& seq = m_session->sequencer();
    m_session->transfer().setCompanyFlag(m_companyFlag);
    EncodeImage(m_model, seq.image(), imageContext());
    // Encoding unchecks the items of absent numbers; show that on the pages.
    m_binder->pushAll();
    if (!confirmSend())
        return;
    startSend();
}

void ModuleConfiguratorWindow::pstnSend() {
    link::CommandSequencer& seq = m_session->sequencer();
    EncodeImage(m_model, seq.image(), imageContext());
    m_binder->pushAll();
    m_pstnSending = true;
    m_session->transfer().pstnSend();
}

void ModuleConfiguratorWindow::saveProfile() {
    link::ConfigImage& image = m_session->sequencer().image();
    EncodeImage(m_model, image, imageContext());
    m_binder->pushAll();
    const QString path = prompter().saveFileName(this, QStringLiteral("Save File (*.dat)"));
    if (path.isEmpty())
        return;
    const FileResult result = ProfileFile::write(path, image, m_model, m_kind);
    m_binder->pushAll();
    if (!result)
        prompter().inform(this, result.error);
    else
        m_edits->markClean();
}

void ModuleConfiguratorWindow::openProfile() {
    if (!resolveUnsentEdits())
        return;
    const QString path =
        prompter().openFileName(this, QStringLiteral("Save File (*.dat);;All (*.*)"));
    if (!path.isEmpty())
        openProfileFile(path);
}

bool ModuleConfiguratorWindow::openProfileFile(const QString& path) {
    // Any file would fill the image; only a profile of this window's kind may.
    if (const ProfileCheck check = checkProfileFile(path, m_kind, m_language); !check.ok()) {
        prompter().inform(this, check.message);
        return false;
    }
    const FileResult result =
        ProfileFile::open(path, m_session->sequencer().image(), m_model, imageContext());
    if (!result) {
        prompter().inform(this, result.error);
        return false;
    }
    applyDecodedRules();
    m_edits->markClean();
    return true;
}

void ModuleConfiguratorWindow::saveCustomProfile() {
    const FileResult result =
        CustomProfile::save(CustomProfile::pathIn(m_startFolder), m_session->sequencer().image());
    if (!result)
        prompter().inform(this, result.error);
}

void ModuleConfiguratorWindow::loadCustomProfile() {
    // A missing or short own profile is no reason to bother the user.
    if (CustomProfile::load(CustomProfile::pathIn(m_startFolder), m_session->sequencer().image(),
                            m_model, imageContext()))
        applyDecodedRules();
}

void ModuleConfiguratorWindow::stopOperation() {
    m_session->abort();
}

void ModuleConfiguratorWindow::restartModule() {
    if (prompter().confirm(this, uiText(TextId::RestartQuestion, m_language)))
        m_session->commands().restart();
}

void ModuleConfiguratorWindow::smsTextEdited(const QString& text) {
    if (m_accentWarningShown || !endsWithAccentedLetter(text))
        return;
    m_accentWarningShown = true;
    prompter().inform(this, windowMessage(WindowMessage::AccentWarning, m_language));
}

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
    m_clock->stop();
    m_session->serialLink().close();
    e->accept();
    emit closed();
}

} // namespace quorda::config::ui
