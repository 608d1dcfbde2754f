#include "devices/DeviceSession.h"

#include "link/ConfigImage.h"

namespace quorda::devices {

DeviceSession::DeviceSession(const MemoryMap& map, link::SerialLink& port,
                             DeviceLink::Timing timing, QObject* parent)
    : QObject(parent), m_map(map), m_link(port, timing), m_memory(map.size, '\0') {
    connect(&m_link, &DeviceLink::replyAccepted, this, &DeviceSession::onReply);
    connect(&m_link, &DeviceLink::oneShotSent, this, [this](const QByteArray& frame) {
        if (m_run != Run::OneShot)
            return;
        // The link and the run state are idle before the signal goes out, so a slot may start the
        // next run.
        m_link.setActive(false);
        setRun(Run::None);
        emit oneShotSent(frame);
    });
}

DeviceSession::DeviceSession(const MemoryMap& map, link::SerialLink& port, QObject* parent)
    : DeviceSession(map, port, {DeviceLink::kDeviceWindowTiming.firstTickMs, map.tickMs}, parent) {}

void DeviceSession::setRun(Run run) {
    // Going from one run straight to another emits nothing; only the change between idle and busy
    // is told.
    const bool wasBusy = busy();
    m_run = run;
    if (wasBusy != busy())
        emit busyChanged(busy());
}

void DeviceSession::runSteps(Run run, const QList<DeviceStep>& steps,
                             const std::function<void()>& done) {
    // m_done and m_total are left alone here: the callers set them, so the write part of a send
    // counts on from its first part.
    m_steps = steps;
    m_index = 0;
    m_whenDone = done;
    setRun(run);
    m_link.setActive(true);
    issue(true);
}

QList<DeviceStep> DeviceSession::readSteps(QByteArray* target) {
    QList<DeviceStep> steps;
    for (const AddressRange& range : m_map.readRanges) {
        for (int a = range.first; a < range.first + range.count; ++a) {
            // The steps keep the pointer, not a copy, so the target must outlive the run; the
            // callers pass members.
            steps.append({[a] { return DeviceLink::byteRead(a); },
                          [a, target](const QByteArray& reply) {
                              if (a < target->size())
                                  (*target)[a] = reply[3];
                          }});
        }
    }
    return steps;
}

QList<DeviceStep> DeviceSession::writeSteps(const QByteArray* source) {
    QList<DeviceStep> steps;
    for (const AddressRange& range : m_map.writeRanges) {
        for (int a = range.first; a < range.first + range.count; ++a) {
            // A run stopped halfway leaves in m_memory the bytes acknowledged up to then. The
            // source needs a byte at every write address, as at() has no fallback.
            steps.append({[a, source] {
                              return DeviceLink::byteWrite(
                                  a, static_cast<std::uint8_t>(source->at(a)));
                          },
                          [this, a](const QByteArray& reply) { m_memory[a] = reply[3]; }});
        }
    }
    return steps;
}

void DeviceSession::issue(bool atOnce) {
    // An empty step list ends here too, so its done callback runs before runSteps() returns.
    if (m_index >= m_steps.size()) {
        finishRun();
        return;
    }
    m_link.setRequest(m_steps[m_index].request(), atOnce);
}

void DeviceSession::onReply(const QByteArray& reply) {
    // While a one-shot frame waits to go out the run is set but the list is empty; replies
    // arriving then are dropped here.
    if (m_run == Run::None || m_index >= m_steps.size())
        return;
    if (m_steps[m_index].onReply)
        m_steps[m_index].onReply(reply);
    if (m_run == Run::None)
        return; // the step ended the run (a refused kind)
    ++m_index;
    ++m_done;
    emit progressChanged(m_done, m_total);
    issue(true);
}

void DeviceSession::finishRun() {
    const std::function<void()> done = m_whenDone;
    // Idle before done runs: those told of the end find the session free; a done that goes
    // on with a next part starts a run again.
    stop();
    if (done)
        done();
}

void DeviceSession::queryVersion() {
    m_done = 0;
    m_total = 1;
    QList<DeviceStep> steps{
        {[] { return DeviceLink::byteRead(link::kVersionAddress); },
         [this](const QByteArray& reply) { m_version = static_cast<std::uint8_t>(reply[3]); }}};
    runSteps(Run::Version, steps, [this] { emit versionRead(m_version); });
}

void DeviceSession::read() {
    m_done = 0;
    // Starting from the current memory keeps the addresses no read range covers as they were.
    m_scratch = m_memory;
    const QList<DeviceStep> steps = readSteps(&m_scratch);
    m_total = static_cast<int>(steps.size());
    runSteps(Run::Read, steps, [this] {
        m_memory = m_scratch;
        m_readComplete = true;
        emit readFinished();
    });
}

DeviceStep DeviceSession::kindStep() {
    return {[] { return DeviceLink::byteRead(link::kKindAddress); },
            [this](const QByteArray& reply) {
                const int found = static_cast<std::uint8_t>(reply[3]);
                if (found == m_map.kind)
                    return;
                // Stopping drops m_whenDone, so neither the write part nor the one-shot frame that
                // was to follow is started.
                stop();
                emit kindRefused(found, m_map.kind);
            }};
}

void DeviceSession::send(const DeviceValues& edited, const QByteArray& source) {
    m_edited = edited;
    m_source = source;
    m_done = 0;
    // One exchange per written byte plus the kind byte: the kind-30 map gives 250 + 1 = 251, and
    // 275 more when a read has to come first.
    m_total = rangeBytes(m_map.writeRanges) + 1;
    // The device itself says what it is before anything is written to it.
    QList<DeviceStep> steps{kindStep()};
    if (!m_readComplete) {
        // Nothing is written over bytes that were never read: the device's own content first.
        m_scratch = m_memory;
        const QList<DeviceStep> reads = readSteps(&m_scratch);
        m_total += static_cast<int>(reads.size());
        steps += reads;
    }
    // The write is a second run started from the first one's end, so busyChanged reports false and
    // then true in between; sendFinished marks the real end.
    runSteps(Run::Send, steps, [this] {
        if (!m_readComplete) {
            m_memory = m_scratch;
            m_readComplete = true;
        }
        startWrite();
    });
}

void DeviceSession::startWrite() {
    // The values go into a copy, so m_memory does not show an edited byte before the device has
    // acknowledged it.
    m_target = m_memory;
    applyValues(m_map, m_edited, m_source, m_target);
    runSteps(Run::Send, writeSteps(&m_target), [this] {
        m_memory = m_target; // all of it acknowledged
        emit sendFinished();
    });
}

void DeviceSession::sendOneShot(const QByteArray& frame) {
    // A command ends whatever run was going; a half-done read is thrown away. The device's
    // kind is read first: a command meant for one kind is never sent to another.
    m_done = 0;
    m_total = 1;
    runSteps(Run::OneShot, {kindStep()}, [this, frame] {
        // finishRun() has just set the run to None; the oneShotSent handler acts only while it is
        // OneShot, so it is set again before the frame is handed over.
        setRun(Run::OneShot);
        m_link.setActive(true);
        m_link.setRequest({frame, link::RequestType::ByteRead, true}, true);
    });
}

void DeviceSession::stop() {
    m_steps.clear();
    m_index = 0;
    // The callback is dropped uncalled, so a stopped run gives no finished signal.
    m_whenDone = nullptr;
    m_link.clearRequest();
    m_link.setActive(false);
    setRun(Run::None);
}

} // namespace quorda::devices
