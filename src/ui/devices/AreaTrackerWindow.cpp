#include "ui/devices/AreaTrackerWindow.h"

#include "base/LanguageState.h"
#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerTexts.h"
#include "ui/common/Prompter.h"
#include "ui/devices/TrackerWiringWindow.h"
#include "ui/sites/WindowRecorder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorda::devices::ui {

AreaTrackerWindow::AreaTrackerWindow(const ShellContext& context,
                                     std::unique_ptr<link::SerialLink> link, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_link(std::move(link)),
      m_session(*m_link, context.portReleased), m_clock(m_session.trackerLink()) {
    setObjectName(QStringLiteral("AreaTrackerWindow"));
    m_ownPrompter = std::make_unique<config::ui::MessageBoxPrompter>();
    m_prompter = m_ownPrompter.get();

    auto* top = new QHBoxLayout;
    m_numberCaption = new QLabel(this);
    m_number = new QLineEdit(QStringLiteral("?"), this);
    m_number->setObjectName(QStringLiteral("numberEdit"));
    m_number->setMaxLength(kAreaNumberLength);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    top->addWidget(m_numberCaption);
    top->addWidget(m_number, 1);
    top->addSpacing(24);
    top->addWidget(m_version);

    auto* captions = new QHBoxLayout;
    m_minCaption = new QLabel(this);
    m_maxCaption = new QLabel(this);
    m_minCaption->setAlignment(Qt::AlignCenter);
    m_maxCaption->setAlignment(Qt::AlignCenter);
    captions->addWidget(m_minCaption, 1);
    captions->addWidget(m_maxCaption, 1);

    m_grid = new QTableWidget(kGridRows, kGridColumns, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    for (int r = 0; r < kGridRows; ++r) {
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        for (int c = 0; c < kGridColumns; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
    }

    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_read = new QPushButton(this);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_quit = new QPushButton(this);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    m_wiring = new QPushButton(this);
    m_wiring->setObjectName(QStringLiteral("wiringButton"));
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_send->setEnabled(false);
    m_read->setEnabled(false);
    m_stop->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_send);
    buttons->addWidget(m_read);
    buttons->addWidget(m_wiring);
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(m_quit);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("statusBar"));
    m_status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(captions);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    auto* recorder = new sites::ui::WindowRecorder([this] { return m_language; }, this);
    recorder->placeBar(layout, layout->count() - 2);
    recorder->follow(m_session);
    resize(640, 640);

    connect(m_read, &QPushButton::clicked, this, &AreaTrackerWindow::read);
    connect(m_send, &QPushButton::clicked, this, &AreaTrackerWindow::send);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_wiring, &QPushButton::clicked, this, &AreaTrackerWindow::showWiring);
    connect(m_stop, &QPushButton::clicked, this, &AreaTrackerWindow::stopRun);
    connect(&m_session.trackerLink(), &TrackerLink::answeringChanged, this,
            &AreaTrackerWindow::showAnswering);
    connect(&m_session, &AreaTrackerSession::versionRead, this, [this](int version) {
        m_versionNumber = version;
        m_version->setText(text(TextId::AreaVersionPrefix) + QString::number(version));
        setRunning(false);
    });
    connect(&m_session, &AreaTrackerSession::progressed, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(value);
    });
    connect(&m_session, &AreaTrackerSession::readDone, this, [this] {
        // A send asked for before any read: the device's own content first, then what the
        // user changed in the window on top of it, then the send.
        const bool sendNext = m_sendAfterRead;
        m_sendAfterRead = false;
        const QString number = m_number->text();
        QMap<int, QString> cells;
        for (int index : std::as_const(m_editedCells))
            cells[index] = m_grid->item(index / kGridColumns, index % kGridColumns)->text();
        fillFromDevice();
        if (sendNext) {
            if (m_numberEdited)
                m_number->setText(number);
            m_filling = true;
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                m_grid->item(it.key() / kGridColumns, it.key() % kGridColumns)->setText(it.value());
            m_filling = false;
        }
        setRunning(false);
        QApplication::beep();
        if (sendNext)
            send();
        else
            m_status->showMessage(text(TextId::AreaReadDone));
    });
    connect(&m_session, &AreaTrackerSession::sendDone, this, [this] {
        setRunning(false);
        m_status->showMessage(text(TextId::AreaSendDone));
    });
    connect(&m_session, &AreaTrackerSession::kindRefused, this, [this](int found, int expected) {
        setRunning(false);
        inform(text(TextId::DeviceKindRefused).arg(found).arg(expected));
    });
    connect(m_number, &QLineEdit::textEdited, this, [this] { m_numberEdited = true; });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            m_editedCells.insert(item->row() * kGridColumns + item->column());
    });

    setLanguage(context.language ? languageFromIndex(context.language->configuratorIndex())
                                 : Language::Hungarian);
}

