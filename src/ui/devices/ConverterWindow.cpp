#include "ui/devices/ConverterWindow.h"

#include "devices/CidDigitCodec.h"
#include "devices/ConverterMemory.h"
#include "ui/common/Prompter.h"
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
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorda::devices::ui {
namespace {

constexpr int kMessageDigits = 11;
constexpr int kApnLength = 32;
const QString kDefaultMessage = QStringLiteral("FFFFFFFFFFF");

void setItems(QComboBox* box, const QString& joined) {
    const QStringList items = joined.split(QLatin1Char('|'));
    const int current = box->currentIndex();
    for (int i = 0; i < items.size(); ++i) {
        if (i < box->count())
            box->setItemText(i, items.at(i));
        else
            box->addItem(items.at(i));
    }
    box->setCurrentIndex(current < 0 ? 0 : current);
}

QString onOff(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ConverterWindow::ConverterWindow(std::unique_ptr<link::SerialLink> port, QWidget* parent)
    : QMainWindow(parent), m_port(std::move(port)),
      m_session(converterMap(), *m_port, DeviceLink::kDeviceWindowTiming) {
    setObjectName(QStringLiteral("ConverterWindow"));
    m_help = new ConverterHelpWindow(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_deviceLabel = new QLabel(central);
    m_deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    QFont font = m_deviceLabel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    m_deviceLabel->setFont(font);
    m_versionLabel = new QLabel(central);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    layout->addWidget(m_deviceLabel);
    layout->addWidget(m_versionLabel);

    auto* grid = new QGridLayout;
    int r = 0;
    auto addRow = [&](QLabel*& label, QWidget* field, QWidget* extra = nullptr) {
        label = new QLabel(central);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
        ++r;
    };
    m_backupPath = new QComboBox(central);
    m_backupPath->setObjectName(QStringLiteral("backupPath"));
    m_external = new QComboBox(central);
    m_external->setObjectName(QStringLiteral("externalCommunication"));
    m_lineSimulator = new QComboBox(central);
    m_lineSimulator->setObjectName(QStringLiteral("lineSimulator"));
    addRow(m_backupLabel, m_backupPath);
    addRow(m_externalLabel, m_external);
    addRow(m_lineLabel, m_lineSimulator);
    for (QComboBox* box : {m_backupPath, m_external, m_lineSimulator}) {
        connect(box, &QComboBox::activated, this,
                [this, box] { m_edited.insert(box->objectName()); });
    }

    m_account = new QLineEdit(central);
    m_account->setObjectName(QStringLiteral("clientCode"));
    m_account->setMaxLength(kConverterAccountDigits);
    m_account->setMaximumWidth(80);
    connect(m_account, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_account->setStyleSheet(QString()); // white again after a refused send
        const QString ruled = CidDigitCodec::normalizeAccount(text);
        if (ruled != text)
            m_account->setText(ruled);
        m_account->setCursorPosition(static_cast<int>(m_account->text().size()));
        m_edited.insert(QStringLiteral("account"));
    });
    addRow(m_accountLabel, m_account);

    m_apn = new QLineEdit(central);
    m_apn->setObjectName(QStringLiteral("apn"));
    m_apn->setMaxLength(kApnLength);
    // What the converter can store: printable ASCII, ended by a CR it adds itself.
    m_apn->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,32}")), m_apn));
    connect(m_apn, &QLineEdit::textEdited, this,
            [this] { m_edited.insert(QStringLiteral("apn")); });
    addRow(m_apnLabel, m_apn);

    m_sensitivity = new QSpinBox(central);
    m_sensitivity->setObjectName(QStringLiteral("sensitivity"));
    m_sensitivity->setRange(1, 5000);
    m_sensitivity->setValue(1);
    connect(m_sensitivity, &QSpinBox::editingFinished, this,
            [this] { m_edited.insert(QStringLiteral("sensitivity")); });
    connect(m_sensitivity, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        if (m_sensitivity->hasFocus())
            m_edited.insert(QStringLiteral("sensitivity"));
    });
    m_reset = new QPushButton(central);
    m_reset->setObjectName(QStringLiteral("resetButton"));
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_sensitivity->setValue(kConverterSensitivityReset);
        m_edited.insert(QStringLiteral("sensitivity"));
    });
    addRow(m_sensitivityLabel, m_sensitivity, m_reset);

    for (const char* name : {"moduleLost", "serverLost", "serverRestored"}) {
        MessageRow row;
        row.name = QString::fromLatin1(name);
        row.box = new QCheckBox(central);
        row.box->setObjectName(row.name + QStringLiteral("On"));
        row.text = new QLineEdit(kDefaultMessage, central);
        row.text->setObjectName(row.name);
        row.text->setMaxLength(kMessageDigits);
        row.text->setEnabled(false);
        QLineEdit* text = row.text;
        const QString field = row.name;
        connect(row.box, &QCheckBox::clicked, this, [this, text, field](bool on) {
            text->setEnabled(on);
            m_edited.insert(field + QStringLiteral("On"));
        });
        connect(row.text, &QLineEdit::textEdited, this, [this, text, field](const QString& typed) {
            const QString ruled = CidDigitCodec::normalizeMessage(typed);
            if (ruled != typed)
                text->setText(ruled);
            text->setCursorPosition(static_cast<int>(text->text().size()));
            m_edited.insert(field);
        });
        grid->addWidget(row.box, r, 0);
        grid->addWidget(row.text, r, 1);
        ++r;
        m_rows.append(row);
    }
    layout->addLayout(grid);

    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    layout->addWidget(m_progress);
    m_message = new QLabel(central);
    m_message->setObjectName(QStringLiteral("statusMessage"));
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    m_restart = new QPushButton(central);
    m_restart->setObjectName(QStringLiteral("restartButton"));
    m_send = new QPushButton(central);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_read = new QPushButton(central);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_stop = new QPushButton(central);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_quit = new QPushButton(central);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    buttons->addWidget(m_restart);
    buttons->addWidget(m_send);
    buttons->addWidget(m_read);
    buttons->addWidget(m_stop);
    buttons->addStretch();
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    setCentralWidget(central);
    auto* recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    recorder->placeBar(layout, layout->count() - 1);
    recorder->follow(m_session);
    connect(m_restart, &QPushButton::clicked, this,
            [this] { command(ConverterCommand::Restart, TextId::ConverterRestartQuestion); });
    connect(m_send, &QPushButton::clicked, this, &ConverterWindow::startSend);
    connect(m_read, &QPushButton::clicked, this, &ConverterWindow::startRead);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);

    m_helpMenu = menuBar()->addMenu(QString());
    m_description = m_helpMenu->addAction(QString());
    m_description->setObjectName(QStringLiteral("descriptionAction"));
    connect(m_description, &QAction::triggered, this, [this] {
        m_help->setLanguage(m_language);
        m_help->showOver(this);
    });
    m_extraMenu = menuBar()->addMenu(QString());
    m_telnet = m_extraMenu->addAction(QString());
    m_telnet->setObjectName(QStringLiteral("telnetAction"));
    connect(m_telnet, &QAction::triggered, this,
            [this] { command(ConverterCommand::Telnet, TextId::ConverterTelnetQuestion); });
    m_route = m_extraMenu->addAction(QString());
    m_route->setObjectName(QStringLiteral("routeAction"));
    connect(m_route, &QAction::triggered, this,
            [this] { command(ConverterCommand::GsmRoute, TextId::ConverterRouteQuestion); });
    m_version = m_extraMenu->addAction(QString());
    m_version->setObjectName(QStringLiteral("versionAction"));
    connect(m_version, &QAction::triggered, this,
            [this] { prompter().inform(this, uiText(TextId::ConverterAbout, m_language)); });

    m_notice = new DeviceRunNotice(
        m_session, m_message, m_stop, [this] { return m_language; }, this);
    connect(&m_session, &DeviceSession::busyChanged, this, &ConverterWindow::updateButtons);
    connect(&m_session, &DeviceSession::progressChanged, this, [this](int done, int total) {
        m_progress->setMaximum(total);
        m_progress->setValue(done);
    });
    connect(&m_session, &DeviceSession::versionRead, this, [this](int version) {
        m_versionKnown = true;
        m_versionLabel->setText(uiText(TextId::ConverterVersionPrefix, m_language) +
                                QString::number(version));
        updateButtons();
    });
    connect(&m_session, &DeviceSession::readFinished, this,
            [this] { showValues(m_session.values()); });
    connect(&m_session, &DeviceSession::sendFinished, this,
            [this] { showValues(m_session.values()); });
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
    const QString notFound = uiText(TextId::DeviceNotFound, m_language);
    if (m_deviceLabel->text() == notFound)
        m_deviceLabel->setText(uiText(TextId::DeviceNotFound, language));
    if (m_deviceLabel->text() == uiText(TextId::ConverterDeviceName, m_language))
        m_deviceLabel->setText(uiText(TextId::ConverterDeviceName, language));
    m_language = language;
    setWindowTitle(uiText(TextId::ConverterTitle, language));
    m_backupLabel->setText(uiText(TextId::ConverterBackupPath, language));
    setItems(m_backupPath, uiText(TextId::ConverterBackupPathItems, language));
    m_externalLabel->setText(uiText(TextId::ConverterExternal, language));
    setItems(m_external, uiText(TextId::ConverterExternalItems, language));
    m_lineLabel->setText(uiText(TextId::ConverterLineSimulator, language));
    setItems(m_lineSimulator, uiText(TextId::ConverterLineSimulatorItems, language));
    m_accountLabel->setText(uiText(TextId::ConverterAccount, language));
    m_apnLabel->setText(uiText(TextId::ConverterApn, language));
    m_apn->setPlaceholderText(uiText(TextId::ConverterApnHint, language));
    m_sensitivityLabel->setText(uiText(TextId::ConverterSensitivity, language));
    m_reset->setText(uiText(TextId::ConverterReset, language));
    const TextId captions[] = {TextId::ConverterModuleLost, TextId::ConverterServerLost,
                               TextId::ConverterServerRestored};
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].box->setText(uiText(captions[i], language));
    m_restart->setText(uiText(TextId::ConverterRestartButton, language));
    m_send->setText(uiText(TextId::DeviceSendButton, language));
    m_read->setText(uiText(TextId::DeviceReadButton, language));
    m_quit->setText(uiText(TextId::DeviceQuitButton, language));
    m_stop->setText(uiText(TextId::TrackerStopButton, language));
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
    m_send->setEnabled(m_versionKnown && !busy);
    m_read->setEnabled(m_versionKnown && !busy);
    m_progress->setVisible(busy && m_session.run() != DeviceSession::Run::Version &&
                           m_session.run() != DeviceSession::Run::OneShot);
}

