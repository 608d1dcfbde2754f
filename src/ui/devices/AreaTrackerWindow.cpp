/*
 * Shows a tracker's notification number and a table of coordinates, reads them from the device and
 * sends them back. Buttons start a run on the session inside m_frame, and the session's signals
 * end it and update the window. A send needs a complete read first; when there is none, it starts
 * the read itself and goes on from the read's completion handler. m_filling separates the
 * program's own writes to the table from the user's edits, which are tracked by cell. start()
 * opens the work with the device and sets the clock going.
 */
#include "ui/devices/AreaTrackerWindow.h"

#include "devices/TrackerFieldCheck.h"
#include "devices/TrackerTexts.h"
#include "ui/devices/ControlNames.h"
#include "ui/devices/TrackerWiringWindow.h"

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
    : QWidget(parent, Qt::Window), m_frame(*this, context, std::move(link)) {
    setObjectName(control::kAreaTrackerWindow);

    auto* top = new QHBoxLayout;
    m_numberCaption = new QLabel(this);
    m_number = new QLineEdit(QStringLiteral("?"), this);
    m_number->setObjectName(control::kNumberEdit);
    m_number->setMaxLength(kAreaNumberLength);
    m_version = new QLabel(this);
    m_version->setObjectName(control::kVersionLabel);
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
    m_grid->setObjectName(control::kGrid);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    for (int r = 0; r < kGridRows; ++r) {
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        // Every cell gets an item here, because fillFromDevice() and the read handler use item()
        // without a null check. It also happens before itemChanged is connected, so the empty
        // cells do not count as edits.
        for (int c = 0; c < kGridColumns; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
    }

    m_frame.makeControls(this);
    m_wiring = new QPushButton(this);
    m_wiring->setObjectName(control::kWiringButton);
    setTabOrder(m_frame.quit, m_wiring);
    // Send and read wait for the version answer.
    m_frame.send->setEnabled(false);
    m_frame.read->setEnabled(false);

    QHBoxLayout* buttons = m_frame.buttonRow(m_wiring);
    m_status = new QStatusBar(this);
    m_status->setObjectName(control::kStatusBar);
    m_status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(captions);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_frame.progress);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    // The layout holds six entries at this point, so the index passed is 6 - 2 = 4, the place of
    // the button row just above the status bar. Counting from the end keeps it right when
    // something is added higher up.
    m_frame.record(layout, layout->count() - 2);
    resize(640, 640);

    m_frame.connectButtons([this] { read(); }, [this] { send(); }, [this] { stopRun(); });
    connect(m_wiring, &QPushButton::clicked, this, &AreaTrackerWindow::showWiring);
    AreaTrackerSession& session = m_frame.session;
    connect(&session.trackerLink(), &TrackerLink::answeringChanged, this,
            &AreaTrackerWindow::showAnswering);
    // The number is kept besides the label text so that setLanguage() can write the label again
    // with a translated prefix.
    connect(&session, &AreaTrackerSession::versionRead, this, [this](int version) {
        m_versionNumber = version;
        m_version->setText(text(TextId::AreaVersionPrefix) + QString::number(version));
        m_frame.setRunning(false);
    });
    connect(&session, &AreaTrackerSession::readDone, this, [this] {
        // A send asked for before any read: the device's own content first, then what the
        // user changed in the window on top of it, then the send.
        const bool sendNext = m_sendAfterRead;
        m_sendAfterRead = false;
        const QString number = m_number->text();
        // The typed texts are copied before fillFromDevice(), which overwrites the table and
        // empties m_editedCells.
        QMap<int, QString> cells;
        for (int index : std::as_const(m_editedCells))
            cells[index] = m_grid->item(index / kGridColumns, index % kGridColumns)->text();
        fillFromDevice();
        if (sendNext) {
            if (m_numberEdited)
                m_number->setText(number);
            // The flag keeps these writes from being recorded as new edits by the itemChanged
            // handler.
            m_filling = true;
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                m_grid->item(it.key() / kGridColumns, it.key() % kGridColumns)->setText(it.value());
            m_filling = false;
        }
        m_frame.setRunning(false);
        QApplication::beep();
        if (sendNext)
            send();
        else
            m_status->showMessage(text(TextId::AreaReadDone));
    });
    connect(&session, &AreaTrackerSession::sendDone, this, [this] {
        m_frame.setRunning(false);
        m_status->showMessage(text(TextId::AreaSendDone));
    });
    // textEdited comes only from typing, not from setText(), so this handler needs no m_filling
    // test, while itemChanged fires for both.
    connect(m_number, &QLineEdit::textEdited, this, [this] { m_numberEdited = true; });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // A cell is stored as one number, row * kGridColumns + column. Row 2, column 1 becomes 2 *
        // kGridColumns + 1; dividing by kGridColumns gives back 2 and the remainder gives 1.
        if (!m_filling)
            m_editedCells.insert(item->row() * kGridColumns + item->column());
    });

    // Comes last because it writes to the labels, the table headings, the buttons and the status
    // bar, which must all exist by then.
    setLanguage(m_frame.contextLanguage());
}

