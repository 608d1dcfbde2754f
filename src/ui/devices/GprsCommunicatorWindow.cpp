#include "ui/devices/GprsCommunicatorWindow.h"

#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "ui/devices/ControlNames.h"
#include "ui/devices/DeviceRunNotice.h"
#include "ui/sites/WindowRecorder.h"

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

namespace quorda::devices::ui {
namespace {

// A message row of the window: its field, its caption (with the input's number, if any)
// and whether the user switches it.
struct RowText {
    QString name;
    TextId caption;
    int input = 0;
    bool switchable = true;
};

// The message rows in the order of the window: the eight input alarms beside the eight
// restores, then tamper and phone line. The phone-line rows show what the device holds; the
// user cannot switch them.
const QList<RowText>& rowTexts() {
    static const QList<RowText> rows = [] {
        QList<RowText> rows;
        for (int i = 1; i <= 8; ++i) {
            rows.append({QStringLiteral("inputAlarm%1").arg(i), TextId::GprsInputAlarm, i});
            rows.append({QStringLiteral("inputRestore%1").arg(i), TextId::GprsInputRestore, i});
        }
        rows.append({QStringLiteral("tamperAlarm"), TextId::GprsTamperAlarm});
        rows.append({QStringLiteral("tamperRestore"), TextId::GprsTamperRestore});
        rows.append({QStringLiteral("lineAlarm"), TextId::GprsLineAlarm, 0, false});
        rows.append({QStringLiteral("lineRestore"), TextId::GprsLineRestore, 0, false});
        return rows;
    }();
    return rows;
}

QString rowCaption(const RowText& row, Language language) {
    const QString caption = uiText(row.caption, language);
    return row.input ? caption.arg(row.input) : caption;
}

} // namespace

GprsCommunicatorWindow::GprsCommunicatorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(control::kGprsCommunicatorWindow);
    m_form = new MemoryMapForm(gprsCidMap(), this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_deviceLabel = MemoryMapForm::makeDeviceLabel(central);
    layout->addWidget(m_deviceLabel);

    auto* top = new QGridLayout;
    top->addWidget(m_form->caption(TextId::GprsLifeSignal, central), 0, 0);
    QComboBox* lifeSignal = m_form->choice(field::kLifeSignal, TextId::GprsLifeSignalItems, central,
                                           MemoryMapForm::Use::ShowOnly);
    lifeSignal->setEnabled(false); // shows the device's period; not changed from here
    top->addWidget(lifeSignal, 0, 1);
    top->addWidget(m_form->caption(TextId::GprsLineSimulator, central), 1, 0);
    top->addWidget(m_form->choice(field::kLineSimulator, TextId::GprsLineSimulatorItems, central),
                   1, 1);

    auto* account = new QGroupBox(central);
    account->setObjectName(control::kAccountGroup);
    auto* accountLayout = new QGridLayout(account);
    QLabel* accountLabel = m_form->caption(TextId::GprsAccountGroup, account);
    m_automatic = new QRadioButton(account);
    m_automatic->setObjectName(field::kAccountAutomatic);
    m_manual = new QRadioButton(account);
    m_manual->setObjectName(control::kAccountManual);
    QLabel* accountHint = m_form->caption(TextId::GprsAccountHint, account);
    accountHint->setWordWrap(true);
    // The two buttons are one switch of the map; in automatic mode the code field stays
    // disabled but shows the code.
    m_form->bind(
        field::kAccountAutomatic,
        [this] { return MemoryMapForm::switchText(m_automatic->isChecked()); },
        [this](const QString& value) {
            const bool automatic = MemoryMapForm::switchOn(value);
            (automatic ? m_automatic : m_manual)->setChecked(true);
            m_clientCode->setEnabled(!automatic);
        });
    m_clientCode = m_form->digits(field::kAccount, account);
    accountLayout->addWidget(accountLabel, 0, 0, 1, 2);
    accountLayout->addWidget(m_automatic, 1, 0);
    accountLayout->addWidget(m_manual, 1, 1);
    accountLayout->addWidget(m_clientCode, 1, 2);
    accountLayout->addWidget(accountHint, 2, 0, 1, 3);
    for (QRadioButton* button : {m_automatic, m_manual}) {
        connect(button, &QRadioButton::clicked, this, [this, button] {
            setAutomatic(button == m_automatic);
            m_form->markEdited(field::kAccountAutomatic);
        });
    }
    top->addWidget(account, 0, 2, 2, 1);
    layout->addLayout(top);

    auto* messages = new QGridLayout;
    QStringList names;
    for (const RowText& text : rowTexts())
        names << text.name;
    m_rows = m_form->messages(central, names);
    for (int i = 0; i < m_rows.size(); ++i) {
        const MemoryMapForm::MessageRow& row = m_rows.at(i);
        row.text->setMinimumWidth(row.text->fontMetrics().horizontalAdvance(row.text->text()) + 16);
        if (!rowTexts().at(i).switchable)
            row.box->setEnabled(false);
        const int r = i / 2;
        const int c = (i % 2) * 2;
        messages->addWidget(row.box, r, c);
        messages->addWidget(row.text, r, c + 1);
    }
    layout->addLayout(messages);

    m_bar = MemoryMapForm::makeTransferBar(central, layout);
    m_bar.stop->setEnabled(false);
    connect(m_bar.send, &QPushButton::clicked, this, &GprsCommunicatorWindow::startSend);
    connect(m_bar.read, &QPushButton::clicked, this, &GprsCommunicatorWindow::startRead);
    connect(m_bar.quit, &QPushButton::clicked, this, &QWidget::close);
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
    MemoryMapForm::retranslate(m_deviceLabel, TextId::DeviceNotFound, m_language, language);
    m_language = language;
    setWindowTitle(uiText(TextId::GprsTitle, language));
    m_form->setLanguage(language);
    m_automatic->setText(uiText(TextId::GprsAccountAutomatic, language));
    m_manual->setText(uiText(TextId::GprsAccountManual, language));
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i).box->setText(rowCaption(rowTexts().at(i), language));
    m_bar.setTexts(language);
}

void GprsCommunicatorWindow::attachSession(DeviceSession* session) {
    m_session = session;
    if (!session)
        return;
    m_notice = new DeviceRunNotice(
        *session, m_bar.message, m_bar.stop, [this] { return m_language; }, this);
    connect(session, &DeviceSession::busyChanged, this, &GprsCommunicatorWindow::updateButtons);
    m_recorder->follow(*session);
    m_form->follow(*session, m_bar.progress);
    // The device on the port is no kind-30 communicator: nothing was written; the label
    // says what answered.
    connect(session, &DeviceSession::kindRefused, this, [this](int found, int expected) {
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
    if (m_session && m_bar.start(*m_session, nullptr))
        updateButtons();
}

void GprsCommunicatorWindow::startSend() {
    if (m_session && m_bar.start(*m_session, m_form))
        updateButtons();
}

void GprsCommunicatorWindow::updateButtons() {
    const bool busy = m_session && m_session->busy();
    m_bar.enable(m_transferEnabled && !busy);
    m_bar.progress->setVisible(busy);
}

DeviceValues GprsCommunicatorWindow::editedValues() const {
    return m_form->editedValues();
}

void GprsCommunicatorWindow::showValues(const DeviceValues& values) {
    m_form->showValues(values);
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

} // namespace quorda::devices::ui
