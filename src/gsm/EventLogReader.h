#pragma once

#include "gsm/EventRecord.h"
#include "link/CommandSequencer.h"

#include <QObject>
#include <QVector>

namespace quorda::gsm {

// The event log readout on the configurator's sequencer:
//   500 record := 1, then as 501
//   501 00 08 n 00 ─ 65 bytes with their sum ─► 501 for n+1 (at once); 0 after record 9
class EventLogReader : public QObject {
    Q_OBJECT
public:
    explicit EventLogReader(link::CommandSequencer& sequencer, QObject* parent = nullptr);

    // "Olvasás": the rows of an earlier read stay until the new ones replace them.
    void start();
    int recordIndex() const { return m_index; }
    const QVector<EventRow>& rows() const { return m_rows; }

    static QByteArray readCommand(int index);

signals:
    void rowRead(const quorda::gsm::EventRow& row);
    void finished();

private:
    void registerStates();

    link::CommandSequencer& m_seq;
    int m_index = 1;
    QVector<EventRow> m_rows;
};

} // namespace quorda::gsm