// Stopped here, while every member the session's signals reach is still whole.
AreaTrackerWindow::~AreaTrackerWindow() {
    m_frame.shutDown();
}

void AreaTrackerWindow::setLanguage(Language language) {
    m_frame.language = language;
    setWindowTitle(text(TextId::AreaTrackerTitle));
    m_numberCaption->setText(text(TextId::AreaNotifyNumber));
    // A negative number means that there is no version to show, and the label is left alone.
    if (m_versionNumber >= 0)
        m_version->setText(text(TextId::AreaVersionPrefix) + QString::number(m_versionNumber));
    m_minCaption->setText(text(TextId::AreaMinimumCaption));
    m_maxCaption->setText(text(TextId::AreaMaximumCaption));
    // The headings come as one text with a bar between them: "A|B" would give two columns their
    // names.
    m_grid->setHorizontalHeaderLabels(text(TextId::AreaColumns).split(QLatin1Char('|')));
    m_frame.setButtonTexts();
    m_wiring->setText(text(TextId::AreaWiringButton));
    showAnswering(m_frame.session.trackerLink().answering());
}

// A window shown again picks up a language changed in the meantime, provided the context supplies
// a language source; otherwise it keeps the one it has.
void AreaTrackerWindow::showEvent(QShowEvent* event) {
    if (m_frame.context.language)
        setLanguage(m_frame.contextLanguage());
    QWidget::showEvent(event);
}

// Only state 1 asks for the version here, and the buttons disabled in the constructor wait for
// that answer. The progress bar is hidden after setRunning() so that the hiding has the last word.
// The clock is started in every state, after the query has been placed.
void AreaTrackerWindow::start(int state) {
    m_frame.usePort(9600);
    if (state == 1) {
        m_frame.session.queryVersion();
        m_frame.setRunning(true);
        m_frame.progress->hide();
    }
    m_frame.clock.start();
}

// The device gives no acceptable answer: the link goes on asking, the user may stop it.
void AreaTrackerWindow::showAnswering(bool answering) {
    if (answering)
        m_status->clearMessage();
    else
        m_status->showMessage(m_frame.notAnsweringText());
}

void AreaTrackerWindow::stopRun() {
    // Sampled before stop(), since afterwards the session could no longer tell whether there was
    // anything to interrupt; an idle stop shows no message.
    const bool running = m_frame.session.busy();
    m_frame.session.stop();
    m_frame.setRunning(false);
    if (running)
        m_status->showMessage(text(TextId::OperationStopped));
}

void AreaTrackerWindow::read() {
    if (m_frame.session.busy())
        return;
    m_frame.session.read();
    m_frame.runStarted();
}

// Passes through its checks in order: session idle, device content read, number valid, every cell
// valid. The first one that fails ends the call before anything is sent.
void AreaTrackerWindow::send() {
    if (m_frame.session.busy())
        return;
    // Only over a complete read: the window's initial "?" and empty grid are no device
    // content and must never reach the device.
    if (!m_frame.session.hasRead()) {
        // Set before read() so that the readDone handler finds it and calls send() again.
        m_sendAfterRead = true;
        read();
        return;
    }
    const QString number = m_number->text();
    if (const TrackerFieldError e = checkNotifyNumber(number); e != TrackerFieldError::None) {
        m_number->setFocus();
        m_frame.inform(text(trackerFieldText(e)));
        return;
    }
    CoordinateGrid grid{};
    // parseGrid() fetches each cell's text through the lambda, trimmed, with a missing item
    // counting as empty text. The grid is used only when the returned cell is ok; otherwise that
    // cell names the place of the error.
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
        // Rows count from 0 in the code and from 1 in the table's headings, so row 0 is reported
        // as 1. The typed text is inserted last, so a "%1" in it is not taken for a placeholder.
        m_frame.inform(text(TextId::AreaCellError)
                           .arg(text(TextId::AreaColumns).split(QLatin1Char('|')).value(bad.column))
                           .arg(bad.row + 1)
                           .arg(item ? item->text().trimmed() : QString()));
        return;
    }
    // The session may refuse the send; the window then does not enter its running state.
    if (!m_frame.session.send(number, grid))
        return;
    m_frame.runStarted();
}

// Makes the window match the settings last read and drops the edit marks. m_filling must be true
// around the loop, because each setText() that changes a cell reaches the itemChanged handler at
// once and would mark it as edited.
void AreaTrackerWindow::fillFromDevice() {
    const TrackerSettings& s = m_frame.session.settings();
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

// exec() blocks until the wiring window is closed, so a local object is enough.
void AreaTrackerWindow::showWiring() {
    TrackerWiringWindow wiring(m_frame.language, this);
    wiring.exec();
}

// The frame is shut down before closed() is emitted, so whoever receives the signal finds the
// device work already ended; endProgram() follows once they have been told.
void AreaTrackerWindow::closeEvent(QCloseEvent* event) {
    m_frame.shutDown();
    event->accept();
    emit closed();
    m_frame.endProgram();
}

} // namespace quorda::devices::ui
