#pragma once

#include "gsm/BlockUpload.h"
#include "gsm/ModemPassThrough.h"
#include "gsm/ModuleCommands.h"
#include "gsm/MonitorCapture.h"
#include "gsm/SimPhonebook.h"
#include "link/ClockStep.h"
#include "link/CommandSequencer.h"
#include "link/ImageTransfer.h"
#include "link/PlannedTransfer.h"
#include "link/SerialLink.h"
#include "link/TransferCursor.h"

#include <QObject>
#include <memory>

namespace quorda::gsm {

// Everything the module configurator drives, in one place: the port, the sequencer and the
// operations registered on it. The desktop window and quorda-cli each hold one.
class ModuleSession : public QObject {
    Q_OBJECT
public:
    // Takes a link of its own choosing (QtSerialLink in real use, a fake in tests).
    explicit ModuleSession(std::unique_ptr<link::SerialLink> link, QObject* parent = nullptr);
    // The real serial port.
    explicit ModuleSession(QObject* parent = nullptr);
    ~ModuleSession() override;

    link::SerialLink& serialLink() { return *m_link; }
    link::CommandSequencer& sequencer() { return m_sequencer; }
    ModuleCommands& commands() { return m_commands; }
    link::ClockStep& clockStep() { return m_clock; }
    link::ImageTransfer& transfer() { return m_transfer; }
    link::PlannedTransfer& plannedTransfer() { return m_planned; }
    const link::TransferCursor& transferCursor() const { return m_cursor; }
    // The stop of the window and of Ctrl+C in the CLI (CommandSequencer::abort).
    bool abort() { return m_sequencer.abort(); }
    SimPhonebook& phonebook() { return m_phonebook; }
    ModemPassThrough& modem() { return m_modem; }
    MonitorCapture& monitor() { return m_monitor; }
    BlockUpload& upload() { return m_upload; }

private:
    std::unique_ptr<link::SerialLink> m_link;
    link::CommandSequencer m_sequencer;
    link::TransferCursor m_cursor;
    link::ClockStep m_clock;
    ModuleCommands m_commands;
    link::ImageTransfer m_transfer;
    link::PlannedTransfer m_planned;
    SimPhonebook m_phonebook;
    ModemPassThrough m_modem;
    MonitorCapture m_monitor;
    BlockUpload m_upload;
};

} // namespace quorda::gsm
