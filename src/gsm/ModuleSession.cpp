/*
 * Builds the session around a single sequencer on a single link; both transfers share one cursor,
 * which the modem pass-through also reads.
 */
#include "gsm/ModuleSession.h"

#include "link/QtSerialLink.h"

namespace quorda::gsm {

ModuleSession::ModuleSession(std::unique_ptr<link::SerialLink> link, QObject* parent)
    : QObject(parent), m_link(std::move(link)), m_sequencer(*m_link), m_clock(m_sequencer),
      m_commands(m_sequencer, m_clock), m_transfer(m_sequencer, m_cursor, m_clock),
      m_planned(m_sequencer, m_cursor, m_clock), m_modem(m_sequencer, m_phonebook, m_cursor),
      m_monitor(m_sequencer), m_upload(m_sequencer) {}

ModuleSession::ModuleSession(QObject* parent)
    : ModuleSession(std::make_unique<link::QtSerialLink>(), parent) {}

// The body runs before members are destroyed, so the link closes while the sequencer still exists.
ModuleSession::~ModuleSession() {
    m_link->close();
}

} // namespace quorda::gsm
