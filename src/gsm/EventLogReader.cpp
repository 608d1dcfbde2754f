/*
 * Reads the log one record at a time as two sequencer states: the first asks for record 1 and
 * hands over to the second, which decodes each reply and asks for the next. The index moves only
 * after a decoded reply, so a repeated send asks for the same record again.
 */
#include "gsm/EventLogReader.h"

#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

EventLogReader::EventLogReader(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    registerStates();
}

QByteArray EventLogReader::readCommand(int index) {
    return link::makeFrame(0, link::op::kReadLogRecord, static_cast<std::uint8_t>(index & 0xFF),
                           static_cast<std::uint8_t>((index >> 8) & 0xFF));
}

void EventLogReader::start() {
    m_seq.setState(link::state::kEventLogStart);
}

void EventLogReader::registerStates() {
    StateHandler begin;
    begin.send = [this](CommandSequencer& s) {
        m_index = 1;
        // The state changes before the frame goes out, because only the record state has a reply
        // handler.
        s.setState(link::state::kEventLogRecord);
        s.sendFrame(readCommand(m_index));
    };
    m_seq.registerState(link::state::kEventLogStart, begin);

    StateHandler record;
    record.shape = link::ReplyShape::Record65;
    record.send = [this](CommandSequencer& s) { s.sendFrame(readCommand(m_index)); };
    record.reply = [this](CommandSequencer& s) {
        const auto row = decodeEventRecord(m_index, s.rx().data(), s.rx().count(), s.language());
        if (!row)
            return false;
        // Old rows go only once record 1 has decoded, so a read that gets no usable answer leaves
        // them in place.
        if (m_index == 1)
            m_rows.clear();
        m_rows.append(*row);
        emit rowRead(*row);
        ++m_index;
        if (m_index > kEventRecordCount) {
            s.rx().clear();
            s.setState(0);
            emit finished();
        } else {
            s.sendStep();
        }
        return true;
    };
    m_seq.registerState(link::state::kEventLogRecord, record);
}

} // namespace quorda::gsm
