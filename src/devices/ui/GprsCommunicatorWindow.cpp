#include "devices/ui/GprsCommunicatorWindow.h"

#include "devices/CidDigitCodec.h"
#include "devices/DeviceSession.h"
#include "devices/ui/DeviceRunNotice.h"
#include "sites/ui/WindowRecorder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorda::ui {
namespace {

constexpr int kMessageDigits = 11;
const QString kDefaultMessage = QStringLiteral("FFFFFFFFFFF");

// The message rows in the order of the window: the eight input alarms beside the eight
// restores, then tamper and phone line.
QStringList rowNames() {
    QStringList names;
    for (int i = 1; i <= 8; ++i) {
        names << QStringLiteral("inputAlarm%1").arg(i);
        names << QStringLiteral("inputRestore%1").arg(i);
    }
    names << QStringLiteral("tamperAlarm") << QStringLiteral("tamperRestore")
          << QStringLiteral("lineAlarm") << QStringLiteral("lineRestore");
    return names;
}

QString rowCaption(const QString& name, Language language) {
    if (name.startsWith(QLatin1String("inputAlarm")))
        return uiText(TextId::GprsInputAlarm, language).arg(name.right(1));
    if (name.startsWith(QLatin1String("inputRestore")))
        return uiText(TextId::GprsInputRestore, language).arg(name.right(1));
    if (name == QLatin1String("tamperAlarm"))
        return uiText(TextId::GprsTamperAlarm, language);
    if (name == QLatin1String("tamperRestore"))
        return uiText(TextId::GprsTamperRestore, language);
    if (name == QLatin1String("lineAlarm"))
        return uiText(TextId::GprsLineAlarm, language);
    return uiText(TextId::GprsLineRestore, language);
}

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

} // namespace

