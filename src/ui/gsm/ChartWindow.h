#pragma once

#include "base/UiText.h"
#include "gsm/MeasurementRingReader.h"

#include <QDialog>

class QLabel;
class QPushButton;

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace quorda::gsm::ui {

// The signal chart: "Button1" reads the ring from the newest sample backwards and draws it as
// a red line (newest on the left, labels 0, 2, 4, …), "Button2" toggles zooming by dragging,
// "Button3" clears. The samples can be saved as CSV and the chart as PNG.
class ChartWindow : public QDialog {
    Q_OBJECT
public:
    ChartWindow(MeasurementRingReader& reader, Language language, QWidget* parent = nullptr);

    void read();
    void clear();
    void toggleZoom();
    bool zoomEnabled() const { return m_zoom; }
    int pointCount() const;
    QVector<RingSample> samples() const { return m_samples; }
    QString message() const;

    QString csv() const;
    bool saveCsv(const QString& path, QString* error = nullptr) const;
    bool savePng(const QString& path, QString* error = nullptr);

private:
    void addSamples(const QVector<RingSample>& samples);
    void finished(MeasurementRingReader::End end);

    MeasurementRingReader& m_reader;
    Language m_language;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QLineSeries* m_series = nullptr;
    QValueAxis* m_x = nullptr;
    QLabel* m_message = nullptr;
    QVector<RingSample> m_samples;
    bool m_zoom = true;
};

} // namespace quorda::gsm::ui
