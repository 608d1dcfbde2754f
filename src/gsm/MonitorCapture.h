#pragma once

#include "link/CommandSequencer.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>

namespace quorda::gsm {

// Finds the module's monitor acknowledgement (AB AC x x with a valid check) in the byte
// stream of a running trace. Everything else is trace text and comes back from feed(); the
// last bytes of a chunk that could begin an acknowledgement are held back until the next
// chunk shows whether they do.
class MonitorStream {
public:
    // The trace bytes of chunk (and of what was held back before it) in order, without the
    // acknowledgements found; acknowledged tells whether there was one.
    QByteArray feed(const QByteArray& chunk, bool* acknowledged);
    // What is held back, given out as text (the stream ends).
    QByteArray flush();

private:
    QByteArray m_held;
};

// The module's monitor trace on the configurator's sequencer:
//
//   80 00 FB 01 00 (monitor on)  ─ AB AC .. found in the stream ─► 82
//   82 (sends nothing)           ─ every byte of every chunk is trace text ─► 82
//   81 00 FB 00 00 (monitor off) ─ AB AC .. found in the stream ─► 0
//
// The on/off acknowledgement may arrive in the middle of trace bytes (the module keeps
// sending while it answers); it is looked for inside each chunk, and the bytes around it stay
// in the capture. Chunks longer than the RxBuffer are taken whole. A stopped monitor
// (CommandSequencer::abort) sends the off command once on its way out.
class MonitorCapture : public QObject {
    Q_OBJECT
public:
    // The window opens from module software 1.6 on.
    static constexpr int kMonitorVersion = 16;
    // The stamp that opens every ten minutes of trace.
    static constexpr int kStampIntervalMs = 600000;

    explicit MonitorCapture(link::CommandSequencer& sequencer, QObject* parent = nullptr);

    static QByteArray onCommand();
    static QByteArray offCommand();
    // "##########" with the date and time, as a line of its own.
    static QByteArray stampLine(const QDateTime& time);

    // Window shown: switch the trace on (the command goes out at once).
    void start();
    // Window closed: switch it off. Nothing happens unless on or being switched on.
    void stop();
    bool active() const;

    // The monitor text as the window shows it: trace bytes (code page 1250) and stamp lines.
    const QByteArray& text() const { return m_text; }
    // Every trace byte received since the object was made, without stamps (what "Törlés"
    // leaves alone).
    const QByteArray& received() const { return m_received; }
    void clear();
    // Adds a stamp line; the text continues on the line after it.
    void appendStamp(const QDateTime& time);
    // What "Mentés Fileba" writes: the text followed by CR LF.
    QByteArray fileText() const { return m_text + "\r\n"; }

signals:
    // Bytes added to the text (trace or a stamp line).
    void appended(const QByteArray& bytes);
    void switchedOn();
    void switchedOff();
    void cleared();

private:
    void registerStates();
    void take(const QByteArray& trace);
    // Takes the chunk's trace text; whether it held the acknowledgement of "on" or "off".
    bool takeAcknowledged(link::CommandSequencer& s);

    link::CommandSequencer& m_seq;
    MonitorStream m_stream;
    QByteArray m_text;
    QByteArray m_received;
};

} // namespace quorda::gsm
