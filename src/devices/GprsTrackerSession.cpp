#include "devices/GprsTrackerSession.h"

#include "base/DeviceKind.h"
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

namespace {

constexpr int kKindAddress = 255;
constexpr int kGprsTrackerKind = kindCode(DeviceKind::GprsTracker);

// The check of the one field an item stands for.
TrackerFieldError checkItem(TrackerItem item, const TrackerSettings& wanted) {
    switch (item) {
    case TrackerItem::Ip:
        return checkTrackerIp(wanted.ip);
    case TrackerItem::Port:
        return checkTrackerPort(wanted.port);
    case TrackerItem::Apn:
        return checkTrackerApn(wanted.apn);
    default:
        return TrackerFieldError::None;
    }
}

} // namespace

GprsTrackerSession::SendRefusal GprsTrackerSession::send(const TrackerSettings& wanted) {
    const QList<TrackerItem> all{TrackerItem::Ip, TrackerItem::Port, TrackerItem::Apn,
                                 TrackerItem::GSensorOff};
    return send(wanted, m_variant == Variant::New ? all : QList<TrackerItem>{TrackerItem::Ip}, {});
}

GprsTrackerSession::SendRefusal GprsTrackerSession::send(const TrackerSettings& wanted,
                                                         const QList<TrackerItem>& named,
                                                         const QByteArray& saved) {
    const bool isNew = m_variant == Variant::New;
    // Bytes the window does not show go back as the device holds them, never as zeros.
    if (isNew && !m_hasRead)
        return SendRefusal::NotRead;
    // What goes as bytes already held (saved, or else as read) needs no check; every value
    // that is to be encoded must be one the field takes, in the order the window asks.
    const QByteArray base = !saved.isEmpty() ? saved : isNew ? m_memory : m_block;
    TrackerSettings held;
    if (!base.isEmpty())
        decodeTracker(isNew ? gprsTrackerMap() : gprsTrackerBlockMap(), base, held);
    m_fieldError = TrackerFieldError::None;
    for (TrackerItem item : {TrackerItem::Ip, TrackerItem::Port, TrackerItem::Apn}) {
        if (!named.contains(item) || (!isNew && item != TrackerItem::Ip))
            continue;
        if (!base.isEmpty() && sameItem(item, wanted, held))
            continue;
        if (const auto e = checkItem(item, wanted); e != TrackerFieldError::None) {
            m_fieldError = e;
            return SendRefusal::Field;
        }
    }
    m_runVariant = m_variant;
    m_named = named;
    // Only a profile's bytes go as they are; the window's fields are stored as it shows them
    // (a G-sensor byte of 2 goes back as 1).
    m_saved = saved;
    m_pending = m_settings;
    // The device's own kind byte first: a kind-61 tracker never gets kind-60 bytes.
    QVector<TrackerStep> steps{TrackerStep::readBytes(kKindAddress, 1)};
    if (isNew) {
        m_pendingMemory = m_memory;
        applyTracker(gprsTrackerMap(), wanted, named, saved, m_pendingMemory);
        decodeTracker(gprsTrackerMap(), m_pendingMemory, m_pending);
        steps.append(TrackerStep::writeBytes(0, m_pendingMemory));
    } else {
        m_pending.ip = wanted.ip;
        // The block is read first; its write follows in onStepDone.
        steps.append(TrackerStep::readBlock(kOldVariantPage, kOldVariantOffset, true));
    }
    setRun(Run::Send);
    m_link.run(steps);
    return SendRefusal::None;
}

void GprsTrackerSession::stop() {
    m_link.stop();
    setRun(Run::None);
}

void GprsTrackerSession::onStepDone(int index, const QByteArray& result) {
    if (m_run != Run::Send)
        return;
    if (index == 0) {
        const int found = result.isEmpty() ? -1 : static_cast<std::uint8_t>(result.at(0));
        if (found != kGprsTrackerKind) {
            stop();
            emit kindRefused(found, kGprsTrackerKind);
        }
        return;
    }
    if (m_runVariant != Variant::Old || index != 1)
        return;
    QByteArray block = result;
    TrackerSettings wanted;
    wanted.ip = m_pending.ip;
    applyTracker(gprsTrackerBlockMap(), wanted, {TrackerItem::Ip}, m_saved, block);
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
