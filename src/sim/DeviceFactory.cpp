/*
 * Builds the set of simulated devices that a SimOptions describes, and supplies factory versions
 * and memory by kind. A module with its modem, diagnostics and monitor is made for every run; a
 * device or a tracker is added when the kind calls for one. One of the three is then served
 * through a wrapper that can disturb the probe. An optional image file is read once and handed to
 * each builder, where it takes precedence over blank or factory content.
 */
#include "sim/DeviceFactory.h"

#include "base/Cp1250.h"
#include "base/DeviceKind.h"
#include "gsm/SimPhonebookFile.h"
#include "sim/FactoryImage.h"

#include <QFile>
#include <optional>

namespace quorda::sim {

bool isVirtualDeviceKind(int kind) {
    return isDeviceKind(kind);
}

// The kind is not checked: whatever is not the converter gets 10.
int deviceFactoryVersion(int kind) {
    return kind == kindCode(DeviceKind::Converter) ? 7 : 10;
}

// Kind 30: a 10-minute life signal, DTMF line simulator, automatic account 1234, the input
// alarms and restores on, tamper and phone line on, slots 16 and 17 left as shipped (0xFF).
// Kind 50: account 1234, the three system messages on, no external communication, no backup
// path, line simulator on, sensitivity 510, APN "internet".
QByteArray deviceFactoryMemory(int kind) {
    // A kind that is no virtual device gives an empty array, not an error.
    return isVirtualDeviceKind(kind) ? factoryMemory(kind) : QByteArray();
}

// Gives null and fills *error when the image or the phonebook cannot be loaded, so error must
// point to a string. On success *error is not touched.
std::unique_ptr<SimDevices> SimDevices::build(const SimOptions& options, QString* error) {
    // The file is read once, whichever device takes it.
    std::optional<QByteArray> image;
    if (options.imagePath) {
        QFile file(*options.imagePath);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
            return nullptr;
        }
        image = file.readAll();
    }
    // Null means that no image was asked for; an empty file still counts as an image. The pointer
    // refers to the local copy and holds only during this call.
    const QByteArray* loaded = image ? &*image : nullptr;
    std::unique_ptr<SimDevices> devices(new SimDevices);
    if (!devices->buildModule(options, loaded, error))
        return nullptr;
    if (isVirtualDeviceKind(options.kind))
        devices->buildDevice(options, loaded);
    if (options.trackerKind())
        devices->buildTracker(options, loaded);
    // A tracker goes before a device, and the module serves when neither was made. The casts give
    // the branches one common type. The set owns the chosen object on the heap, so the reference
    // stays valid when the set is returned.
    SimDevice& served = devices->m_tracker  ? static_cast<SimDevice&>(*devices->m_tracker)
                        : devices->m_device ? static_cast<SimDevice&>(*devices->m_device)
                                            : *devices->m_module;
    devices->m_probeFaulty = std::make_unique<ProbeFaultDevice>(served, options.probeFault);
    return devices;
}

bool SimDevices::buildModule(const SimOptions& options, const QByteArray* image, QString* error) {
    // The module comes first, because the diagnostics and the monitor below are built on it.
    m_module = std::make_unique<VirtualModule>(options.kind, options.version,
                                               options.blank ? VirtualModule::Memory::Blank
                                                             : VirtualModule::Memory::Factory);
    if (image)
        m_module->loadImage(*image);
    m_module->setCorruptStoredAddress(options.plan.corruptStoredAddress);
    for (const VirtualModule::Poke& poke : options.pokes)
        m_module->addPoke(poke);

    m_modem = std::make_unique<VirtualModem>(options.pin, options.imei);
    if (!options.phonebookPath.isEmpty()) {
        gsm::SimPhonebook rows;
        const quorda::FileResult loaded = gsm::SimPhonebookFile::load(options.phonebookPath, rows);
        if (!loaded) {
            *error = loaded.error;
            // build() then returns null, and the half-built set is destroyed with its unique_ptr.
            return false;
        }
        // Locations count from 1 up to and including kLocations. A row without a number is skipped
        // even if it has a name, and its location stays as the modem had it.
        for (int r = 1; r <= VirtualModem::kLocations; ++r) {
            const gsm::PhonebookRow row = rows.row(r);
            if (!row.number.isEmpty())
                m_modem->phonebook()[r] = {quorda::Cp1250::encode(row.number),
                                           quorda::Cp1250::encode(row.name)};
        }
    }
    m_modem->setRefusals(options.refusals, options.refusalAnswer);
    m_modem->setLostAnswers(options.lostAnswers);
    m_modem->setPromptDelay(options.promptDelayMs);
    m_module->setModeAnswerLost(options.modeAnswerLost);
    // The module gets a plain pointer; m_modem keeps the ownership.
    m_module->attachModem(m_modem.get());
    m_diagnostics = std::make_unique<VirtualDiagnostics>(*m_module, options.diagnostics);
    m_monitor = std::make_unique<VirtualMonitor>(*m_module);
    m_module->setWrongAckBlock(options.wrongAckBlock);
    m_module->setLostAckBlock(options.lostAckBlock);
    return true;
}

void SimDevices::buildDevice(const SimOptions& options, const QByteArray* image) {
    // An image wins over the blank option, and blank over factory memory. The image is passed on
    // at its full length, unlike the tracker's, which is cut to size.
    const QByteArray memory =
        image ? *image : (options.blank ? QByteArray() : deviceFactoryMemory(options.kind));
    m_device = std::make_unique<VirtualDevice>(options.kind, options.version, memory);
    m_device->setFaults(options.deviceFaults);
}

void SimDevices::buildTracker(const SimOptions& options, const QByteArray* image) {
    m_tracker = std::make_unique<VirtualTracker>(options.kind, options.variant, options.version);
    // Loaded before the image, so a short image keeps factory content behind its end.
    if (!options.blank)
        m_tracker->loadFactoryContent();
    if (image) {
        const QByteArray bytes = image->left(VirtualTracker::kMemorySize);
        // Replaces as many bytes as the image has, which keeps the memory's size: an image of 100
        // bytes changes 0 to 99 only.
        m_tracker->memory().replace(0, bytes.size(), bytes);
        // Written after the image, so that version and kind follow the options even if the file
        // holds other values at 254 and 255.
        m_tracker->memory()[254] = static_cast<char>(options.version);
        m_tracker->memory()[255] = static_cast<char>(options.kind);
    }
    m_tracker->setFaults(options.deviceFaults);
}

} // namespace quorda::sim
