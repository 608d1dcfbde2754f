#include "devices/GprsTrackerSession.h"

#include "devices/TrackerBlock.h"

namespace quorda::devices {

GprsTrackerSession::GprsTrackerSession(link::SerialLink& link, TrackerLink::Gate gate,
                                       QObject* parent)
    : QObject(parent), m_link(link, std::move(gate)) {
    connect(&m_link, &TrackerLink::finished, this, &GprsTrackerSession::onFinished);
    connect(&m_link, &TrackerLink::stepDone, this, &GprsTrackerSession::onStepDone);
    connect(&m_link, &TrackerLink::progressed, this, &GprsTrackerSession::progressed);
    connect(&m_link, &TrackerLink::badSumsChanged, this, &GprsTrackerSession::badSumsChanged);
}

void GprsTrackerSession::setRun(Run run) {
    const bool wasBusy = busy();
    m_run = run;
    if (wasBusy != busy())
        emit busyChanged(busy());
}

void GprsTrackerSession::read() {
    m_runVariant = m_variant;
    setRun(Run::Read);
    if (m_runVariant == Variant::New)
        m_link.run({TrackerStep::readBytes(0, kGprsTrackerLength)});
    else
        m_link.run({TrackerStep::readBlock(kOldVariantPage, kOldVariantOffset, true)});
}

GprsTrackerSession::SendRefusal GprsTrackerSession::send(const TrackerSettings& wanted) {
    m_fieldError = m_variant == Variant::New
                       ? checkGprsTrackerFields(wanted.ip, wanted.port, wanted.apn)
                       : checkTrackerIp(wanted.ip);
    if (m_fieldError != TrackerFieldError::None)
        return SendRefusal::Field;
    m_runVariant = m_variant;
    m_pending = m_settings;
    if (m_runVariant == Variant::New) {
        // Bytes the window does not show go back as the device holds them, never as zeros.
        if (!m_hasRead)
            return SendRefusal::NotRead;
        m_pending = wanted;
        m_pendingMemory = m_memory;
        encodeTracker(gprsTrackerMap(), wanted, m_pendingMemory);
        setRun(Run::Send);
        m_link.run({TrackerStep::writeBytes(0, m_pendingMemory)});
    } else {
        m_pending.ip = wanted.ip;
        setRun(Run::Send);
        // The block is read first; its write follows in onStepDone.
        m_link.run({TrackerStep::readBlock(kOldVariantPage, kOldVariantOffset, true)});
    }
    return SendRefusal::None;
}

void GprsTrackerSession::stop() {
    m_link.stop();
    setRun(Run::None);
}

void GprsTrackerSession::onStepDone(int index, const QByteArray& result) {
    if (m_run != Run::Send || m_runVariant != Variant::Old || index != 0)
        return;
    QByteArray block = result;
    encodeTracker(gprsTrackerBlockMap(), m_pending, block);
    m_pendingMemory = block;
    // The sum goes over the bytes sent, not the one the old block came with.
    m_link.append(
        TrackerStep::writeBlock(kOldVariantPage, kOldVariantOffset, block, blockSum(block)));
}

void GprsTrackerSession::onFinished() {
    const Run run = m_run;
    const QVector<QByteArray>& results = m_link.results();
    setRun(Run::None);
    if (run == Run::Read) {
        if (m_runVariant == Variant::New) {
            m_memory = results.value(0);
            TrackerSettings read;
            decodeTracker(gprsTrackerMap(), m_memory, read);
            m_settings = read;
            m_hasRead = true;
        } else {
            m_block = results.value(0);
            decodeTracker(gprsTrackerBlockMap(), m_block, m_settings);
        }
        emit readDone();
    } else if (run == Run::Send) {
        if (m_runVariant == Variant::New)
            m_memory = m_pendingMemory;
        else
            m_block = m_pendingMemory;
        m_settings = m_pending;
        emit sendDone();
    }
}

} // namespace quorda::devices
