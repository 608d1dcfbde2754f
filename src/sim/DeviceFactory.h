#pragma once

#include "sim/SimOptions.h"
#include "sim/VirtualDevice.h"
#include "sim/VirtualDiagnostics.h"
#include "sim/VirtualModem.h"
#include "sim/VirtualModule.h"
#include "sim/VirtualMonitor.h"
#include "sim/VirtualTracker.h"

#include <QByteArray>
#include <memory>

namespace quorda::sim {

// The memory a new device of the kind comes with, from address 0, for the kinds served by
// VirtualDevice; empty for any other kind.
QByteArray deviceFactoryMemory(int kind);
// Kinds that quorda-sim serves as a VirtualDevice rather than a GSM module.
bool isVirtualDeviceKind(int kind);
// The software version a new device of the kind reports.
int deviceFactoryVersion(int kind);

// What quorda-sim serves, built from its options: a GSM module with its modem, diagnostics
// and monitor; for kinds 30 and 50 a VirtualDevice, for 60 and 61 a VirtualTracker instead
// (the module then stays unused). served() is the one the line talks to, with the probe
// faults in front.
class SimDevices {
public:
    // Null, with the reason in *error, when a file the options name cannot be read.
    static std::unique_ptr<SimDevices> build(const SimOptions& options, QString* error);

    SimDevice& served() { return *m_probeFaulty; }
    VirtualModule& module() { return *m_module; }
    VirtualModem& modem() { return *m_modem; }
    VirtualMonitor& monitor() { return *m_monitor; }
    // Kinds 30 and 50 only.
    VirtualDevice* device() { return m_device.get(); }
    // Kinds 60 and 61 only.
    VirtualTracker* tracker() { return m_tracker.get(); }

private:
    SimDevices() = default;
    bool buildModule(const SimOptions& options, const QByteArray* image, QString* error);
    void buildDevice(const SimOptions& options, const QByteArray* image);
    void buildTracker(const SimOptions& options, const QByteArray* image);

    std::unique_ptr<VirtualModem> m_modem;
    std::unique_ptr<VirtualModule> m_module;
    std::unique_ptr<VirtualDiagnostics> m_diagnostics;
    std::unique_ptr<VirtualMonitor> m_monitor;
    std::unique_ptr<VirtualDevice> m_device;
    std::unique_ptr<VirtualTracker> m_tracker;
    std::unique_ptr<ProbeFaultDevice> m_probeFaulty;
};

} // namespace quorda::sim