AreaTrackerWindow::~AreaTrackerWindow() {
    m_clock.stop();
    m_session.stop();
    m_link->close();
}

void AreaTrackerWindow::setLanguage(Language language) {
    m_language = language;
    setWindowTitle(text(TextId::AreaTrackerTitle));
    m_numberCaption->setText(text(TextId::AreaNotifyNumber));
    if (m_versionNumber >= 0)
        m_version->setText(text(TextId::AreaVersionPrefix) + QString::number(m_versionNumber));
    m_minCaption->setText(text(TextId::AreaMinimumCaption));
    m_maxCaption->setText(text(TextId::AreaMaximumCaption));
    m_grid->setHorizontalHeaderLabels(text(TextId::AreaColumns).split(QLatin1Char('|')));
    m_send->setText(text(TextId::TrackerSendButton));
    m_read->setText(text(TextId::TrackerReadButton));
    m_quit->setText(text(TextId::TrackerQuitButton));
    m_wiring->setText(text(TextId::AreaWiringButton));
    m_stop->setText(text(TextId::TrackerStopButton));
    showAnswering(m_session.trackerLink().answering());
}

void AreaTrackerWindow::showEvent(QShowEvent* event) {
    if (m_context.language)
        setLanguage(languageFromIndex(m_context.language->configuratorIndex()));
    QWidget::showEvent(event);
}

void AreaTrackerWindow::start(int state) {
    m_link->setPortName(m_context.portName ? m_context.portName() : QString());
    m_link->setBaudRate(9600);
    if (state == 1) {
        m_session.queryVersion();
        setRunning(true);
        m_progress->hide();
    }
    m_clock.start();
}

void AreaTrackerWindow::setRunning(bool running) {
    m_send->setEnabled(!running);
    m_read->setEnabled(!running);
    m_stop->setEnabled(running);
    m_progress->setVisible(running);
    if (running)
        m_progress->setValue(0);
}

// The device gives no acceptable answer: the link goes on asking, the user may stop it.
void AreaTrackerWindow::showAnswering(bool answering) {
    if (answering)
        m_status->clearMessage();
    else
        m_status->showMessage(text(TextId::TrackerNotAnswering).arg(m_link->portName()));
}

void AreaTrackerWindow::stopRun() {
    const bool running = m_session.busy();
    m_session.stop();
    setRunning(false);
    if (running)
        m_status->showMessage(text(TextId::OperationStopped));
}

void AreaTrackerWindow::read() {
    if (m_session.busy())
        return;
    m_session.read();
    setRunning(true);
    m_clock.start();
}

void AreaTrackerWindow::send() {
    if (m_session.busy())
        return;
    // Only over a complete read: the window's initial "?" and empty grid are no device
    // content and must never reach the device.
    if (!m_session.hasRead()) {
        m_sendAfterRead = true;
        read();
        return;
    }
    const QString number = m_number->text();
    if (const TrackerFieldError e = checkNotifyNumber(number); e != TrackerFieldError::None) {
        m_number->setFocus();
        inform(text(trackerFieldText(e)));
        return;
    }
    CoordinateGrid grid{};
    const GridCell bad = parseGrid(
        [this](int r, int c) {
            const QTableWidgetItem* item = m_grid->item(r, c);
            return item ? item->text().trimmed() : QString();
        },
        grid);
    if (!bad.ok()) {
        m_grid->setCurrentCell(bad.row, bad.column);
        m_grid->scrollToItem(m_grid->item(bad.row, bad.column));
        // Which cell, what was typed and what is expected: a grid of 256 cells gives no
        // other clue.
        const QTableWidgetItem* item = m_grid->item(bad.row, bad.column);
        inform(text(TextId::AreaCellError)
                   .arg(text(TextId::AreaColumns).split(QLatin1Char('|')).value(bad.column))
                   .arg(bad.row + 1)
                   .arg(item ? item->text().trimmed() : QString()));
        return;
    }
    if (!m_session.send(number, grid))
        return;
    setRunning(true);
    m_clock.start();
}

void AreaTrackerWindow::fillFromDevice() {
    const TrackerSettings& s = m_session.settings();
    m_filling = true;
    m_numberEdited = false;
    m_editedCells.clear();
    m_number->setText(s.notifyNumber);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            m_grid->item(r, c)->setText(
                formatCoordinate(s.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    m_filling = false;
}

void AreaTrackerWindow::showWiring() {
    TrackerWiringWindow wiring(m_language, this);
    wiring.exec();
}

void AreaTrackerWindow::inform(const QString& message) {
    m_prompter->inform(this, message);
}

void AreaTrackerWindow::closeEvent(QCloseEvent* event) {
    m_clock.stop();
    m_session.stop();
    m_link->close();
    event->accept();
    emit closed();
    if (m_context.endProgram)
        m_context.endProgram();
}

} // namespace quorda::devices::ui
