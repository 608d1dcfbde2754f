#include "ui/devices/GprsTrackerWindow.h"

#include "base/LanguageState.h"
#include "devices/TrackerTexts.h"
#include "ui/common/MessageFit.h"
#include "ui/common/Prompter.h"
#include "ui/sites/WindowRecorder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace quorda::devices::ui {

GprsTrackerWindow::GprsTrackerWindow(const ShellContext& context,
                                     std::unique_ptr<link::SerialLink> link, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_link(std::move(link)),
      m_session(*m_link, context.portReleased), m_clock(m_session.trackerLink()) {
    setObjectName(QStringLiteral("GprsTrackerWindow"));
    m_ownPrompter = std::make_unique<config::ui::MessageBoxPrompter>();
    m_prompter = m_ownPrompter.get();

    auto* central = new QWidget(this);
    auto* form = new QFormLayout;
    m_ipCaption = new QLabel(central);
    m_portCaption = new QLabel(central);
    m_apnCaption = new QLabel(central);
    m_ip = new QLineEdit(central);
    m_ip->setObjectName(QStringLiteral("ipEdit"));
    m_ip->setMaxLength(kIpLength);
    m_port = new QLineEdit(central);
    m_port->setObjectName(QStringLiteral("portEdit"));
    m_port->setMaxLength(kPortLength);
    m_apn = new QLineEdit(central);
    m_apn->setObjectName(QStringLiteral("apnEdit"));
    // 31: the 0xFF after a 32nd character would cover the IP address's first one.
    m_apn->setMaxLength(kApnMaxLength);
    form->addRow(m_ipCaption, m_ip);
    form->addRow(m_portCaption, m_port);
    form->addRow(m_apnCaption, m_apn);
    m_gSensor = new QCheckBox(central);
    m_gSensor->setObjectName(QStringLiteral("gSensorBox"));

    m_send = new QPushButton(central);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_read = new QPushButton(central);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_quit = new QPushButton(central);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    m_stop = new QPushButton(central);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_stop->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_send);
    buttons->addWidget(m_read);
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(form);
    layout->addWidget(m_gSensor);
    layout->addStretch(1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setCentralWidget(central);
    auto* recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    recorder->placeBar(layout, layout->count() - 1);
    recorder->follow(m_session);

    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 4 ? 240 : 60);
        statusBar()->addWidget(m_panels[i], i == 4 ? 1 : 0);
    }
    config::ui::keepMessageWhole(m_panels[4]);

    m_presetsMenu = menuBar()->addMenu(QString());
    for (const QString& preset : gprsTrackerPresets()) {
        QAction* action = m_presetsMenu->addAction(preset);
        connect(action, &QAction::triggered, this,
                [this, preset] { m_ip->setText(paddedIp(preset)); });
    }
    m_commandsMenu = menuBar()->addMenu(QString());
    m_readAction = m_commandsMenu->addAction(QString());
    m_writeAction = m_commandsMenu->addAction(QString());
    m_otherMenu = menuBar()->addMenu(QString());
    m_versionAction = m_otherMenu->addAction(QString());
    m_wavecom = m_otherMenu->addAction(QString());
    m_wavecom->setObjectName(QStringLiteral("wavecomAction"));
    m_wavecom->setCheckable(true);
    m_exitAction = m_otherMenu->addAction(QString());

    connect(m_read, &QPushButton::clicked, this, &GprsTrackerWindow::read);
    connect(m_readAction, &QAction::triggered, this, &GprsTrackerWindow::read);
    connect(m_send, &QPushButton::clicked, this, &GprsTrackerWindow::send);
    connect(m_writeAction, &QAction::triggered, this, &GprsTrackerWindow::send);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_stop, &QPushButton::clicked, this, &GprsTrackerWindow::stopRun);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_versionAction, &QAction::triggered, this,
            [this] { inform(text(TextId::GprsTrackerVersionText)); });
    for (QLineEdit* edit : {m_ip, m_port, m_apn})
        connect(edit, &QLineEdit::textChanged, this, &GprsTrackerWindow::fieldChanged);

    TrackerLink& trackerLink = m_session.trackerLink();
    connect(&trackerLink, &TrackerLink::txChanged, this, [this](int count) {
        m_panels[0]->setText(text(TextId::GprsTrackerTx) + QString::number(count));
    });
    // The device gives no acceptable answer: panel 4 says so while the link goes on asking.
    connect(&trackerLink, &TrackerLink::answeringChanged, this, [this] { showOperation(); });
    connect(&m_session, &GprsTrackerSession::badSumsChanged, this, [this](int count) {
        m_panels[2]->setText(text(TextId::GprsTrackerErrors) + QString::number(count));
    });
    connect(&m_session, &GprsTrackerSession::progressed, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(value);
    });
    connect(&m_session, &GprsTrackerSession::readDone, this, [this] {
        if (m_session.variant() == GprsTrackerSession::Variant::New)
            setOperation(TextId::ReadDone);
        fillFromDevice();
        setRunning(false);
        QApplication::beep();
    });
    connect(&m_session, &GprsTrackerSession::sendDone, this, [this] {
        setOperation(TextId::GprsTrackerWriteOk);
        setRunning(false);
    });
    connect(&m_session, &GprsTrackerSession::kindRefused, this, [this](int found, int expected) {
        setRunning(false);
        inform(text(TextId::DeviceKindRefused).arg(found).arg(expected));
    });

    resize(600, 280);
    setLanguage(context.language ? languageFromIndex(context.language->configuratorIndex())
                                 : Language::Hungarian);
}

