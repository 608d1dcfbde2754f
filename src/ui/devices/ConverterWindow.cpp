#include "ui/devices/ConverterWindow.h"

#include "devices/ConverterMemory.h"
#include "ui/common/Prompter.h"
#include "ui/devices/ControlNames.h"
#include "ui/devices/ConverterHelpWindow.h"
#include "ui/devices/DeviceRunNotice.h"
#include "ui/sites/WindowRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::devices::ui {

ConverterWindow::ConverterWindow(std::unique_ptr<link::SerialLink> port, QWidget* parent)
    : QMainWindow(parent), m_port(std::move(port)),
      m_session(converterMap(), *m_port, DeviceLink::kDeviceWindowTiming) {
    setObjectName(control::kConverterWindow);
    m_form = new MemoryMapForm(converterMap(), this);
    m_help = new ConverterHelpWindow(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_deviceLabel = MemoryMapForm::makeDeviceLabel(central);
    m_versionLabel = new QLabel(central);
    m_versionLabel->setObjectName(control::kVersionLabel);
    layout->addWidget(m_deviceLabel);
    layout->addWidget(m_versionLabel);

    auto* grid = new QGridLayout;
    int r = 0;
    auto addRow = [&](TextId caption, QWidget* input, QWidget* extra = nullptr) {
        grid->addWidget(m_form->caption(caption, central), r, 0);
        grid->addWidget(input, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
        ++r;
    };
    const struct {
        QLatin1String field;
        TextId caption;
        TextId items;
    } choices[] = {
        {field::kBackupPath, TextId::ConverterBackupPath, TextId::ConverterBackupPathItems},
        {field::kExternalCommunication, TextId::ConverterExternal, TextId::ConverterExternalItems},
        {field::kLineSimulator, TextId::ConverterLineSimulator,
         TextId::ConverterLineSimulatorItems},
    };
    for (const auto& row : choices)
        addRow(row.caption, m_form->choice(row.field, row.items, central));

    m_account = m_form->digits(field::kAccount, central);
    // White again after a refused send.
    connect(m_account, &QLineEdit::textEdited, this,
            [this] { m_account->setStyleSheet(QString()); });
    connect(m_form, &MemoryMapForm::valuesShown, this,
            [this] { m_account->setStyleSheet(QString()); });
    addRow(TextId::ConverterAccount, m_account);
    m_apn = m_form->text(field::kApn, central);
    addRow(TextId::ConverterApn, m_apn);
    m_sensitivity = m_form->number(field::kSensitivity, central);
    m_reset = new QPushButton(central);
    m_reset->setObjectName(control::kResetButton);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_sensitivity->setValue(kConverterSensitivityReset);
        m_form->markEdited(field::kSensitivity);
    });
    addRow(TextId::ConverterSensitivity, m_sensitivity, m_reset);

    m_rows = m_form->messages(central);
    for (const MemoryMapForm::MessageRow& row : std::as_const(m_rows)) {
        grid->addWidget(row.box, r, 0);
        grid->addWidget(row.text, r, 1);
        ++r;
    }
    layout->addLayout(grid);

    m_restart = new QPushButton(central);
    m_restart->setObjectName(control::kRestartButton);
    m_bar = MemoryMapForm::makeTransferBar(central, layout, m_restart);
    setCentralWidget(central);
    auto* recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    recorder->placeBar(layout, layout->count() - 1);
    recorder->follow(m_session);
    connect(m_restart, &QPushButton::clicked, this,
            [this] { command(ConverterCommand::Restart, TextId::ConverterRestartQuestion); });
    connect(m_bar.send, &QPushButton::clicked, this, &ConverterWindow::startSend);
    connect(m_bar.read, &QPushButton::clicked, this, &ConverterWindow::startRead);
    connect(m_bar.quit, &QPushButton::clicked, this, &QWidget::close);

    m_helpMenu = menuBar()->addMenu(QString());
    m_description = m_helpMenu->addAction(QString());
    m_description->setObjectName(control::kDescriptionAction);
    connect(m_description, &QAction::triggered, this, [this] {
        m_help->setLanguage(m_language);
        m_help->showOver(this);
    });
    m_extraMenu = menuBar()->addMenu(QString());
    m_telnet = m_extraMenu->addAction(QString());
    m_telnet->setObjectName(control::kTelnetAction);
    connect(m_telnet, &QAction::triggered, this,
            [this] { command(ConverterCommand::Telnet, TextId::ConverterTelnetQuestion); });
    m_route = m_extraMenu->addAction(QString());
    m_route->setObjectName(control::kRouteAction);
    connect(m_route, &QAction::triggered, this,
            [this] { command(ConverterCommand::GsmRoute, TextId::ConverterRouteQuestion); });
    m_version = m_extraMenu->addAction(QString());
    m_version->setObjectName(control::kVersionAction);
    connect(m_version, &QAction::triggered, this,
            [this] { prompter().inform(this, uiText(TextId::ConverterAbout, m_language)); });

    m_notice = new DeviceRunNotice(
        m_session, m_bar.message, m_bar.stop, [this] { return m_language; }, this);
    connect(&m_session, &DeviceSession::busyChanged, this, &ConverterWindow::updateButtons);
    connect(&m_session, &DeviceSession::versionRead, this, [this](int version) {
        m_versionKnown = true;
        m_versionLabel->setText(uiText(TextId::ConverterVersionPrefix, m_language) +
                                QString::number(version));
        updateButtons();
    });
    m_form->follow(m_session, m_bar.progress);
    connect(&m_session, &DeviceSession::kindRefused, this, [this](int found, int expected) {
        prompter().inform(this,
                          uiText(TextId::DeviceKindRefused, m_language).arg(found).arg(expected));
    });

    setLanguage(Language::Hungarian);
    m_deviceLabel->setText(uiText(TextId::DeviceNotFound, Language::Hungarian));
    updateButtons();
}

