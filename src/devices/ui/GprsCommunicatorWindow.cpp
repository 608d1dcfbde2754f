/*
 * Builds the window that shows and edits the memory of a GPRS communicator and starts its reads
 * and sends. The controls are made by, or bound to, a MemoryMapForm over gprsCidMap(), and values
 * pass in and out through that form. The constructor makes the widgets and fills in their texts;
 * attachSession() then connects a device session, whose signals drive the buttons, the messages
 * and the recorder. A transfer can start from the buttons only once they are enabled and the
 * session is idle. Activation and closing are passed on as signals for the owner to act on.
 */
#include "devices/ui/GprsCommunicatorWindow.h"

#include "devices/DeviceSession.h"
#include "devices/GprsCidMemory.h"
#include "devices/ui/ControlNames.h"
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

namespace quorda::devices::ui {
namespace {

// The message rows in the order of the window: the eight input alarms beside the eight
// restores, then tamper and phone line.
QStringList rowNames() {
    // The constructor lays the rows out in pairs by index, so alarm and restore must alternate.
    // The list has 8 * 2 + 4 = 20 names.
    QStringList names;
    for (int i = 1; i <= 8; ++i) {
        names << QStringLiteral("inputAlarm%1").arg(i);
        names << QStringLiteral("inputRestore%1").arg(i);
    }
    names << QStringLiteral("tamperAlarm") << QStringLiteral("tamperRestore")
          << QStringLiteral("lineAlarm") << QStringLiteral("lineRestore");
    return names;
}

// The input number is the last character of the name, which holds for the single digits 1 to 8:
// "inputAlarm7" gives 7. A name that matches no test gets the line restore caption.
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

} // namespace

GprsCommunicatorWindow::GprsCommunicatorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(control::kGprsCommunicatorWindow);
    // Made first, because the field controls below are created or bound through it.
    m_form = new MemoryMapForm(gprsCidMap(), this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    m_deviceLabel = MemoryMapForm::makeDeviceLabel(central);
    layout->addWidget(m_deviceLabel);

    auto* top = new QGridLayout;
    m_lifeSignalLabel = new QLabel(central);
    m_lifeSignal = m_form->choice(field::kLifeSignal, central, MemoryMapForm::Use::ShowOnly);
    m_lifeSignal->setEnabled(false); // shows the device's period; not changed from here
    m_lineSimulatorLabel = new QLabel(central);
    m_lineSimulator = m_form->choice(field::kLineSimulator, central);
    top->addWidget(m_lifeSignalLabel, 0, 0);
    top->addWidget(m_lifeSignal, 0, 1);
    top->addWidget(m_lineSimulatorLabel, 1, 0);
    top->addWidget(m_lineSimulator, 1, 1);

    auto* account = new QGroupBox(central);
    account->setObjectName(control::kAccountGroup);
    auto* accountLayout = new QGridLayout(account);
    m_accountLabel = new QLabel(account);
    m_automatic = new QRadioButton(account);
    m_automatic->setObjectName(field::kAccountAutomatic);
    m_manual = new QRadioButton(account);
    m_manual->setObjectName(control::kAccountManual);
    m_accountHint = new QLabel(account);
    m_accountHint->setWordWrap(true);
    // The two buttons are one switch of the map; in automatic mode the code field stays
    // disabled but shows the code.
    m_form->bind(
        field::kAccountAutomatic,
        [this] { return m_automatic->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
        [this](const QString& value) {
            const bool automatic = value == QLatin1String("1");
            (automatic ? m_automatic : m_manual)->setChecked(true);
            // The code field is created after this binding and reached through this, so the
            // function must not run before then. It only enables or disables the field and does
            // not clear it, so the code from the device stays visible.
            m_clientCode->setEnabled(!automatic);
        });
    m_clientCode = m_form->digits(field::kAccount, account);
    accountLayout->addWidget(m_accountLabel, 0, 0, 1, 2);
    accountLayout->addWidget(m_automatic, 1, 0);
    accountLayout->addWidget(m_manual, 1, 1);
    accountLayout->addWidget(m_clientCode, 1, 2);
    accountLayout->addWidget(m_accountHint, 2, 0, 1, 3);
    for (QRadioButton* button : {m_automatic, m_manual}) {
        // clicked comes from the user and not from setChecked(), so showing values from the device
        // neither marks the switch as edited nor clears the code.
        connect(button, &QRadioButton::clicked, this, [this, button] {
            setAutomatic(button == m_automatic);
            m_form->markEdited(field::kAccountAutomatic);
        });
    }
    top->addWidget(account, 0, 2, 2, 1);
    layout->addLayout(top);

    auto* messages = new QGridLayout;
    m_rows = m_form->messages(central, rowNames());
    for (int i = 0; i < m_rows.size(); ++i) {
        const MemoryMapForm::MessageRow& row = m_rows.at(i);
        // Sized from the text the row starts with, plus 16 pixels of room.
        row.text->setMinimumWidth(row.text->fontMetrics().horizontalAdvance(row.text->text()) + 16);
        // The phone-line rows show what the device holds; the user cannot switch them.
        if (row.name.startsWith(QLatin1String("line")))
            row.box->setEnabled(false);
        // Two names share a grid row, and each takes two columns, box and text. For i = 5,
        // inputRestore3, r is 2 and c is 2, so its box is in column 2 and its text in column 3.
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
    // The recorder asks for the language through this function, so a later setLanguage() reaches
    // it without a further call.
    m_recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    m_recorder->placeBar(layout, layout->count() - 1);

    // Has to follow the creation of the widgets, since it sets their texts. It replaces the device
    // label only if that already shows the not-found text, so the label gets its first text
    // separately.
    setLanguage(Language::Hungarian);
    m_deviceLabel->setText(uiText(TextId::DeviceNotFound, Language::Hungarian));
    m_automatic->setChecked(true);
    // setChecked() does not emit clicked, so the code field has to be put into its automatic state
    // by hand.
    setAutomatic(true);
    updateButtons();
}

void GprsCommunicatorWindow::setLanguage(Language language) {
    // Until a device has been named, the label says none was found, in the window's language.
    const QString notFound = uiText(TextId::DeviceNotFound, m_language);
    if (m_deviceLabel->text() == notFound)
        m_deviceLabel->setText(uiText(TextId::DeviceNotFound, language));
    // Must stay below the comparison above: the label still holds the text of the old language,
    // and with the new one it would no longer be recognised and would stay untranslated.
    m_language = language;
    setWindowTitle(uiText(TextId::GprsTitle, language));
    m_lifeSignalLabel->setText(uiText(TextId::GprsLifeSignal, language));
    MemoryMapForm::setItems(m_lifeSignal, uiText(TextId::GprsLifeSignalItems, language));
    m_lineSimulatorLabel->setText(uiText(TextId::GprsLineSimulator, language));
    MemoryMapForm::setItems(m_lineSimulator, uiText(TextId::GprsLineSimulatorItems, language));
    m_accountLabel->setText(uiText(TextId::GprsAccountGroup, language));
    m_automatic->setText(uiText(TextId::GprsAccountAutomatic, language));
    m_manual->setText(uiText(TextId::GprsAccountManual, language));
    m_accountHint->setText(uiText(TextId::GprsAccountHint, language));
    // as_const keeps the loop from detaching the shared list and copying it.
    for (const MemoryMapForm::MessageRow& row : std::as_const(m_rows))
        row.box->setText(rowCaption(row.name, language));
    m_bar.setTexts(language);
}

// With a null session the window keeps working as a form, but startRead() and startSend() do
// nothing. Each call with a session creates a notice and connects the signals anew.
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

// This is the user's choice of mode, so automatic also empties the code, unlike the form binding,
// which leaves it shown. The radio buttons themselves are not touched.
void GprsCommunicatorWindow::setAutomatic(bool automatic) {
    if (automatic)
        m_clientCode->clear();
    m_clientCode->setEnabled(!automatic);
}

void GprsCommunicatorWindow::startRead() {
    // The null form is what makes this a read; startSend() passes the form whose values go out.
    // The session is tested first because it is dereferenced for the call.
    if (m_session && m_bar.start(*m_session, nullptr))
        updateButtons();
}

void GprsCommunicatorWindow::startSend() {
    if (m_session && m_bar.start(*m_session, m_form))
        updateButtons();
}

// The buttons need both the permission from enableTransferButtons() and an idle session. Without a
// session the window counts as idle, and the progress bar stays hidden.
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

// Nothing here takes the permission back; during a run the buttons are held off by the busy state
// alone.
void GprsCommunicatorWindow::enableTransferButtons() {
    m_transferEnabled = true;
    updateButtons();
}

bool GprsCommunicatorWindow::event(QEvent* event) {
    // activated() goes out each time the window becomes active, not just the first time, so a
    // listener must expect repeats.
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
    // The zero timer runs when control is back in the event loop, which gives a real activation
    // the chance to come first. Both paths set m_everActivated, so the fallback does not repeat an
    // activation already announced. With this as context, the call is dropped if the window is
    // destroyed before.
    QTimer::singleShot(0, this, [this] {
        if (!m_everActivated) {
            m_everActivated = true;
            emit activated();
        }
    });
}

void GprsCommunicatorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only if stop() returns true; otherwise the key goes to the base class.
    // m_notice has to be tested, as it exists only after a session was attached.
    if (event->key() == Qt::Key_Escape && m_notice && m_notice->stop())
        return;
    QMainWindow::keyPressEvent(event);
}

void GprsCommunicatorWindow::closeEvent(QCloseEvent* event) {
    // The base class handles the event first, so a listener of closed() runs after that.
    QMainWindow::closeEvent(event);
    emit closed();
}

} // namespace quorda::devices::ui