GprsCommunicatorWindow::GprsCommunicatorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("GprsCommunicatorWindow"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_deviceLabel = new QLabel(central);
    m_deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    QFont font = m_deviceLabel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    m_deviceLabel->setFont(font);
    layout->addWidget(m_deviceLabel);

    auto* top = new QGridLayout;
    m_lifeSignalLabel = new QLabel(central);
    m_lifeSignal = new QComboBox(central);
    m_lifeSignal->setObjectName(QStringLiteral("lifeSignal"));
    m_lifeSignal->setEnabled(false); // shows the device's period; not changed from here
    m_lineSimulatorLabel = new QLabel(central);
    m_lineSimulator = new QComboBox(central);
    m_lineSimulator->setObjectName(QStringLiteral("lineSimulator"));
    connect(m_lineSimulator, &QComboBox::activated, this,
            [this] { markEdited(QStringLiteral("lineSimulator")); });
    top->addWidget(m_lifeSignalLabel, 0, 0);
    top->addWidget(m_lifeSignal, 0, 1);
    top->addWidget(m_lineSimulatorLabel, 1, 0);
    top->addWidget(m_lineSimulator, 1, 1);

    auto* account = new QGroupBox(central);
    account->setObjectName(QStringLiteral("accountGroup"));
    auto* accountLayout = new QGridLayout(account);
    m_accountLabel = new QLabel(account);
    m_automatic = new QRadioButton(account);
    m_automatic->setObjectName(QStringLiteral("accountAutomatic"));
    m_manual = new QRadioButton(account);
    m_manual->setObjectName(QStringLiteral("accountManual"));
    m_accountHint = new QLabel(account);
    m_accountHint->setWordWrap(true);
    m_clientCode = new QLineEdit(account);
    m_clientCode->setObjectName(QStringLiteral("clientCode"));
    m_clientCode->setMaxLength(4);
    m_clientCode->setMaximumWidth(80);
    accountLayout->addWidget(m_accountLabel, 0, 0, 1, 2);
    accountLayout->addWidget(m_automatic, 1, 0);
    accountLayout->addWidget(m_manual, 1, 1);
    accountLayout->addWidget(m_clientCode, 1, 2);
    accountLayout->addWidget(m_accountHint, 2, 0, 1, 3);
    connect(m_automatic, &QRadioButton::clicked, this, [this] {
        setAutomatic(true);
        markEdited(QStringLiteral("accountAutomatic"));
    });
    connect(m_manual, &QRadioButton::clicked, this, [this] {
        setAutomatic(false);
        markEdited(QStringLiteral("accountAutomatic"));
    });
    connect(m_clientCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString ruled = devices::CidDigitCodec::normalizeAccount(text);
        if (ruled != text)
            m_clientCode->setText(ruled);
        m_clientCode->setCursorPosition(static_cast<int>(m_clientCode->text().size()));
        markEdited(QStringLiteral("account"));
    });
    top->addWidget(account, 0, 2, 2, 1);
    layout->addLayout(top);

    auto* messages = new QGridLayout;
    const QStringList names = rowNames();
    for (int i = 0; i < names.size(); ++i) {
        MessageRow row;
        row.name = names.at(i);
        row.box = new QCheckBox(central);
        row.box->setObjectName(row.name + QStringLiteral("On"));
        row.text = new QLineEdit(kDefaultMessage, central);
        row.text->setObjectName(row.name);
        row.text->setMaxLength(kMessageDigits);
        row.text->setEnabled(false);
        row.text->setMinimumWidth(row.text->fontMetrics().horizontalAdvance(kDefaultMessage) + 16);
        QLineEdit* text = row.text;
        const QString name = row.name;
        connect(row.box, &QCheckBox::clicked, this, [this, text, name](bool on) {
            text->setEnabled(on);
            markEdited(name + QStringLiteral("On"));
        });
        connect(row.text, &QLineEdit::textEdited, this, [this, text, name](const QString& typed) {
            const QString ruled = devices::CidDigitCodec::normalizeMessage(typed);
            if (ruled != typed)
                text->setText(ruled);
            text->setCursorPosition(static_cast<int>(text->text().size()));
            markEdited(name);
        });
        // The phone-line rows show what the device holds; the user cannot switch them.
        if (row.name.startsWith(QLatin1String("line")))
            row.box->setEnabled(false);
        const int r = i / 2;
        const int c = (i % 2) * 2;
        messages->addWidget(row.box, r, c);
        messages->addWidget(row.text, r, c + 1);
        m_rows.append(row);
    }
    layout->addLayout(messages);

    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    layout->addWidget(m_progress);
    m_message = new QLabel(central);
    m_message->setObjectName(QStringLiteral("statusMessage"));
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    m_send = new QPushButton(central);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_read = new QPushButton(central);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_stop = new QPushButton(central);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_stop->setEnabled(false);
    m_quit = new QPushButton(central);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    connect(m_send, &QPushButton::clicked, this, &GprsCommunicatorWindow::startSend);
    connect(m_read, &QPushButton::clicked, this, &GprsCommunicatorWindow::startRead);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_send);
    buttons->addWidget(m_read);
    buttons->addWidget(m_stop);
    buttons->addStretch();
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    setCentralWidget(central);
    m_recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    m_recorder->placeBar(layout, layout->count() - 1);

    setLanguage(Language::Hungarian);
    m_deviceLabel->setText(uiText(TextId::DeviceNotFound, Language::Hungarian));
    m_automatic->setChecked(true);
    setAutomatic(true);
    updateButtons();
}

void GprsCommunicatorWindow::setLanguage(Language language) {
    // Until a device has been named, the label says none was found, in the window's language.
    const QString notFound = uiText(TextId::DeviceNotFound, m_language);
    if (m_deviceLabel->text() == notFound)
        m_deviceLabel->setText(uiText(TextId::DeviceNotFound, language));
    m_language = language;
    setWindowTitle(uiText(TextId::GprsTitle, language));
    m_lifeSignalLabel->setText(uiText(TextId::GprsLifeSignal, language));
    setItems(m_lifeSignal, uiText(TextId::GprsLifeSignalItems, language));
    m_lineSimulatorLabel->setText(uiText(TextId::GprsLineSimulator, language));
    setItems(m_lineSimulator, uiText(TextId::GprsLineSimulatorItems, language));
    m_accountLabel->setText(uiText(TextId::GprsAccountGroup, language));
    m_automatic->setText(uiText(TextId::GprsAccountAutomatic, language));
    m_manual->setText(uiText(TextId::GprsAccountManual, language));
    m_accountHint->setText(uiText(TextId::GprsAccountHint, language));
    for (const MessageRow& row : m_rows)
        row.box->setText(rowCaption(row.name, language));
    m_send->setText(uiText(TextId::DeviceSendButton, language));
    m_read->setText(uiText(TextId::DeviceReadButton, language));
    m_quit->setText(uiText(TextId::DeviceQuitButton, language));
    m_stop->setText(uiText(TextId::TrackerStopButton, language));
}