ConverterWindow::~ConverterWindow() = default;

config::ui::Prompter& ConverterWindow::prompter() {
    if (m_prompter)
        return *m_prompter;
    if (!m_ownPrompter)
        m_ownPrompter = std::make_unique<config::ui::MessageBoxPrompter>();
    return *m_ownPrompter;
}

void ConverterWindow::setPortGate(std::function<bool()> gate) {
    m_session.link().setPortGate(std::move(gate));
}

void ConverterWindow::setPortNameSource(std::function<QString()> source) {
    m_session.link().setPortNameSource(std::move(source));
}

void ConverterWindow::setLanguage(Language language) {
    // Until a device has been named, the label says none was found, in the window's language.
    MemoryMapForm::retranslate(m_deviceLabel, TextId::DeviceNotFound, m_language, language);
    MemoryMapForm::retranslate(m_deviceLabel, TextId::ConverterDeviceName, m_language, language);
    m_language = language;
    setWindowTitle(uiText(TextId::ConverterTitle, language));
    m_form->setLanguage(language);
    m_apn->setPlaceholderText(uiText(TextId::ConverterApnHint, language));
    m_reset->setText(uiText(TextId::ConverterReset, language));
    const TextId captions[] = {TextId::ConverterModuleLost, TextId::ConverterServerLost,
                               TextId::ConverterServerRestored};
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].box->setText(uiText(captions[i], language));
    m_restart->setText(uiText(TextId::ConverterRestartButton, language));
    m_bar.setTexts(language);
    m_helpMenu->setTitle(uiText(TextId::ConverterHelpMenu, language));
    m_description->setText(uiText(TextId::ConverterDescriptionItem, language));
    m_extraMenu->setTitle(uiText(TextId::ConverterExtraMenu, language));
    m_telnet->setText(uiText(TextId::ConverterTelnetItem, language));
    m_route->setText(uiText(TextId::ConverterRouteItem, language));
    m_version->setText(uiText(TextId::ConverterVersionItem, language));
    if (m_versionKnown && m_session.softwareVersion() >= 0)
        m_versionLabel->setText(uiText(TextId::ConverterVersionPrefix, language) +
                                QString::number(m_session.softwareVersion()));
    m_help->setLanguage(language);
}

void ConverterWindow::setDeviceLabel(const QString& text) {
    m_deviceLabel->setText(text);
}

void ConverterWindow::showDeviceName() {
    m_deviceLabel->setText(uiText(TextId::ConverterDeviceName, m_language));
}

QString ConverterWindow::deviceLabel() const {
    return m_deviceLabel->text();
}

void ConverterWindow::startVersionQuery() {
    m_session.queryVersion();
    m_session.link().startTimer();
    updateButtons();
}

void ConverterWindow::updateButtons() {
    const bool busy = m_session.busy();
    m_bar.enable(m_versionKnown && !busy);
    m_bar.progress->setVisible(busy && m_session.run() != DeviceSession::Run::Version &&
                               m_session.run() != DeviceSession::Run::OneShot);
}

void ConverterWindow::startRead() {
    if (m_bar.start(m_session, nullptr))
        updateButtons();
}

void ConverterWindow::startSend() {
    if (m_session.busy())
        return;
    // The account rule of the converter's memory map, the same the CLI and the profile
    // loader apply.
    if (checkValue(*findField(converterMap(), field::kAccount), m_account->text()) !=
        ValueProblem::None) {
        m_account->setStyleSheet(QStringLiteral("background-color: red;"));
        prompter().inform(this, uiText(TextId::ConverterAccountRequired, m_language));
        return;
    }
    if (m_bar.start(m_session, m_form))
        updateButtons();
}

void ConverterWindow::command(ConverterCommand command, TextId question) {
    if (!prompter().confirm(this, uiText(question, m_language)))
        return;
    // A command chosen during a run ends that run; the link is started if the version query
    // never was (a window opened without the dispatcher).
    m_session.sendOneShot(converterCommandFrame(command));
    m_session.link().startTimer();
    updateButtons();
}

DeviceValues ConverterWindow::editedValues() const {
    return m_form->editedValues();
}

void ConverterWindow::showValues(const DeviceValues& values) {
    m_form->showValues(values);
}

void ConverterWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_notice->stop())
        return;
    QMainWindow::keyPressEvent(event);
}

void ConverterWindow::closeEvent(QCloseEvent* event) {
    m_session.stop();
    m_session.link().stopTimer();
    m_port->close();
    QMainWindow::closeEvent(event);
    emit closed();
}

} // namespace quorda::devices::ui