GprsTrackerWindow::~GprsTrackerWindow() {
    m_clock.stop();
    m_session.stop();
    m_link->close();
}

void GprsTrackerWindow::setLanguage(Language language) {
    m_language = language;
    setWindowTitle(text(TextId::GprsTrackerTitle));
    m_ipCaption->setText(text(TextId::GprsTrackerIp));
    m_portCaption->setText(text(TextId::GprsTrackerPort));
    m_apnCaption->setText(text(TextId::GprsTrackerApn));
    m_gSensor->setText(text(TextId::GprsTrackerGSensor));
    m_send->setText(text(TextId::TrackerSendButton));
    m_read->setText(text(TextId::TrackerReadButton));
    m_quit->setText(text(TextId::TrackerQuitButton));
    m_stop->setText(text(TextId::TrackerStopButton));
    m_presetsMenu->setTitle(text(TextId::GprsTrackerPresetsMenu));
    m_commandsMenu->setTitle(text(TextId::GprsTrackerCommandsMenu));
    m_readAction->setText(text(TextId::GprsTrackerReadItem));
    m_writeAction->setText(text(TextId::GprsTrackerWriteItem));
    m_otherMenu->setTitle(text(TextId::GprsTrackerOtherMenu));
    m_versionAction->setText(text(TextId::GprsTrackerVersionItem));
    m_wavecom->setText(text(TextId::GprsTrackerWavecom));
    m_exitAction->setText(text(TextId::GprsTrackerExitItem));
    m_panels[0]->setText(text(TextId::GprsTrackerTx) +
                         QString::number(m_session.trackerLink().txCount()));
    m_panels[2]->setText(text(TextId::GprsTrackerErrors) +
                         QString::number(m_session.trackerLink().badSumCount()));
    showOperation();
}

void GprsTrackerWindow::showEvent(QShowEvent* event) {
    if (m_context.language)
        setLanguage(languageFromIndex(m_context.language->configuratorIndex()));
    QMainWindow::showEvent(event);
}

void GprsTrackerWindow::start(int state) {
    Q_UNUSED(state); // shown idle
    const QString port = m_context.portName ? m_context.portName() : QString();
    m_link->setPortName(port);
    m_link->setBaudRate(kBaud);
    config::ui::showPortName(m_panels[1], port);
    m_clock.start();
}

void GprsTrackerWindow::setOperation(TextId id) {
    m_operation = id;
    showOperation();
}

void GprsTrackerWindow::showOperation() {
    if (!m_session.trackerLink().answering())
        m_panels[4]->setText(text(TextId::TrackerNotAnswering).arg(m_link->portName()));
    else if (m_operation != TextId::Count)
        m_panels[4]->setText(text(m_operation));
}

void GprsTrackerWindow::stopRun() {
    m_session.stop();
    setRunning(false);
}

void GprsTrackerWindow::setRunning(bool running) {
    // Buttons and menu commands stay off while a run goes: a second run would start over a
    // half-done one.
    m_send->setEnabled(!running);
    m_read->setEnabled(!running);
    m_readAction->setEnabled(!running);
    m_writeAction->setEnabled(!running);
    m_wavecom->setEnabled(!running);
    m_stop->setEnabled(running);
    m_progress->setVisible(running);
    if (running)
        m_progress->setValue(0);
}

void GprsTrackerWindow::read() {
    if (m_session.busy())
        return;
    const bool old = m_wavecom->isChecked();
    m_session.setVariant(old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New);
    setOperation(old ? TextId::GprsTrackerReadOld : TextId::GprsTrackerReadNew);
    m_session.read();
    setRunning(true);
    m_clock.start();
}

void GprsTrackerWindow::send() {
    if (m_session.busy())
        return;
    const bool old = m_wavecom->isChecked();
    m_session.setVariant(old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New);
    TrackerSettings wanted = m_session.settings();
    wanted.ip = m_ip->text();
    wanted.port = m_port->text();
    wanted.apn = m_apn->text();
    wanted.gSensorOff = m_gSensor->isChecked();
    switch (m_session.send(wanted)) {
    case GprsTrackerSession::SendRefusal::Field:
        inform(text(trackerFieldText(m_session.fieldError())));
        return;
    case GprsTrackerSession::SendRefusal::NotRead:
        inform(text(TextId::GprsTrackerNotRead));
        return;
    case GprsTrackerSession::SendRefusal::None:
        break;
    }
    setOperation(old ? TextId::GprsTrackerWriteOld : TextId::GprsTrackerWriteNew);
    setRunning(true);
    m_clock.start();
}

void GprsTrackerWindow::fieldChanged() {
    if (m_checkingIp)
        return;
    if (!ipLastCharacterAllowed(m_ip->text())) {
        m_checkingIp = true;
        m_ip->clear();
        m_checkingIp = false;
        inform(text(TextId::GprsTrackerBadCharacter));
    }
}

void GprsTrackerWindow::fillFromDevice() {
    const TrackerSettings& s = m_session.settings();
    m_checkingIp = true;
    m_ip->setText(s.ip);
    if (m_session.variant() == GprsTrackerSession::Variant::New) {
        m_port->setText(s.port);
        m_apn->setText(s.apn);
        m_gSensor->setChecked(s.gSensorOff);
    }
    m_checkingIp = false;
}

void GprsTrackerWindow::inform(const QString& message) {
    m_prompter->inform(this, message);
}

void GprsTrackerWindow::closeEvent(QCloseEvent* event) {
    m_clock.stop();
    m_session.stop();
    m_link->close();
    event->accept();
    emit closed();
    if (m_context.endProgram)
        m_context.endProgram();
}

} // namespace quorda::devices::ui