void ConverterWindow::startRead() {
    if (m_session.busy())
        return;
    m_progress->setValue(0);
    m_session.read();
    updateButtons();
}

void ConverterWindow::startSend() {
    if (m_session.busy())
        return;
    // The account rule of the converter's memory map, the same the CLI and the profile
    // loader apply.
    if (checkValue(*findField(converterMap(), QStringLiteral("account")), m_account->text()) !=
        ValueProblem::None) {
        m_account->setStyleSheet(QStringLiteral("background-color: red;"));
        prompter().inform(this, uiText(TextId::ConverterAccountRequired, m_language));
        return;
    }
    m_progress->setValue(0);
    m_session.send(editedValues());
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

devices::DeviceValues ConverterWindow::editedValues() const {
    devices::DeviceValues all;
    all[QStringLiteral("backupPath")] = QString::number(m_backupPath->currentIndex());
    all[QStringLiteral("externalCommunication")] = QString::number(m_external->currentIndex());
    all[QStringLiteral("lineSimulator")] = QString::number(m_lineSimulator->currentIndex());
    all[QStringLiteral("account")] = m_account->text();
    all[QStringLiteral("apn")] = m_apn->text();
    all[QStringLiteral("sensitivity")] = QString::number(m_sensitivity->value());
    for (const MessageRow& row : m_rows) {
        all[row.name] = row.text->text();
        all[row.name + QStringLiteral("On")] = onOff(row.box->isChecked());
    }
    devices::DeviceValues edited;
    for (const QString& name : m_edited)
        edited[name] = all.value(name);
    return edited;
}

void ConverterWindow::showValues(const devices::DeviceValues& values) {
    m_backupPath->setCurrentIndex(values.value(QStringLiteral("backupPath")).toInt());
    m_external->setCurrentIndex(values.value(QStringLiteral("externalCommunication")).toInt());
    m_lineSimulator->setCurrentIndex(values.value(QStringLiteral("lineSimulator")).toInt());
    m_account->setText(values.value(QStringLiteral("account")));
    m_account->setStyleSheet(QString());
    m_apn->setText(values.value(QStringLiteral("apn")));
    m_sensitivity->setValue(values.value(QStringLiteral("sensitivity")).toInt());
    for (const MessageRow& row : m_rows) {
        const bool on = values.value(row.name + QStringLiteral("On")) == QLatin1String("1");
        row.box->setChecked(on);
        row.text->setEnabled(on);
        row.text->setText(values.value(row.name));
    }
    m_edited.clear();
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
