#include "ui/gsm/ChartWindow.h"

#include "ui/common/CaptionTable.h"
#include "ui/gsm/EventLogWindow.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace quorda::gsm::ui {
namespace {

QString key(const char* name) {
    return QStringLiteral("ChartWindow.") + QString::fromLatin1(name);
}

} // namespace

ChartWindow::ChartWindow(MeasurementRingReader& reader, Language language, QWidget* parent)
    : QDialog(parent), m_reader(reader), m_language(language) {
    setObjectName(QStringLiteral("ChartWindow"));
    setWindowTitle(config::ui::caption(QStringLiteral("Trer1"), language));
    auto* column = new QVBoxLayout(this);

    m_series = new QLineSeries;
    m_series->setObjectName(QStringLiteral("Series1"));
    m_series->setColor(Qt::red);
    m_series->setPointsVisible(false);
    m_chart = new QChart;
    m_chart->setTitle(uiText(TextId::ChartTitle, language));
    m_chart->legend()->hide();
    m_chart->addSeries(m_series);
    m_x = new QValueAxis;
    m_x->setLabelFormat(QStringLiteral("%d"));
    m_x->setRange(0, 100);
    m_x->setTitleText(uiText(TextId::ChartSampleAxis, language));
    auto* y = new QValueAxis;
    y->setObjectName(QStringLiteral("signalAxis"));
    y->setTitleText(uiText(TextId::ChartSignalAxis, language));
    y->setRange(0, 30);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(7);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    m_series->attachAxis(m_x);
    m_series->attachAxis(y);
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("Chart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::RectangleRubberBand);
    m_view->setMinimumSize(640, 360);
    column->addWidget(m_view, 1);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ChartMessage"));
    column->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("Button1", uiText(TextId::ChartReadButton, language), [this] { read(); });
    button("Button2", uiText(TextId::ChartZoomButton, language), [this] { toggleZoom(); });
    button("Button3", uiText(TextId::ChartClearButton, language), [this] { clear(); });
    buttons->addStretch(1);
    button("SaveCsvButton", config::ui::caption(key("SaveCsvButton"), language), [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QString(), QStringLiteral("signal.csv"), QStringLiteral("CSV (*.csv)"));
        QString error;
        if (!path.isEmpty() && !saveCsv(path, &error))
            QMessageBox::warning(this, windowTitle(), error);
    });
    button("SavePngButton", config::ui::caption(key("SavePngButton"), language), [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QString(), QStringLiteral("signal.png"), QStringLiteral("PNG (*.png)"));
        QString error;
        if (!path.isEmpty() && !savePng(path, &error))
            QMessageBox::warning(this, windowTitle(), error);
    });

    connect(&m_reader, &MeasurementRingReader::cleared, this, &ChartWindow::clear);
    connect(&m_reader, &MeasurementRingReader::samplesDrawn, this, &ChartWindow::addSamples);
    connect(&m_reader, &MeasurementRingReader::finished, this, &ChartWindow::finished);
    // A reading that went on while the window was closed.
    addSamples(m_reader.walk().samples());
}

void ChartWindow::read() {
    m_reader.start();
}

void ChartWindow::clear() {
    m_samples.clear();
    m_series->clear();
    m_message->clear();
    m_x->setRange(0, 100);
}

void ChartWindow::toggleZoom() {
    m_zoom = !m_zoom;
    m_view->setRubberBand(m_zoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
    if (!m_zoom)
        m_chart->zoomReset();
}

void ChartWindow::addSamples(const QVector<RingSample>& samples) {
    QList<QPointF> points;
    for (const RingSample& s : samples) {
        m_samples.append(s);
        points.append(QPointF(s.label, s.value));
    }
    m_series->append(points);
    if (!m_samples.isEmpty()) {
        const int last = qMax(2, m_samples.last().label);
        m_x->setRange(0, last);
        // Labels on round numbers from 0: about six of them.
        int step = 1;
        for (int decade = 1; step * 6 < last; decade *= 10) {
            for (int m : {1, 2, 5}) {
                step = m * decade;
                if (step * 6 >= last)
                    break;
            }
        }
        m_x->setTickType(QValueAxis::TicksDynamic);
        m_x->setTickAnchor(0);
        m_x->setTickInterval(step);
    }
}

void ChartWindow::finished(MeasurementRingReader::End end) {
    if (end == MeasurementRingReader::End::InvalidPointer)
        m_message->setText(uiText(TextId::RingPointerInvalid, m_language)
                               .arg(m_reader.positionByte())
                               .arg(m_reader.blockByte()));
    else if (end == MeasurementRingReader::End::NoData)
        m_message->setText(uiText(TextId::RingNoData, m_language));
}

int ChartWindow::pointCount() const {
    return static_cast<int>(m_series->count());
}

QString ChartWindow::message() const {
    return m_message->text();
}

QString ChartWindow::csv() const {
    QString text = QStringLiteral("label;signal\n");
    for (const RingSample& s : m_samples)
        text += QStringLiteral("%1;%2\n").arg(s.label).arg(s.value);
    return text;
}

bool ChartWindow::saveCsv(const QString& path, QString* error) const {
    return saveFileAtomically(path, csv().toUtf8(), error);
}

bool ChartWindow::savePng(const QString& path, QString* error) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!m_view->grab().save(&buffer, "PNG")) {
            if (error)
                *error = QStringLiteral("PNG");
            return false;
        }
    }
    return saveFileAtomically(path, bytes, error);
}

} // namespace quorda::gsm::ui
