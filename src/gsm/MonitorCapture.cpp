#include "gsm/MonitorCapture.h"

#include "link/Frame.h"

namespace quorda::gsm {

using link::CommandSequencer;
using link::StateHandler;

namespace {

constexpr std::uint8_t kAckSecond = 0xAC;

// Reads a whole short frame from i, so the caller must have checked that kShortFrameSize bytes are
// left.
bool ackAt(const QByteArray& bytes, qsizetype i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + i;
    return p[0] == link::kPositiveReply && p[1] == kAckSecond && link::isValidShortFrame(p);
}

// Whether bytes[i..] (fewer than six) could still grow into an acknowledgement.
bool ackPrefixAt(const QByteArray& bytes, qsizetype i) {
    const qsizetype left = bytes.size() - i;
    if (static_cast<std::uint8_t>(bytes[i]) != link::kPositiveReply)
        return false;
    // A lone first byte is enough to count as a possible start; from two bytes on, the second must
    // match as well.
    return left < 2 || static_cast<std::uint8_t>(bytes[i + 1]) == kAckSecond;
}

} // namespace

// Example: a chunk ending in AB returns the text before it and holds AB. If the next chunk brings
// AC and four more bytes that pass the check, all six vanish and acknowledged becomes true; if the
// check fails, AB comes out as text, ahead of the bytes after it.
QByteArray MonitorStream::feed(const QByteArray& chunk, bool* acknowledged) {
    const QByteArray data = m_held + chunk;
    m_held.clear();
    QByteArray text;
    text.reserve(data.size());
    bool found = false;
    qsizetype i = 0;
    while (i < data.size()) {
        if (data.size() - i >= link::kShortFrameSize) {
            if (ackAt(data, i)) {
                found = true;
                i += link::kShortFrameSize;
                continue;
            }
        } else if (ackPrefixAt(data, i)) {
            m_held = data.mid(i);
            break;
        }
        // Only one byte is given up as text, so an acknowledgement starting inside a false start
        // is still found.
        text.append(data[i]);
        ++i;
    }
    if (acknowledged)
        *acknowledged = found;
    return text;
}

// The swap empties m_held, so these bytes cannot come out a second time with a later chunk.
QByteArray MonitorStream::flush() {
    QByteArray held;
    held.swap(m_held);
    return held;
}

MonitorCapture::MonitorCapture(CommandSequencer& sequencer, QObject* parent)
    : QObject(parent), m_seq(sequencer) {
    registerStates();
    // The module would go on tracing into a line nobody reads.
    m_seq.addAbortHook([this] {
        if (active())
            m_seq.sendFrame(offCommand());
        take(m_stream.flush());
    });
}

QByteArray MonitorCapture::onCommand() {
    return link::makeFrame(0, link::op::kMonitor, 1, 0);
}

QByteArray MonitorCapture::offCommand() {
    return link::makeFrame(0, link::op::kMonitor, 0, 0);
}

QByteArray MonitorCapture::stampLine(const QDateTime& time) {
    return "##########" + time.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")).toLatin1() + "\r\n";
}

// Waiting for the off acknowledgement counts as active too, not just switching on and streaming.
bool MonitorCapture::active() const {
    const int s = m_seq.state();
    return s == link::state::kMonitorOn || s == link::state::kMonitorOff ||
           s == link::state::kMonitorStream;
}

void MonitorCapture::start() {
    m_seq.setState(link::state::kMonitorOn);
    m_seq.rx().clear();
    m_seq.sendStep();
}

void MonitorCapture::stop() {
    if (!active())
        return;
    m_seq.setState(link::state::kMonitorOff);
    m_seq.sendStep();
}

void MonitorCapture::clear() {
    m_text.clear();
    emit cleared();
}

void MonitorCapture::appendStamp(const QDateTime& time) {
    QByteArray line;
    // A stamp arriving after "abc" first ends that line. The break is part of the emitted bytes,
    // so a listener that appends them stays equal to m_text.
    if (!m_text.isEmpty() && !m_text.endsWith('\n'))
        line = "\r\n";
    line += stampLine(time);
    m_text += line;
    emit appended(line);
}

// A chunk may yield nothing, being all acknowledgement or held back; no signal is sent then.
void MonitorCapture::take(const QByteArray& trace) {
    if (trace.isEmpty())
        return;
    m_text += trace;
    m_received += trace;
    emit appended(trace);
}

bool MonitorCapture::takeAcknowledged(CommandSequencer& s) {
    bool ack = false;
    take(m_stream.feed(s.lastChunk(), &ack));
    s.rx().restart();
    return ack;
}

void MonitorCapture::registerStates() {
    StateHandler on;
    on.shape = link::ReplyShape::Raw;
    on.send = [](CommandSequencer& s) { s.sendFrame(onCommand()); };
    on.reply = [this](CommandSequencer& s) {
        if (!takeAcknowledged(s))
            return false;
        s.setState(link::state::kMonitorStream);
        emit switchedOn();
        return true;
    };
    m_seq.registerState(link::state::kMonitorOn, on);

    StateHandler stream;
    stream.shape = link::ReplyShape::Raw;
    stream.silenceExpected = true;
    stream.reply = [this](CommandSequencer& s) {
        // A late acknowledgement of a repeated "on" is no trace text either.
        take(m_stream.feed(s.lastChunk(), nullptr));
        s.rx().restart();
        return true;
    };
    m_seq.registerState(link::state::kMonitorStream, stream);

    StateHandler off;
    off.shape = link::ReplyShape::Raw;
    off.send = [](CommandSequencer& s) { s.sendFrame(offCommand()); };
    off.reply = [this](CommandSequencer& s) {
        if (!takeAcknowledged(s))
            return false;
        take(m_stream.flush());
        s.rx().clear();
        s.setState(0);
        emit switchedOff();
        return true;
    };
    m_seq.registerState(link::state::kMonitorOff, off);
}

} // namespace quorda::gsm
