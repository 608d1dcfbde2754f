#pragma once

#include "base/UiText.h"
#include "gsm/EventRecord.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace quorda::gsm {
class EventLogReader;
}

namespace quorda::gsm::ui {

// The event log grid: "Olvasás" reads records 1 to 9, one row each (JELZÉS, DÁTUM, GSM
// térerő and the untitled value). The rows can be copied as text or saved as CSV.
class EventLogWindow : public QDialog {
    Q_OBJECT
public:
    EventLogWindow(EventLogReader& reader, Language language, QWidget* parent = nullptr);

    void read();
    // The rows as CSV, the header first (the CLI's `log --csv` format).
    QString csv() const;
    // Writes csv() through a temporary file; false with error set when it cannot.
    bool saveCsv(const QString& path, QString* error = nullptr) const;
    void copyToClipboard() const;
    QTableWidget* grid() const { return m_grid; }

private:
    void showRow(const EventRow& row);

    EventLogReader& m_reader;
    Language m_language;
    QTableWidget* m_grid = nullptr;
    QVector<EventRow> m_rows;
};

// Writes bytes to path through a temporary file that replaces it only when complete.
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace quorda::gsm::ui
