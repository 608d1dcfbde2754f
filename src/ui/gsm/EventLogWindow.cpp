#include "ui/gsm/EventLogWindow.h"

#include "gsm/EventLogReader.h"
#include "ui/common/CaptionTable.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorda::gsm::ui {
namespace {

QString key(const char* name) {
    return QStringLiteral("EventLogWindow.") + QString::fromLatin1(name);
}

} // namespace

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

EventLogWindow::EventLogWindow(EventLogReader& reader, Language language, QWidget* parent)
    : QDialog(parent), m_reader(reader), m_language(language) {
    setObjectName(QStringLiteral("EventLogWindow"));
    setWindowTitle(config::ui::caption(QStringLiteral("Naplkiolvassa1"), language));
    auto* column = new QVBoxLayout(this);

    m_grid = new QTableWidget(5, 5, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setHorizontalHeaderLabels({QString(), config::ui::caption(key("Source"), language),
                                       config::ui::caption(key("Date"), language),
                                       config::ui::caption(key("Signal"), language),
                                       config::ui::caption(key("Value"), language)});
    // The event column fits the longest source name of every language ("Versorgungsspannung").
    const int widths[] = {48, 190, 64, 90, 70};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setMinimumSize(480, 300);
    column->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto button = [&](const char* name, auto slot) {
        auto* b = new QPushButton(config::ui::caption(key(name), language), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("ReadButton", [this] { read(); });
    button("CopyButton", [this] { copyToClipboard(); });
    button("SaveCsvButton", [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QString(), QStringLiteral("log.csv"), QStringLiteral("CSV (*.csv)"));
        QString error;
        if (!path.isEmpty() && !saveCsv(path, &error))
            QMessageBox::warning(this, windowTitle(), error);
    });
    buttons->addStretch(1);
    auto* quit = button("QuitButton", [this] { close(); });
    quit->setDefault(false);

    connect(&m_reader, &EventLogReader::rowRead, this, &EventLogWindow::showRow);
    // Rows of a read that went on while the window was closed.
    for (const EventRow& row : m_reader.rows())
        showRow(row);
}

void EventLogWindow::read() {
    m_reader.start();
}

void EventLogWindow::showRow(const EventRow& row) {
    if (row.index == 1)
        m_rows.clear();
    m_rows.append(row);
    if (m_grid->rowCount() < row.index)
        m_grid->setRowCount(row.index);
    const int r = row.index - 1;
    const QStringList cells = {QString::number(row.index), row.source, row.time,
                               QString::number(row.signal), QString::number(row.value)};
    for (int c = 0; c < cells.size(); ++c)
        m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
}

QString EventLogWindow::csv() const {
    QString text = eventCsvHeader() + QLatin1Char('\n');
    for (const EventRow& row : m_rows)
        text += eventCsvLine(row) + QLatin1Char('\n');
    return text;
}

bool EventLogWindow::saveCsv(const QString& path, QString* error) const {
    return saveFileAtomically(path, csv().toUtf8(), error);
}

void EventLogWindow::copyToClipboard() const {
    QString text;
    for (const EventRow& row : m_rows)
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                    .arg(row.index)
                    .arg(row.source, row.time)
                    .arg(row.signal)
                    .arg(row.value);
    QApplication::clipboard()->setText(text);
}

} // namespace quorda::gsm::ui
