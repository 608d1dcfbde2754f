#include "ui/devices/GprsTrackerWindow.h"

#include "devices/TrackerTexts.h"
#include "ui/common/MessageFit.h"
#include "ui/devices/ControlNames.h"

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
    : QMainWindow(parent), m_frame(*this, context, std::move(link)) {
    setObjectName(control::kGprsTrackerWindow);

    auto* central = new QWidget(this);
    auto* form = new QFormLayout;
    m_ipCaption = new QLabel(central);
    m_portCaption = new QLabel(central);
    m_apnCaption = new QLabel(central);
    m_ip = new QLineEdit(central);
    m_ip->setObjectName(control::kIpEdit);
    m_ip->setMaxLength(kIpLength);
    m_port = new QLineEdit(central);
    m_port->setObjectName(control::kPortEdit);
    m_port->setMaxLength(kPortLength);
    m_apn = new QLineEdit(central);
    m_apn->setObjectName(control::kApnEdit);
    // 31: the 0xFF after a 32nd character would cover the IP address's first one.
    m_apn->setMaxLength(kApnMaxLength);
    form->addRow(m_ipCaption, m_ip);
    form->addRow(m_portCaption, m_port);
    form->addRow(m_apnCaption, m_apn);
    m_gSensor = new QCheckBox(central);
    m_gSensor->setObjectName(control::kGSensorBox);

    m_frame.makeControls(central);
    QHBoxLayout* buttons = m_frame.buttonRow();

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(form);
    layout->addWidget(m_gSensor);
    layout->addStretch(1);
    layout->addWidget(m_frame.progress);
    layout->addLayout(buttons);
    setCentralWidget(central);
    m_frame.record(layout, layout->count() - 1);

    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(control::kPanelPrefix + QString::number(i));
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
    m_wavecom->setObjectName(control::kWavecomAction);
    m_wavecom->setCheckable(true);
    m_exitAction = m_otherMenu->addAction(QString());

    m_frame.connectButtons([this] { read(); }, [this] { send(); }, [this] { stopRun(); });
    m_frame.alsoWhileRunning = [this](bool running) {
        for (QAction* action : {m_readAction, m_writeAction, m_wavecom})
            action->setEnabled(!running);
    };
    connect(m_readAction, &QAction::triggered, this, &GprsTrackerWindow::read);
    connect(m_writeAction, &QAction::triggered, this, &GprsTrackerWindow::send);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_versionAction, &QAction::triggered, this,
            [this] { m_frame.inform(text(TextId::GprsTrackerVersionText)); });
    for (QLineEdit* edit : {m_ip, m_port, m_apn})
        connect(edit, &QLineEdit::textChanged, this, &GprsTrackerWindow::fieldChanged);

    GprsTrackerSession& session = m_frame.session;
    TrackerLink& trackerLink = session.trackerLink();
    connect(&trackerLink, &TrackerLink::txChanged, this, [this](int count) {
        m_panels[0]->setText(text(TextId::GprsTrackerTx) + QString::number(count));
    });
    // The device gives no acceptable answer: panel 4 says so while the link goes on asking.
    connect(&trackerLink, &TrackerLink::answeringChanged, this, [this] { showOperation(); });
    connect(&session, &GprsTrackerSession::badSumsChanged, this, [this](int count) {
        m_panels[2]->setText(text(TextId::GprsTrackerErrors) + QString::number(count));
    });
    connect(&session, &GprsTrackerSession::readDone, this, [this] {
        if (m_frame.session.variant() == GprsTrackerSession::Variant::New)
            setOperation(TextId::ReadDone);
        fillFromDevice();
        m_frame.setRunning(false);
        QApplication::beep();
    });
    connect(&session, &GprsTrackerSession::sendDone, this, [this] {
        setOperation(TextId::GprsTrackerWriteOk);
        m_frame.setRunning(false);
    });

    resize(600, 280);
    setLanguage(m_frame.contextLanguage());
}

// Stopped here, while every member the session's signals reach is still whole.
GprsTrackerWindow::~GprsTrackerWindow() {
    m_frame.shutDown();
}