void GprsCommunicatorWindow::attachSession(devices::DeviceSession* session) {
    m_session = session;
    if (!session)
        return;
    m_notice = new devices::ui::DeviceRunNotice(
        *session, m_message, m_stop, [this] { return m_language; }, this);
    connect(session, &devices::DeviceSession::busyChanged, this,
            &GprsCommunicatorWindow::updateButtons);
    m_recorder->follow(*session);
    connect(session, &devices::DeviceSession::progressChanged, this, [this](int done, int total) {
        m_progress->setMaximum(total);
        m_progress->setValue(done);
    });
    connect(session, &devices::DeviceSession::readFinished, this,
            [this] { showValues(m_session->values()); });
    connect(session, &devices::DeviceSession::sendFinished, this,
            [this] { showValues(m_session->values()); });
    // The device on the port is no kind-30 communicator: nothing was written; the label
    // says what answered.
    connect(session, &devices::DeviceSession::kindRefused, this, [this](int found, int expected) {
        m_deviceLabel->setText(
            uiText(TextId::DeviceKindRefused, m_language).arg(found).arg(expected));
    });
    updateButtons();
}

void GprsCommunicatorWindow::setAutomatic(bool automatic) {
    if (automatic)
        m_clientCode->clear();
    m_clientCode->setEnabled(!automatic);
}

void GprsCommunicatorWindow::startRead() {
    if (!m_session || m_session->busy())
        return;
    m_progress->setValue(0);
    m_session->read();
    updateButtons();
}

void GprsCommunicatorWindow::startSend() {
    if (!m_session || m_session->busy())
        return;
    m_progress->setValue(0);
    m_session->send(editedValues());
    updateButtons();
}

void GprsCommunicatorWindow::updateButtons() {
    const bool busy = m_session && m_session->busy();
    m_send->setEnabled(m_transferEnabled && !busy);
    m_read->setEnabled(m_transferEnabled && !busy);
    m_progress->setVisible(busy);
}

devices::DeviceValues GprsCommunicatorWindow::editedValues() const {
    devices::DeviceValues all;
    all[QStringLiteral("lineSimulator")] = QString::number(m_lineSimulator->currentIndex());
    all[QStringLiteral("accountAutomatic")] =
        m_automatic->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    all[QStringLiteral("account")] = m_clientCode->text();
    for (const MessageRow& row : m_rows) {
        all[row.name] = row.text->text();
        all[row.name + QStringLiteral("On")] =
            row.box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    devices::DeviceValues edited;
    for (const QString& name : m_edited)
        edited[name] = all.value(name);
    return edited;
}

void GprsCommunicatorWindow::showValues(const devices::DeviceValues& values) {
    m_lifeSignal->setCurrentIndex(values.value(QStringLiteral("lifeSignal")).toInt());
    m_lineSimulator->setCurrentIndex(values.value(QStringLiteral("lineSimulator")).toInt());
    const bool automatic = values.value(QStringLiteral("accountAutomatic")) == QLatin1String("1");
    (automatic ? m_automatic : m_manual)->setChecked(true);
    m_clientCode->setEnabled(!automatic);
    // In automatic mode the field stays disabled but shows the code.
    m_clientCode->setText(values.value(QStringLiteral("account")));
    for (const MessageRow& row : m_rows) {
        const bool on = values.value(row.name + QStringLiteral("On")) == QLatin1String("1");
        row.box->setChecked(on);
        row.text->setEnabled(on);
        row.text->setText(values.value(row.name));
    }
    m_edited.clear();
}

void GprsCommunicatorWindow::setDeviceLabel(const QString& text) {
    m_deviceLabel->setText(text);
}

QString GprsCommunicatorWindow::deviceLabel() const {
    return m_deviceLabel->text();
}

void GprsCommunicatorWindow::enableTransferButtons() {
    m_transferEnabled = true;
    updateButtons();
}

bool GprsCommunicatorWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        m_everActivated = true;
        emit activated();
    }
    return QMainWindow::event(event);
}

void GprsCommunicatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_everActivated)
        return;
    // Without a window manager a new window may never become active; the probe must start
    // all the same, so the first showing counts as an activation then.
    activateWindow();
    QTimer::singleShot(0, this, [this] {
        if (!m_everActivated) {
            m_everActivated = true;
            emit activated();
        }
    });
}

void GprsCommunicatorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_notice && m_notice->stop())
        return;
    QMainWindow::keyPressEvent(event);
}

void GprsCommunicatorWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    emit closed();
}

} // namespace quorda::ui