void GprsTrackerWindow::setLanguage(Language language) {
    m_frame.language = language;
    setWindowTitle(text(TextId::GprsTrackerTitle));
    m_ipCaption->setText(text(TextId::GprsTrackerIp));
    m_portCaption->setText(text(TextId::GprsTrackerPort));
    m_apnCaption->setText(text(TextId::GprsTrackerApn));
    m_gSensor->setText(text(TextId::GprsTrackerGSensor));
    m_frame.setButtonTexts();
    m_presetsMenu->setTitle(text(TextId::GprsTrackerPresetsMenu));
    m_commandsMenu->setTitle(text(TextId::GprsTrackerCommandsMenu));
    m_readAction->setText(text(TextId::GprsTrackerReadItem));
    m_writeAction->setText(text(TextId::GprsTrackerWriteItem));
    m_otherMenu->setTitle(text(TextId::GprsTrackerOtherMenu));
    m_versionAction->setText(text(TextId::GprsTrackerVersionItem));
    m_wavecom->setText(text(TextId::GprsTrackerWavecom));
    m_exitAction->setText(text(TextId::GprsTrackerExitItem));
    m_panels[0]->setText(text(TextId::GprsTrackerTx) +
                         QString::number(m_frame.session.trackerLink().txCount()));
    m_panels[2]->setText(text(TextId::GprsTrackerErrors) +
                         QString::number(m_frame.session.trackerLink().badSumCount()));
    showOperation();
}

void GprsTrackerWindow::showEvent(QShowEvent* event) {
    if (m_frame.context.language)
        setLanguage(m_frame.contextLanguage());
    QMainWindow::showEvent(event);
}

void GprsTrackerWindow::start(int state) {
    Q_UNUSED(state); // shown idle
    config::ui::showPortName(m_panels[1], m_frame.usePort(kBaud));
    m_frame.clock.start();
}

void GprsTrackerWindow::setOperation(TextId id) {
    m_operation = id;
    showOperation();
}

void GprsTrackerWindow::showOperation() {
    if (!m_frame.session.trackerLink().answering())
        m_panels[4]->setText(m_frame.notAnsweringText());
    else if (m_operation != TextId::Count)
        m_panels[4]->setText(text(m_operation));
}

void GprsTrackerWindow::stopRun() {
    m_frame.session.stop();
    m_frame.setRunning(false);
}

void GprsTrackerWindow::read() {
    GprsTrackerSession& session = m_frame.session;
    if (session.busy())
        return;
    const bool old = m_wavecom->isChecked();
    session.setVariant(old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New);
    setOperation(old ? TextId::GprsTrackerReadOld : TextId::GprsTrackerReadNew);
    session.read();
    m_frame.runStarted();
}

void GprsTrackerWindow::send() {
    GprsTrackerSession& session = m_frame.session;
    if (session.busy())
        return;
    const bool old = m_wavecom->isChecked();
    session.setVariant(old ? GprsTrackerSession::Variant::Old : GprsTrackerSession::Variant::New);
    TrackerSettings wanted = session.settings();
    wanted.ip = m_ip->text();
    wanted.port = m_port->text();
    wanted.apn = m_apn->text();
    wanted.gSensorOff = m_gSensor->isChecked();
    switch (session.send(wanted)) {
    case GprsTrackerSession::SendRefusal::Field:
        m_frame.inform(text(trackerFieldText(session.fieldError())));
        return;
    case GprsTrackerSession::SendRefusal::NotRead:
        m_frame.inform(text(TextId::GprsTrackerNotRead));
        return;
    case GprsTrackerSession::SendRefusal::None:
        break;
    }
    setOperation(old ? TextId::GprsTrackerWriteOld : TextId::GprsTrackerWriteNew);
    m_frame.runStarted();
}

void GprsTrackerWindow::fieldChanged() {
    if (m_checkingIp)
        return;
    if (!ipLastCharacterAllowed(m_ip->text())) {
        m_checkingIp = true;
        m_ip->clear();
        m_checkingIp = false;
        m_frame.inform(text(TextId::GprsTrackerBadCharacter));
    }
}

void GprsTrackerWindow::fillFromDevice() {
    const TrackerSettings& s = m_frame.session.settings();
    m_checkingIp = true;
    m_ip->setText(s.ip);
    if (m_frame.session.variant() == GprsTrackerSession::Variant::New) {
        m_port->setText(s.port);
        m_apn->setText(s.apn);
        m_gSensor->setChecked(s.gSensorOff);
    }
    m_checkingIp = false;
}

void GprsTrackerWindow::closeEvent(QCloseEvent* event) {
    m_frame.shutDown();
    event->accept();
    emit closed();
    m_frame.endProgram();
}

} // namespace quorda::devices::ui
